// A frame that draws exactly what the frame before it drew is not drawn
// again. Frame after frame of a walk, a frame buffer that keeps what it can
// shows what a frame buffer drawing every frame whole shows, byte for byte
// (pixels, palette, depths, ids), on one thread and on several; and it keeps
// the frames that a hidden change leaves as they were: the hall's lights
// flickering and its creatures moving behind the start room's walls, the
// water below the floor, a still screen.

#include "render/frame_change.h"
#include "tests/render/thread_walk.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

using test::ThreadWalk;
constexpr int32_t C = test::kOneCell;
constexpr int32_t kNorth = 0, kEast = 8192, kSouth = 16384;

class KeptFrames {
public:
    explicit KeptFrames(uint32_t threads) : walk(2, {})
    {
        EXPECT_TRUE(kept.resize(640, 400));
        EXPECT_TRUE(whole.resize(640, 400));
        kept.setDrawThreads(threads);
        whole.setDrawThreads(threads);
        kept.keepsUnchangedFrames = true;
    }

    GameContext& w() { return walk.w(); }
    ThreadWalk walk;

    // Frames of 16 ms, each drawn by both; returns how many of them the
    // keeping frame buffer kept.
    uint32_t frames(const std::string& situation, uint32_t count)
    {
        uint32_t keptFrames = 0;
        for (uint32_t i = 0; i < count; ++i) {
            w().tick(ThreadWalk::kFrameMillis);
            w().advanceFrame(2);
            test::describeInto(w(), *scene, { .shown = true, .perSecond = 60 });
            if (!drawScreen(*scene, kept))
                ++keptFrames;
            EXPECT_TRUE(drawScreen(*scene, whole)); // drawn whole, whatever it draws
            const std::string difference = test::frameDifference(whole, kept);
            EXPECT_EQ(difference, "") << situation << ", frame " << i;
        }
        return keptFrames;
    }

private:
    FrameBuffer kept;
    FrameBuffer whole;
    std::unique_ptr<FrameDescription> scene = std::make_unique<FrameDescription>();
};

class FrameChange : public testing::TestWithParam<uint32_t> {};

TEST_P(FrameChange, AKeptFrameIsTheFrameDrawnWholeAndHiddenChangesAreKept)
{
    KeptFrames run(GetParam());
    ThreadWalk& walk = run.walk;
    walk.pointAt(150, 70);
    // The first frame is drawn; then the hall's flicker, its creatures and
    // the water behind the start room's walls change nothing shown.
    EXPECT_GE(run.frames("the start room", 60), 58u);
    // The cursor moves: drawn, then kept again.
    walk.pointAt(20, 15);
    EXPECT_GE(run.frames("an arrow cursor", 10), 8u);
    // A still screen is drawn once.
    walk.click(30, 180);
    ASSERT_EQ(run.w().screens.current, Screen::CharacterSheet);
    EXPECT_EQ(run.frames("the character sheet", 10), 9u);
    run.w().escape();

    // What moves where it shows is drawn: the door swinging open, the water
    // seen from the pit, the hall's lights and creatures.
    walk.standAt(16 * C + C * 7 / 10, 13 * C + C / 2, kEast);
    walk.pointAt(120, 70);
    run.frames("before the swinging door", 2);
    walk.click(120, 70);
    EXPECT_LE(run.frames("the door swinging open", 40), 8u);
    walk.standAt(16 * C + C / 2, 16 * C + C / 2, kEast);
    walk.advance(1024, +1);
    ASSERT_LT(run.w().player.eyeHeight, C);
    run.w().setHeading(kNorth);
    EXPECT_LE(run.frames("the water seen from the pit", 60), 30u);
    walk.standAt(25 * C, 7 * C + C / 2, kSouth);
    EXPECT_LE(run.frames("along the hall", 60), 20u);
    // The Ghost and the Wraith darken what lies behind them.
    walk.standAt(22 * C + C / 2, 27 * C + C / 2, kSouth);
    run.frames("the Ghost ahead", 30);
    walk.standAt(27 * C + C * 3 / 4, 33 * C + C / 2, kEast);
    run.frames("the Wraith ahead", 30);
    // A spell in flight, and the spells list standing still.
    walk.standAt(25 * C, 9 * C + C / 2, kNorth);
    run.w().castSpell(4);
    EXPECT_LE(run.frames("a spell in flight", 30), 5u);
    walk.click(100, 185);
    ASSERT_EQ(run.w().screens.listMode, ListMode::Spells);
    run.frames("the list opened", 2);
    EXPECT_EQ(run.frames("the spells list", 20), 20u);
}

INSTANTIATE_TEST_SUITE_P(Threads, FrameChange, testing::Values(1u, 3u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return std::to_string(info.param) + "Threads";
                         });

// What a frame buffer draws at once, outside a frame, and a new size leave
// nothing to keep: the next frame is drawn. Nor does one that is not told
// to keep frames keep any.
TEST(FrameChange, DrawingOutsideAFrameOrANewSizeDrawsTheNextFrame)
{
    ThreadWalk walk(1, {});
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(320, 200));
    frame.keepsUnchangedFrames = true;
    auto scene = test::describe(walk.w());
    auto draw = [&] { return drawScreen(*scene, frame); };
    EXPECT_TRUE(draw());
    EXPECT_FALSE(draw());
    frame.drawRectOutline(10, 10, 20, 20, 15);
    EXPECT_TRUE(draw());
    EXPECT_FALSE(draw());
    ASSERT_TRUE(frame.resize(640, 400));
    EXPECT_TRUE(draw());
    EXPECT_FALSE(draw());
    frame.clear(0);
    EXPECT_TRUE(draw());
    frame.keepsUnchangedFrames = false;
    EXPECT_TRUE(draw());
}

// A picture drawn first and covered whole by a sprite drawn over it: another
// picture there changes nothing shown, unless the sprite is a shadow, which
// darkens what lies under it.
TEST(FrameChange, APictureCoveredWholeIsKeptUnlessAShadowDarkensIt)
{
    auto filled = [](uint8_t value) {
        Bitmap bitmap;
        bitmap.create(320, 146);
        for (uint32_t y = 0; y <= 146; ++y)
            std::fill(bitmap.row(y), bitmap.row(y) + 321, value);
        return bitmap;
    };
    const Bitmap waterA = filled(40), waterB = filled(41), cover = filled(5);
    std::vector<uint8_t> lightTable(16 * 256);
    for (size_t i = 0; i < lightTable.size(); ++i)
        lightTable[i] = static_cast<uint8_t>(i * 7);
    const ViewVertex topLeft { 0, 0, C, 0, 0, 20000 }, topRight { 320 * C, 0, C, 0, 0, 0 },
        bottomLeft { 0, 146 * C, C, 0, 0, 0 };
    for (const bool shadow : { false, true }) {
        SCOPED_TRACE(shadow ? "a shadow" : "a lit sprite");
        FrameBuffer frame;
        ASSERT_TRUE(frame.resize(320, 200));
        frame.keepsUnchangedFrames = true;
        const auto draw = [&](const Bitmap& water) {
            frame.beginFrame();
            frame.clear(0);
            frame.setLightTable(lightTable.data());
            frame.drawImageRegion(water, 0, 0, 0, 0, 320, 146);
            frame.setTexture(&cover);
            if (shadow)
                frame.fillSpriteShadow(topLeft, topRight, bottomLeft, 7);
            else
                frame.fillSprite(topLeft, topRight, bottomLeft, 7);
            return frame.finishFrame();
        };
        EXPECT_TRUE(draw(waterA));
        const uint8_t shown = frame.pixels[0];
        EXPECT_EQ(draw(waterB), shadow);
        EXPECT_EQ(frame.pixels[0] != shown, shadow);
    }
}

} // namespace
} // namespace qm
