#pragma once
// The archive browser's table: one row for every archive entry and every
// loose data file of a data set, and a view of it that shows the rows passing
// a filter (a piece of the name, whatever its letter case, and the kinds
// switched on) in the order of one column.

#include "data/data_set.h"
#include "export/dump_entries.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct CatalogueRow {
    std::string name;        // as stored, up to its first zero byte
    std::string displayName; // the name with control bytes as \xNN
    uint32_t kind = 0;       // into EntryCatalogue::kinds
    uint32_t size = 0;       // bytes
    std::optional<uint32_t> offset; // in the archive; none for a loose file
    int32_t entry = -1;      // the archive entry's number; -1 for a loose file

    bool loose() const { return entry < 0; }
};

struct EntryCatalogue {
    // The archive's entries in stored order, then the loose data files the
    // program reads that are in the folder, in the order it reads them.
    std::vector<CatalogueRow> rows;
    std::vector<std::string> kinds;      // every kind of a row, in order of first appearance
    std::vector<std::string> lowerNames; // each row's name in small letters, for the filter

    // The number of `kind` in `kinds`, or none.
    std::optional<uint32_t> findKind(std::string_view kind) const;
};

EntryCatalogue buildCatalogue(const DataSet& data);

enum class CatalogueColumn : uint8_t { Name, Kind, Size, Offset };

// The rows of a catalogue that pass the filter, in the chosen order. Rows
// that compare equal stay in stored order, ascending and descending alike.
// The catalogue must outlive the view.
class CatalogueView {
public:
    explicit CatalogueView(const EntryCatalogue& catalogue);

    // Shows the rows whose name holds `text`, ignoring ASCII letter case
    // (empty: every name).
    void setFilterText(std::string_view text);
    // Shows or hides the rows of kind number `kind`.
    void setKindShown(uint32_t kind, bool shown);
    bool kindShown(uint32_t kind) const { return kind < shownKinds.size() && shownKinds[kind]; }
    void sortBy(CatalogueColumn column, bool descending);

    // Row numbers of the catalogue, as shown.
    const std::vector<uint32_t>& rows() const { return visible; }
    const std::string& filterText() const { return filter; }

private:
    bool passes(uint32_t row) const;
    void refilter(bool narrowOnly);

    const EntryCatalogue* catalogue;
    std::vector<uint32_t> order;   // every row, in the sort order
    std::vector<uint32_t> visible; // the rows of `order` that pass
    std::vector<bool> shownKinds;
    std::string filter; // in small letters
};

} // namespace qm
