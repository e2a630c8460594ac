#pragma once
// The program's one top-level window: a menu bar over a client area that
// shows the frame. Every input and window event becomes a WindowMessage for
// the message handler given to create(); the program never sees Qt types.

#include "platform/window_message.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class QMainWindow;
class QMenuBar;
class QWidget;
class QAction;

namespace qm {

struct MenuEntry {
    enum Kind : uint8_t { Popup, Item, Separator, EndPopup };
    Kind kind;
    int32_t id;       // items only
    const char* text; // popups and items; '&' marks the mnemonic
    bool checkable;   // the item can carry a check mark
    // The item's key, shown beside it ("Ctrl+O", "F11"), or null. It works
    // while the menu bar is hidden too (full screen), and never repeats.
    const char* shortcut = nullptr;
};

struct WindowGeometry {
    int32_t outerWidth = 0;  // the whole window, frame included
    int32_t outerHeight = 0;
    int32_t clientWidth = 0; // the area below the menu bar
    int32_t clientHeight = 0;
    int32_t desktopWidth = 0;
    int32_t desktopHeight = 0;
    // The part of the screen windows may use (without panels and docks).
    int32_t availableX = 0;
    int32_t availableY = 0;
    int32_t availableWidth = 0;
    int32_t availableHeight = 0;
};

// The top-level window's place and size on the desktop (menu bar included,
// the system's frame not), as it is when not full screen.
struct WindowPlace {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class MainWindow {
public:
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Builds the window and its menu (not yet shown). `menu` must outlive the
    // window. Messages go to handler(context, message).
    bool create(const char* title, const MenuEntry* menu, size_t menuCount, MessageHandler handler,
                void* context);
    // Shows the window and returns once it can be seen (its frame, if the
    // window manager gives it one, is known then).
    void show();
    // Closes the window: the handler gets Destroy.
    void destroy();
    bool isOpen() const;

    WindowGeometry geometry() const;
    // Places the outer frame at (x, y) with the given outer size.
    void setOuterGeometry(int32_t x, int32_t y, int32_t outerWidth, int32_t outerHeight);

    // Full screen covers the window's screen with the client area; the menu
    // bar shows over the top of it while Alt is held, the pointer is at the
    // top edge or one of its menus is open. Leaving it puts the window back
    // at its earlier place and size, the menu bar above the client area.
    void setFullScreen(bool fullScreen);
    bool fullScreen() const;

    WindowPlace place() const;
    // Takes a remembered place when it is still on a screen (a screen may have
    // gone since); false, with nothing changed, otherwise.
    bool setPlace(const WindowPlace& place);

    // The refresh rate of the screen the window is on, in whole frames a
    // second; 60 when the system does not say.
    uint32_t screenRefreshRate() const;

    // A few words after the title for `milliseconds`, then the plain title.
    void showNote(const std::string& note, int32_t milliseconds);
    std::string title() const;

    void setMenuCheck(int32_t id, bool checked);
    bool menuCheck(int32_t id) const;
    bool hasMenuItem(int32_t id) const;

    // The system cursor over the client area.
    void setCursorHidden(bool hidden);
    bool cursorHidden() const;
    // The busy cursor over the whole program while a long command runs.
    void setBusy(bool busy);
    bool busy() const;
    // Mouse capture: while a button is held the client area keeps receiving
    // the mouse (Qt's implicit grab does the work); remembered for the record.
    void setCapture(bool captured);
    bool captured() const;

    // Paints the client area now: the handler gets Paint with a paint
    // target open on it. Nothing happens while the window cannot be seen.
    void paintNow();

    // Real events for the window, delivered through Qt as if they came from
    // the system (scripts and tests). Mouse positions are client-area pixels.
    void injectMouseMove(int32_t x, int32_t y);
    void injectMouseButton(bool left, bool down);
    // With control, Ctrl is held; a repeated press is the system's auto-repeat.
    void injectKey(KeyCode key, bool down, bool alt = false, bool control = false, bool repeated = false);
    bool injectMenuCommand(int32_t id);
    void injectClientResize(uint32_t width, uint32_t height);
    void injectMinimize();
    void injectRestore();
    // Another window takes the keyboard (the window is deactivated).
    void injectFocusLoss();

    // The Qt side, for tests.
    QMainWindow* widget() const;
    QWidget* clientArea() const;
    QMenuBar* menuBar() const;
    QAction* menuAction(int32_t id) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

} // namespace qm
