#pragma once
// What the window tells the program: one record per input or window event,
// handed to the program's message handler in the order the events arrive.

#include <cstdint>

namespace qm {

struct PaintTarget;

enum class MessageKind : uint8_t {
    MouseMove,       // x, y in client-area pixels (negative or beyond the size while captured)
    MouseLeave,
    LeftButtonDown,
    LeftButtonUp,
    RightButtonDown,
    RightButtonUp,
    KeyDown,         // key, alt, control; auto-repeated presses arrive as further KeyDowns, marked repeated
    KeyUp,           // key, alt, control
    Command,         // command: a menu item's id
    Size,            // minimized, or the new client size in width, height; fullScreen
    Paint,           // paintTarget: draw the last frame into it
    Destroy,         // the window is going away (close box or destroy())
    FocusLost,       // another window took the keyboard: what is held here is let go elsewhere
};

enum class KeyCode : uint8_t { Other, Left, Right, Up, Down, Escape, W, A, S, D, F11, Enter, F12, F5, F9 };

struct WindowMessage {
    MessageKind kind = MessageKind::Paint;
    int32_t x = 0;
    int32_t y = 0;
    KeyCode key = KeyCode::Other;
    bool alt = false;        // Alt was held with the key
    bool control = false;    // Ctrl or Meta was held with the key
    bool repeated = false;   // an auto-repeated press
    int32_t command = 0;
    bool minimized = false;
    bool fullScreen = false; // the window covers its screen
    uint32_t width = 0;
    uint32_t height = 0;
    PaintTarget* paintTarget = nullptr;
};

// Returns 0 when the message was handled.
using MessageHandler = int32_t (*)(void* context, const WindowMessage& message);

} // namespace qm
