// quellmar [options] [DATAFOLDER]: parses the command line, opens the window
// and runs the main loop, or a script on a virtual clock.

#include "app/options.h"
#include "app/program.h"
#include "app/script.h"
#include "data/archive.h"
#include "export/dump_cli.h"
#include "export/output_folder.h"
#include "platform/message_box.h"
#include "sound/sound_mixer.h"
#include "sound/wav_recorder.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

enum ExitStatus : int { ExitOk = 0, ExitNoDisplay = 1, ExitUsage = 2 };

bool hasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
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
        std::cerr << "quellmar: " << message << '\n' << qm::usageLine() << '\n';
        return ExitUsage;
    case qm::OptionsOutcome::Run:
        break;
    }

    // Dumps need no window: they run before anything looks for a display.
    qm::setOutputFolder(options.outputFolder);
    if (options.hasDump) {
        qm::setDataFolder(options.dataFolder);
        return qm::runDumpsFromCommandLine(options.dumpList, std::cout, std::cerr);
    }

    if (!options.headless && !hasDisplay()) {
        std::cerr << "quellmar: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "use --headless to run without one\n";
        return ExitNoDisplay;
    }

    // The whole script is checked before the window opens.
    std::vector<qm::ScriptCommand> commands;
    if (options.hasScript) {
        std::string text;
        qm::ScriptError error;
        if (!qm::readScriptText(options.scriptPath, text, error) || !qm::parseScript(text, commands, error)) {
            printScriptError(error);
            return ExitUsage;
        }
    }

    // Made before the window opens, so that a place it cannot go is a usage
    // error; it outlives the program, whose mixer appends to it.
    qm::WavRecorder soundRecorder;
    if (!options.audioOut.empty()) {
        std::string reason;
        if (!soundRecorder.create(options.audioOut, qm::kMixerRate, reason)) {
            std::cerr << "quellmar: cannot write the sound to '" << options.audioOut << "': " << reason << '\n';
            return ExitUsage;
        }
    }

    if (options.headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A script cannot press a button, so a scripted run never waits on the box.
    qm::setUnattended(options.headless || options.hasScript);
    qm::setDataFolder(options.dataFolder);

    // Qt gets no arguments of ours to interpret.
    int qtArgc = 1;
    char* qtArgv[] = { argv[0], nullptr };
    QApplication application(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);

    qm::Program program;
    if (soundRecorder.isOpen())
        program.soundRecorder = &soundRecorder;
    if (!program.start(options.hasScript, options.view))
        return ExitOk; // no window, nothing was created

    int status = ExitOk;
    if (options.hasScript) {
        qm::ScriptError error;
        if (!qm::runScript(program, commands, error)) {
            printScriptError(error);
            status = ExitUsage;
        }
    } else {
        program.loop.runUntilQuit();
    }
    const int32_t quitCode = program.finish();
    if (soundRecorder.isOpen() && !soundRecorder.complete())
        std::cerr << "quellmar: the sound could not all be written to '" << options.audioOut << "'\n";
    return status != ExitOk ? status : quitCode;
}
