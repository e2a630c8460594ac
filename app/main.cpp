// quellmar [options] [DATAFOLDER]: parses the command line, opens the window
// and runs the main loop, or a script on a virtual clock.

#include "app/browse_alone.h"
#include "app/options.h"
#include "app/program.h"
#include "app/save_game.h"
#include "app/script.h"
#include "app/settings.h"
#include "data/archive.h"
#include "data/data_set.h"
#include "data/printable_text.h"
#include "export/dump_cli.h"
#include "export/extract_cli.h"
#include "export/output_folder.h"
#include "platform/files.h"
#include "platform/qt_messages.h"
#include "platform/quit_signals.h"
#include "platform/settings_file.h"
#include "sound/sound_mixer.h"
#include "sound/wav_recorder.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

enum ExitStatus : int { ExitOk = 0, ExitNoDisplay = 1, ExitStartFailed = 1, ExitUsage = 2 };

bool hasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

constexpr char kNoDisplayAdvice[] = "use --headless to run without one";

// Qt ends the process with abort() when the display named in DISPLAY cannot be
// opened: while the application is being made, that is reported as a missing
// display is, with the same status (see platform/qt_messages.h).
[[noreturn]] void reportNoDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const std::string name = x11 != nullptr ? " '" + qm::printablePath(x11) + "'" : std::string();
    std::fprintf(stderr, "quellmar: cannot open the display%s; %s\n", name.c_str(), kNoDisplayAdvice);
    std::fflush(stderr);
    std::_Exit(ExitNoDisplay);
}

void printScriptError(const qm::ScriptError& error)
{
    if (error.line > 0)
        std::cerr << "quellmar: script line " << error.line << ": " << error.reason << '\n';
    else
        std::cerr << "quellmar: " << error.reason << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    qm::Options options;
    std::string message;
    switch (qm::parseOptions(argc, argv, options, message)) {
    case qm::OptionsOutcome::ShowHelp:
        std::cout << qm::helpText();
        return ExitOk;
    case qm::OptionsOutcome::ShowVersion:
        std::cout << qm::versionText() << '\n';
        return ExitOk;
    case qm::OptionsOutcome::UsageError:
        std::cerr << "quellmar: " << qm::printablePath(message) << "; " << qm::usageHint() << '\n';
        return ExitUsage;
    case qm::OptionsOutcome::Run:
        break;
    }

    // A folder that is not there is a mistake on the command line, found
    // before any window or box.
    if (const qm::Outcome folder = qm::checkDataFolder(options.dataFolder); !folder) {
        std::cerr << "quellmar: " << folder.reason << '\n';
        return ExitUsage;
    }

    // Dumps, the list and extracted entries need no window: they run before
    // anything looks for a display.
    if (options.hasDump) {
        return qm::runDumpsFromCommandLine(options.dataFolder, options.dumpList, qm::OutputFolder(options.dataFolder, options.outputFolder),
                                           std::cout, std::cerr);
    }
    if (options.hasList)
        return qm::listEntriesFromCommandLine(options.dataFolder, std::cout, std::cerr);
    if (options.hasExtract) {
        const qm::EntryForm form = options.raw ? qm::EntryForm::Stored : options.png ? qm::EntryForm::Png : qm::EntryForm::AsDumped;
        // The current folder unless --output says otherwise.
        const qm::OutputFolder output(options.dataFolder, options.outputFolder.empty() ? "." : options.outputFolder);
        return qm::extractEntriesFromCommandLine(options.dataFolder, options.extractNames, form, output, std::cout, std::cerr);
    }

    if (!options.headless && !hasDisplay()) {
        std::cerr << "quellmar: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); " << kNoDisplayAdvice
                  << '\n';
        return ExitNoDisplay;
    }

    // The whole script is checked before the window opens.
    std::vector<qm::ScriptCommand> commands;
    if (options.hasScript) {
        std::string text;
        qm::ScriptError error;
        if (!qm::readScriptText(options.scriptPath, text, error)) {
            printScriptError(error);
            return ExitUsage;
        }
        // A recording whose program was killed mid-line plays up to its last whole line.
        if (const int32_t cut = qm::dropCutOffLine(text); cut > 0)
            std::cerr << "quellmar: script line " << cut << " is cut off: the recording plays up to the line before it\n";
        if (!qm::parseScript(text, commands, error)) {
            printScriptError(error);
            return ExitUsage;
        }
        qm::findLoadsBesideScript(commands, options.scriptPath);
    }

    // Made before the window opens, so that a place it cannot go is a usage
    // error; it outlives the program, whose sound system appends to it.
    qm::WavRecorder soundRecorder;
    if (!options.audioOut.empty()) {
        if (const qm::Outcome created = soundRecorder.create(options.audioOut, qm::kMixerRate); !created) {
            std::cerr << "quellmar: cannot write the sound to '" << qm::printablePath(options.audioOut)
                      << "': " << created.reason << '\n';
            return ExitUsage;
        }
    }

    // A window a person uses remembers its settings; a script's or a headless
    // run's frames never depend on them.
    const bool personal = !options.headless && !options.hasScript;
    qm::Settings settings;
    std::string settingsPath;
    if (personal) {
        if (!options.noSettings) {
            settingsPath = qm::userSettingsPath();
            // A file we cannot make sense of is left as it is, for its owner to mend.
            if (!settingsPath.empty() && !qm::loadSettings(settingsPath, settings, std::cerr))
                settingsPath.clear();
        }
        qm::mergeSettings(settings, options, qm::installedDemoDataFolder());
    }

    if (options.headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Qt gets no arguments of ours to interpret.
    int qtArgc = 1;
    char* qtArgv[] = { argv[0], nullptr };
    qm::holdQtMessages(reportNoDisplay);
    QApplication application(qtArgc, qtArgv);
    qm::filterQtMessages();
    QApplication::setQuitOnLastWindowClosed(false);

    if (options.browse) {
        qm::QuitMessage quit;
        qm::quitOnTerminalSignals(quit);
        return qm::browseAlone(options.dataFolder, settings, settingsPath, quit);
    }

    qm::Program program;
    // Ctrl+C and SIGTERM end the run as File -> Exit does.
    qm::quitOnTerminalSignals(program.shell.quit);
    // A script cannot press a button, so a scripted run never waits on the box.
    program.shell.boxes.unattended = options.headless || options.hasScript;
    program.shell.keepOnScreen = personal;
    program.shell.outputFolder = qm::withTrailingSeparator(options.outputFolder);
    program.shell.exportFolder = settings.exportFolder;
    if (soundRecorder.isOpen())
        program.sound.recorder = &soundRecorder;
    if (!options.recordPath.empty()) {
        if (const qm::Outcome created = program.recorder.create(options.recordPath); !created) {
            std::cerr << "quellmar: cannot write the recording to '" << qm::printablePath(options.recordPath)
                      << "': " << created.reason << '\n';
            return ExitUsage;
        }
    }
    if (const qm::Outcome started = program.start(options.dataFolder, options.hasScript, options.view); !started) {
        std::cerr << "quellmar: " << started.reason << '\n';
        return ExitStartFailed;
    }
    if (personal) {
        qm::startRemembering(program, settings, options, settingsPath);
        // Paced to the screen unless --fps said otherwise; a gamepad if there is one.
        program.loop.paceToScreen = !options.hasFps;
        program.useGamepad();
    }
    // Once the window is as the settings left it: the recording starts there.
    if (!options.recordPath.empty())
        program.startRecording();

    // The saved game replaces the fresh one once everything has started; a
    // file that is no good leaves the fresh game, with one line why.
    if (!options.loadGame.empty()) {
        // A script goes on from the save holding what was held; a person holds their own keys.
        const qm::HeldAfterLoad held = options.hasScript ? qm::HeldAfterLoad::AsSaved : qm::HeldAfterLoad::AsHeldNow;
        if (const qm::Outcome loaded = qm::loadGameFile(program, options.loadGame, held); !loaded)
            std::cerr << "quellmar: " << loaded.reason << '\n';
    }

    int status = ExitOk;
    if (options.hasScript) {
        qm::ScriptError error;
        if (!qm::runScript(program, commands, error, nullptr, options.realTime)) {
            printScriptError(error);
            status = ExitUsage;
        }
    } else {
        program.loop.runUntilQuit();
        program.remember();
    }
    const int32_t quitCode = program.finish();
    if (soundRecorder.isOpen() && !soundRecorder.complete())
        std::cerr << "quellmar: the sound could not all be written to '" << qm::printablePath(options.audioOut) << "'\n";
    return status != ExitOk ? status : quitCode;
}
