/*
 * Paints a known frame, has it saved as a GIF and decodes the file with giflib, so the writer is
 * checked by an independent reader. The picture tests save once through FrameBuffer::screenshot
 * and once through the menu command, then share one set of expectations for size, palette and
 * pixels. The failure tests provoke an unwritable target and compare the exact message, returned
 * by the direct call and printed by the menu route. The menu tests depend on the process's current
 * folder, which they change and later put back.
 */
#include "app/menu.h"
#include "app/shell.h"
#include "render/frame_buffer.h"
#include "tests/writers/gif_read_back.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qm {
namespace {

struct RenderSize {
    uint32_t width;
    uint32_t height;
};

class Screenshot : public testing::TestWithParam<RenderSize> {};

// A frame of diagonal stripes shown through a palette of the test's own.
void paint(FrameBuffer& frame, std::array<uint32_t, 256>& colours)
{
    // Red, green and blue differ in nearly every entry, so swapped channels show up: entry 100 is
    // red 100, green 500 & 255 = 244, blue 155.
    for (uint32_t i = 0; i < 256; ++i)
        colours[i] = 0xFF000000u | (i << 16) | ((i * 5 & 0xFF) << 8) | (255 - i);
    frame.clear(0);
    frame.setPalette(colours.data());
    // Indexes wrap at 256 on the larger frames. At 640 x 400 the last pixel is (639 + 3 * 399) / 7
    // = 262, stored as 6; at 320 x 200 the highest index is 130.
    for (uint32_t y = 0; y < frame.height(); ++y)
        for (uint32_t x = 0; x < frame.width(); ++x)
            frame.pixels[y * frame.width() + x] = static_cast<uint8_t>((x + 3 * y) / 7);
}

void expectScreenshotOf(const FrameBuffer& frame, const std::array<uint32_t, 256>& colours, const std::string& path)
{
    const test::DecodedGif gif = test::decodeWithGiflib(path);
    ASSERT_TRUE(gif.ok) << gif.error;
    EXPECT_EQ(gif.width, static_cast<int>(frame.width()));
    EXPECT_EQ(gif.height, static_cast<int>(frame.height()));
    // Must stop here on a mismatch, because frames[0] is read below.
    ASSERT_EQ(gif.frames.size(), 1u);
    std::vector<uint8_t> rgb;
    // The top byte is dropped, leaving 256 * 3 = 768 bytes in red, green, blue order.
    for (uint32_t c : colours) {
        rgb.push_back(static_cast<uint8_t>(c >> 16));
        rgb.push_back(static_cast<uint8_t>(c >> 8));
        rgb.push_back(static_cast<uint8_t>(c));
    }
    EXPECT_EQ(gif.globalPalette, rgb);
    EXPECT_EQ(gif.frames[0].palette, rgb);
    // GIF87a, the signature expected below, defines no graphic control extension, the block that
    // would carry a delay.
    EXPECT_EQ(gif.frames[0].delay, -1);
    EXPECT_TRUE(std::equal(gif.frames[0].pixels.begin(), gif.frames[0].pixels.end(), frame.pixels.get()));
    const auto bytes = test::readFile(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF87a");
}

TEST_P(Screenshot, WritesTheFrameWithItsPalette)
{
    test::TempFolder folder;
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(GetParam().width, GetParam().height));
    std::array<uint32_t, 256> colours {};
    paint(frame, colours);
    const std::string path = folder.file("shot.gif");
    ASSERT_TRUE(frame.screenshot(path.c_str()));
    expectScreenshotOf(frame, colours, path);
}

TEST_P(Screenshot, MenuCommandWritesScreenGifInTheCurrentFolder)
{
    test::TempFolder folder;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(GetParam().width, GetParam().height));
    std::array<uint32_t, 256> colours {};
    paint(frame, colours);
    Shell shell;
    shell.frameBuffer = &frame;
    WindowMessage message;
    message.kind = MessageKind::Command;
    message.command = CommandScreenShot;
    EXPECT_EQ(handleWindowMessage(&shell, message), 0);
    // A second shot replaces the first.
    frame.pixels[0] = 200;
    // Pixel 0 was painted 0 and is now 200, so a file left over from the first shot would fail the
    // final comparison.
    EXPECT_EQ(handleWindowMessage(&shell, message), 0);
    std::filesystem::current_path(previous);
    expectScreenshotOf(frame, colours, folder.file("screen.gif"));
}

INSTANTIATE_TEST_SUITE_P(RenderSizes, Screenshot,
                         testing::Values(RenderSize { 320, 200 }, RenderSize { 640, 400 }, RenderSize { 960, 600 }),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

TEST(ScreenshotFailure, UnwritablePathReportsFalse)
{
    test::TempFolder folder;
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(320, 200));
    frame.clear(3);
    const Outcome nowhere = frame.screenshot(folder.file("no/such/shot.gif").c_str());
    EXPECT_FALSE(nowhere);
    EXPECT_EQ(nowhere.reason, "cannot write the screen shot '" + folder.file("no/such/shot.gif") + "': No such file or directory");
    EXPECT_FALSE(frame.screenshot(""));
}

// The menu has no result to hand back: a shot that cannot be written says so
// on standard error.
TEST(ScreenshotFailure, MenuCommandSaysWhyOnStandardError)
{
    test::TempFolder folder;
    std::filesystem::create_directory(folder.file("screen.gif")); // in the way of the file
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    FrameBuffer frame;
    ASSERT_TRUE(frame.resize(320, 200));
    frame.clear(3);
    Shell shell;
    shell.frameBuffer = &frame;
    WindowMessage message;
    message.kind = MessageKind::Command;
    message.command = CommandScreenShot;
    testing::internal::CaptureStderr();
    EXPECT_EQ(handleWindowMessage(&shell, message), 0);
    // Ends the capture before the checks below, so their own failure messages reach the real
    // standard error.
    const std::string said = testing::internal::GetCapturedStderr();
    std::filesystem::current_path(previous);
    EXPECT_EQ(said, "quellmar: cannot write the screen shot 'screen.gif': Is a directory\n");
}

} // namespace
} // namespace qm
