// The picture's shape in the real window (--scale): the rectangle it is drawn
// into, the black bars around it, and the mouse mapped through it.

#include "data/data_set.h"
#include "platform/picture_fit.h"
#include "render/frame_buffer.h"
#include "tests/app/window_fixture.h"
#include "world/game_context.h"

#include <QImage>

namespace qm {
namespace {

TEST(PictureFit, RectanglesForEachModeRenderSizeAndArea)
{
    struct Case {
        ScaleMode mode;
        uint32_t frameWidth, frameHeight, areaWidth, areaHeight;
        PictureRect expected;
    };
    const Case cases[] = {
        { ScaleMode::Stretch, 640, 400, 1000, 700, { 0, 0, 1000, 700 } },
        { ScaleMode::Stretch, 320, 200, 0, 700, {} },
        { ScaleMode::Aspect, 640, 400, 1000, 700, { 0, 37, 1000, 625 } },  // bars above and below
        { ScaleMode::Aspect, 640, 400, 1000, 500, { 100, 0, 800, 500 } }, // bars left and right
        { ScaleMode::Aspect, 320, 200, 640, 400, { 0, 0, 640, 400 } },     // exactly the shape: no bars
        { ScaleMode::Aspect, 960, 600, 333, 100, { 86, 0, 160, 100 } },
        { ScaleMode::Aspect, 640, 400, 1001, 1000, { 0, 187, 1001, 626 } }, // 625.6 rounds to 626
        { ScaleMode::Aspect, 640, 400, 1, 1000, { 0, 499, 1, 1 } },         // never thinner than a pixel
        { ScaleMode::Integer, 320, 200, 1000, 700, { 20, 50, 960, 600 } },  // 3x
        { ScaleMode::Integer, 640, 400, 1000, 700, { 180, 150, 640, 400 } }, // 1x
        { ScaleMode::Integer, 640, 400, 1280, 800, { 0, 0, 1280, 800 } },   // 2x exactly
        { ScaleMode::Integer, 320, 200, 1280, 500, { 320, 50, 640, 400 } }, // the height allows only 2x
        { ScaleMode::Integer, 960, 600, 800, 574, { 0, 37, 800, 500 } },    // below 1x: as aspect
        { ScaleMode::Integer, 960, 600, 0, 0, {} },
    };
    for (const Case& c : cases) {
        const PictureRect got = fitPicture(c.mode, c.frameWidth, c.frameHeight, c.areaWidth, c.areaHeight);
        EXPECT_EQ(got, c.expected) << static_cast<int>(c.mode) << " " << c.frameWidth << " in " << c.areaWidth << "x"
                                   << c.areaHeight << ": got " << got.x << "," << got.y << " " << got.width << "x"
                                   << got.height;
    }
}

class Scale : public test::ProgramWindow {
protected:
    void startScaled(ScaleMode mode)
    {
        ViewOptions view;
        view.scale = mode;
        start(view);
        program.data->palettes.main[0] = 0x00123456; // the status bar's rows: told apart from the black bars
    }
    // What --scale sets, for the table cases that change it between starts.
    void setMode(ScaleMode mode) { program.shell.picture.scale = mode; }
    void resize(int width, int height)
    {
        program.window.injectClientResize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        settle();
        ASSERT_EQ(clientSize(), QSize(width, height));
    }
    QImage shown()
    {
        EXPECT_EQ(frame(), MainLoop::Pass::Frame);
        return program.window.clientArea()->grab().toImage();
    }

    Palette saved;
};

TEST_F(Scale, StretchFillsTheClientAreaAsAlways)
{
    startScaled(ScaleMode::Stretch);
    resize(1000, 700);
    EXPECT_EQ(framePicture(program.shell), (PictureRect { 0, 0, 1000, 700 }));
    const QImage image = shown();
    EXPECT_EQ(image.pixel(0, 699), 0xFF123456u);
    EXPECT_EQ(image.pixel(999, 699), 0xFF123456u);
}

TEST_F(Scale, BarsAreBlackAndThePictureSitsBetweenThem)
{
    struct Case {
        ScaleMode mode;
        int width, height;
        PictureRect picture;
    };
    const Case cases[] = {
        { ScaleMode::Aspect, 1000, 700, { 0, 37, 1000, 625 } },
        { ScaleMode::Aspect, 1000, 500, { 100, 0, 800, 500 } },
        { ScaleMode::Integer, 1000, 700, { 180, 150, 640, 400 } },
        { ScaleMode::Integer, 1400, 900, { 60, 50, 1280, 800 } },
    };
    startScaled(ScaleMode::Aspect);
    EXPECT_EQ(program.shell.picture.scale, ScaleMode::Aspect);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + std::to_string(c.width));
        setMode(c.mode);
        resize(c.width, c.height);
        ASSERT_EQ(framePicture(program.shell), c.picture);
        const QImage image = shown();
        const int left = c.picture.x;
        const int top = c.picture.y;
        const int right = left + static_cast<int>(c.picture.width) - 1;
        const int bottom = top + static_cast<int>(c.picture.height) - 1;
        // The status bar's last row, corner to corner, and black outside it.
        EXPECT_EQ(image.pixel(left, bottom), 0xFF123456u);
        EXPECT_EQ(image.pixel(right, bottom), 0xFF123456u);
        if (left > 0) {
            EXPECT_EQ(image.pixel(left - 1, bottom), 0xFF000000u);
            EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
        }
        if (right + 1 < c.width) {
            EXPECT_EQ(image.pixel(right + 1, bottom), 0xFF000000u);
        }
        if (bottom + 1 < c.height) {
            EXPECT_EQ(image.pixel(left, bottom + 1), 0xFF000000u);
            EXPECT_EQ(image.pixel(c.width - 1, c.height - 1), 0xFF000000u);
        }
    }
}

TEST_F(Scale, TheMouseIsMappedThroughThePictureAndABarGivesTheNearestEdge)
{
    struct Case {
        ScaleMode mode;
        int width, height; // client area, frame 640 x 400
        int x, y;          // client pixel
        int32_t renderX, renderY;
    };
    const Case cases[] = {
        { ScaleMode::Stretch, 1000, 700, 999, 699, 639, 399 },
        { ScaleMode::Stretch, 1000, 700, 500, 350, 320, 200 },
        // Aspect, picture (0, 37) 1000 x 625.
        { ScaleMode::Aspect, 1000, 700, 0, 37, 0, 0 },
        { ScaleMode::Aspect, 1000, 700, 999, 661, 639, 399 },
        { ScaleMode::Aspect, 1000, 700, 500, 349, 320, 199 },
        { ScaleMode::Aspect, 1000, 700, 500, 10, 320, 0 },     // the bar above: top row
        { ScaleMode::Aspect, 1000, 700, 250, 690, 160, 399 },  // the bar below: bottom row
        // Integer, picture (180, 150) 640 x 400: one client pixel, one render pixel.
        { ScaleMode::Integer, 1000, 700, 180, 150, 0, 0 },
        { ScaleMode::Integer, 1000, 700, 819, 549, 639, 399 },
        { ScaleMode::Integer, 1000, 700, 500, 300, 320, 150 },
        { ScaleMode::Integer, 1000, 700, 5, 300, 0, 150 },     // the left bar: left column
        { ScaleMode::Integer, 1000, 700, 990, 690, 639, 399 }, // the corner beyond: the last pixel
    };
    startScaled(ScaleMode::Stretch);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " at " + std::to_string(c.x) + ","
                     + std::to_string(c.y));
        setMode(c.mode);
        resize(c.width, c.height);
        program.window.injectMouseMove(c.x, c.y);
        ASSERT_EQ(frame(), MainLoop::Pass::Frame); // the world takes the move
        EXPECT_EQ(program.world->mouseX, c.renderX);
        EXPECT_EQ(program.world->mouseY, c.renderY);
    }
}

TEST_F(Scale, AClickOnABarActsAtTheFrameEdgeAndCaptureKeepsMapping)
{
    startScaled(ScaleMode::Integer);
    resize(1000, 700); // picture (180, 150) 640 x 400
    program.window.injectMouseMove(100, 600); // the bar left of the picture, below its bottom
    program.window.injectMouseButton(true, true);
    EXPECT_TRUE(program.shell.input.leftButtonDown);
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.world->mouseX, 0);
    EXPECT_EQ(program.world->mouseY, 399);
    program.window.injectMouseMove(5000, -40); // captured, far outside the window
    ASSERT_EQ(frame(), MainLoop::Pass::Frame);
    EXPECT_EQ(program.world->mouseX, 639);
    EXPECT_EQ(program.world->mouseY, 0);
    program.window.injectMouseButton(true, false);
}

} // namespace
} // namespace qm
