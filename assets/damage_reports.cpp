/*
 * Turns a failed header check into one line of text on standard error. DamageReports adds a list
 * of names already told, so an entry decoded many times is reported once per object; the free
 * function keeps no record and prints on each call.
 */
#include "assets/damage_reports.h"

#include "data/printable_text.h"

#include <algorithm>
#include <cstdio>

namespace qm {

std::string damagedEntryLine(std::string_view entryName, const HeaderCheck& check)
{
    // The check's own text and place, as the report has always named them.
    const std::string expression = check.held() ? std::string() : std::string(check.failedExpression);
    return "quellmar: \"" + printableName(entryName) + "\" is damaged: " + expression
        + " does not hold (ParseBSA, line " + std::to_string(check.line) + "); it is used as decoded";
}

void reportDamagedEntry(std::string_view entryName, const HeaderCheck& check)
{
    if (!check.held())
        std::fprintf(stderr, "%s\n", damagedEntryLine(entryName, check).c_str());
}

void DamageReports::report(std::string_view entryName, const HeaderCheck& check)
{
    // A check that held leaves no record, so a later failure of the same entry is still told.
    if (check.held() || told(entryName))
        return;
    toldEntries.emplace_back(entryName);
    reportDamagedEntry(entryName, check);
}

bool DamageReports::told(std::string_view entryName) const
{
    return std::find(toldEntries.begin(), toldEntries.end(), entryName) != toldEntries.end();
}

} // namespace qm
