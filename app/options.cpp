/*
 * Turns the command line into an Options value by way of one table, kOptions, which parseOptions()
 * searches and helpText() prints, so an option's spelling, value, help and effect sit in one row.
 * parseOptions() walks the arguments from left to right and lets the matching row check and store
 * its value. Combinations are tested only after the walk, so they do not depend on the order of
 * the arguments. An error comes back as UsageError with a message, and the options may by then be
 * partly filled. A second, smaller table pairs the scale modes with their names in both
 * directions.
 */
#include "app/options.h"

#include "app/render_sizes.h"
#include "export/dump_commands.h"
#include "export/extract_cli.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace qm {

namespace {

// One row of the option table. A null apply marks an option that parseOptions() answers itself
// before it looks at the table; such a row is there for the help text.
struct OptionSpec {
    const char* name;
    const char* valueName; // null for a switch
    // Starts at column 20 of the help, so each further line inside the text brings its own 20
    // spaces. The last line has no line break, because helpText() adds it.
    const char* help;
    // Stores the option; false with `message` set when the value is unusable.
    bool (*apply)(Options& options, const char* value, std::string& message);
};

struct ScaleModeName {
    ScaleMode mode;
    const char* name;
};
// The first row is also what scaleModeName() falls back to. The error message of --scale lists the
// names by hand, so a new row needs a change there too.
constexpr ScaleModeName kScaleModeNames[] = {
    { ScaleMode::Stretch, "stretch" },
    { ScaleMode::Aspect, "aspect" },
    { ScaleMode::Integer, "integer" },
};

// A whole number from `low` to `high` and nothing else.
bool takeNumber(const char* option, std::string_view text, uint32_t low, uint32_t high, uint32_t& target,
                std::string& message)
{
    uint32_t n = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character that does not belong to the number, so the end
    // pointer tells '60' from '60x'. A sign or a leading space is refused for an unsigned target,
    // and a number too large for 32 bits comes back as an error code. Both bounds are allowed:
    // with --fps, 1000 passes and 1001 does not.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || n < low || n > high) {
        message = std::string(option) + " needs a whole number from " + std::to_string(low) + " to "
            + std::to_string(high) + ", not '" + std::string(text) + "'";
        return false;
    }
    // Written only once everything has passed, so a refused value leaves the earlier setting in
    // place.
    target = n;
    return true;
}

// The folder of an option: not empty, and short enough that file names can
// still be appended to it.
bool takeFolder(const char* option, std::string_view folder, std::string& target, std::string& message)
{
    if (folder.empty()) {
        message = std::string(option) + " needs a folder name";
        return false;
    }
    // The added one stands for the separator: with the limit at 3800, a folder of 3799 characters
    // passes and one of 3800 is refused.
    if (folder.size() + 1 > kMaxDataFolderLength) {
        message = std::string(option) + " folder is too long (at most " + std::to_string(kMaxDataFolderLength - 1)
            + " characters)";
        return false;
    }
    // There is no test for an earlier value, so when --output or --demo-data is repeated the last
    // one counts.
    target = folder;
    return true;
}

// The rows appear in the help in this order. The lambdas capture nothing, which lets them be
// stored as plain function pointers in a constant table; what they work on arrives through their
// parameters. A switch gets an empty string as its value, never null, and ignores it.
constexpr OptionSpec kOptions[] = {
    { "--headless", nullptr, "run on Qt's offscreen platform: no window is shown and the\n"
                              "                    message box prints to standard error",
      [](Options& o, const char*, std::string&) { o.headless = true; return true; } },
    { "--script", "FILE", "drive the program from a script ('-' reads standard input);\n"
                           "                    the message box prints to standard error;\n"
                           "                    see README.md for its commands",
      [](Options& o, const char* value, std::string& message) {
          if (o.hasScript) {
              message = "--script given twice";
              return false;
          }
          // '--script=' reaches this point with an empty value, since parseOptions() only makes
          // sure that a value was given, not that it holds anything.
          if (value[0] == '\0') {
              message = "--script needs a file name";
              return false;
          }
          o.hasScript = true;
          o.scriptPath = value;
          return true;
      } },
    { "--record", "FILE", "record the run in the window to FILE as a script, line by\n"
                           "                    line as it happens; --script FILE replays it",
      [](Options& o, const char* value, std::string& message) {
          // The path itself shows whether the option was given before. That works only because an
          // empty path is refused below; --audio-out and --load rely on the same rule.
          if (!o.recordPath.empty()) {
              message = "--record given twice";
              return false;
          }
          if (value[0] == '\0') {
              message = "--record needs a file name";
              return false;
          }
          o.recordPath = value;
          return true;
      } },
    { "--realtime", nullptr, "with --script: play it at the pace of its frames, each\n"
                              "                    'frame DT' DT real milliseconds after the last",
      [](Options& o, const char*, std::string&) { o.realTime = true; return true; } },
    { "--dump", "LIST", "write the dumps of the Dump menu below DATAFOLDER and exit,\n"
                         "                    without a window: LIST is a comma-separated choice of\n"
                         "                    index, animations, creatures, images, info, maps,\n"
                         "                    sounds, textures, or all",
      [](Options& o, const char* value, std::string& message) {
          // The parsed commands are dropped when the function returns. Parsing here serves to turn
          // a bad list into a usage error before anything starts, with the message filled in by
          // parseDumpList(); the text itself is what Options keeps.
          std::vector<const DumpCommand*> commands;
          if (!parseDumpList(value, commands, message))
              return false;
          o.hasDump = true;
          o.dumpList = value;
          return true;
      } },
    { "--browse", nullptr, "open the archive browser on DATAFOLDER in a window of\n"
                            "                    its own, without the dungeon: look at every\n"
                            "                    entry, play its animation or sound, export it",
      [](Options& o, const char*, std::string&) { o.browse = true; return true; } },
    { "--list", nullptr, "print the archive's entries and exit, without a window:\n"
                           "                    name, kind, size and offset, tab-separated, in\n"
                           "                    the order the archive stores them",
      [](Options& o, const char*, std::string&) { o.hasList = true; return true; } },
    { "--extract", "NAMES", "write the comma-separated archive entries NAMES (any\n"
                             "                    letter case) as the dumps write them into the\n"
                             "                    current folder (or --output) and exit, without\n"
                             "                    a window",
      [](Options& o, const char* value, std::string& message) {
          if (o.hasExtract) {
              message = "--extract given twice";
              return false;
          }
          // As with --dump, the split names are used only as a check, and the unsplit text is
          // stored.
          std::vector<std::string> names;
          if (!splitEntryNames(value, names, message))
              return false;
          o.hasExtract = true;
          o.extractNames = value;
          return true;
      } },
    { "--raw", nullptr, "with --extract: write the entries' bytes as stored",
      [](Options& o, const char*, std::string&) { o.raw = true; return true; } },
    { "--png", nullptr, "with --extract: write pictures as PNG (one a frame)",
      [](Options& o, const char*, std::string&) { o.png = true; return true; } },
    { "--output", "DIR", "write the dumps, GlobalIndex.txt, screen.gif and --extract's\n"
                          "                    files below DIR (made if missing) instead of\n"
                          "                    DATAFOLDER and the current folder",
      [](Options& o, const char* value, std::string& message) {
          return takeFolder("--output", value, o.outputFolder, message);
      } },
    { "--demo-data", "DIR", "the data folder to use when no DATAFOLDER is given\n"
                             "                    (run.sh passes the demo data set this way)",
      [](Options& o, const char* value, std::string& message) {
          return takeFolder("--demo-data", value, o.demoDataFolder, message);
      } },
    { "--audio-out", "FILE", "record the sound to FILE as a WAV (16-bit mono, 44,100 Hz);\n"
                              "                    with --script, mixed on the script's clock",
      [](Options& o, const char* value, std::string& message) {
          if (!o.audioOut.empty()) {
              message = "--audio-out given twice";
              return false;
          }
          if (value[0] == '\0') {
              message = "--audio-out needs a file name";
              return false;
          }
          o.audioOut = value;
          return true;
      } },
    { "--load", "FILE", "start from the saved game FILE (a file that is no good is\n"
                         "                    one line, and the game starts afresh)",
      [](Options& o, const char* value, std::string& message) {
          if (!o.loadGame.empty()) {
              message = "--load given twice";
              return false;
          }
          if (value[0] == '\0') {
              message = "--load needs a file name";
              return false;
          }
          o.loadGame = value;
          return true;
      } },
    { "--fullscreen", nullptr, "start full screen (F11 or Alt+Enter switch at any time)",
      [](Options& o, const char*, std::string&) { o.view.fullScreen = true; return true; } },
    { "--scale", "MODE", "the picture in the window: stretch (fill it, the default),\n"
                          "                    aspect (keep its shape, black bars) or integer\n"
                          "                    (whole multiples of the render size, black bars)",
      [](Options& o, const char* value, std::string& message) {
          // scaleModeNamed() writes to the view only when it knows the name, so an unknown one
          // leaves the mode as it was.
          if (!scaleModeNamed(value, o.view.scale)) {
              message = "unknown --scale '" + std::string(value) + "' (choose from stretch, aspect, integer)";
              return false;
          }
          // Tells '--scale stretch' from no --scale at all, which view.scale alone cannot do
          // because stretch is also its default.
          o.hasScale = true;
          return true;
      } },
    { "--fps", "N", "draw at most N frames a second and sleep between them;\n"
                     "                    0 draws as fast as it can; by default a window keeps\n"
                     "                    to its screen's refresh rate",
      [](Options& o, const char* value, std::string& message) {
          // Zero is inside the range because it means no cap. As it is the default too, hasFps
          // below is what shows that the user asked for it.
          if (!takeNumber("--fps", value, 0, kMaxFramesPerSecond, o.view.framesPerSecond, message))
              return false;
          o.hasFps = true;
          return true;
      } },
    { "--render", "WxH", "draw the frames at WxH, 320x200 times 1 to 8 (320x200,\n"
                          "                    640x400, 960x600, ... 2560x1600), as Quality ->\n"
                          "                    Render at does; 640x400 by default",
      [](Options& o, const char* value, std::string& message) {
          const RenderSize* size = renderSizeNamed(value);
          if (size == nullptr) {
              message = "unknown --render '" + std::string(value) + "' (choose from " + renderSizeNames() + ")";
              return false;
          }
          // Only the multiple of 320x200 is kept: 960x600 is stored as 3.
          o.view.renderScale = size->scale();
          o.hasRender = true;
          return true;
      } },
    { "--threads", "N", "draw each frame on N threads (1 to 64; 1 draws on the\n"
                         "                    window's thread); by default one per core",
      [](Options& o, const char* value, std::string& message) {
          // The range starts at 1, so the 0 that means one thread per core can be had only by
          // leaving the option out.
          return takeNumber("--threads", value, 1, kMaxDrawThreads, o.view.drawThreads, message);
      } },
    { "--no-settings", nullptr, "neither read nor write the remembered settings\n"
                                 "                    (~/.config/quellmar/quellmar.conf)",
      [](Options& o, const char*, std::string&) { o.noSettings = true; return true; } },
    { "--help", nullptr, "show this help and exit", nullptr },
    { "--version", nullptr, "show the version and exit", nullptr },
};

// The whole name must match, letter case included, and abbreviations are not accepted. The result
// points into the constant table, so it stays valid for the whole run; null means no such option.
const OptionSpec* findOption(std::string_view name)
{
    for (const OptionSpec& spec : kOptions)
        if (name == spec.name)
            return &spec;
    return nullptr;
}

} // namespace

// The first thing that settles the outcome ends the walk: '--help --bogus' shows the help, while
// '--bogus --help' is a usage error. The message is set for UsageError only.
OptionsOutcome parseOptions(int argc, const char* const* argv, Options& options, std::string& message)
{
    bool haveFolder = false;
    bool onlyFolders = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone '-' and an empty argument count as folders, not options. After '--' everything
        // does, which is how a folder whose name begins with a dash can be given.
        const bool looksLikeOption = !onlyFolders && argument.size() > 1 && argument[0] == '-';
        if (!looksLikeOption) {
            if (haveFolder) {
                message = "more than one DATAFOLDER given: '" + std::string(argument) + "'";
                return OptionsOutcome::UsageError;
            }
            if (argument.size() + 1 > kMaxDataFolderLength) {
                message = "DATAFOLDER is too long (at most " + std::to_string(kMaxDataFolderLength - 1)
                    + " characters)";
                return OptionsOutcome::UsageError;
            }
            options.dataFolder = argument;
            options.hasDataFolder = true;
            haveFolder = true;
            continue;
        }
        // Has to come before the table search, which would call it an unknown option. A second
        // '--' no longer gets here and is taken as a folder.
        if (argument == "--") {
            onlyFolders = true;
            continue;
        }
        // Compared with the whole argument before it is split at '=', and returned at once, so the
        // checks on combinations after the loop are skipped.
        if (argument == "-h" || argument == "--help")
            return OptionsOutcome::ShowHelp;
        if (argument == "--version")
            return OptionsOutcome::ShowVersion;

        // "--name value" or "--name=value".
        const size_t equals = argument.find('=');
        // Without a '=' find() gives npos and substr() takes the whole argument. Only the first
        // '=' splits, so '--output=a=b' has the name '--output' and the value 'a=b'.
        const std::string_view name = argument.substr(0, equals);
        const OptionSpec* spec = findOption(name);
        // The null test matters for '--help=x': it is not equal to '--help' above, yet its name is
        // found in the table, and its row has no function to call.
        if (spec == nullptr || spec->apply == nullptr) {
            message = "unknown option '" + std::string(name) + "'";
            return OptionsOutcome::UsageError;
        }
        std::string value;
        if (spec->valueName != nullptr) {
            if (equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < argc) {
                // Moving i along keeps the value from being read again as an argument of its own.
                // It is taken whatever it looks like: '--script -' passes '-', and '--script
                // --headless' takes '--headless' as the file name.
                value = argv[++i];
            } else {
                message = "option '" + std::string(name) + "' needs " + spec->valueName;
                return OptionsOutcome::UsageError;
            }
        } else if (equals != std::string_view::npos) {
            message = "option '" + std::string(name) + "' takes no value";
            return OptionsOutcome::UsageError;
        }
        if (!spec->apply(options, value.c_str(), message))
            return OptionsOutcome::UsageError;
    }
    // Adding the flags covers all three pairs in one test: --dump with --list makes 2, one of them
    // alone makes 1.
    if (static_cast<int>(options.hasDump) + static_cast<int>(options.hasList) + static_cast<int>(options.hasExtract) > 1) {
        message = "--dump, --list and --extract cannot be used together";
        return OptionsOutcome::UsageError;
    }
    if (options.browse && (options.hasDump || options.hasList || options.hasExtract || options.hasScript || options.headless
                           || !options.recordPath.empty())) {
        // Names the first clash in the order of this chain. --record can stand last without a test
        // of its own, because it is the only reason left once the others are false.
        message = std::string("--browse cannot be used with ")
            + (options.hasDump ? "--dump" : options.hasList ? "--list" : options.hasExtract ? "--extract"
               : options.hasScript ? "--script" : options.headless ? "--headless" : "--record");
        return OptionsOutcome::UsageError;
    }
    if (!options.recordPath.empty() && (options.hasScript || options.headless)) {
        message = std::string("--record cannot be used with ") + (options.hasScript ? "--script" : "--headless");
        return OptionsOutcome::UsageError;
    }
    if (options.realTime && !options.hasScript) {
        message = "--realtime needs --script";
        return OptionsOutcome::UsageError;
    }
    // Comes before the test of the pair, so '--raw --png' without --extract is told that --raw
    // needs --extract.
    if ((options.raw || options.png) && !options.hasExtract) {
        message = std::string(options.raw ? "--raw" : "--png") + " needs --extract";
        return OptionsOutcome::UsageError;
    }
    if (options.raw && options.png) {
        message = "--raw and --png cannot be used together";
        return OptionsOutcome::UsageError;
    }
    // Waits until the loop is done because --demo-data may stand before or after the folder.
    // hasDataFolder stays false, so a caller can still tell this fallback from a folder the user
    // named.
    if (!haveFolder && !options.demoDataFolder.empty())
        options.dataFolder = options.demoDataFolder;
    return OptionsOutcome::Run;
}

// Leaves the mode untouched when the name is unknown, so a caller can pass in a variable that
// already holds its default.
bool scaleModeNamed(std::string_view name, ScaleMode& mode)
{
    for (const ScaleModeName& entry : kScaleModeNames) {
        if (name == entry.name) {
            mode = entry.mode;
            return true;
        }
    }
    return false;
}

// The text belongs to the constant table and must not be freed. It is never null: a mode without a
// row gets the first row's name.
const char* scaleModeName(ScaleMode mode)
{
    for (const ScaleModeName& entry : kScaleModeNames)
        if (entry.mode == mode)
            return entry.name;
    return kScaleModeNames[0].name;
}

std::string usageHint() { return "try 'quellmar --help'"; }

std::string helpText()
{
    std::string text = "Usage: quellmar [options] [DATAFOLDER]\n"
                        "Walk a showcase dungeon built from the game data in DATAFOLDER.\n"
                        "Without DATAFOLDER a window takes the folder it used last, else the\n"
                        "demo data (--demo-data's folder or the installed one), else the current\n"
                        "folder; --script, --headless, --dump, --list and --extract take\n"
                        "--demo-data's folder or the current folder.\n\nOptions:\n";
    for (const OptionSpec& spec : kOptions) {
        // The name column is 20 wide. '  --fps N' has 9 characters and is padded to 20; '
        // --audio-out FILE' has 18 and just fits with its two spaces. A longer one would push its
        // first help line to the right of the lines below it.
        std::string left = "  " + std::string(spec.name);
        if (spec.valueName != nullptr)
            left += std::string(" ") + spec.valueName;
        // Two spaces at least between an option and its words, as manual
        // page makers read them.
        left.resize(std::max<size_t>(left.size() + 2, 20), ' ');
        text += left + spec.help + "\n";
    }
    text += "\nExit status: 0 on success, 1 when no display is found (or, with --dump,\n"
            "--list or --extract, the archive cannot be read, a dump cannot write its\n"
            "folder, or an entry is missing or cannot be written), 2 on a usage or\n"
            "script error.\n"
            "\nKeys: arrows or W A S D walk and turn, Esc leaves a screen, F11 or\n"
            "Alt+Enter switch full screen, F5 saves the game to the quick slot and F9\n"
            "loads it, F12 saves a numbered screenshot.\n";
    return text;
}

std::string versionText() { return std::string("quellmar ") + QM_VERSION; }

} // namespace qm
