/*
 * Builds one table of a data set's archive entries and loose files, and keeps a filtered, sorted
 * view of it as lists of row numbers. Building adds each row together with its lower-case name, so
 * both vectors share one index. The view leaves the catalogue untouched: sorting rewrites `order`,
 * and filtering picks the passing numbers out of it into `visible`. Changes to the filter text or
 * the kinds shown end in the same refilter step.
 */
#include "browse/entry_catalogue.h"

#include "data/missing_data.h"
#include "data/printable_text.h"
#include "platform/files.h"

#include <algorithm>

namespace qm {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
    return out;
}

// A kind's number is its position in `kinds`. New kinds go at the end, so numbers already stored
// in rows stay valid.
uint32_t kindNumber(EntryCatalogue& catalogue, const std::string& kind)
{
    if (const std::optional<uint32_t> known = catalogue.findKind(kind))
        return *known;
    catalogue.kinds.push_back(kind);
    return static_cast<uint32_t>(catalogue.kinds.size() - 1);
}

// Fills the fields derived from the name before the row is moved away. Each row needs exactly one
// push to `lowerNames`, because the view reads both vectors with the same row number.
void addRow(EntryCatalogue& catalogue, CatalogueRow row)
{
    row.displayName = printableName(row.name);
    row.kind = kindNumber(catalogue, kindOfName(row.name));
    catalogue.lowerNames.push_back(lowered(row.name));
    catalogue.rows.push_back(std::move(row));
}

} // namespace

std::optional<uint32_t> EntryCatalogue::findKind(std::string_view kind) const
{
    for (size_t k = 0; k < kinds.size(); ++k)
        if (kinds[k] == kind)
            return static_cast<uint32_t>(k);
    return std::nullopt;
}

EntryCatalogue buildCatalogue(const DataSet& data)
{
    EntryCatalogue catalogue;
    catalogue.rows.reserve(data.archive.index.size() + 16);
    catalogue.lowerNames.reserve(data.archive.index.size() + 16);
    for (size_t i = 0; i < data.archive.index.size(); ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        CatalogueRow row;
        row.name = entryName(entry);
        row.size = entry.size;
        row.offset = entry.offset;
        row.entry = static_cast<int32_t>(i);
        addRow(catalogue, std::move(row));
    }
    if (data.folder.empty())
        return catalogue;
    for (const std::string& name : looseDataFiles()) {
        const std::string path = data.path(name);
        uint64_t size = 0;
        if (!isRegularFile(path, size))
            continue;
        CatalogueRow row;
        // If the path has no slash, npos + 1 wraps to 0 and the whole path is the name.
        row.name = path.substr(path.rfind('/') + 1); // its spelling in the folder
        // The row holds 32 bits, so a file of 5 GiB is listed as 4294967295 bytes instead of
        // wrapping to 1 GiB.
        row.size = static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
        addRow(catalogue, std::move(row));
    }
    return catalogue;
}

CatalogueView::CatalogueView(const EntryCatalogue& shown)
    : catalogue(&shown), shownKinds(shown.kinds.size(), true)
{
    order.resize(shown.rows.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    visible = order;
}

bool CatalogueView::passes(uint32_t row) const
{
    return shownKinds[catalogue->rows[row].kind]
        && (filter.empty() || catalogue->lowerNames[row].find(filter) != std::string::npos);
}

void CatalogueView::refilter(bool narrowOnly)
{
    // A filter that only grew (a longer text holding the old one, a kind
    // switched off) passes a part of what passed before: only those rows
    // are looked at again.
    if (narrowOnly) {
        visible.erase(std::remove_if(visible.begin(), visible.end(), [this](uint32_t row) { return !passes(row); }),
                      visible.end());
        return;
    }
    visible.clear();
    for (uint32_t row : order)
        if (passes(row))
            visible.push_back(row);
}

void CatalogueView::setFilterText(std::string_view text)
{
    std::string next = lowered(text);
    // Tested before the old filter is replaced. Going from "ab" to "cab" narrows, since a name
    // holding "cab" also holds "ab"; going from "ab" to "b" does not. An empty old filter is found
    // in any text.
    const bool narrower = next.find(filter) != std::string::npos;
    filter = std::move(next);
    refilter(narrower);
}

void CatalogueView::setKindShown(uint32_t kind, bool shown)
{
    if (kind >= shownKinds.size() || shownKinds[kind] == shown)
        return;
    shownKinds[kind] = shown;
    // Hiding a kind can only remove rows; showing one rebuilds from `order`, so its rows return to
    // their sorted places.
    refilter(!shown);
}

void CatalogueView::sortBy(CatalogueColumn column, bool descending)
{
    const std::vector<CatalogueRow>& rows = catalogue->rows;
    const std::vector<std::string>& lower = catalogue->lowerNames;
    auto less = [&](uint32_t a, uint32_t b) {
        const CatalogueRow& x = rows[a];
        const CatalogueRow& y = rows[b];
        switch (column) {
        case CatalogueColumn::Name:
            // Names differing only in letter case are ordered by their stored spelling.
            return lower[a] != lower[b] ? lower[a] < lower[b] : x.name < y.name;
        case CatalogueColumn::Kind:
            return catalogue->kinds[x.kind] < catalogue->kinds[y.kind];
        case CatalogueColumn::Size:
            return x.size < y.size;
        case CatalogueColumn::Offset:
            return x.offset < y.offset; // a loose file's none comes first
        }
        return false;
    };
    // Sorted from stored order each time, so equal rows keep it.
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Swapping the arguments keeps equal rows in stored order, which reversing the result would
    // not: sizes 5, 5, 9 in rows 0, 1, 2 give 2, 0, 1, not 2, 1, 0.
    if (descending)
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return less(b, a); });
    else
        std::stable_sort(order.begin(), order.end(), less);
    refilter(false);
}

} // namespace qm
