#include "app/shell.h"

#include "app/desktop_commands.h"
#include "app/frame_present.h"
#include "app/help_boxes.h"
#include "app/menu.h"
#include "app/render_sizes.h"
#include "data/data_set.h"
#include "export/dump_commands.h"
#include "platform/event_loop.h"
#include "platform/main_window.h"
#include "platform/presentation.h"
#include "render/frame_buffer.h"
#include "app/pointed_at.h"
#include "app/recorder.h"
#include "render/screens.h"
#include "world/game_context.h"

#include <algorithm>
#include <utility>

namespace qm {

namespace {

// The View menu's picture shapes, each what --scale names.
struct ScaleCommand {
    int32_t command;
    ScaleMode mode;
};
constexpr ScaleCommand kScaleCommands[] = {
    { CommandScaleStretch, ScaleMode::Stretch },
    { CommandScaleAspect, ScaleMode::Aspect },
    { CommandScaleInteger, ScaleMode::Integer },
};

void setStretchMode(Shell& shell, StretchMode mode)
{
    shell.picture.stretch = mode;
    shell.window->setMenuCheck(CommandFastBlit, mode == StretchMode::Nearest);
    shell.window->setMenuCheck(CommandSmoothBlit, mode == StretchMode::Smooth);
}

// A click as the last frame drawn shows it, with the cursor where the world
// will have it once it has taken the events before this one. Looked up now,
// since a "Render at" before the next pass would make a new frame, not yet drawn.
PlayerEvent clickOnTheLastFrame(const Shell& shell)
{
    const FrameBuffer& frame = *shell.frameBuffer;
    int32_t x = 0;
    int32_t y = 0;
    shell.input.cursorFor(*shell.world, x, y);
    return PlayerEvent::click(frame.scale(), pointedAt(*shell.world, frame, x, y));
}

int32_t handleCommand(Shell& shell, int32_t id)
{
    switch (id) {
    case CommandScreenShot:
        saveScreenshot(shell);
        return 0;
    case CommandSaveGame:
    case CommandLoadGame:
        if (shell.commands.gameFile != nullptr)
            shell.commands.gameFile(shell.commands.program, id == CommandSaveGame ? Shell::GameFile::SaveAs : Shell::GameFile::LoadFrom);
        return 0;
    case CommandExit:
        shell.window->destroy();
        return 0;
    case CommandShowFps:
        shell.showFps = !shell.showFps;
        shell.window->setMenuCheck(CommandShowFps, shell.showFps);
        return 0;
    case CommandIlluminate:
        shell.illuminate = !shell.illuminate;
        if (shell.world != nullptr)
            shell.world->setIlluminate(shell.illuminate);
        shell.window->setMenuCheck(CommandIlluminate, shell.illuminate);
        return 0;
    case CommandWindow320: resizeClientArea(shell, 320, 200); return 0;
    case CommandWindow640: resizeClientArea(shell, 640, 400); return 0;
    case CommandWindow960: resizeClientArea(shell, 960, 600); return 0;
    case CommandRender320:
    case CommandRender640:
    case CommandRender960:
    case CommandRender1280:
    case CommandRender1600:
    case CommandRender1920:
    case CommandRender2240:
    case CommandRender2560:
        setRenderSize(shell, *renderSizeOfCommand(id));
        return 0;
    case CommandFastBlit: setStretchMode(shell, StretchMode::Nearest); return 0;
    case CommandSmoothBlit: setStretchMode(shell, StretchMode::Smooth); return 0;
    case CommandFullScreen: toggleFullScreen(shell); return 0;
    case CommandScaleStretch:
    case CommandScaleAspect:
    case CommandScaleInteger:
        for (const ScaleCommand& scale : kScaleCommands)
            if (scale.command == id)
                setScaleMode(shell, scale.mode);
        return 0;
    case CommandControls:
    case CommandAbout:
        return handleHelpCommand(shell.boxes, id);
    case kDumpBsaIndex:
    case kDumpAnimations:
    case kDumpCreatures:
    case kDumpImages:
    case kDumpInfo:
    case kDumpMaps:
    case kDumpSounds:
    case kDumpTextures:
    case CommandDumpAll:
        runDumpFromMenu(shell, id);
        return 0;
    default:
        return handleDesktopCommand(shell, id);
    }
}

} // namespace

void setRenderSize(Shell& shell, const RenderSize& size)
{
    if (shell.frameBuffer != nullptr) {
        // The start-up size is set again here, through the menu's path: no
        // new buffers for the size they already have.
        const bool sameSize = shell.frameBuffer->width() == size.width && shell.frameBuffer->height() == size.height;
        if (!sameSize && !shell.frameBuffer->resize(size.width, size.height))
            return; // kept at its old size: nothing else changes either
    }
    // A larger render size enlarges a smaller window; nothing ever shrinks it.
    // Full screen already has all the screen there is.
    if (size.width > 320 && shell.clientWidth < size.width && !shell.window->fullScreen())
        resizeClientArea(shell, size.width, size.height);
    for (const RenderSize& other : kRenderSizes)
        shell.window->setMenuCheck(other.command, other.command == size.command);
}

void setScaleMode(Shell& shell, ScaleMode mode)
{
    shell.picture.scale = mode;
    for (const ScaleCommand& scale : kScaleCommands)
        shell.window->setMenuCheck(scale.command, scale.mode == mode);
    // The bars change at once, also while the world stands still.
    shell.window->paintNow();
}

PictureRect framePicture(const Shell& shell)
{
    if (shell.frameBuffer == nullptr)
        return {};
    return pictureIn(*shell.frameBuffer, shell.picture.scale, shell.clientWidth, shell.clientHeight);
}

bool scaleMousePosition(const Shell& shell, int32_t x, int32_t y, int32_t& renderX, int32_t& renderY)
{
    if (shell.frameBuffer == nullptr)
        return false;
    // Through the rectangle the frame is drawn into; over a bar, or outside
    // the client area while the mouse is captured, the nearest frame edge.
    const FrameBuffer& frame = *shell.frameBuffer;
    return mapToFrame(framePicture(shell), frame.width(), frame.height(), x, y, renderX, renderY);
}

void resizeClientArea(Shell& shell, uint32_t width, uint32_t height)
{
    // A size asked for is a window's size: full screen ends first, and the
    // window comes back where it was before it is resized.
    if (shell.window->fullScreen())
        shell.window->setFullScreen(false);
    const WindowGeometry g = shell.window->geometry();
    const int32_t frameWidth = g.outerWidth - g.clientWidth;
    const int32_t frameHeight = g.outerHeight - g.clientHeight;
    int32_t outerWidth = frameWidth + static_cast<int32_t>(width);
    int32_t outerHeight = frameHeight + static_cast<int32_t>(height);
    // The frame and the menu bar stay on the screen: a window grows only as
    // far as fits (the frame is then drawn smaller).
    if (shell.keepOnScreen && g.availableWidth > frameWidth && g.availableHeight > frameHeight) {
        outerWidth = std::min(outerWidth, g.availableWidth);
        outerHeight = std::min(outerHeight, g.availableHeight);
    }
    shell.clientWidth = static_cast<uint32_t>(outerWidth - frameWidth);
    shell.clientHeight = static_cast<uint32_t>(outerHeight - frameHeight);
    // Centred on the desktop, then moved inside the usable area if a panel
    // would cover it.
    int32_t x = (g.desktopWidth - outerWidth) / 2;
    int32_t y = (g.desktopHeight - outerHeight) / 2;
    if (g.availableWidth > 0 && g.availableHeight > 0) {
        x = std::max(std::min(x, g.availableX + g.availableWidth - outerWidth), g.availableX);
        y = std::max(std::min(y, g.availableY + g.availableHeight - outerHeight), g.availableY);
    }
    shell.window->setOuterGeometry(x, y, outerWidth, outerHeight);
}

void releaseEverythingHeld(Shell& shell)
{
    // What lets go here follows from a message the recording holds (the
    // focus lost, the window minimised), which lets go again when replayed.
    Recorder* const recorder = std::exchange(shell.recorder, nullptr);
    shell.input.releaseKeys();
    // The buttons go up as if the user had let go here, with what that does
    // to the world's gesture and the mouse capture.
    for (const auto& [held, up] : { std::pair { shell.input.leftButtonDown, MessageKind::LeftButtonUp },
                                   std::pair { shell.input.rightButtonDown, MessageKind::RightButtonUp } }) {
        if (held) {
            WindowMessage release;
            release.kind = up;
            handleWindowMessage(&shell, release);
        }
    }
    shell.recorder = recorder;
}

void toggleFullScreen(Shell& shell) { shell.window->setFullScreen(!shell.window->fullScreen()); }

std::string dataFolderOf(const Shell& shell) { return shell.data != nullptr ? shell.data->folder : std::string("./"); }

int32_t handleWindowMessage(void* context, const WindowMessage& message)
{
    Shell& shell = *static_cast<Shell*>(context);
    if (shell.recorder != nullptr)
        shell.recorder->message(message, shell.input);
    switch (message.kind) {
    case MessageKind::MouseMove: {
        int32_t x = 0;
        int32_t y = 0;
        if (shell.world != nullptr && scaleMousePosition(shell, message.x, message.y, x, y))
            shell.input.add(PlayerEvent::cursorMoved(x, y));
        if (!shell.cursorHidden) {
            shell.cursorHidden = true;
            shell.window->setCursorHidden(true);
        }
        return 0;
    }
    case MessageKind::MouseLeave:
        if (shell.cursorHidden) {
            shell.cursorHidden = false;
            shell.window->setCursorHidden(false);
        }
        return 0;
    case MessageKind::LeftButtonDown:
        if (shell.world != nullptr && shell.frameBuffer != nullptr)
            shell.input.add(clickOnTheLastFrame(shell));
        if (!shell.input.rightButtonDown)
            shell.window->setCapture(true);
        shell.input.leftButtonDown = true;
        return 0;
    case MessageKind::LeftButtonUp:
        if (shell.world != nullptr)
            shell.input.add(PlayerEvent::of(PlayerEvent::Kind::LeftButtonUp));
        if (!shell.input.rightButtonDown)
            shell.window->setCapture(false);
        shell.input.leftButtonDown = false;
        return 0;
    case MessageKind::RightButtonDown:
        if (shell.world != nullptr)
            shell.input.add(PlayerEvent::of(PlayerEvent::Kind::RightButtonDown));
        if (!shell.input.leftButtonDown)
            shell.window->setCapture(true);
        shell.input.rightButtonDown = true;
        return 0;
    case MessageKind::RightButtonUp:
        if (shell.world != nullptr)
            shell.input.add(PlayerEvent::of(PlayerEvent::Kind::RightButtonUp));
        if (!shell.input.leftButtonDown)
            shell.window->setCapture(false);
        shell.input.rightButtonDown = false;
        return 0;
    case MessageKind::KeyDown:
    case MessageKind::KeyUp: {
        const bool down = message.kind == MessageKind::KeyDown;
        switch (message.key) {
        case KeyCode::Left: shell.input.keyLeft = down; break;
        case KeyCode::Right: shell.input.keyRight = down; break;
        case KeyCode::Up: shell.input.keyUp = down; break;
        case KeyCode::Down: shell.input.keyDown = down; break;
        case KeyCode::Escape:
            if (down && shell.world != nullptr)
                shell.input.add(PlayerEvent::of(PlayerEvent::Kind::Escape));
            break;
        case KeyCode::W:
        case KeyCode::A:
        case KeyCode::S:
        case KeyCode::D: {
            // With Alt or Ctrl a letter belongs to the menu and shortcuts;
            // letting go always counts, so that nothing stays held.
            if (down && (message.alt || message.control))
                break;
            bool& held = message.key == KeyCode::W ? shell.input.letterUp
                       : message.key == KeyCode::A ? shell.input.letterLeft
                       : message.key == KeyCode::S ? shell.input.letterDown
                                                   : shell.input.letterRight;
            held = down;
            break;
        }
        case KeyCode::F11:
            if (down && !message.repeated)
                toggleFullScreen(shell);
            break;
        case KeyCode::Enter:
            if (down && message.alt && !message.repeated)
                toggleFullScreen(shell);
            break;
        case KeyCode::F12:
            if (down && !message.repeated) {
                std::string saved;
                if (saveNumberedScreenshot(shell, &saved) && shell.recorder != nullptr)
                    shell.recorder->screenshot(saved);
            }
            break;
        case KeyCode::F5:
        case KeyCode::F9:
            if (down && !message.repeated && shell.commands.gameFile != nullptr)
                shell.commands.gameFile(shell.commands.program, message.key == KeyCode::F5 ? Shell::GameFile::QuickSave
                                                                         : Shell::GameFile::QuickLoad);
            break;
        case KeyCode::Other: break;
        }
        return 0;
    }
    case MessageKind::Command:
        return handleCommand(shell, message.command);
    case MessageKind::FocusLost:
        releaseEverythingHeld(shell);
        return 0;
    case MessageKind::Size:
        shell.window->setMenuCheck(CommandFullScreen, message.fullScreen);
        if (message.minimized) {
            releaseEverythingHeld(shell);
            shell.paused = true;
            return 0;
        }
        shell.paused = false;
        shell.clientWidth = message.width;
        shell.clientHeight = message.height;
        return 0;
    case MessageKind::Paint:
        if (shell.frameBuffer != nullptr && message.paintTarget != nullptr)
            presentFrame(*shell.frameBuffer, shell.picture, shell.clientWidth, shell.clientHeight,
                         *message.paintTarget);
        return 0;
    case MessageKind::Destroy:
        postQuitMessage(shell.quit, 0);
        return 0;
    }
    return -1;
}

} // namespace qm
