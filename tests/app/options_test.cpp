/*
 * Checks how command lines become Options, and which message comes back when one is refused. The
 * tests are mostly tables: a row holds the arguments and what they should give, and a loop passes
 * each row through parse() to parseOptions with a fresh Options and message. Accepted rows are
 * compared field by field, refused ones by the UsageError outcome and a piece of the message. The
 * help text is searched for the options it has to name. No program is started and no file is
 * opened here.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

// Builds an argument list like the one main() gets. The vector is taken by value, so putting the
// program's name in front does not change the caller's table. The strings are only pointed to and
// have to live until the call returns.
OptionsOutcome parse(std::vector<const char*> arguments, Options& options, std::string& message)
{
    arguments.insert(arguments.begin(), "quellmar");
    return parseOptions(static_cast<int>(arguments.size()), arguments.data(), options, message);
}

TEST(Options, AcceptedCommandLines)
{
    // The expected result of one command line. An empty script stands for no script given, and
    // hasScript is checked from that.
    struct Case {
        std::vector<const char*> arguments;
        OptionsOutcome outcome;
        std::string folder;
        bool headless;
        std::string script;
    };
    // The rows cover both spellings of a value, "--script run.txt" and "--script=-", and options
    // before and after the folder. A lone "-" is a folder, not an option. With --help in front,
    // the unknown --bogus is no error. Of two --demo-data the last one counts, but a folder given
    // by itself beats it, wherever it stands.
    const Case cases[] = {
        { {}, OptionsOutcome::Run, "", false, "" },
        { { "data" }, OptionsOutcome::Run, "data", false, "" },
        { { "--headless", "data/", "--script", "run.txt" }, OptionsOutcome::Run, "data/", true, "run.txt" },
        { { "--script=-", "--headless" }, OptionsOutcome::Run, "", true, "-" },
        { { "--script", "-" }, OptionsOutcome::Run, "", false, "-" },
        { { "--", "--headless" }, OptionsOutcome::Run, "--headless", false, "" }, // a folder after "--"
        { { "-" }, OptionsOutcome::Run, "-", false, "" },
        { { "data", "--help", "--bogus" }, OptionsOutcome::ShowHelp, "data", false, "" },
        { { "-h" }, OptionsOutcome::ShowHelp, "", false, "" },
        { { "--version" }, OptionsOutcome::ShowVersion, "", false, "" },
        // The demo data stands in only when no DATAFOLDER is given.
        { { "--demo-data", "/demo/", "--headless" }, OptionsOutcome::Run, "/demo/", true, "" },
        { { "--demo-data", "/demo/", "data" }, OptionsOutcome::Run, "data", false, "" },
        { { "--demo-data=/demo/", "--", "-data" }, OptionsOutcome::Run, "-data", false, "" },
        { { "--demo-data", "/demo/", "--script", "s", "--demo-data", "/other/" }, OptionsOutcome::Run, "/other/", false, "s" },
    };
    for (const Case& c : cases) {
        Options options;
        std::string message;
        EXPECT_EQ(parse(c.arguments, options, message), c.outcome) << message;
        // The options are compared only when the program would run. For help and version the
        // outcome is all that is checked, so the "data" in the help row is not looked at.
        if (c.outcome != OptionsOutcome::Run)
            continue;
        EXPECT_EQ(options.dataFolder, c.folder);
        EXPECT_EQ(options.headless, c.headless);
        EXPECT_EQ(options.hasScript, !c.script.empty());
        EXPECT_EQ(options.scriptPath, c.script);
    }
}

TEST(Options, UsageErrorsNameTheirCause)
{
    // A name of exactly kMaxDataFolderLength characters is already too long. The string has to
    // outlive the table, which keeps only a pointer to its text.
    const std::string tooLong(kMaxDataFolderLength, 'd');
    struct Case {
        std::vector<const char*> arguments;
        std::string cause;
    };
    // Each cause is just a part of the message, enough to tell which rule refused the line.
    // Options that exclude each other are refused in either order: "--browse --list" and
    // "--extract A.IMG --browse" both name --browse first. The empty name between the two commas
    // of "A.IMG,,B.IMG" is refused like an empty list.
    const Case cases[] = {
        { { "--bogus" }, "unknown option '--bogus'" },
        { { "-x" }, "unknown option '-x'" },
        { { "--script" }, "'--script' needs FILE" },
        { { "--script=" }, "needs a file name" },
        { { "--headless=yes" }, "takes no value" },
        { { "--script", "a", "--script", "b" }, "given twice" },
        { { "one", "two" }, "more than one DATAFOLDER" },
        { { tooLong.c_str() }, "too long" },
        { { "--extract", "A.IMG", "--extract", "B.IMG" }, "--extract given twice" },
        { { "--extract", "A.IMG,,B.IMG" }, "--extract needs entry names" },
        { { "--extract=" }, "--extract needs entry names" },
        { { "--raw" }, "--raw needs --extract" },
        { { "--png", "--list" }, "--png needs --extract" },
        { { "--extract", "A.IMG", "--raw", "--png" }, "--raw and --png cannot be used together" },
        { { "--list", "--extract", "A.IMG" }, "--dump, --list and --extract cannot be used together" },
        { { "--dump", "all", "--list" }, "--dump, --list and --extract cannot be used together" },
        { { "--browse", "--list" }, "--browse cannot be used with --list" },
        { { "--extract", "A.IMG", "--browse" }, "--browse cannot be used with --extract" },
        { { "--browse", "--script", "walk.qs" }, "--browse cannot be used with --script" },
        { { "--headless", "--browse" }, "--browse cannot be used with --headless" },
    };
    for (const Case& c : cases) {
        Options options;
        std::string message;
        EXPECT_EQ(parse(c.arguments, options, message), OptionsOutcome::UsageError) << c.cause;
        // The outcome alone would not do: a line refused for the wrong reason would pass.
        EXPECT_NE(message.find(c.cause), std::string::npos) << message;
    }
    // One character less fits, with the separator added later.
    Options options;
    std::string message;
    // The other side of the limit: with kMaxDataFolderLength - 1 characters the line is accepted.
    const std::string longest(kMaxDataFolderLength - 1, 'd');
    EXPECT_EQ(parse({ longest.c_str() }, options, message), OptionsOutcome::Run);
}

TEST(Options, ViewAndOutputOptions)
{
    // What the view and output options should hold after one accepted line. A row names all four
    // values, so an option that also changed one of the others would be caught.
    struct Case {
        std::vector<const char*> arguments;
        bool fullScreen;
        ScaleMode scale;
        uint32_t framesPerSecond;
        std::string output;
    };
    // Unlike --script, --scale may be given again, and the last one wins. A frame rate of 0 is
    // both the default and a value that can be given, so the two cannot be told apart afterwards.
    const Case cases[] = {
        { {}, false, ScaleMode::Stretch, 0, "" }, // the defaults: as without these options
        { { "--fullscreen" }, true, ScaleMode::Stretch, 0, "" },
        { { "--scale", "aspect" }, false, ScaleMode::Aspect, 0, "" },
        { { "--scale=integer", "--scale", "stretch" }, false, ScaleMode::Stretch, 0, "" }, // the last one counts
        { { "--scale=integer" }, false, ScaleMode::Integer, 0, "" },
        { { "--fps", "60" }, false, ScaleMode::Stretch, 60, "" },
        { { "--fps=0" }, false, ScaleMode::Stretch, 0, "" },
        { { "--fps", "1000", "--fullscreen" }, true, ScaleMode::Stretch, 1000, "" },
        { { "--output", "out" }, false, ScaleMode::Stretch, 0, "out" },
        { { "--output=/tmp/x/", "data" }, false, ScaleMode::Stretch, 0, "/tmp/x/" },
    };
    for (const Case& c : cases) {
        Options options;
        std::string message;
        // An ASSERT, because the fields of a refused line mean nothing. It ends the test at the
        // first such row.
        ASSERT_EQ(parse(c.arguments, options, message), OptionsOutcome::Run) << message;
        EXPECT_EQ(options.view.fullScreen, c.fullScreen);
        EXPECT_EQ(options.view.scale, c.scale);
        EXPECT_EQ(options.view.framesPerSecond, c.framesPerSecond);
        EXPECT_EQ(options.outputFolder, c.output);
    }

    const std::string tooLong(kMaxDataFolderLength, 'o');
    // The frame rate's limits are tried from both sides: 1000 is accepted above and 1001 refused
    // here, 0 accepted and -1 refused. The whole value has to be a number, so "30fps" fails
    // although it starts with one. The output folder has the same length limit as the data folder.
    const std::pair<std::vector<const char*>, std::string> errors[] = {
        { { "--scale", "fit" }, "unknown --scale 'fit'" },
        { { "--scale" }, "'--scale' needs MODE" },
        { { "--fps", "-1" }, "--fps needs a whole number from 0 to 1000, not '-1'" },
        { { "--fps", "1001" }, "not '1001'" },
        { { "--fps", "30fps" }, "not '30fps'" },
        { { "--fps=" }, "not ''" },
        { { "--fullscreen=yes" }, "takes no value" },
        { { "--output=" }, "--output needs a folder name" },
        { { "--output", tooLong.c_str() }, "too long" },
    };
    // The arguments are copied into parse(), so the constant table can be walked directly.
    for (const auto& [arguments, cause] : errors) {
        Options options;
        std::string message;
        EXPECT_EQ(parse(arguments, options, message), OptionsOutcome::UsageError) << cause;
        EXPECT_NE(message.find(cause), std::string::npos) << message;
    }
}

TEST(Options, RenderSizeAndDrawThreads)
{
    // renderScale is the size as a multiple of 320x200: 960x600 gives 3, since 960 / 320 and 600 /
    // 200 are both 3. hasRender tells whether --render was given at all, which the scale alone
    // cannot show, because 640x400 and no option both give 2.
    struct Case {
        std::vector<const char*> arguments;
        uint32_t renderScale;
        bool hasRender;
        uint32_t drawThreads;
    };
    // All eight sizes, 1 to 8 times 320x200, and both ends of the thread range, 1 and 64. With no
    // --threads the count is 0, a value that cannot be asked for: "--threads 0" is refused below.
    const Case cases[] = {
        { {}, 2, false, 0 }, // 640x400, one thread per core
        { { "--render", "320x200" }, 1, true, 0 },
        { { "--render", "640x400" }, 2, true, 0 }, // the default, but given: it beats a remembered size
        { { "--render", "960x600" }, 3, true, 0 },
        { { "--render", "1280x800" }, 4, true, 0 },
        { { "--render", "1600x1000" }, 5, true, 0 },
        { { "--render", "1920x1200" }, 6, true, 0 },
        { { "--render=2240x1400" }, 7, true, 0 },
        { { "--render=2560x1600", "--threads", "1" }, 8, true, 1 },
        { { "--render", "320x200", "--render", "960x600" }, 3, true, 0 }, // the last one counts
        { { "--threads=64" }, 2, false, 64 },
        { { "--threads", "3", "--headless" }, 2, false, 3 },
    };
    for (const Case& c : cases) {
        Options options;
        std::string message;
        ASSERT_EQ(parse(c.arguments, options, message), OptionsOutcome::Run) << message;
        EXPECT_EQ(options.view.renderScale, c.renderScale) << c.arguments.size();
        EXPECT_EQ(options.hasRender, c.hasRender);
        EXPECT_EQ(options.view.drawThreads, c.drawThreads);
    }

    // The list that the message offers for an unknown size. Only the first row below checks it in
    // full; the others look for the refused value. A new size would have to be added here as well
    // as to the rows above.
    const std::string sizes = "(choose from 320x200, 640x400, 960x600, 1280x800, 1600x1000, 1920x1200, "
                              "2240x1400, 2560x1600)";
    // A size has to match one of the names exactly: a capital X, a leading space or one line too
    // many is refused. 2880x1800 has the right shape, 9 times 320x200, but lies past the largest
    // size. A missing value gets a different message from an empty one: "--render" needs WxH,
    // while "--render=" is unknown.
    const std::pair<std::vector<const char*>, std::string> errors[] = {
        { { "--render", "800x600" }, "unknown --render '800x600' " + sizes },
        { { "--render", "640x401" }, "unknown --render '640x401'" },
        { { "--render", "0x0" }, "unknown --render '0x0'" },
        { { "--render", "big" }, "unknown --render 'big'" },
        { { "--render", "2880x1800" }, "unknown --render '2880x1800'" }, // scale 9
        { { "--render", "640X400" }, "unknown --render '640X400'" },
        { { "--render", " 640x400" }, "unknown --render ' 640x400'" },
        { { "--render=" }, "unknown --render ''" },
        { { "--render" }, "option '--render' needs WxH" },
        { { "--threads", "0" }, "--threads needs a whole number from 1 to 64, not '0'" },
        { { "--threads", "-1" }, "not '-1'" },
        { { "--threads", "65" }, "not '65'" },
        { { "--threads", "x" }, "not 'x'" },
        { { "--threads", "2x" }, "not '2x'" },
        { { "--threads=" }, "not ''" },
        { { "--threads" }, "option '--threads' needs N" },
    };
    for (const auto& [arguments, cause] : errors) {
        Options options;
        std::string message;
        EXPECT_EQ(parse(arguments, options, message), OptionsOutcome::UsageError) << cause;
        EXPECT_NE(message.find(cause), std::string::npos) << message;
    }
}

TEST(Options, ListAndExtract)
{
    Options options;
    std::string message;
    ASSERT_EQ(parse({ "--extract", "torch.dfa,BELL.VOC", "--png", "--output", "out", "data" }, options, message),
              OptionsOutcome::Run) << message;
    EXPECT_TRUE(options.hasExtract);
    // The names stay one string as typed, with the comma and the mixed case. parseOptions does not
    // split them or look them up.
    EXPECT_EQ(options.extractNames, "torch.dfa,BELL.VOC");
    EXPECT_TRUE(options.png);
    EXPECT_FALSE(options.raw);
    EXPECT_FALSE(options.hasList);
    EXPECT_EQ(options.dataFolder, "data");

    // A fresh Options, as the first one still holds the extract settings and would spoil the check
    // of hasExtract.
    Options list;
    ASSERT_EQ(parse({ "--list", "--demo-data", "/demo/" }, list, message), OptionsOutcome::Run) << message;
    EXPECT_TRUE(list.hasList);
    EXPECT_FALSE(list.hasExtract);
    // With no folder given, --demo-data fills in the data folder for --list just as it does for a
    // normal run.
    EXPECT_EQ(list.dataFolder, "/demo/");
}

TEST(Options, HelpNamesEveryOption)
{
    const std::string help = helpText();
    // Each name is searched together with the word for its value, such as "--fps N", so a help
    // text that left out the value would fail. --audio-out, --record and --realtime are looked for
    // in the tests below.
    for (const char* name : { "--headless", "--script FILE", "--output DIR", "--fullscreen", "--scale MODE", "--fps N",
                              "--render WxH", "--threads N", "--list", "--extract NAMES", "--raw", "--png", "--help",
                              "--version", "DATAFOLDER" })
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

TEST(Options, AudioOut)
{
    // A file name with a space arrives whole, because the arguments come already split. The last
    // row also shows that --audio-out goes together with a script.
    const std::pair<std::vector<const char*>, std::string> accepted[] = {
        { {}, "" },
        { { "--audio-out", "walk.wav" }, "walk.wav" },
        { { "--audio-out=/tmp/a b.wav", "--script", "-", "data" }, "/tmp/a b.wav" },
    };
    for (const auto& [arguments, file] : accepted) {
        Options options;
        std::string message;
        ASSERT_EQ(parse(arguments, options, message), OptionsOutcome::Run) << message;
        EXPECT_EQ(options.audioOut, file);
    }
    // Missing, empty and repeated names each have a message of their own. As with --script, a
    // second one is an error and does not replace the first, even when it is spelled with "=".
    const std::pair<std::vector<const char*>, std::string> errors[] = {
        { { "--audio-out" }, "'--audio-out' needs FILE" },
        { { "--audio-out=" }, "--audio-out needs a file name" },
        { { "--audio-out", "a.wav", "--audio-out=b.wav" }, "--audio-out given twice" },
    };
    for (const auto& [arguments, cause] : errors) {
        Options options;
        std::string message;
        EXPECT_EQ(parse(arguments, options, message), OptionsOutcome::UsageError) << cause;
        EXPECT_NE(message.find(cause), std::string::npos) << message;
    }
    EXPECT_NE(helpText().find("--audio-out FILE"), std::string::npos);
}

TEST(Options, RecordAndRealTime)
{
    {
        Options options;
        std::string message;
        ASSERT_EQ(parse({ "--record", "run.qs", "data" }, options, message), OptionsOutcome::Run) << message;
        EXPECT_EQ(options.recordPath, "run.qs");
        EXPECT_FALSE(options.realTime);
        // The assignment empties the options and hands the same object on to parse() in one
        // expression. Without it the "run.qs" from the first line would still be in recordPath,
        // and the check that it is empty would fail.
        ASSERT_EQ(parse({ "--script", "run.qs", "--realtime" }, options = {}, message), OptionsOutcome::Run) << message;
        EXPECT_TRUE(options.realTime);
        EXPECT_TRUE(options.recordPath.empty());
    }
    // Recording excludes --script, --headless and --browse. --realtime works only with --script,
    // and adding --record does not change that: the last row still gets the message about the
    // missing script.
    const std::pair<std::vector<const char*>, std::string> errors[] = {
        { { "--record" }, "'--record' needs FILE" },
        { { "--record=" }, "--record needs a file name" },
        { { "--record", "a.qs", "--record=b.qs" }, "--record given twice" },
        { { "--record", "a.qs", "--script", "b.qs" }, "--record cannot be used with --script" },
        { { "--headless", "--record", "a.qs" }, "--record cannot be used with --headless" },
        { { "--browse", "--record", "a.qs" }, "--browse cannot be used with --record" },
        { { "--realtime" }, "--realtime needs --script" },
        { { "--realtime", "--record", "a.qs" }, "--realtime needs --script" },
    };
    for (const auto& [arguments, cause] : errors) {
        Options options;
        std::string message;
        EXPECT_EQ(parse(arguments, options, message), OptionsOutcome::UsageError) << cause;
        EXPECT_NE(message.find(cause), std::string::npos) << message;
    }
    // The help has to name these two as well, --record with the word FILE and --realtime, which
    // takes no value.
    for (const char* name : { "--record FILE", "--realtime" })
        EXPECT_NE(helpText().find(name), std::string::npos) << name;
}

} // namespace
} // namespace qm
