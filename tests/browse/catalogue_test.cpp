/*
 * Builds a catalogue from a data folder and checks its rows, then lays views over it and checks
 * which rows they show and in what order. A row refers to its kind by an index into the
 * catalogue's list of kinds, and a view gives row numbers, so names are looked up through the
 * catalogue both times. The first test uses the demo data; the view tests use a six-entry archive
 * whose names, sizes and letter cases were chosen to make ties and near matches.
 */
#include "browse/entry_catalogue.h"
#include "data/missing_data.h"
#include "export/entry_export.h"
#include "tests/support/demo_data.h"
#include "tests/support/test_support.h"
#include "tools/demodata/writers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

TEST(EntryCatalogue, HoldsEveryDemoEntryInStoredOrderThenTheLooseFiles)
{
    const DataSet data = loadDataSet(test::demoDataFolder());
    ASSERT_TRUE(data.archiveRead) << data.archiveRead.reason;
    const EntryCatalogue catalogue = buildCatalogue(data);

    const size_t entries = data.archive.index.size();
    ASSERT_EQ(catalogue.rows.size(), entries + looseDataFiles().size());
    for (size_t i = 0; i < entries; ++i) {
        const ArchiveEntry& entry = data.archive.index[i];
        const CatalogueRow& row = catalogue.rows[i];
        // The name is bounded by its field, since a name that fills the field need not end in a
        // zero byte.
        EXPECT_EQ(row.name, std::string(entry.name, ::strnlen(entry.name, sizeof entry.name)));
        EXPECT_EQ(row.size, entry.size) << row.name;
        EXPECT_EQ(row.offset, entry.offset) << row.name;
        // For archive rows, this index leads back to the stored entry, so it must equal the row's
        // own position.
        EXPECT_EQ(row.entry, static_cast<int32_t>(i));
        EXPECT_EQ(catalogue.kinds[row.kind], entryKind(entry)) << row.name; // as --list says
    }
    std::vector<std::string> loose;
    for (size_t i = entries; i < catalogue.rows.size(); ++i) {
        const CatalogueRow& row = catalogue.rows[i];
        EXPECT_TRUE(row.loose());
        // A loose file has no place in the archive, so its offset is absent rather than zero,
        // which could be a real offset.
        EXPECT_FALSE(row.offset.has_value());
        EXPECT_EQ(row.size, test::fileSize(data.path(row.name))) << row.name;
        loose.push_back(row.name);
    }
    EXPECT_EQ(loose, looseDataFiles());
    const std::set<std::string> kinds(catalogue.kinds.begin(), catalogue.kinds.end());
    EXPECT_EQ(kinds, (std::set<std::string> { "CFA", "CIF", "col", "DAT", "DFA", "IMG", "INF", "LGT", "MIF", "RCI", "SET", "VOC" }));
}

TEST(EntryCatalogue, KindIsTheNameFromItsFirstDotOn)
{
    // Letter case is kept, so IMG and img are different kinds. A name with no dot and one that
    // ends in its dot both give the empty kind.
    const std::pair<std::string, std::string> cases[] = {
        { "A.IMG", "IMG" }, { "a.img", "img" }, { "TWO.DOT.Voc", "DOT.Voc" }, { "NOEXT", "" }, { "ENDS.", "" }, { ".x", "x" },
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(kindOfName(name), kind) << name;
}

// An archive of a few entries in this stored order, and no loose files.
struct SmallArchive {
    test::TempFolder folder;
    DataSet data;
    EntryCatalogue catalogue;

    SmallArchive()
    {
        demo::ArchiveBuilder builder;
        const std::pair<const char*, size_t> entries[] = {
            { "b.img", 30 }, { "A.IMG", 10 }, { "Cab.VOC", 20 }, { "NOEXT", 10 }, { "ABC.voc", 5 }, { "WALL.SET", 4096 },
        };
        // Added without sorting, so that the stored order differs from the name order. A.IMG and
        // NOEXT are both 10 bytes, which makes the tie in the size sorts.
        for (const auto& [name, size] : entries)
            builder.add(name, demo::Bytes(size, 1));
        builder.writeTo(folder.file("Global.BSA"));
        // The archive file must be written before it is loaded, and the catalogue is built from
        // the loaded data, so these are assigned in the body and not in initialisers.
        data = loadDataSet(folder.path());
        catalogue = buildCatalogue(data);
    }
};

std::vector<std::string> shownNames(const EntryCatalogue& catalogue, const CatalogueView& view)
{
    std::vector<std::string> names;
    for (uint32_t row : view.rows())
        names.push_back(catalogue.rows[row].name);
    return names;
}

TEST(CatalogueView, FiltersAndSortsAsAsked)
{
    const SmallArchive archive;
    ASSERT_EQ(archive.catalogue.rows.size(), 6u);
    struct Case {
        const char* what;
        std::vector<std::string> filters; // typed one after the other
        std::vector<std::string> hiddenKinds;
        CatalogueColumn column;
        bool descending;
        std::vector<std::string> shown;
    };
    // Names sort without regard to case, but kinds sort with it: the empty kind, IMG, SET, VOC,
    // then img and voc. Ties keep the stored order in both directions, so A.IMG comes before NOEXT
    // even when sizes run down. A new filter replaces the last one: after "ab", the filter "b"
    // brings b.img back.
    const Case cases[] = {
        { "stored order", {}, {}, CatalogueColumn::Offset, false, { "b.img", "A.IMG", "Cab.VOC", "NOEXT", "ABC.voc", "WALL.SET" } },
        { "any letter case", { "a" }, {}, CatalogueColumn::Offset, false, { "A.IMG", "Cab.VOC", "ABC.voc", "WALL.SET" } },
        { "the filter grows", { "a", "ab" }, {}, CatalogueColumn::Offset, false, { "Cab.VOC", "ABC.voc" } },
        { "the filter shrinks again", { "a", "ab", "b" }, {}, CatalogueColumn::Offset, false, { "b.img", "Cab.VOC", "ABC.voc" } },
        { "the filter changes", { "img", ".v" }, {}, CatalogueColumn::Offset, false, { "Cab.VOC", "ABC.voc" } },
        { "kinds off", {}, { "VOC", "voc", "" }, CatalogueColumn::Offset, false, { "b.img", "A.IMG", "WALL.SET" } },
        { "kinds and text", { "a" }, { "IMG", "img" }, CatalogueColumn::Offset, false, { "Cab.VOC", "ABC.voc", "WALL.SET" } },
        { "name up", {}, {}, CatalogueColumn::Name, false, { "A.IMG", "ABC.voc", "b.img", "Cab.VOC", "NOEXT", "WALL.SET" } },
        { "name down", {}, {}, CatalogueColumn::Name, true, { "WALL.SET", "NOEXT", "Cab.VOC", "b.img", "ABC.voc", "A.IMG" } },
        { "size up, ties stored", {}, {}, CatalogueColumn::Size, false, { "ABC.voc", "A.IMG", "NOEXT", "Cab.VOC", "b.img", "WALL.SET" } },
        { "size down, ties stored", {}, {}, CatalogueColumn::Size, true, { "WALL.SET", "b.img", "Cab.VOC", "A.IMG", "NOEXT", "ABC.voc" } },
        { "kind up, ties stored", {}, {}, CatalogueColumn::Kind, false, { "NOEXT", "A.IMG", "WALL.SET", "Cab.VOC", "b.img", "ABC.voc" } },
        { "offset down", { "i" }, {}, CatalogueColumn::Offset, true, { "A.IMG", "b.img" } },
    };
    for (const Case& c : cases) {
        CatalogueView view(archive.catalogue);
        view.sortBy(c.column, c.descending);
        // findKind's result is used unchecked, so a kind named in a case must be in the small
        // archive. The empty string is NOEXT's kind.
        for (const std::string& kind : c.hiddenKinds)
            view.setKindShown(*archive.catalogue.findKind(kind), false);
        for (const std::string& filter : c.filters)
            view.setFilterText(filter);
        EXPECT_EQ(shownNames(archive.catalogue, view), c.shown) << c.what;

        // The same filter applied at once, in another order, shows the same.
        CatalogueView fresh(archive.catalogue);
        if (!c.filters.empty())
            fresh.setFilterText(c.filters.back());
        for (const std::string& kind : c.hiddenKinds)
            fresh.setKindShown(*archive.catalogue.findKind(kind), false);
        // Here the sort comes last, while the first view was sorted before anything was hidden.
        // Both must agree, so the result may depend on the settings and not on the order they were
        // made in.
        fresh.sortBy(c.column, c.descending);
        EXPECT_EQ(shownNames(archive.catalogue, fresh), c.shown) << c.what << ", applied at once";
    }
}

TEST(CatalogueView, AKindSwitchedBackOnComesBackInItsPlace)
{
    const SmallArchive archive;
    CatalogueView view(archive.catalogue);
    view.sortBy(CatalogueColumn::Name, false);
    const uint32_t voc = *archive.catalogue.findKind("VOC");
    // This hides Cab.VOC but not ABC.voc, whose kind is spelled differently. When shown again, it
    // must return to fourth place by name and not to the end.
    view.setKindShown(voc, false);
    EXPECT_FALSE(view.kindShown(voc));
    view.setKindShown(voc, true);
    EXPECT_EQ(shownNames(archive.catalogue, view),
              (std::vector<std::string> { "A.IMG", "ABC.voc", "b.img", "Cab.VOC", "NOEXT", "WALL.SET" }));
}

} // namespace
} // namespace qm
