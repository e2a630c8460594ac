#pragma once
// The archive browser's window: a table of entries beside a preview pane.
// The table shows what a BrowserTable gives and the pane what it is told to
// show; every choice the user makes (filter text, kinds, sort order, the
// selected row, zoom, playing, exporting) goes to a BrowserListener. No Qt
// type shows through.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace qm {

// The rows of the table, asked for as they are painted.
class BrowserTable {
public:
    virtual ~BrowserTable() = default;
    virtual uint32_t rowCount() const = 0;
    virtual std::string cellText(uint32_t row, uint32_t column) const = 0;
};

inline constexpr uint32_t kBrowserColumns = 4; // name, kind, size, offset

enum class ExportForm : uint8_t { AsDumped, Raw, Png };

class BrowserListener {
public:
    virtual ~BrowserListener() = default;
    virtual void filterChanged(const std::string& text) = 0;
    virtual void kindToggled(uint32_t kind, bool shown) = 0;
    virtual void sortChanged(uint32_t column, bool descending) = 0;
    // The current row moved (mouse or keys); -1: none.
    virtual void currentRowChanged(int32_t row) = 0;
    virtual void zoomChanged(uint32_t zoom) = 0;
    // A point of the shown picture under the pointer, in its pixels; none
    // (x = y = -1) when it left.
    virtual void pointerMoved(int32_t x, int32_t y) = 0;
    virtual void playPressed() = 0;           // play or pause, play or stop
    virtual void stepPressed(int32_t delta) = 0; // one frame back (-1) or on (+1)
    virtual void directionChosen(uint32_t direction) = 0;
    virtual void exportPressed(ExportForm form) = 0;
    // The animation timer set by setTickInterval.
    virtual void tick() = 0;
    virtual void closed() = 0;
};

// Which controls the preview pane shows above its picture.
struct PreviewControls {
    bool zoom = false;
    bool animation = false;              // play/pause, steps and the frame number
    bool sound = false;                  // play/stop
    bool playing = false;                // the play button's state
    std::string frameText;               // "frame 3 of 9"
    std::vector<std::string> directions; // a creature's directions; empty: no chooser
    uint32_t direction = 0;
};

class BrowserWindow {
public:
    BrowserWindow();
    ~BrowserWindow();
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;

    // Builds the window (not shown) with a toggle for each of `kinds`;
    // `table` and `listener` must outlive it.
    void create(const std::string& title, const std::vector<std::string>& kinds, const BrowserTable& table,
                BrowserListener& listener);
    void show();   // brought to the front when shown already
    void close();  // the listener hears closed()
    bool isOpen() const;

    // The table's rows changed (filter, sort, a new catalogue).
    void rowsChanged();
    // Makes `row` the current one and scrolls to it (-1: none); the listener
    // hears nothing of it.
    void setCurrentRow(int32_t row);
    int32_t currentRow() const;
    // The selected rows, in table order.
    std::vector<uint32_t> selectedRows() const;
    void setKindShown(uint32_t kind, bool shown);

    // The preview: a picture of width x height 0xFFRRGGBB words, or text,
    // or a line saying why there is nothing.
    void showPicture(const uint32_t* pixels, uint32_t width, uint32_t height);
    void showText(const std::string& text);
    void setControls(const PreviewControls& controls);
    void setZoom(uint32_t zoom); // 1..8; the listener hears nothing of it
    // The line under the preview: what was decoded, why not, the pointer's pixel.
    void setStatus(const std::string& text);
    std::string status() const;
    // Calls tick() every `milliseconds`; 0 stops.
    void setTickInterval(uint32_t milliseconds);

    // The Qt side, for tests.
    QWidget* widget() const;
    QWidget* table() const;
    QWidget* filter() const;
    QWidget* picture() const;
    QWidget* text() const;
    QWidget* playButton() const;
    QWidget* exportButton() const;
    QWidget* kindToggle(uint32_t kind) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

} // namespace qm
