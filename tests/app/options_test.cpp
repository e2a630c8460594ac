#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

OptionsOutcome parse(std::vector<const char*> arguments, Options& options, std::string& message)
{
    arguments.insert(arguments.begin(), "quellmar");
    return parseOptions(static_cast<int>(arguments.size()), arguments.data(), options, message);
}

TEST(Options, AcceptedCommandLines)
{
    struct Case {
        std::vector<const char*> arguments;
        OptionsOutcome outcome;
        std::string folder;
        bool headless;
        std::string script;
    };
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
    };
    for (const Case& c : cases) {
        Options options;
        std::string message;
        EXPECT_EQ(parse(c.arguments, options, message), c.outcome) << message;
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
    const std::string tooLong(kMaxDataFolderLength, 'd');
    struct Case {
        std::vector<const char*> arguments;
        std::string cause;
    };
    const Case cases[] = {
        { { "--bogus" }, "unknown option '--bogus'" },
        { { "-x" }, "unknown option '-x'" },
        { { "--script" }, "'--script' needs FILE" },
        { { "--script=" }, "needs a file name" },
        { { "--headless=yes" }, "takes no value" },
        { { "--script", "a", "--script", "b" }, "given twice" },
        { { "one", "two" }, "more than one DATAFOLDER" },
        { { tooLong.c_str() }, "too long" },
    };
    for (const Case& c : cases) {
        Options options;
        std::string message;
        EXPECT_EQ(parse(c.arguments, options, message), OptionsOutcome::UsageError) << c.cause;
        EXPECT_NE(message.find(c.cause), std::string::npos) << message;
    }
    // One character less fits, with the separator added later.
    Options options;
    std::string message;
    const std::string longest(kMaxDataFolderLength - 1, 'd');
    EXPECT_EQ(parse({ longest.c_str() }, options, message), OptionsOutcome::Run);
}

TEST(Options, HelpNamesEveryOption)
{
    const std::string help = helpText();
    for (const char* name : { "--headless", "--script FILE", "--help", "--version", "DATAFOLDER" })
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

} // namespace
} // namespace qm
