#pragma once
// Game controllers through SDL's game controller API: every controller
// plugged in (now or later) is opened, one pulled out is closed, and each
// poll reports what is held and what was pressed since the last poll.

#include <cstdint>

namespace qm {

struct GamepadInput {
    // Held on any controller: the left stick pushed past its dead zone, or
    // the d-pad.
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    // Presses since the last poll.
    uint32_t startOrBack = 0;
    uint32_t shoulder = 0;
};

class Gamepad {
public:
    Gamepad() = default;
    ~Gamepad() { close(); }
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Starts SDL's controller subsystem and opens what is plugged in. False
    // when SDL has none (the program then simply has no gamepad).
    bool open();
    void close();
    bool isOpen() const { return opened; }

    // Handles plugging and unplugging, then reads the controllers.
    GamepadInput poll();
    uint32_t controllerCount() const;

    // How far the stick must lean (of 32767) before it counts as held.
    static constexpr int32_t kDeadZone = 12000;

private:
    static constexpr int kMaxControllers = 8;
    void add(int deviceIndex);
    void remove(int32_t instanceId);

    bool opened = false;
    void* controllers[kMaxControllers] = {}; // SDL_GameController*
    GamepadInput pending;                    // presses gathered from events
};

} // namespace qm
