#pragma once
// The archive browser: the window over one data set's catalogue, its
// filtered and sorted view, the preview of the current row (pictures zoomed
// with the palette index under the pointer, animations playing, a creature's
// directions, texts, sounds played through a mixer) and the export of the
// selected rows. It lives beside the game in the game's process, or alone
// (--browse); the data set and the sound system are lent and must outlive it.

#include "browse/entry_catalogue.h"
#include "browse/preview.h"
#include "browse/preview_sheet.h"
#include "export/entry_export.h"
#include "platform/browser_window.h"
#include "platform/message_box.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qm {

struct DataSet;
struct SoundSystem;

// The kinds of a catalogue grouped whatever their letter case ("COL" and
// "col" are one toggle), in order of first appearance.
struct KindGroups {
    std::vector<std::string> names;           // the first spelling met
    std::vector<std::vector<uint32_t>> kinds; // each group's kind numbers
};
KindGroups groupKinds(const std::vector<std::string>& kinds);

class ArchiveBrowser final : private BrowserTable, private BrowserListener {
public:
    // Where an export goes: asks for a folder starting at `start` (false:
    // cancelled); the system's dialog unless a test puts its own.
    using ChooseFolder = std::function<bool(const std::string& start, std::string& chosen)>;

    // `sound` may be null (no sound is played).
    ArchiveBrowser(const DataSet& data, SoundSystem* sound, const BoxPolicy& boxes);
    ~ArchiveBrowser() override;
    ArchiveBrowser(const ArchiveBrowser&) = delete;
    ArchiveBrowser& operator=(const ArchiveBrowser&) = delete;

    void show() { window.show(); }
    bool isOpen() const { return window.isOpen(); }

    // The export folder: where the dialog starts, and told when one is chosen.
    std::string exportFolder;
    std::function<void(const std::string& folder)> exportFolderChosen;
    ChooseFolder chooseFolder;

    BrowserWindow window;

    // What is shown, for tests.
    const CatalogueView& view() const { return shownRows; }
    const EntryCatalogue& catalogue() const { return entries; }
    const std::optional<Preview>& preview() const { return shown; }
    uint32_t animationFrame() const { return frame; }
    bool playing() const { return isPlaying; }
    uint32_t zoom() const { return zoomShown; }
    // The row shown in the preview (a catalogue row), or none.
    std::optional<uint32_t> shownRow() const { return previewRow; }
    // The result of the last export, one line; empty before any.
    const std::string& exportReport() const { return lastExport; }

private:
    // BrowserTable
    uint32_t rowCount() const override;
    std::string cellText(uint32_t row, uint32_t column) const override;
    // BrowserListener
    void filterChanged(const std::string& text) override;
    void kindToggled(uint32_t group, bool shown) override;
    void sortChanged(uint32_t column, bool descending) override;
    void currentRowChanged(int32_t row) override;
    void zoomChanged(uint32_t zoom) override;
    void pointerMoved(int32_t x, int32_t y) override;
    void playPressed() override;
    void stepPressed(int32_t delta) override;
    void directionChosen(uint32_t direction) override;
    void exportPressed(ExportForm form) override;
    void tick() override;
    void closed() override;

    void rowsReordered();
    void showRow(std::optional<uint32_t> row);
    void redraw();
    void showControls();
    void stopSound();
    const AnimationPreview* animation() const;
    // What the picture pane shows now: a preview's pictures, an animation's
    // frame, or the picture made of a palette, font or sound.
    std::span<const PreviewPicture> shownPictures() const;
    std::string describe() const;

    const DataSet& data;
    SoundSystem* sound;
    BoxPolicy boxes;
    EntryCatalogue entries;
    CatalogueView shownRows { entries }; // points at `entries`: the browser never moves
    KindGroups groups;

    std::optional<uint32_t> previewRow;
    std::optional<Preview> shown;
    std::string reason; // why the row has no preview
    // What the picture pane shows: pictures in colours, on a sheet.
    std::vector<PreviewPicture> sheetPictures;
    PreviewColours sheetColours {};
    SheetLayout layout;
    std::vector<uint32_t> sheetPixels;
    uint32_t zoomShown = 2;
    uint32_t frame = 0;
    uint32_t direction = 0;
    bool isPlaying = false;
    std::vector<int16_t> soundPlaying; // lent to the mixer while it plays
    std::string lastExport;
};

} // namespace qm
