// Ctrl+C and SIGTERM while a box or dialog waits for an answer: the box goes,
// the run ends as File -> Exit does, and no later box waits either. The boxes
// here really wait (as in a person's window), on the offscreen platform.

#include "app/program.h"
#include "platform/event_loop.h"
#include "platform/folder_dialog.h"
#include "platform/message_box.h"
#include "platform/quit_signals.h"
#include "tests/app/offscreen_application.h"
#include "tests/support/test_support.h"
#include "tools/demodata/writers.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <string>
#include <vector>

namespace qm {
namespace {

// Watches for modal boxes while `run` waits in one: the first one seen gets
// the signal. Any box after it is a fault; it is closed so that the test
// ends instead of hanging, and so is a first box the signal did not end.
struct BoxWatcher {
    int signal = SIGTERM;
    std::vector<std::string> seen;  // the titles of the boxes opened, in order
    bool signalled = false;
    bool forced = false;             // the watcher had to close a box the signal left open
    int passesSinceSignal = 0;
    QWidget* current = nullptr;
    QTimer timer;

    explicit BoxWatcher(int signalToRaise) : signal(signalToRaise)
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start();
    }

    void look()
    {
        QWidget* box = QApplication::activeModalWidget();
        if (box != nullptr && box != current) {
            current = box;
            seen.push_back(box->windowTitle().toStdString());
            if (seen.size() == 1) {
                signalled = true;
                ::raise(signal);
            } else {
                box->close(); // a box after the quit: it should never have waited
            }
        }
        if (box != nullptr && signalled && ++passesSinceSignal > 2000) {
            forced = true; // about ten seconds: the signal was not heard
            box->close();
        }
    }
};

class QuitSignals : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::offscreenApplication();
        quitOnTerminalSignals(quit);
    }
    void TearDown() override { restoreTerminalSignals(); }

    // The boxes shown without a program, and the quit the signals post
    // while no program's is named.
    QuitMessage quit;
    BoxPolicy boxes { .waitOffscreen = true, .quit = &quit };
};

// One sound to convert and the two palettes: the cache warning comes up.
void writeDataFolder(const test::TempFolder& folder)
{
    demo::ArchiveBuilder archive;
    archive.add("DIRTL.VOC", demo::encodeVoc(demo::Bytes(200, 140), demo::kVocRate11111));
    test::writeFile(folder.file("Global.BSA"), archive.build());
    test::writeFile(folder.file("Pal.col"), std::vector<uint8_t>(776, 1));
    test::writeFile(folder.file("Charsht.col"), std::vector<uint8_t>(776, 1));
}

TEST_F(QuitSignals, EndTheStartUpWhileItsBoxWaits)
{
    struct Case {
        const char* name;
        bool data;
        int signal;
    };
    for (const Case& c : { Case { "the missing data", false, SIGTERM }, Case { "the cache warning", true, SIGINT } }) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        if (c.data)
            writeDataFolder(folder);
        BoxWatcher watcher(c.signal);
        Program program;
        program.shell.boxes.waitOffscreen = true;
        quitOnTerminalSignals(program.shell.quit);
        ASSERT_TRUE(program.start(folder.path(), true));
        EXPECT_EQ(watcher.seen, std::vector<std::string> { "Warning" });
        EXPECT_FALSE(watcher.forced);
        // Start-up went on without waiting; the loop then ends at once, as after Exit.
        EXPECT_TRUE(program.shell.quit.posted);
        EXPECT_EQ(program.loop.runPass(false), MainLoop::Pass::Quit);
        EXPECT_EQ(program.finish(), 0);
        quitOnTerminalSignals(quit); // before the program and its quit message go
    }
}

TEST_F(QuitSignals, EndTheDumpBoxAndTheFolderDialogAndNoLaterBoxWaits)
{
    struct Case {
        const char* name;
        int signal;
        std::function<bool()> open; // true when the user said yes
    };
    const Case cases[] = {
        { "the dump's box", SIGINT, [this] { return offerAnotherFolder(boxes, "Dump", "The dump cannot write."); } },
        { "the folder dialog", SIGTERM, [this] {
             std::string chosen;
             return chooseFolderDialog(boxes, "Open Data Folder", "/", chosen);
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWatcher watcher(c.signal);
        EXPECT_FALSE(c.open());
        EXPECT_EQ(watcher.seen.size(), 1u);
        EXPECT_FALSE(watcher.forced);
        EXPECT_TRUE(quit.posted);
        // Once the quit is posted, nothing waits for an answer any more.
        EXPECT_FALSE(c.open());
        processPendingEvents();
        EXPECT_EQ(watcher.seen.size(), 1u);
        quit = {};
    }
}

} // namespace
} // namespace qm
