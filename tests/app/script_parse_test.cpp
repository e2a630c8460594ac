#include "app/script.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ScriptParse, ReadsEveryCommand)
{
    const char* text = "# a comment line\n"
                       "frame\n"
                       "frame 0   # trailing comment\n"
                       "\t wait 100 \r\n"
                       "wait 50 5\n"
                       "key down escape\n"
                       "key up right\n"
                       "mouse move -3 17\n"
                       "mouse up right\n"
                       "menu 32822\n"
                       "resize 320 200\n"
                       "minimize\nrestore\n"
                       "screenshot shot.gif\n"
                       "quit";
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(parseScript(text, commands, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(commands.size(), 14u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Frame);
    EXPECT_EQ(commands[0].first, 16);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].first, 0);
    EXPECT_EQ(commands[2].kind, ScriptCommand::Wait);
    EXPECT_EQ(commands[2].first, 100);
    EXPECT_EQ(commands[2].second, 16);
    EXPECT_EQ(commands[3].second, 5);
    EXPECT_EQ(commands[4].key, KeyCode::Escape);
    EXPECT_TRUE(commands[4].down);
    EXPECT_EQ(commands[5].key, KeyCode::Right);
    EXPECT_FALSE(commands[5].down);
    EXPECT_EQ(commands[6].kind, ScriptCommand::MouseMove);
    EXPECT_EQ(commands[6].first, -3);
    EXPECT_EQ(commands[6].second, 17);
    EXPECT_EQ(commands[7].kind, ScriptCommand::MouseButton);
    EXPECT_FALSE(commands[7].left);
    EXPECT_EQ(commands[8].first, 32822);
    EXPECT_EQ(commands[9].kind, ScriptCommand::Resize);
    EXPECT_EQ(commands[10].kind, ScriptCommand::Minimize);
    EXPECT_EQ(commands[11].kind, ScriptCommand::Restore);
    EXPECT_EQ(commands[12].file, "shot.gif");
    EXPECT_EQ(commands[13].kind, ScriptCommand::Quit);
    EXPECT_EQ(commands[13].line, 15);
}

TEST(ScriptParse, ErrorsNameTheLineAndTheReason)
{
    struct Case {
        const char* text;
        int32_t line;
        const char* reason;
    };
    const Case cases[] = {
        { "frame\njump\n", 2, "unknown command 'jump'" },
        { "frame x", 1, "DT must be a whole number" },
        { "frame -1", 1, "DT must be a whole number" },
        { "frame 4294967296", 1, "DT must be a whole number" },
        { "frame 1 2", 1, "expected 'frame [DT]'" },
        { "wait", 1, "expected 'wait MS [DT]'" },
        { "wait 100 0", 1, "DT must be a whole number from 1" },
        { "\n\nkey down space", 3, "unknown key 'space'" },
        { "key left down", 1, "expected 'down' or 'up'" },
        { "mouse move 1", 1, "expected 'mouse move X Y'" },
        { "mouse down middle", 1, "mouse down|up left|right" },
        { "menu 32906", 1, "no menu command has the id 32906" },
        { "menu 0x10", 1, "ID must be a whole number" },
        { "resize 100", 1, "expected 'resize W H'" },
        { "resize 99999 10", 1, "W must be a whole number" },
        { "minimize now", 1, "expected 'minimize'" },
        { "screenshot", 1, "expected 'screenshot FILE'" },
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(parseScript(c.text, commands, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.text << " -> " << error.reason;
    }
}

} // namespace
} // namespace qm
