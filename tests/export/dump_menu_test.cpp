// The Dump menu in the real window (offscreen): the command writes its files
// and the busy cursor shows only while it runs.

#include "app/menu.h"
#include "app/program.h"
#include "export/dump_commands.h"
#include "export/output_folder.h"
#include "tests/app/offscreen_application.h"
#include "tests/export/dump_fixture.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace qm {
namespace {

// The files are looked for right after the injected commands, with no event loop in between, so a
// command has to finish its work before injectMenuCommand returns.
TEST(DumpMenu, CommandWritesItsFilesAndRestoresTheCursor)
{
    // Qt needs its application object before a window or an override cursor can be used, so this
    // comes first in each test here.
    test::offscreenApplication();
    test::DumpFolder data({ { "WALL.SET", test::pixelPattern(3 * 4096, 1) }, { "TALK.INF", test::pixelPattern(20, 2) } });
    Program program;
    ASSERT_TRUE(program.start(data.folder.path(), true));
    for (const int32_t id : { kDumpTextures, kDumpInfo, kDumpBsaIndex })
        EXPECT_TRUE(program.window.injectMenuCommand(id)) << id;
    EXPECT_TRUE(test::exists(data.file("Walls/dump01.gif")));
    EXPECT_TRUE(test::exists(data.file("Info/TALK.txt")));
    EXPECT_TRUE(test::exists(data.file("GlobalIndex.txt")));
    EXPECT_FALSE(program.window.busy());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    program.finish();
}

TEST(DumpMenu, WithAnOutputFolderDumpsAndTheScreenShotGoThere)
{
    test::offscreenApplication();
    test::DumpFolder data({ { "WALL.SET", test::pixelPattern(3 * 4096, 1) }, { "TALK.INF", test::pixelPattern(20, 2) } });
    test::TempFolder elsewhere;
    Program program;
    // Set before start, and naming a subfolder that does not exist yet, so the dumps have to
    // create it.
    program.shell.outputFolder = elsewhere.path() + "shots/";
    ASSERT_TRUE(program.start(data.folder.path(), true));
    EXPECT_EQ(program.loop.runPass(false), MainLoop::Pass::Frame);
    // The cast gives the braced list a single element type, which the range loop needs to deduce
    // it.
    for (const int32_t id : { kDumpTextures, kDumpInfo, kDumpBsaIndex, static_cast<int32_t>(CommandScreenShot) })
        EXPECT_TRUE(program.window.injectMenuCommand(id)) << id;
    for (const char* name : { "Walls/dump01.gif", "Info/TALK.txt", "GlobalIndex.txt", "screen.gif" }) {
        EXPECT_TRUE(test::exists(elsewhere.path() + "shots/" + name)) << name;
        EXPECT_FALSE(test::exists(data.file(name))) << name;
    }
    // Not even an empty folder may be left below the data.
    EXPECT_FALSE(test::exists(data.file("Walls")));
    program.finish();
}

TEST(DumpMenu, AFolderInTheWayIsNamedOnStandardError)
{
    test::offscreenApplication();
    test::DumpFolder data({ { "TALK.INF", test::pixelPattern(20, 2) } });
    // A plain file named Info stops the dump from creating its folder.
    test::writeFile(data.file("Info"), std::string("in the way"));
    Program program;
    ASSERT_TRUE(program.start(data.folder.path(), true));
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(program.window.injectMenuCommand(kDumpInfo));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "quellmar: Info: cannot write " + data.file("Info/")
                  + ": Not a directory; use --output DIR to write the dumps elsewhere\n");
    // The failing path has to clear the busy state too, or the wait cursor would stay.
    EXPECT_FALSE(program.window.busy());
    program.finish();
}

TEST(DumpMenu, BusyCursorCoversTheProgramWhileSet)
{
    test::offscreenApplication();
    MainWindow window;
    window.setBusy(true);
    // Ends the test on a null cursor, which the next line would dereference.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt keeps override cursors on a stack. If this call pushed a second one, the single reset
    // below would leave the first in place.
    window.setBusy(true); // no second layer
    window.setBusy(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace qm
