/*
 * Carries out the window's commands on saved games. The path is settled first, by a dialog or from
 * the hashed data folder, and then goes to one helper that saves or one that loads. Both report
 * the result themselves: success as a note in the title, failure as the same kind of note plus a
 * warning box.
 */
#include "app/game_files.h"

#include "platform/settings_file.h"

#include "app/desktop_commands.h"
#include "app/program.h"
#include "app/save_game.h"
#include "data/printable_text.h"
#include "numerics/fnv1a.h"
#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/main_window.h"
#include "platform/message_box.h"

#include <cstdio>
#include <cstdlib>

namespace qm {

namespace {

void note(Program& program, const std::string& text) { program.window.showNote(text, kNoteMilliseconds); }

void tellFailure(Program& program, const char* caption, const std::string& reason)
{
    note(program, reason);
    showWarningBox(program.shell.boxes, caption, reason.c_str());
}

// False means nothing was chosen, and the caller then does nothing. The saves folder is made
// before asking, so the dialog has a place to start. A path from the shell's own chooser is passed
// on as it is, without the extension added below.
bool chooseFile(Program& program, const char* caption, bool forSaving, std::string& chosen)
{
    Shell& shell = program.shell;
    std::string folder = savesFolder();
    if (!folder.empty())
        makeFolders(folder);
    if (shell.chooseSaveFile != nullptr)
        return shell.chooseSaveFile(caption, folder, forSaving, chosen);
    // Saved games first; a name chosen to save under without an extension gets ".qmsave".
    const char* filter = "Saved games (*.qmsave);;All files (*)";
    if (!forSaving)
        return chooseOpenFileDialog(shell.boxes, caption, folder, filter, chosen);
    if (!chooseSaveFileDialog(shell.boxes, caption, folder, filter, chosen))
        return false;
    // The search starts at the file name, so a dot in a folder does not count: "/a.b/town" becomes
    // "/a.b/town.qmsave", while "town.old" keeps its name.
    if (chosen.find('.', fileNameStart(chosen)) == std::string::npos)
        chosen += ".qmsave";
    return true;
}

void saveTo(Program& program, const char* caption, const std::string& path)
{
    if (const Outcome saved = saveGameFile(program, path); !saved) {
        tellFailure(program, caption, saved.reason);
        return;
    }
    note(program, "game saved to " + printablePath(absolutePath(path)));
    // A replay writes none of the player's files.
    program.recorder.comment("the game was saved to " + absolutePath(path));
}

void loadFrom(Program& program, const char* caption, const std::string& path)
{
    if (const Outcome loaded = loadGameFile(program, path, HeldAfterLoad::AsHeldNow); !loaded) {
        tellFailure(program, caption, loaded.reason);
        return;
    }
    note(program, "game loaded from " + printablePath(absolutePath(path)));
}

} // namespace

std::string savesFolder()
{
    const std::string folder = userFolder("XDG_DATA_HOME", ".local/share");
    // An empty folder must stay empty: with the suffix added it would become a path relative to
    // the current folder.
    return folder.empty() ? std::string() : folder + "quellmar/saves/";
}

std::string quickSavePath(const std::string& folder, const std::string& dataFolder)
{
    Fnv1a hash;
    // Hashing the absolute path with its closing separator gives "data" and "data/" the same slot.
    // Any change to this text or to the hash leaves earlier quick saves unfound.
    hash.add(withTrailingSeparator(absolutePath(dataFolder)));
    char name[48];
    // Zero-padded to 16 digits, the name takes 6 + 16 + 7 = 29 characters and fits the buffer.
    std::snprintf(name, sizeof name, "quick-%016llx.qmsave", static_cast<unsigned long long>(hash.value));
    return withTrailingSeparator(folder) + name;
}

void runGameFileCommand(Program& program, Shell::GameFile action)
{
    if (!program.world)
        return;
    std::string path;
    switch (action) {
    case Shell::GameFile::SaveAs:
        if (chooseFile(program, "Save Game", true, path))
            saveTo(program, "Save Game", path);
        break;
    case Shell::GameFile::LoadFrom:
        if (chooseFile(program, "Load Game", false, path))
            loadFrom(program, "Load Game", path);
        break;
    case Shell::GameFile::QuickSave:
    case Shell::GameFile::QuickLoad: {
        const std::string folder = savesFolder();
        if (folder.empty()) {
            tellFailure(program, "Quick Save", "no saves folder: neither XDG_DATA_HOME nor HOME is set");
            return;
        }
        // Both quick commands build the path here, so a load looks exactly where the save wrote.
        path = quickSavePath(folder, dataFolderOf(program.shell));
        if (action == Shell::GameFile::QuickSave) {
            makeFolders(folder);
            saveTo(program, "Quick Save", path);
        } else if (!fileExists(path)) {
            tellFailure(program, "Quick Load", "no game is in the quick slot of this data folder yet: F5 saves one");
        } else {
            loadFrom(program, "Quick Load", path);
        }
        break;
    }
    }
}

} // namespace qm
