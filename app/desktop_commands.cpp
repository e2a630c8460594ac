#include "app/desktop_commands.h"

#include "app/menu.h"
#include "app/recorder.h"
#include "app/screenshot_names.h"
#include "app/shell.h"
#include "data/archive.h"
#include "data/archive_layout.h"
#include "data/printable_text.h"
#include "export/dump_commands.h"
#include "export/output_folder.h"
#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/folder_dialog.h"
#include "platform/main_window.h"
#include "platform/message_box.h"
#include "render/frame_buffer.h"

#include <cstdio>
#include <string>
#include <vector>

namespace qm {

namespace {

// Returns true only with a non-empty folder, and then `chosen` ends in a separator. On false the
// caller must not use `chosen`. An empty `start` becomes the working folder.
bool chooseFolder(Shell& shell, const char* caption, const std::string& start, std::string& chosen)
{
    const std::string from = start.empty() ? std::string("./") : start;
    const bool chose = shell.chooseFolder != nullptr ? shell.chooseFolder(caption, from, chosen)
                                                     : chooseFolderDialog(shell.boxes, caption, from, chosen);
    // A dialog that was accepted without naming a folder counts as cancelled.
    if (!chose || chosen.empty())
        return false;
    chosen = withTrailingSeparator(std::move(chosen));
    return true;
}

// Does nothing without a window, so callers need not check for one.
void note(Shell& shell, const std::string& text)
{
    if (shell.window != nullptr)
        shell.window->showNote(text, kNoteMilliseconds);
}

void remember(Shell& shell)
{
    if (shell.commands.remember != nullptr)
        shell.commands.remember(shell.commands.program);
}

// A folder without a readable archive would show a dark dungeon: it is
// opened only when the user says so, and until then nothing is replaced.
// Nobody can answer in an unattended run, so the current folder stays.
bool openWithoutArchive(Shell& shell, const std::string& folder, const std::string& reason)
{
    const std::string chosen = printablePath(absolutePath(folder)) + "/";
    const std::string current = printablePath(absolutePath(dataFolderOf(shell))) + "/";
    if (shell.ask == nullptr && unattended(shell.boxes)) {
        std::fprintf(stderr, "quellmar: Open Data Folder: no readable Global.BSA in %s: %s; keeping %s\n",
                     chosen.c_str(), reason.c_str(), current.c_str());
        return false;
    }
    const std::string text = "No readable Global.BSA in " + chosen + "\nReason: " + reason
        + "\nOpened anyway, its dungeon stays dark and silent.\n\nOpen it anyway, or keep the current data folder "
        + current + "?";
    // The answer is returned unchanged, so true has to stand for the first button, "Open Anyway".
    if (shell.ask != nullptr)
        return shell.ask("Open Data Folder", text.c_str(), "Open Anyway", "Keep Current Folder");
    return askQuestion(shell.boxes, "Open Data Folder", text.c_str(), "Open Anyway", "Keep Current Folder");
}

// Every check comes before the callback, so a cancelled dialog, a path that is no folder or a
// refused question leaves the present data in place.
void openDataFolder(Shell& shell)
{
    std::string folder;
    if (!chooseFolder(shell, "Open Data Folder", absolutePath(dataFolderOf(shell)), folder))
        return;
    if (!isFolder(folder))
        return;
    if (shell.commands.openDataFolder == nullptr)
        return;
    // The question is asked only when the archive check has failed; a readable archive goes
    // straight on.
    if (const Outcome archive = checkArchiveFile(folder); !archive && !openWithoutArchive(shell, folder, archive.reason))
        return;
    // The busy state encloses just the callback, after the question has been answered.
    if (shell.window != nullptr)
        shell.window->setBusy(true);
    shell.commands.openDataFolder(shell.commands.program, folder);
    if (shell.window != nullptr)
        shell.window->setBusy(false);
    // The folder is read from the shell again after the callback, so the note names the one in
    // force now, not simply the one that was picked.
    note(shell, "data from " + printablePath(absolutePath(dataFolderOf(shell))) + "/");
}

// The place the dumps and shots write below now.
OutputFolder outputFolderOf(const Shell& shell) { return OutputFolder(dataFolderOf(shell), shell.outputFolder); }

bool chooseOutputFolder(Shell& shell)
{
    std::string folder;
    if (!chooseFolder(shell, "Choose Output Folder", absolutePath(outputFolderOf(shell).root()), folder))
        return false;
    shell.outputFolder = folder;
    // F12's shots name their files; the rest a replay writes where it writes.
    if (shell.recorder != nullptr)
        shell.recorder->comment("the output folder became " + folder);
    remember(shell);
    note(shell, "output to " + printablePath(folder));
    return true;
}

} // namespace

int32_t handleDesktopCommand(Shell& shell, int32_t id)
{
    switch (id) {
    case CommandOpenDataFolder: openDataFolder(shell); return 0;
    case CommandChooseOutputFolder: chooseOutputFolder(shell); return 0;
    case CommandBrowseArchive:
        if (shell.commands.browseArchive != nullptr)
            shell.commands.browseArchive(shell.commands.program);
        return 0;
    case CommandRecord: {
        std::string file;
        const std::string start = absolutePath(shell.outputFolder.empty() ? std::string("./") : shell.outputFolder)
            + "/quellmar-recording.qs";
        const bool chose = shell.chooseRecordFile != nullptr
            ? shell.chooseRecordFile(start, file)
            : chooseSaveFileDialog(shell.boxes, "Record", start, "Quellmar scripts (*.qs);;All files (*)", file);
        if (chose && !file.empty() && shell.commands.record != nullptr)
            shell.commands.record(shell.commands.program, file);
        // The item's check mark says whether a recording is under way, also
        // after a cancelled dialog (a click on the item has turned it over).
        if (shell.window != nullptr)
            shell.window->setMenuCheck(CommandRecord, shell.recorder != nullptr && shell.recorder->isOpen());
        return 0;
    }
    case CommandStopRecording:
        if (shell.commands.stopRecording != nullptr)
            shell.commands.stopRecording(shell.commands.program);
        return 0;
    default: return -1;
    }
}

// Runs one dump or all of them and, when one stops, offers another folder and starts again. An id
// that is neither "All" nor a known dump is ignored.
void runDumpFromMenu(Shell& shell, int32_t id)
{
    // Without a running world there is no data to dump.
    if (shell.data == nullptr)
        return;
    // "All" is every dump in menu order, as one command.
    std::vector<const DumpCommand*> commands;
    if (id == CommandDumpAll) {
        for (const DumpCommand& command : kDumpCommands)
            commands.push_back(&command);
    } else if (const DumpCommand* command = findDumpCommand(id)) {
        commands.push_back(command);
    } else {
        return;
    }
    // At least one command is listed by now in the single case, so commands[0] exists; "All" does
    // not touch it here.
    const std::string name = id == CommandDumpAll ? "All" : commands[0]->menuName;
    // Each round runs the whole list from the first command, not from the one that stopped, so the
    // new folder receives the complete set. The round ends in a return unless the user picked
    // another folder.
    for (;;) {
        // The loop waits while a dump runs; the busy cursor says so.
        if (shell.window != nullptr)
            shell.window->setBusy(true);
        // The count starts at 0 in each round, so files left in an earlier folder are not added to
        // the new total.
        uint32_t files = 0;
        Outcome outcome = Outcome::success();
        const DumpCommand* failed = nullptr;
        // Built inside the loop because chooseOutputFolder may have changed the shell's folder
        // since the last round.
        const OutputFolder output = outputFolderOf(shell);
        for (const DumpCommand* command : commands) {
            DumpTally tally = runDump(*command, *shell.data, output);
            // Added before the check, so the message below can say how many files were written up
            // to the stop.
            files += tally.files;
            if (tally.stopped()) {
                outcome = std::move(tally.failure);
                failed = command;
                break;
            }
        }
        // Ended before any message box opens, so the user does not answer it under a busy cursor.
        if (shell.window != nullptr)
            shell.window->setBusy(false);
        const std::string root = withTrailingSeparator(printablePath(absolutePath(output.root())));
        const std::string written = std::to_string(files) + (files == 1 ? " file" : " files");
        if (outcome) {
            // The places are named for a single dump only; with "All" they would be those of the
            // first command.
            const std::string places = id == CommandDumpAll ? std::string() : " (" + commands[0]->places.text() + ")";
            note(shell, name + ": " + written + " in " + root + places);
            return;
        }
        // `failed` is set together with the failed outcome, so it points to a command whenever
        // this is reached.
        std::fprintf(stderr, "quellmar: %s: %s\n", failed->menuName, outcome.reason.c_str());
        note(shell, std::string(failed->menuName) + " stopped: " + outcome.reason);
        // Nobody can answer the box in an unattended run (unless a stand-in
        // does); the line above says why.
        if (shell.offerAnotherFolder == nullptr && unattended(shell.boxes))
            return;
        const std::string text = std::string("The dump \"") + failed->menuName + "\" stopped: " + outcome.reason
            + ".\n" + written + " written below " + root + ".\nChoose another output folder?";
        const bool another = shell.offerAnotherFolder != nullptr ? shell.offerAnotherFolder("Dump", text.c_str())
                                                                 : offerAnotherFolder(shell.boxes, "Dump", text.c_str());
        // Declining the offer and cancelling the folder dialog both end the command; otherwise the
        // loop tries again.
        if (!another || !chooseOutputFolder(shell))
            return;
    }
}

namespace {

// Says where a shot went, or why it could not be written, in the title; a
// failure also goes to standard error, where an unattended run reports.
bool saveScreenshotTo(Shell& shell, const std::string& path)
{
    // Needs a frame buffer; both callers check for one first.
    const Outcome shot = shell.frameBuffer->screenshot(path.c_str());
    if (!shot) {
        std::fprintf(stderr, "quellmar: %s\n", shot.reason.c_str());
        note(shell, shot.reason);
        return false;
    }
    note(shell, "saved " + printablePath(absolutePath(path)));
    return true;
}

} // namespace

// Without a frame buffer the result is false and no file name is worked out.
bool saveScreenshot(Shell& shell)
{
    return shell.frameBuffer != nullptr && saveScreenshotTo(shell, screenshotFile(outputFolderOf(shell)));
}

// Takes the next numbered path in the output folder, which may be empty. `savedPath` may be null
// and is written only after the shot succeeded, so a failure leaves the caller's string as it was.
bool saveNumberedScreenshot(Shell& shell, std::string* savedPath)
{
    if (shell.frameBuffer == nullptr)
        return false;
    // The folder is made before the next name is sought in it; an empty setting needs none.
    if (!shell.outputFolder.empty())
        makeFolders(shell.outputFolder);
    const std::string path = nextScreenshotPath(shell.outputFolder);
    if (!saveScreenshotTo(shell, path))
        return false;
    if (savedPath != nullptr)
        *savedPath = path;
    return true;
}

} // namespace qm
