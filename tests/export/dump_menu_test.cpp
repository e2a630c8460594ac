// The Dump menu in the real window (offscreen): the command writes its files
// and the busy cursor shows only while it runs.

#include "app/program.h"
#include "export/dump_commands.h"
#include "tests/app/offscreen_application.h"
#include "tests/export/dump_fixture.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(DumpMenu, CommandWritesItsFilesAndRestoresTheCursor)
{
    test::offscreenApplication();
    test::DumpFolder data({ { "WALL.SET", test::pixelPattern(3 * 4096, 1) }, { "TALK.INF", test::pixelPattern(20, 2) } });
    Program program;
    ASSERT_TRUE(program.start(true));
    for (const int32_t id : { kDumpTextures, kDumpInfo, kDumpBsaIndex })
        EXPECT_TRUE(program.window.injectMenuCommand(id)) << id;
    EXPECT_TRUE(test::exists(data.file("Walls/dump01.gif")));
    EXPECT_TRUE(test::exists(data.file("Info/TALK.txt")));
    EXPECT_TRUE(test::exists(data.file("GlobalIndex.txt")));
    EXPECT_FALSE(program.window.busy());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    program.finish();
}

TEST(DumpMenu, BusyCursorCoversTheProgramWhileSet)
{
    test::offscreenApplication();
    MainWindow window;
    window.setBusy(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    window.setBusy(true); // no second layer
    window.setBusy(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace qm
