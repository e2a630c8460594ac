// A gamepad in the real window, played by SDL's virtual joystick: the stick
// and the d-pad walk and turn as the arrow keys do, Start acts as Esc (after
// the window's events of the same pass), a shoulder button as F11, and pads
// come and go while the program runs.

#include "app/program.h"
#include "app/script.h"
#include "tests/app/offscreen_application.h"
#include "tests/support/demo_data.h"
#include "tests/support/test_support.h"
#include "world/game_context.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace qm {
namespace {

// A virtual controller with every axis and button of the standard layout.
class VirtualPad {
public:
    // The axis and button counts are SDL's own MAX values, so an SDL_GameControllerAxis or
    // SDL_GameControllerButton value serves directly as the joystick's axis or button number. The
    // last argument asks for no hats: the d-pad is played through its four buttons.
    VirtualPad()
    {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        // Attaching gives a negative index on failure. The joystick then stays null, which is what
        // ready() reports.
        if (index >= 0)
            joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { unplug(); }
    bool ready() const { return joystick != nullptr; }
    // This only sets the state of the virtual device. The program learns of it when SDL next
    // updates its joysticks, so a test has to run a frame before it checks the effect.
    void axis(SDL_GameControllerAxis which, int16_t value) { SDL_JoystickSetVirtualAxis(joystick, which, value); }
    void button(SDL_GameControllerButton which, bool down) { SDL_JoystickSetVirtualButton(joystick, which, down ? 1 : 0); }
    // Closes the open handle before the device under it is detached. The null joystick marks the
    // pad as gone, so the destructor does nothing after a test has called this itself. The index
    // is a place in SDL's device list, so it holds only while that list stays the same; each test
    // here has one pad alive at a time.
    void unplug()
    {
        if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
            SDL_JoystickDetachVirtual(index);
            joystick = nullptr;
        }
    }

private:
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

// Where the player stands and faces. The comparison is exact, with no tolerance, so two equal
// poses mean that both runs moved the player by the very same amounts.
struct Pose {
    int32_t x;
    int32_t z;
    int32_t heading;
    bool operator==(const Pose&) const = default;
};

class Gamepads : public ::testing::Test {
public:
    void SetUp() override
    {
        // The QApplication has to exist before a test makes a Program with its window. The first
        // call makes it and later tests share it.
        test::offscreenApplication();
    }

    // Parses the whole script before any of it runs. It can be called again and again on one
    // program, which lets a test change the pad between two pieces of script. A failed ASSERT
    // leaves only this function, not the test that called it.
    static void run(Program& program, const std::string& script)
    {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        ASSERT_TRUE(parseScript(script, commands, error)) << error.reason;
        ASSERT_TRUE(runScript(program, commands, error)) << error.reason;
    }

    // Where the player is after holding `key` for a second, in a fresh program.
    Pose afterKey(const char* key)
    {
        Program program;
        EXPECT_TRUE(program.start(test::demoDataFolder(), true));
        // The same timeline as in afterPad: one frame, 1000 ms held, the release, one more frame.
        // The poses can be compared exactly only while both keep this shape.
        run(program, std::string("frame\nkey down ") + key + "\nwait 1000\nkey up " + key + "\nframe\n");
        return { program.world->player.x, program.world->player.z, program.world->player.heading };
    }

    // The same with the pad held by `hold` and let go by `release`.
    template <typename Hold, typename Release>
    Pose afterPad(Hold hold, Release release)
    {
        Program program;
        EXPECT_TRUE(program.start(test::demoDataFolder(), true));
        // The gamepad support is switched on before the pad is attached, so the pad arrives as a
        // newly plugged one. Being declared after the program, the pad is also destroyed first,
        // while the program still exists.
        EXPECT_TRUE(program.useGamepad());
        VirtualPad pad;
        EXPECT_TRUE(pad.ready()) << SDL_GetError();
        // Gives the program a pass in which to find the pad before anything is held. It also
        // matches the opening frame of afterKey.
        run(program, "frame\n");
        EXPECT_EQ(program.gamepad.controllerCount(), 1u);
        hold(pad);
        run(program, "wait 1000\n");
        release(pad);
        run(program, "frame\n");
        return { program.world->player.x, program.world->player.z, program.world->player.heading };
    }
};

TEST_F(Gamepads, StickAndDpadWalkAndTurnAsTheArrowKeysDo)
{
    const Pose forward = afterKey("up");
    // A program that runs no script, for the pose before any move. The dead zone check at the end
    // compares with it too.
    const Pose start = [] {
        Program program;
        EXPECT_TRUE(program.start(test::demoDataFolder(), true));
        return Pose { program.world->player.x, program.world->player.z, program.world->player.heading };
    }();
    // Without this, keys and pads that all did nothing would give equal poses and pass.
    ASSERT_FALSE(forward == start); // the walk goes somewhere

    struct Case {
        const char* key;
        SDL_GameControllerAxis axis;
        int16_t lean;
        SDL_GameControllerButton dpad;
    };
    // SDL's vertical stick axis is negative towards the top, so up is -32768 and down 32767. The
    // right case leans only to 20000, about 61% of the way, and must still turn exactly as far as
    // the key does: the stick counts as held or not held, not by degree.
    const Case cases[] = {
        { "up", SDL_CONTROLLER_AXIS_LEFTY, -32768, SDL_CONTROLLER_BUTTON_DPAD_UP },
        { "down", SDL_CONTROLLER_AXIS_LEFTY, 32767, SDL_CONTROLLER_BUTTON_DPAD_DOWN },
        { "left", SDL_CONTROLLER_AXIS_LEFTX, -32768, SDL_CONTROLLER_BUTTON_DPAD_LEFT },
        { "right", SDL_CONTROLLER_AXIS_LEFTX, 20000, SDL_CONTROLLER_BUTTON_DPAD_RIGHT },
    };
    // Each pose comes from a program of its own, so no case starts where another one ended.
    for (const Case& c : cases) {
        const Pose byKey = afterKey(c.key);
        const Pose byStick = afterPad([&](VirtualPad& pad) { pad.axis(c.axis, c.lean); },
                                      [&](VirtualPad& pad) { pad.axis(c.axis, 0); });
        const Pose byDpad = afterPad([&](VirtualPad& pad) { pad.button(c.dpad, true); },
                                     [&](VirtualPad& pad) { pad.button(c.dpad, false); });
        EXPECT_TRUE(byStick == byKey) << c.key;
        EXPECT_TRUE(byDpad == byKey) << c.key;
    }

    // Inside the dead zone the stick is not held.
    const Pose resting = afterPad([](VirtualPad& pad) { pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -8000); },
                                  [](VirtualPad& pad) { pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0); });
    // A lean of -8000 is about a quarter of the way. Held for the same 1000 ms as the other cases,
    // it must leave the player at the starting pose.
    EXPECT_TRUE(resting == start);
}

TEST_F(Gamepads, StartIsEscapeAShoulderIsFullScreenAndPadsComeAndGo)
{
    Program program;
    ASSERT_TRUE(program.start(test::demoDataFolder(), true));
    ASSERT_TRUE(program.useGamepad());
    run(program, "frame\n");
    EXPECT_EQ(program.gamepad.controllerCount(), 0u); // none plugged in: nothing changes
    {
        VirtualPad pad;
        ASSERT_TRUE(pad.ready()) << SDL_GetError();
        run(program, "frame\n");
        EXPECT_EQ(program.gamepad.controllerCount(), 1u);

        // Kept to check later that the options screen leads back to the same view.
        const Screen view = program.world->screens.current;
        ASSERT_EQ(view, Screen::DungeonView);
        // Press and release each get a frame of their own. Setting a button only changes its
        // state, so both changes before a single frame could cancel out unseen.
        pad.button(SDL_CONTROLLER_BUTTON_START, true);
        run(program, "frame\n");
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        run(program, "frame\n");
        EXPECT_EQ(program.world->screens.current, Screen::Options); // to the options screen
        // Back does the same as Start, here from the options screen to the view.
        pad.button(SDL_CONTROLLER_BUTTON_BACK, true);
        run(program, "frame\n");
        pad.button(SDL_CONTROLLER_BUTTON_BACK, false);
        run(program, "frame\n");
        EXPECT_EQ(program.world->screens.current, view); // and back

        // Start goes through the window's queue, after the window's events
        // of the same pass: a click on the weapon button, then Esc.
        ASSERT_EQ(program.world->hands.weaponState, WeaponState::Sheathed);
        // There is no frame in this script, so the click is still waiting when Start goes down,
        // and the next frame handles both.
        run(program, "mouse move 201 321\nmouse down left\nmouse up left\n");
        pad.button(SDL_CONTROLLER_BUTTON_START, true);
        run(program, "frame\n");
        // The two checks together prove the order: had the options screen come up first, the click
        // would not have reached the weapon button in the dungeon view.
        EXPECT_EQ(program.world->hands.weaponState, WeaponState::Ready);
        EXPECT_EQ(program.world->screens.current, Screen::Options);
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        // Leaves the options screen by the keyboard. The frame also lets the program see that
        // Start was let go.
        run(program, "key down escape\nkey up escape\nframe\n");
        ASSERT_EQ(program.world->screens.current, view);

        EXPECT_FALSE(program.window.fullScreen());
        pad.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
        run(program, "frame\n");
        pad.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
        run(program, "frame\n");
        // Still full screen after the release, so only the press switches it.
        EXPECT_TRUE(program.window.fullScreen());

        // Pulled out while the stick is held: the player stops.
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
        run(program, "frame\n");
        EXPECT_TRUE(program.shell.input.padUp);
        // The stick is never centred, so no release is sent. The program itself has to drop padUp
        // when the pad goes.
        pad.unplug();
        run(program, "frame\n");
        EXPECT_EQ(program.gamepad.controllerCount(), 0u);
        EXPECT_FALSE(program.shell.input.padUp);
    }
    // A second pad is taken up without another call of useGamepad, so the program keeps looking
    // for pads after one has left.
    VirtualPad another;
    ASSERT_TRUE(another.ready());
    run(program, "frame\n");
    EXPECT_EQ(program.gamepad.controllerCount(), 1u);
}

// Where a program's player stands and looks, and the screen it shows.
struct Standing {
    Pose pose;
    Screen screen;
    bool operator==(const Standing&) const = default;
};

Standing standingOf(const Program& program)
{
    const GameContext& world = *program.world;
    return { { world.player.x, world.player.z, world.player.heading }, world.screens.current };
}

// A run with a gamepad, recorded while `play` drives it; `live` is where it ends.
template <typename Play>
std::string recordedWithPad(Play play, Standing& live)
{
    test::TempFolder files;
    const std::string path = files.file("pad.qs");
    {
        Program program;
        EXPECT_TRUE(program.recorder.create(path));
        EXPECT_TRUE(program.start(test::demoDataFolder(), true));
        EXPECT_TRUE(program.useGamepad());
        program.startRecording();
        VirtualPad pad;
        EXPECT_TRUE(pad.ready()) << SDL_GetError();
        if (!pad.ready())
            return {};
        play(program, pad);
        live = standingOf(program);
        EXPECT_EQ(program.finish(), 0);
    }
    const std::vector<uint8_t> bytes = test::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Played without a gamepad, the recording's keys bring the player to the same place.
Standing replayed(const std::string& recording)
{
    Program replay;
    EXPECT_TRUE(replay.start(test::demoDataFolder(), true));
    Gamepads::run(replay, recording);
    return standingOf(replay);
}

TEST_F(Gamepads, ARecordingHoldsThePadAsTheKeysItStandsFor)
{
    Standing live {};
    const std::string text = recordedWithPad([](Program& program, VirtualPad& pad) {
        run(program, "frame\n");
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
        run(program, "wait 500\n");
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        run(program, "wait 300\n");
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        run(program, "frame\n");
        pad.button(SDL_CONTROLLER_BUTTON_START, true);
        run(program, "frame\n");
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        run(program, "frame\n");
    }, live);
    for (const char* line : { "\nkey down up\n", "\nkey down left\n", "\nkey up left\n", "\nkey up up\n",
                              "\nkey down escape\nkey up escape\n" })
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    EXPECT_TRUE(replayed(text) == live);
    EXPECT_EQ(live.screen, Screen::Options);
}

TEST_F(Gamepads, AnArrowAndThePadHeldTheSameWayReplayAsOneKeyHeldUntilBothLetGo)
{
    Standing live {};
    const std::string text = recordedWithPad([](Program& program, VirtualPad& pad) {
        run(program, "frame\n");
        // The arrow first, then the stick; the arrow lets go first.
        run(program, "key down up\nwait 200\n");
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
        run(program, "wait 200\nkey up up\nwait 300\n");
        pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        run(program, "wait 100\n");
        // The d-pad first, then the arrow; the d-pad lets go first.
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        run(program, "wait 150\nkey down left\nwait 100\n");
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
        run(program, "wait 250\nkey up left\nframe\n");
    }, live);
    EXPECT_TRUE(replayed(text) == live) << text;
}

} // namespace
} // namespace qm
