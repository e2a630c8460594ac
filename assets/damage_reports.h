#pragma once
// Damaged entries: what a decoder's header check found, and the record of
// the entries a run (a walk's world, a dump) has already told of. A decoder
// that meets a header that does not hold together goes on with the data as
// decoded and returns the check that failed; whoever owns the run tells the
// user once per damaged entry, naming it, however often it is decoded.

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The outcome of a header consistency check: the text of the expression
// that did not hold and where it is checked, or nothing when all held.
struct HeaderCheck {
    const char* failedExpression = nullptr; // e.g. "width == pHeader->Width"
    int line = 0;

    bool held() const { return failedExpression == nullptr; }
};

// The line that tells of a damaged entry (no line end), its name printable:
//   quellmar: "NAME" is damaged: EXPRESSION does not hold (ParseBSA, line N);
//   it is used as decoded
std::string damagedEntryLine(std::string_view entryName, const HeaderCheck& check);

// Tells of the entry on standard error when its check failed. For a run
// that decodes each entry once.
void reportDamagedEntry(std::string_view entryName, const HeaderCheck& check);

// What one decoding found, kept to be told later: the entry's name as the
// archive stores it and its header check (held when there is nothing to
// tell). Decodings side by side tell theirs afterwards, in a fixed order.
struct DamageFound {
    std::string entryName;
    HeaderCheck check;
};

class DamageReports {
public:
    // Tells of the entry on standard error when its check failed and
    // nothing was told of it yet in this run.
    void report(std::string_view entryName, const HeaderCheck& check);
    void report(const DamageFound& found) { report(found.entryName, found.check); }
    bool told(std::string_view entryName) const;

private:
    std::vector<std::string> toldEntries;
};

} // namespace qm
