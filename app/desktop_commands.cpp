#include "app/desktop_commands.h"

#include "app/menu.h"
#include "app/screenshot_names.h"
#include "app/shell.h"
#include "data/archive.h"
#include "data/archive_layout.h"
#include "data/printable_text.h"
#include "export/dump_commands.h"
#include "export/output_folder.h"
#include "platform/files.h"
#include "platform/folder_dialog.h"
#include "platform/main_window.h"
#include "platform/message_box.h"
#include "render/frame_buffer.h"

#include <cstdio>
#include <string>

namespace qm {

namespace {

bool chooseFolder(Shell& shell, const char* caption, const std::string& start, std::string& chosen)
{
    const auto choose = shell.chooseFolder != nullptr ? shell.chooseFolder : chooseFolderDialog;
    if (!choose(caption, start.empty() ? std::string("./") : start, chosen) || chosen.empty())
        return false;
    chosen = withTrailingSeparator(std::move(chosen));
    return true;
}

void note(Shell& shell, const std::string& text)
{
    if (shell.window != nullptr)
        shell.window->showNote(text, kNoteMilliseconds);
}

void remember(Shell& shell)
{
    if (shell.remember != nullptr)
        shell.remember(shell.program);
}

// A folder without a readable archive would show a dark dungeon: it is
// opened only when the user says so, and until then nothing is replaced.
// Nobody can answer in an unattended run, so the current folder stays.
bool openWithoutArchive(Shell& shell, const std::string& folder, const std::string& reason)
{
    const std::string chosen = printablePath(absolutePath(folder)) + "/";
    const std::string current = printablePath(absolutePath(dataFolder)) + "/";
    if (shell.ask == nullptr && unattended()) {
        std::fprintf(stderr, "quellmar: Open Data Folder: no readable Global.BSA in %s: %s; keeping %s\n",
                     chosen.c_str(), reason.c_str(), current.c_str());
        return false;
    }
    const std::string text = "No readable Global.BSA in " + chosen + "\nReason: " + reason
        + "\nOpened anyway, its dungeon stays dark and silent.\n\nOpen it anyway, or keep the current data folder "
        + current + "?";
    const auto ask = shell.ask != nullptr ? shell.ask : askQuestion;
    return ask("Open Data Folder", text.c_str(), "Open Anyway", "Keep Current Folder");
}

void openDataFolder(Shell& shell)
{
    std::string folder;
    if (!chooseFolder(shell, "Open Data Folder", absolutePath(dataFolder), folder))
        return;
    if (!isFolder(folder))
        return;
    if (shell.openDataFolder == nullptr)
        return;
    if (const Outcome archive = checkArchiveFile(folder); !archive && !openWithoutArchive(shell, folder, archive.reason))
        return;
    if (shell.window != nullptr)
        shell.window->setBusy(true);
    shell.openDataFolder(shell.program, folder);
    if (shell.window != nullptr)
        shell.window->setBusy(false);
    note(shell, "data from " + printablePath(absolutePath(dataFolder)) + "/");
}

bool chooseOutputFolder(Shell& shell)
{
    std::string folder;
    if (!chooseFolder(shell, "Choose Output Folder", absolutePath(outputRoot()), folder))
        return false;
    setOutputFolder(folder);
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
    default: return -1;
    }
}

void runDumpFromMenu(Shell& shell, int32_t id)
{
    const DumpCommand* command = findDumpCommand(id);
    if (command == nullptr)
        return;
    for (;;) {
        // The loop waits while a dump runs; the busy cursor says so.
        if (shell.window != nullptr)
            shell.window->setBusy(true);
        uint32_t files = 0;
        const bool written = runDump(*command, files);
        if (shell.window != nullptr)
            shell.window->setBusy(false);
        const std::string root = printablePath(absolutePath(outputRoot())) + "/";
        if (written) {
            note(shell, std::string(command->menuName) + ": " + std::to_string(files) + (files == 1 ? " file" : " files")
                     + " in " + root + " (" + command->output + ")");
            return;
        }
        // Nobody can answer a box in an unattended run; the dump has said why on stderr.
        if (unattended())
            return;
        const std::string text = std::string("The dump \"") + command->menuName + "\" cannot write below " + root
            + ".\nChoose another output folder?";
        if (!offerAnotherFolder("Dump", text.c_str()) || !chooseOutputFolder(shell))
            return;
    }
}

bool saveNumberedScreenshot(Shell& shell)
{
    if (shell.frameBuffer == nullptr)
        return false;
    std::string folder;
    if (!outputFolder.empty()) {
        makeFolders(outputFolder);
        folder = outputFolder;
    }
    const std::string path = nextScreenshotPath(folder);
    if (!shell.frameBuffer->screenshot(path.c_str())) {
        note(shell, "cannot write " + printablePath(absolutePath(folder.empty() ? "./" : folder)));
        return false;
    }
    note(shell, "saved " + printablePath(absolutePath(path)));
    return true;
}

} // namespace qm
