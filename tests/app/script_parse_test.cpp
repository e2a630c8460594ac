/*
 * Checks the script reader on text alone, with no program or window started. Script text goes
 * through parseScript, which yields a list of commands or an error holding a line number and a
 * reason. The other direction is covered too: scriptKeyName and scriptWord give the spelling of a
 * key or a file name, and parsing that spelling must give back the same key or name.
 * dropCutOffLine is tested as a step on the raw text, trimming a recording whose last line was
 * left incomplete.
 */
#include "app/script.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ScriptParse, ReadsEveryCommand)
{
    // The layout is deliberately uneven: a leading tab, a trailing space before a carriage return,
    // comments on their own line and after a command, and no newline after the last command.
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
    // Asserted rather than expected, because the checks below index up to commands[13] and would
    // read past the end of a shorter list.
    ASSERT_EQ(commands.size(), 14u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Frame);
    // A frame without DT gets 16, while the explicit 0 of the next command is kept and not taken
    // as absent.
    EXPECT_EQ(commands[0].first, 16);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].first, 0);
    EXPECT_EQ(commands[2].kind, ScriptCommand::Wait);
    EXPECT_EQ(commands[2].first, 100);
    // For a wait, first is the whole time and second the step, which is 16 when left out.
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
        { "key down w shift", 1, "expected 'alt', 'ctrl' or 'repeat' once each, not 'shift'" },
        { "key down w alt alt", 1, "expected 'alt', 'ctrl' or 'repeat' once each, not 'alt'" },
        { "key down w alt ctrl repeat x", 1, "expected 'key down|up KEY [alt] [ctrl] [repeat]'" },
        { "focus", 1, "expected 'focus lost'" },
        { "focus gained", 1, "expected 'focus lost'" },
        { "screenshot \"my shot.gif", 1, "a quoted word must end with '\"'" },
        { "screenshot \"a\"b", 1, "a quoted word must be followed by a space" },
        { "load \"\"", 1, "FILE cannot be empty" },
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(parseScript(c.text, commands, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        // The expected text may be just a part of the reason, so a message can say more, such as
        // the permitted range, without failing here.
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.text << " -> " << error.reason;
    }
}

TEST(ScriptParse, KeysARecordingHolds)
{
    // The words after the key are flags that may come in whatever order; the fourth line gives
    // them in another order than the usage text does.
    const char* text = "key down f12\n"
                       "key up enter alt\n"
                       "key down w ctrl repeat\n"
                       "key down escape repeat alt ctrl\n"
                       "focus lost\n";
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(parseScript(text, commands, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].key, KeyCode::F12);
    EXPECT_FALSE(commands[0].alt || commands[0].control || commands[0].repeated);
    EXPECT_EQ(commands[1].key, KeyCode::Enter);
    EXPECT_FALSE(commands[1].down);
    EXPECT_TRUE(commands[1].alt);
    EXPECT_EQ(commands[2].key, KeyCode::W);
    EXPECT_TRUE(commands[2].control && commands[2].repeated && !commands[2].alt);
    EXPECT_TRUE(commands[3].alt && commands[3].control && commands[3].repeated);
    EXPECT_EQ(commands[4].kind, ScriptCommand::FocusLost);
    // Every key a script names is the key that name reads back as.
    for (const KeyCode key : { KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down, KeyCode::Escape, KeyCode::W,
                               KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::F11, KeyCode::F12, KeyCode::Enter }) {
        // A null name has to stop the test here, since appending a null pointer to a std::string
        // is undefined.
        ASSERT_NE(scriptKeyName(key), nullptr);
        // The list still holds commands from the previous parse, so reading commands[0] afterwards
        // also requires parseScript to replace old contents instead of appending.
        ASSERT_TRUE(parseScript(std::string("key down ") + scriptKeyName(key), commands, error)) << error.reason;
        EXPECT_EQ(commands[0].key, key) << scriptKeyName(key);
    }
    EXPECT_EQ(scriptKeyName(KeyCode::Other), nullptr);
}

TEST(ScriptParse, AQuotedFileHoldsSpacesAndHashesAndEveryNameReadsBackAsWritten)
{
    struct Case {
        std::string name;
        std::string word; // as a script writes it; empty: no line can hold it
    };
    // A space, a hash or a leading quote makes the word quoted, and inside quotes a backslash and
    // a quote each get a backslash before them. A quote in the middle of an otherwise plain name
    // needs none of this.
    const Case cases[] = {
        { "shot.gif", "shot.gif" },
        { "/my shots/quellmar-0001.gif", "\"/my shots/quellmar-0001.gif\"" },
        { "take #2.gif", "\"take #2.gif\"" },
        { "\"quoted\".gif", "\"\\\"quoted\\\".gif\"" },
        { "back\\slash and\"quote #", "\"back\\\\slash and\\\"quote #\"" },
        { "in\"side", "in\"side" },
        { "line\nbreak.gif", "" },
        { "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scriptWord(c.name), c.word) << c.name;
        if (c.word.empty())
            continue;
        std::vector<ScriptCommand> commands;
        ScriptError error;
        // The comment after the first word shows that a hash outside the quotes still ends the
        // line's content, even when the name itself holds one.
        ASSERT_TRUE(parseScript("screenshot " + c.word + "   # the shot\nload " + c.word + "\n", commands, error))
            << c.word << ": " << error.reason;
        ASSERT_EQ(commands.size(), 2u);
        EXPECT_EQ(commands[0].file, c.name);
        EXPECT_EQ(commands[1].file, c.name);
    }
}

TEST(ScriptParse, ARecordingCutOffMidLineLosesThatLineOnly)
{
    const std::string recording = std::string(kRecordingMark) + " made by quellmar\nframe 16\nkey down up\nframe 17\n";
    struct Case {
        std::string text;
        int32_t cutLine;   // 0: whole
        std::string kept;
    };
    // Dropping the last two characters leaves "frame 1", a valid command with the wrong time, so
    // only the missing newline reveals the cut. The kept text is 9 characters shorter than the
    // whole, the length of "frame 17" and its newline.
    const Case cases[] = {
        { recording, 0, recording },
        { recording + "mou", 5, recording },
        { recording.substr(0, recording.size() - 2), 4, recording.substr(0, recording.size() - 9) },
        // A hand-written script without a last newline is whole.
        { "frame\nframe 1", 0, "frame\nframe 1" },
        { "", 0, "" },
    };
    for (const Case& c : cases) {
        // dropCutOffLine shortens its argument in place, so it works on a copy, and its result is
        // compared only after the call.
        std::string text = c.text;
        EXPECT_EQ(dropCutOffLine(text), c.cutLine) << c.text;
        EXPECT_EQ(text, c.kept) << c.text;
    }
}

} // namespace
} // namespace qm
