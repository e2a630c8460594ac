// The eight render sizes in the real window: each "Render at" item sizes the
// frame and its 3D view, enlarges a smaller window and alone carries
// the check mark; a program started at a size and thread count has them
// from its first frame.

#include "app/menu.h"
#include "app/render_sizes.h"
#include "render/frame_buffer.h"
#include "render/view_projection.h"
#include "tests/app/window_fixture.h"
#include "world/game_context.h"

#include <algorithm>
#include <string>

namespace qm {
namespace {

class RenderSizes : public test::ProgramWindow {
protected:
    // One character per size, '1' where the check mark is.
    static std::string checks(const Program& shown)
    {
        std::string marks;
        for (const RenderSize& size : kRenderSizes)
            marks += shown.window.menuCheck(size.command) ? '1' : '0';
        return marks;
    }
    static std::string onlyChecked(uint32_t scale)
    {
        std::string marks(kMaxRenderScale, '0');
        marks[scale - 1] = '1';
        return marks;
    }
    static QSize clientOf(const Program& shown) { return shown.window.clientArea()->size(); }
    static void expectDrawnAt(Program& shown, uint32_t scale, const std::string& where)
    {
        const FrameBuffer& frame = *shown.frameBuffer;
        EXPECT_EQ(frame.width(), 320 * scale) << where;
        EXPECT_EQ(frame.height(), 200 * scale) << where;
        EXPECT_EQ(frame.scale(), scale) << where;
        EXPECT_EQ(frame.viewWidth, static_cast<int32_t>(320 * scale)) << where;
        EXPECT_EQ(frame.viewHeight, 146 * scale) << where;
        EXPECT_EQ(viewProjectionFor(frame.height()).halfWidth, static_cast<int32_t>(160 * scale)) << where;
        EXPECT_EQ(viewProjectionFor(frame.height()).halfHeight, static_cast<int32_t>(73 * scale)) << where;
        EXPECT_EQ(checks(shown), onlyChecked(scale)) << where;
        // The frame is shown in the whole client area, whatever its size.
        EXPECT_EQ(shown.shell.clientWidth, static_cast<uint32_t>(clientOf(shown).width())) << where;
        EXPECT_EQ(shown.shell.clientHeight, static_cast<uint32_t>(clientOf(shown).height())) << where;
        shown.loop.clock.virtualNow += 16;
        EXPECT_EQ(shown.loop.runPass(false), MainLoop::Pass::Frame) << where;
    }
};

TEST_F(RenderSizes, EveryItemSizesTheFrameAndTheViewAndOnlyEnlargesTheWindow)
{
    start();
    settle();
    // Up through the sizes, then down again: the window grows with them as
    // far as the screen lets it, and never shrinks.
    uint32_t order[2 * kMaxRenderScale];
    for (uint32_t i = 0; i < kMaxRenderScale; ++i) {
        order[i] = i + 1;
        order[kMaxRenderScale + i] = kMaxRenderScale - i;
    }
    QSize previous = clientSize();
    for (const uint32_t scale : order) {
        const RenderSize& size = renderSizeOfScale(scale);
        ASSERT_TRUE(program.window.injectMenuCommand(size.command)) << size.menuText;
        settle();
        const std::string where = size.menuText;
        expectDrawnAt(program, scale, where);
        EXPECT_GE(clientSize().width(), previous.width()) << where;
        EXPECT_GE(clientSize().height(), previous.height()) << where;
        // Enlarged to the size where it fits on the 2560 x 1600 screen with
        // its frame and menu bar; the largest sizes are capped just short.
        if (size.width <= 1920) {
            EXPECT_GE(clientSize().width(), static_cast<int>(size.width)) << where;
            EXPECT_GE(clientSize().height(), static_cast<int>(size.height)) << where;
        }
        EXPECT_LE(clientSize().width(), 2560) << where;
        EXPECT_LE(clientSize().height(), 1600) << where;
        previous = clientSize();
    }
    // "Reset Window to" still gives its exact size, below the render size.
    ASSERT_TRUE(program.window.injectMenuCommand(CommandWindow640));
    settle();
    EXPECT_EQ(clientSize(), QSize(640, 400));
    EXPECT_EQ(program.frameBuffer->width(), 320u);
}

TEST_F(RenderSizes, AProgramStartsAtItsViewOptionsSizeAndThreads)
{
    struct Case {
        uint32_t renderScale;
        uint32_t drawThreads;
    };
    for (const Case c : { Case { 2, 1 }, Case { 1, 3 }, Case { 6, 1 }, Case { 8, 2 } }) {
        const std::string where = renderSizeOfScale(c.renderScale).name();
        ViewOptions view;
        view.renderScale = c.renderScale;
        view.drawThreads = c.drawThreads;
        Program started;
        ASSERT_TRUE(started.start("", true, view)) << where;
        settle();
        EXPECT_EQ(started.frameBuffer->drawThreads(), c.drawThreads) << where;
        expectDrawnAt(started, c.renderScale, where);
        // A larger size than the start-up window enlarges it, as the item does.
        const uint32_t scale = std::max<uint32_t>(c.renderScale, 2);
        if (scale <= 6) {
            EXPECT_EQ(clientOf(started), QSize(static_cast<int>(320 * scale), static_cast<int>(200 * scale))) << where;
        }
        started.finish();
        started.window.destroy();
        settle();
    }
}

} // namespace
} // namespace qm
