// Every art loader says whether it loaded its entry whole, and when not,
// why, in one line that names the entry: a missing entry, a damaged one, a
// tile or frame the entry does not hold. One data folder holds a good and a
// bad entry of each kind.
#include "assets/animation.h"
#include "assets/dfa_cif.h"
#include "assets/image.h"
#include "assets/load_problems.h"
#include "tests/assets/archive_fixture.h"
#include "tools/demodata/cfa_writer.h"
#include "tools/demodata/dfa_cif_writer.h"
#include "tools/demodata/picture_writers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qm {
namespace {

using test::Bytes;

// Two frames of 4 x 3 pixels, 12 bytes each. The reason expected for EMPTY.CFA repeats this size,
// so the two must change together.
Bytes goodCfa()
{
    demo::CfaImage image { 4, 3, { test::pattern(12, 1, 4), test::pattern(12, 2, 4) } };
    return demo::encodeCfa(image, 2);
}

// Two frames of 3 x 2 pixels. HUGE.DFA is made from this one by changing its size fields alone,
// which is why its expected reason still speaks of 2 frames.
Bytes goodDfa() { return demo::encodeDfa(3, 2, { test::pattern(6, 3), test::pattern(6, 4) }); }

// Raw 2 x 2 frames, so each holds 4 pixel bytes and the place where a frame ends can be worked out
// by hand for the cut entry.
Bytes goodCif(uint32_t frames)
{
    std::vector<demo::CifFrame> list;
    for (uint32_t i = 0; i < frames; ++i)
        list.push_back(demo::CifFrame { i, i, 2, 2, test::pattern(4, i), demo::kCifRaw });
    return demo::encodeCif(list);
}

// A copy of `bytes` with the 16-bit field at `at` set to `value`.
Bytes withField(Bytes bytes, size_t at, uint16_t value)
{
    // Low byte first, the order in which the header holds its fields. `bytes` is taken by value,
    // so calls can be nested to change two fields without touching the caller's entry.
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
    return bytes;
}

class LoadOutcome : public testing::Test {
protected:
    void SetUp() override
    {
        Bytes noFrames = goodCfa();
        noFrames[11] = 0; // the frame count
        const Bytes cif = goodCif(3);
        // CUT.CIF keeps 12 + 4 bytes, the whole first frame, and 5 bytes of the next one's header,
        // so 1 of 3 frames can be read. HUGE.DFA has its width at offset 6 and its height at
        // offset 8 set to 65535. ORC4.CFA is left out on purpose: it is the one view the creature
        // case must report.
        data = test::loadArchiveFrom(folder, {
            { "WALLB.SET", demo::encodeSet({ test::pattern(4096, 5), test::pattern(4096, 6) }) },
            { "GOOD.IMG", demo::encodeImg(5, 4, test::pattern(20, 7)) },
            { "SHORT.IMG", Bytes { 1, 2, 3, 4, 5 } },
            { "GOOD.CFA", goodCfa() },
            { "EMPTY.CFA", noFrames },
            { "GOOD.DFA", goodDfa() },
            { "HUGE.DFA", withField(withField(goodDfa(), 6, 65535), 8, 65535) },
            { "AXE.CIF", cif },
            { "CUT.CIF", Bytes(cif.begin(), cif.begin() + 12 + 4 + 5) },
            { "ORC1.CFA", goodCfa() }, { "ORC2.CFA", goodCfa() }, { "ORC3.CFA", goodCfa() },
            { "ORC5.CFA", goodCfa() }, { "ORC6.CFA", goodCfa() },
        });
        // A fatal failure in SetUp keeps the test body from running, so no case is tried on an
        // archive that was not read.
        ASSERT_TRUE(data.archiveRead);
        // These two are loose files beside the archive, written after the data set is loaded, so
        // the loader has to open them when it is called. The full one holds 5 frames of 320 x 100
        // pixels, 160000 bytes; the other ends one byte into its second frame, at 32001.
        test::writeFile(folder.file("WATERANI.RCI"), Bytes(5 * 320 * 100, 3));
        test::writeFile(folder.file("LAVAANI.RCI"), Bytes(320 * 100 + 1, 4));
    }

    // Declared before the data so that it is destroyed after it: the files outlast the data set
    // loaded from them.
    test::TempFolder folder;
    DataSet data;
};

TEST_F(LoadOutcome, FailuresNameTheEntryAndSayWhy)
{
    struct Case {
        const char* what;
        std::function<Outcome(const DataSet&)> load;
        std::string reason; // empty: a success
    };
    // The lambdas capture these by reference and all cases load into them in turn. Only the
    // outcomes are compared, so what an earlier case left behind does not matter.
    Bitmap bitmap;
    AnimationSet set;
    AnimationSet views[6];
    // The name with the escape byte is written as two literals because a hex escape takes every
    // hex digit that follows, and the D would become part of it. Its reason must show the byte as
    // the four characters \x1B, which keeps the line printable. A creature's reasons are joined by
    // line breaks, one line for each missing view.
    const Case cases[] = {
        { "a tile the entry holds", [&](const DataSet& d) { return loadTexture(d.archive, bitmap, "WALLB.SET", 1, false); }, "" },
        { "a tile beyond the entry", [&](const DataSet& d) { return loadTexture(d.archive, bitmap, "WALLB.SET", 7, false); },
          "WALLB.SET: no tile 7: it holds 2 whole tiles" },
        { "a texture not in the archive", [&](const DataSet& d) { return loadTexture(d.archive, bitmap, "NOPE.SET", 0, false); },
          "NOPE.SET: no such entry" },
        { "a picture", [&](const DataSet& d) { return loadImage(d, bitmap, "GOOD.IMG", true); }, "" },
        { "a picture shorter than its header", [&](const DataSet& d) { return loadImage(d, bitmap, "SHORT.IMG", true); },
          "SHORT.IMG: damaged: 5 bytes, shorter than its 12-byte header" },
        { "a picture found nowhere", [&](const DataSet& d) { return loadImage(d, bitmap, "GONE.IMG", true); }, "GONE.IMG: not found" },
        { "a CFA animation", [&](const DataSet& d) { return loadAnimation(d.archive, set, "GOOD.CFA"); }, "" },
        { "a CFA of no frames", [&](const DataSet& d) { return loadAnimation(d.archive, set, "EMPTY.CFA"); },
          "EMPTY.CFA: damaged: its header gives 4 x 3 pixels in 0 frames" },
        { "a DFA animation", [&](const DataSet& d) { return loadAnimation(d.archive, set, "GOOD.DFA"); }, "" },
        { "a DFA too large", [&](const DataSet& d) { return loadAnimation(d.archive, set, "HUGE.DFA"); },
          "HUGE.DFA: damaged: its header gives 65535 x 65535 pixels in 2 frames, more than an animation may hold" },
        { "an animation not in the archive", [&](const DataSet& d) { return loadAnimation(d.archive, set, "B\x1b" "D.CFA"); },
          "B\\x1BD.CFA: no such entry" },
        { "weapon frames", [&](const DataSet& d) { return loadWeaponImages(d, set, "AXE.CIF", 3); }, "" },
        { "more weapon frames than the entry holds", [&](const DataSet& d) { return loadWeaponImages(d, set, "AXE.CIF", 4); },
          "AXE.CIF: holds 3 of the 4 frames it should" },
        { "weapon frames cut short", [&](const DataSet& d) { return loadWeaponImages(d, set, "CUT.CIF", 3); },
          "CUT.CIF: holds 1 of the 3 frames it should" },
        { "weapon frames found nowhere", [&](const DataSet& d) { return loadWeaponImages(d, set, "MACE.CIF", 3); },
          "MACE.CIF: not found" },
        { "the water's frames", [&](const DataSet& d) { return loadAnimatedTexture(d, set, false); }, "" },
        { "the lava's frames cut short", [&](const DataSet& d) { return loadAnimatedTexture(d, set, true); },
          "LAVAANI.RCI: cut short: 32001 of its 160000 pixel bytes" },
        { "a creature's six views, one missing", [&](const DataSet& d) { return loadCreatureAnimations(d.archive, views, "ORC"); },
          "ORC4.CFA: no such entry" },
        { "a creature with no views", [&](const DataSet& d) { return loadCreatureAnimations(d.archive, views, "RAT"); },
          "RAT1.CFA: no such entry\nRAT2.CFA: no such entry\nRAT3.CFA: no such entry\n"
          "RAT4.CFA: no such entry\nRAT5.CFA: no such entry\nRAT6.CFA: no such entry" },
    };
    for (const Case& c : cases) {
        const Outcome loaded = c.load(data);
        // A success must carry an empty reason and a failure must not, so the one expected string
        // decides both checks.
        EXPECT_EQ(loaded.ok, c.reason.empty()) << c.what;
        EXPECT_EQ(loaded.reason, c.reason) << c.what;
    }
}

TEST(LoadProblems, KeepsEachReasonLineOnce)
{
    LoadProblems problems;
    problems.note(Outcome::success());
    problems.note(Outcome::failure("A.SET: no such entry"));
    problems.note(Outcome::failure("A.SET: no such entry")); // a second tile of the same entry
    // One failure may hold several lines. They are split and compared singly: A.SET is dropped as
    // already known, while B1 and B2 are added in the order they came.
    problems.note(Outcome::failure("B1.CFA: no such entry\nA.SET: no such entry\nB2.CFA: no such entry"));
    EXPECT_EQ(problems.lines, (std::vector<std::string> { "A.SET: no such entry", "B1.CFA: no such entry", "B2.CFA: no such entry" }));
}

} // namespace
} // namespace qm
