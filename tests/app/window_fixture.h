#pragma once
// The real program in its real window on the offscreen platform, started on
// an empty data folder (empty art) with the view options a test asks for.

#include "app/program.h"
#include "platform/event_loop.h"
#include "tests/app/offscreen_application.h"
#include "tests/support/test_support.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace qm::test {

class ProgramWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        offscreenApplication();
        dataFolder = folder.path();
    }

    void start(const ViewOptions& view = {}) { ASSERT_TRUE(program.start(dataFolder, true, view)); }
    void settle() { processPendingEvents(); }
    QSize clientSize() const { return program.window.clientArea()->size(); }

    MainLoop::Pass frame(uint32_t dt = 16)
    {
        program.loop.clock.virtualNow += dt;
        return program.loop.runPass(false);
    }

    TempFolder folder;
    std::string dataFolder; // where the program takes its data from: `folder` unless a test says otherwise
    Program program;
};

} // namespace qm::test
