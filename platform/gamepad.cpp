/*
 * Turns SDL's controller events and states into one GamepadInput for the open controllers
 * together. open starts the SDL subsystem, poll drains the controller events, and close releases
 * the controllers and the subsystem. Device events lead poll to add and remove, which fill and
 * empty the slots in controllers, while button presses are counted in pending until poll hands
 * them out. Directions are not taken from events but read afresh from each open controller. Until
 * open has succeeded, poll returns a default input.
 */
#include "platform/gamepad.h"

#include <SDL.h>

namespace qm {

namespace {
SDL_GameController* controllerOf(void* slot) { return static_cast<SDL_GameController*>(slot); }
}

bool Gamepad::open()
{
    if (opened)
        return true;
    // The program handles SIGINT and SIGTERM itself, and has no SDL window
    // whose focus would gate the controllers' events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    opened = true;
    // Controllers already plugged in arrive as "added" events as well.
    return true;
}

void Gamepad::close()
{
    if (!opened)
        return;
    // Controllers are closed while their subsystem still runs; quitting it first would leave the
    // slots dangling.
    for (void*& slot : controllers) {
        if (slot != nullptr)
            SDL_GameControllerClose(controllerOf(slot));
        slot = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    opened = false;
    pending = {};
}

void Gamepad::add(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    // An "added" event carries a device index, which shifts as devices come and go, while a
    // "removed" event carries an instance id. The instance id is therefore what identifies a
    // controller that is already open.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (void* slot : controllers)
        if (slot != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllerOf(slot))) == id)
            return; // already open
    for (void*& slot : controllers) {
        if (slot == nullptr) {
            // A failed open returns null and leaves the slot free. When no slot is free, the
            // controller is ignored.
            slot = SDL_GameControllerOpen(deviceIndex);
            return;
        }
    }
}

void Gamepad::remove(int32_t instanceId)
{
    for (void*& slot : controllers) {
        if (slot != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllerOf(slot))) == instanceId) {
            SDL_GameControllerClose(controllerOf(slot));
            slot = nullptr;
        }
    }
}

GamepadInput Gamepad::poll()
{
    if (!opened)
        return {};
    SDL_Event event;
    // Only the controllers' events: the audio device's stay where they are.
    SDL_PumpEvents();
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: add(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: remove(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
            // Presses are counted rather than kept as a state, so two quick presses between polls
            // arrive as 2.
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START || event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
                ++pending.startOrBack;
            else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER
                     || event.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)
                ++pending.shoulder;
            break;
        default: break;
        }
    }
    // Joystick events that no controller mapping took are dropped.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);

    GamepadInput input = pending;
    pending = {};
    for (void* slot : controllers) {
        if (slot == nullptr)
            continue;
        SDL_GameController* pad = controllerOf(slot);
        const int32_t x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        const int32_t y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        // SDL's y axis grows downwards, so up is negative. Stick and pad are joined by "or" over
        // all the controllers, so up and down can both be true when two players push opposite
        // ways.
        input.up = input.up || y < -kDeadZone || SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
        input.down = input.down || y > kDeadZone || SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        input.left = input.left || x < -kDeadZone || SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        input.right = input.right || x > kDeadZone || SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    }
    return input;
}

uint32_t Gamepad::controllerCount() const
{
    uint32_t count = 0;
    for (void* slot : controllers)
        count += slot != nullptr ? 1 : 0;
    return count;
}

} // namespace qm
