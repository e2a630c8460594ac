/*
 * Keeps one Qt main window with a menu bar and a painted client area, and turns what happens to it
 * into WindowMessage values for a single handler. The top window takes keys, closing, loss of
 * focus and state changes, and the client area takes mouse, size and paint events; both share one
 * Impl, whose send calls the handler directly. create has to come first, and most methods do
 * nothing without a window. The inject methods feed synthetic events into Qt, so they reach the
 * handler by the same route as real ones. In full screen the menu bar floats over the client area,
 * shown or hidden from flags the event handlers set.
 */
#include "platform/main_window.h"

#include "platform/app_icon.h"
#include "platform/presentation.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <map>

namespace qm {

namespace {

// The main Return key and the keypad's Enter become one code, so the handler cannot tell them
// apart.
KeyCode keyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return KeyCode::Left;
    case Qt::Key_Right: return KeyCode::Right;
    case Qt::Key_Up: return KeyCode::Up;
    case Qt::Key_Down: return KeyCode::Down;
    case Qt::Key_Escape: return KeyCode::Escape;
    case Qt::Key_W: return KeyCode::W;
    case Qt::Key_A: return KeyCode::A;
    case Qt::Key_S: return KeyCode::S;
    case Qt::Key_D: return KeyCode::D;
    case Qt::Key_F11: return KeyCode::F11;
    case Qt::Key_F12: return KeyCode::F12;
    case Qt::Key_F5: return KeyCode::F5;
    case Qt::Key_F9: return KeyCode::F9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyCode::Enter;
    default: return KeyCode::Other;
    }
}

// The way back, for injected keys. Other becomes Space, which keyCodeOf does not list and so turns
// into Other again.
int qtKeyOf(KeyCode key)
{
    switch (key) {
    case KeyCode::Left: return Qt::Key_Left;
    case KeyCode::Right: return Qt::Key_Right;
    case KeyCode::Up: return Qt::Key_Up;
    case KeyCode::Down: return Qt::Key_Down;
    case KeyCode::Escape: return Qt::Key_Escape;
    case KeyCode::W: return Qt::Key_W;
    case KeyCode::A: return Qt::Key_A;
    case KeyCode::S: return Qt::Key_S;
    case KeyCode::D: return Qt::Key_D;
    case KeyCode::F11: return Qt::Key_F11;
    case KeyCode::F12: return Qt::Key_F12;
    case KeyCode::F5: return Qt::Key_F5;
    case KeyCode::F9: return Qt::Key_F9;
    case KeyCode::Enter: return Qt::Key_Return;
    case KeyCode::Other: break;
    }
    return Qt::Key_Space;
}

} // namespace

class ClientArea;

// The frame and keyboard side. Impl owns this window and the window refers back to Impl, so Impl
// has to outlive it.
class TopWindow : public QMainWindow {
public:
    explicit TopWindow(MainWindow::Impl& owner) : owner(owner) { }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow::Impl& owner;
};

// The picture side, filling the window below the menu bar, or the whole of it in full screen. It
// handles no keys itself, so Qt passes them up to its parent, TopWindow.
class ClientArea : public QWidget {
public:
    explicit ClientArea(MainWindow::Impl& owner) : owner(owner)
    {
        // Without tracking Qt reports moves only while a button is held.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        // The frame covers the whole area: no background is erased first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    MainWindow::Impl& owner;
};

// The state both widgets work on. The raw pointers to the client area, the menu bar and the
// actions are borrowed: Qt deletes those objects with the window.
struct MainWindow::Impl {
    std::unique_ptr<TopWindow> window;
    ClientArea* client = nullptr;
    std::map<int32_t, QAction*> actions;
    MessageHandler handler = nullptr;
    void* context = nullptr;
    bool cursorHidden = false;
    bool busy = false; // the busy cursor is shown
    bool captured = false;
    // Set once by the first close. The window object itself stays until the destructor, so isOpen
    // checks both.
    bool destroyed = false;
    PresentationCache presentation; // the converted picture, kept between paints
    QRect normalGeometry;           // where the window was before full screen
    QMenuBar* menuBar = nullptr;
    // In full screen the menu bar is out of the layout, so that the client
    // area has the whole screen: it shows over the top of the picture while
    // Alt is held, the pointer is at the screen's top edge or one of its
    // menus is open, and hides otherwise.
    bool barOverlaid = false;
    bool altHeld = false;
    bool pointerAtTop = false;
    QString title;                  // without a note
    QTimer noteTimer;               // ends the note
    // State of the injected mouse, so that every injected event carries the
    // buttons held, as the system's events do.
    QPoint injectedPosition;
    bool injectedMoved = false; // else a press lands on the client area's first pixel
    Qt::MouseButtons injectedButtons;

    // Calls the handler on the caller's stack, so whatever it does has happened when send returns.
    // Without a handler the answer is -1.
    int32_t send(const WindowMessage& message) { return handler != nullptr ? handler(context, message) : -1; }

    // Moves the bar out of the layout or back in. This goes through the layout because
    // QMainWindow::setMenuBar would delete the bar it replaces.
    void overlayMenuBar(bool overlay)
    {
        if (overlay == barOverlaid || menuBar == nullptr)
            return;
        barOverlaid = overlay;
        // Both flags start afresh on either change, so the bar begins hidden in full screen even
        // when Alt was down.
        altHeld = pointerAtTop = false;
        if (overlay) {
            window->layout()->setMenuBar(nullptr);
            menuBar->hide();
        } else {
            window->layout()->setMenuBar(menuBar);
            menuBar->show();
        }
    }

    // Brings the bar in line with the flags and the open menus. Whoever changes one of the flags
    // while the bar is overlaid calls this afterwards, as nothing watches them.
    void showOverlaidBar()
    {
        if (!barOverlaid)
            return;
        // An active action without a popup is the bar being walked with the keyboard; hiding it
        // then would take it from under the user.
        const bool menuOpen = QApplication::activePopupWidget() != nullptr || menuBar->activeAction() != nullptr;
        const bool shown = altHeld || pointerAtTop || menuOpen;
        // isHidden tells what was asked of the bar itself, whereas isVisible would also be false
        // while the window is not on the screen.
        if (shown == !menuBar->isHidden())
            return;
        if (shown) {
            // No layout looks after the bar now, so its place is worked out before it appears, and
            // it is raised above the client area, which covers the same spot.
            placeOverlaidBar();
            menuBar->raise();
            menuBar->show();
        } else {
            menuBar->hide();
        }
    }

    void placeOverlaidBar()
    {
        if (!barOverlaid)
            return;
        const int width = window->width();
        const int height = menuBar->heightForWidth(width); // its items may take more than one row
        // heightForWidth gives -1 when the height does not depend on the width; the size hint
        // serves then.
        menuBar->setGeometry(0, 0, width, height > 0 ? height : menuBar->sizeHint().height());
    }

    // Reports the client area's size, not the window's. Minimized, the width and height stay as
    // WindowMessage starts them, so the handler must look at that flag first.
    void sendSize()
    {
        WindowMessage message;
        message.kind = MessageKind::Size;
        message.minimized = window->isMinimized();
        message.fullScreen = window->isFullScreen();
        if (!message.minimized) {
            message.width = static_cast<uint32_t>(client->width());
            message.height = static_cast<uint32_t>(client->height());
        }
        send(message);
    }

    void sendKey(QKeyEvent* event, bool down)
    {
        // Auto-repeat comes as release/press pairs; only the presses count,
        // so a held key never reads as released between two frames.
        if (!down && event->isAutoRepeat())
            return;
        WindowMessage message;
        message.kind = down ? MessageKind::KeyDown : MessageKind::KeyUp;
        message.key = keyCodeOf(event->key());
        message.alt = event->modifiers().testFlag(Qt::AltModifier);
        // On macOS Qt reports the Command key as Control and the Control key as Meta, so either
        // one counts.
        message.control = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
        message.repeated = event->isAutoRepeat();
        send(message);
    }

    // Buttons other than left and right send nothing.
    void sendButton(QMouseEvent* event, bool down)
    {
        WindowMessage message;
        if (event->button() == Qt::LeftButton)
            message.kind = down ? MessageKind::LeftButtonDown : MessageKind::LeftButtonUp;
        else if (event->button() == Qt::RightButton)
            message.kind = down ? MessageKind::RightButtonDown : MessageKind::RightButtonUp;
        else
            return;
        send(message);
    }
};

bool TopWindow::event(QEvent* event)
{
    // Keys and buttons let go in another window never reach this one.
    if (event->type() == QEvent::WindowDeactivate) {
        // The release of Alt goes to the other window after Alt+Tab, so the bar would otherwise
        // stay up as if the key were still held.
        owner.altHeld = owner.pointerAtTop = false;
        owner.showOverlaidBar();
        WindowMessage message;
        message.kind = MessageKind::FocusLost;
        owner.send(message);
    }
    return QMainWindow::event(event);
}

void TopWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!owner.destroyed) {
        // Set before the message goes out, so a handler that calls destroy() in answer finds the
        // window closed already and Destroy is sent once.
        owner.destroyed = true;
        WindowMessage message;
        message.kind = MessageKind::Destroy;
        owner.send(message);
    }
}

void TopWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The bar changes places first, so that the client area can take the whole screen or give room
    // back.
    owner.overlayMenuBar(isFullScreen());
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMinimized = (change->oldState() & Qt::WindowMinimized) != 0;
    const bool wasFullScreen = (change->oldState() & Qt::WindowFullScreen) != 0;
    // Compares with the old state because maximizing arrives here too and changes neither flag; if
    // it changes the client area's size, resizeEvent reports that.
    if (isMinimized() != wasMinimized || isFullScreen() != wasFullScreen)
        owner.sendSize();
}

void TopWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Alt) {
        owner.altHeld = true;
        owner.showOverlaidBar();
    }
    // Alt itself is passed on as well, with the code Other.
    owner.sendKey(event, true);
}

void TopWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Alt) {
        owner.altHeld = false;
        owner.showOverlaidBar();
    }
    owner.sendKey(event, false);
}

void TopWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // An overlaid bar is outside the layout and would keep its old width.
    owner.placeOverlaidBar();
}

// create installs this on the menu bar. The check waits for the next turn of the event loop, when
// the bar has finished handling its loss of focus. The event itself is not swallowed.
bool TopWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The menu bar gives the keyboard back when a menu closes or Esc ends
    // its keyboard navigation: over a full-screen picture it may go then.
    if (watched == owner.menuBar && event->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, [this] { owner.showOverlaidBar(); });
    return QMainWindow::eventFilter(watched, event);
}

void ClientArea::mouseMoveEvent(QMouseEvent* event)
{
    if (owner.barOverlaid) {
        // The top edge shows the bar; well below it, the bar goes again.
        const double y = event->position().y();
        // Between the edge and the bar's lower end the flag keeps its value, so the bar does not
        // flicker. With a bar 22 high, y = 0.5 shows it, 10 changes nothing and 30 lets it go.
        if (y < 1.0 || y >= owner.menuBar->height()) {
            owner.pointerAtTop = y < 1.0;
            owner.showOverlaidBar();
        }
    }
    WindowMessage message;
    message.kind = MessageKind::MouseMove;
    // A drag may leave the area, giving negative positions. floor makes -0.5 into -1, outside,
    // where a plain cast would make it 0, inside.
    message.x = static_cast<int32_t>(std::floor(event->position().x()));
    message.y = static_cast<int32_t>(std::floor(event->position().y()));
    owner.send(message);
}

void ClientArea::mousePressEvent(QMouseEvent* event) { owner.sendButton(event, true); }
void ClientArea::mouseReleaseEvent(QMouseEvent* event) { owner.sendButton(event, false); }

// pointerAtTop is left alone here: moving onto the overlaid bar also leaves the client area, and
// the bar must not vanish for that.
void ClientArea::leaveEvent(QEvent*)
{
    WindowMessage message;
    message.kind = MessageKind::MouseLeave;
    owner.send(message);
}

void ClientArea::resizeEvent(QResizeEvent*) { owner.sendSize(); }

// Lends the handler a painter for the length of one Paint message; the target and the painter live
// on this stack frame and must not be kept. If the drawn flag is not set afterwards the area is
// filled black, as Qt erased nothing beforehand.
void ClientArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintTarget paintTarget;
    paintTarget.painter = &painter;
    paintTarget.cache = &owner.presentation;
    WindowMessage message;
    message.kind = MessageKind::Paint;
    message.paintTarget = &paintTarget;
    owner.send(message);
    if (!paintTarget.drawn)
        painter.fillRect(rect(), Qt::black);
}

MainWindow::MainWindow() : impl(std::make_unique<Impl>()) { }

MainWindow::~MainWindow()
{
    // No messages while the widgets are torn down.
    impl->handler = nullptr;
    // Done here rather than left to Impl's own destructor: the widgets refer to Impl, and its
    // other members would be gone by the time the window went.
    impl->window.reset();
}

// Builds the window without showing it. The menu is a flat list: a Popup entry opens a menu on the
// bar, the entries after it fill it, and EndPopup or the next Popup ends it. Items and separators
// outside a menu are skipped.
bool MainWindow::create(const char* title, const MenuEntry* menu, size_t menuCount, MessageHandler handler,
                        void* context)
{
    // A closed window still counts, so one MainWindow can be created only once. Widgets also need
    // a QApplication to exist.
    if (impl->window || QApplication::instance() == nullptr)
        return false;
    impl->handler = handler;
    impl->context = context;
    impl->window = std::make_unique<TopWindow>(*impl);
    TopWindow& window = *impl->window;
    impl->title = QString::fromUtf8(title);
    window.setWindowTitle(impl->title);
    impl->noteTimer.setSingleShot(true);
    // The window is the connection's context, so the connection ends with it.
    QObject::connect(&impl->noteTimer, &QTimer::timeout, &window, [owner = impl.get()] {
        if (owner->window)
            owner->window->setWindowTitle(owner->title);
    });
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(drawAppIcon(32)));
    icon.addPixmap(QPixmap::fromImage(drawAppIcon(16)));
    window.setWindowIcon(icon);

    impl->menuBar = window.menuBar();
    impl->menuBar->installEventFilter(&window);
    QMenu* popup = nullptr;
    for (size_t i = 0; i < menuCount; ++i) {
        const MenuEntry& entry = menu[i];
        switch (entry.kind) {
        case MenuEntry::Popup:
            popup = impl->menuBar->addMenu(QString::fromUtf8(entry.text));
            // Once it has closed, the bar over a full-screen picture may go.
            QObject::connect(popup, &QMenu::aboutToHide, popup, [owner = impl.get()] {
                // aboutToHide comes while the menu is still up, and showOverlaidBar would count it
                // as open; hence the delay.
                QTimer::singleShot(0, owner->menuBar, [owner] {
                    // An open menu takes the keyboard, so a release of Alt may have passed the
                    // window by. This asks the system for the keys as they are now.
                    owner->altHeld = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
                    owner->showOverlaidBar();
                });
            });
            break;
        case MenuEntry::EndPopup:
            popup = nullptr;
            break;
        case MenuEntry::Separator:
            if (popup != nullptr)
                popup->addSeparator();
            break;
        case MenuEntry::Item: {
            if (popup == nullptr)
                break;
            QAction* action = popup->addAction(QString::fromUtf8(entry.text));
            // A checkable item flips its own mark before triggered goes out, so a handler that
            // asks menuCheck during the Command message gets the new state.
            action->setCheckable(entry.checkable);
            if (entry.shortcut != nullptr) {
                action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
                // A shortcut held down gives one Command, not a stream of them.
                action->setAutoRepeat(false);
                // A hidden menu bar's shortcuts are dead; the window's are not.
                window.addAction(action);
            }
            const int32_t id = entry.id;
            Impl* owner = impl.get();
            // A click, the shortcut and injectMenuCommand all arrive here. The id is copied, so
            // the menu array is not needed after create.
            QObject::connect(action, &QAction::triggered, action, [owner, id] {
                WindowMessage message;
                message.kind = MessageKind::Command;
                message.command = id;
                owner->send(message);
            });
            // If an id occurs twice, both items send it but the later one is what menuAction
            // finds.
            impl->actions[id] = action;
            break;
        }
        }
    }

    // The pointer is stored before the widget enters the layout, because its resize event leads to
    // sendSize, which reads it. The window takes ownership.
    impl->client = new ClientArea(*impl);
    window.setCentralWidget(impl->client);
    impl->client->setFocus();
    return true;
}

void MainWindow::show()
{
    if (!impl->window)
        return;
    impl->window->show();
    // A window manager puts its frame around the window only once it is
    // shown, and the frame must be known before the window is fitted to the
    // screen: so the window is shown before anything else happens, unless
    // the window manager keeps it hidden for long.
    constexpr int kLongestWaitMilliseconds = 2000;
    QWindow* handle = impl->window->windowHandle();
    QTimer wake; // the wait below returns at least this often
    wake.start(10);
    QElapsedTimer waited;
    waited.start();
    // This handles events, so the handler may get messages, even Destroy, before show returns.
    while (handle != nullptr && !handle->isExposed() && waited.elapsed() < kLongestWaitMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Closes by way of closeEvent, so the handler gets Destroy just as when the user closes the
// window.
void MainWindow::destroy()
{
    if (impl->window && !impl->destroyed)
        impl->window->close();
}

bool MainWindow::isOpen() const { return impl->window && !impl->destroyed; }

// Measures the window, its client area and the screen it is on. Without a window the result is a
// default WindowGeometry.
WindowGeometry MainWindow::geometry() const
{
    WindowGeometry g;
    if (!impl->window)
        return g;
    TopWindow& window = *impl->window;
    // A layout change may still be waiting; without this the client size could be the one from
    // before it.
    if (window.layout() != nullptr)
        window.layout()->activate();
    const QRect frame = window.frameGeometry();
    g.outerWidth = frame.width();
    g.outerHeight = frame.height();
    g.clientWidth = impl->client->width();
    g.clientHeight = impl->client->height();
    if (const QScreen* screen = window.screen()) {
        g.desktopWidth = screen->geometry().width();
        g.desktopHeight = screen->geometry().height();
        // The available part leaves out what panels and taskbars take.
        const QRect available = screen->availableGeometry();
        g.availableX = available.x();
        g.availableY = available.y();
        g.availableWidth = available.width();
        g.availableHeight = available.height();
    }
    return g;
}

void MainWindow::setOuterGeometry(int32_t x, int32_t y, int32_t outerWidth, int32_t outerHeight)
{
    if (!impl->window)
        return;
    TopWindow& window = *impl->window;
    const QRect frame = window.frameGeometry();
    const int frameWidth = frame.width() - window.width();
    const int frameHeight = frame.height() - window.height();
    // resize counts without the frame, so the frame's share comes off first: outer 816 x 639 with
    // a frame adding 16 x 39 gives 800 x 600. An outer size smaller than the frame gives 0, not a
    // negative size.
    window.resize(std::max(0, outerWidth - frameWidth), std::max(0, outerHeight - frameHeight));
    window.move(x, y); // a window's position is that of its frame
}

void MainWindow::setFullScreen(bool fullScreen)
{
    if (!impl->window || fullScreen == this->fullScreen())
        return;
    TopWindow& window = *impl->window;
    if (fullScreen) {
        // Taken before the switch, since afterwards geometry() is that of the full-screen window.
        // place() and the way back both use it.
        impl->normalGeometry = window.geometry();
        window.showFullScreen();
        return;
    }
    window.showNormal();
    // Not every window system remembers the place and size by itself.
    if (impl->normalGeometry.isValid())
        window.setGeometry(impl->normalGeometry);
}

bool MainWindow::fullScreen() const { return impl->window && impl->window->isFullScreen(); }

// The place is without the frame, the same measure setPlace takes, so a saved place can be given
// back unchanged. In full screen it is the place the window will return to.
WindowPlace MainWindow::place() const
{
    WindowPlace place;
    if (!impl->window)
        return place;
    const QRect rect = fullScreen() && impl->normalGeometry.isValid() ? impl->normalGeometry
                                                                        : impl->window->geometry();
    place.x = rect.x();
    place.y = rect.y();
    place.width = rect.width();
    place.height = rect.height();
    return place;
}

bool MainWindow::setPlace(const WindowPlace& place)
{
    if (!impl->window || place.width <= 0 || place.height <= 0)
        return false;
    const QRect rect(place.x, place.y, place.width, place.height);
    // At least a good part of its title and menu bar on a screen as it is now.
    const QRect top(place.x, place.y, place.width, std::min(place.height, 48));
    bool seen = false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry().intersected(top);
        // One screen alone must show 64 x 16 pixels of that strip, or its full width or height if
        // smaller. On a single screen starting at 0, a window 800 wide at x = -750 shows 50 and is
        // refused; at -700 it shows 100 and passes.
        seen = seen || (shared.width() >= std::min(place.width, 64) && shared.height() >= std::min(top.height(), 16));
    }
    if (!seen)
        return false;
    // In full screen the place is only noted; setFullScreen(false) applies it.
    if (fullScreen())
        impl->normalGeometry = rect;
    else
        impl->window->setGeometry(rect);
    return true;
}

uint32_t MainWindow::screenRefreshRate() const
{
    constexpr uint32_t kUnknownRate = 60;
    const QScreen* screen = impl->window ? impl->window->screen() : QGuiApplication::primaryScreen();
    const double rate = screen != nullptr ? screen->refreshRate() : 0.0;
    // Written as a negated range so that NaN, for which every comparison is false, also gives 60.
    // A rate of 59.94 rounds to 60.
    if (!(rate >= 1.0 && rate <= 1000.0))
        return kUnknownRate;
    return static_cast<uint32_t>(std::lround(rate));
}

void MainWindow::showNote(const std::string& note, int32_t milliseconds)
{
    if (!impl->window)
        return;
    impl->window->setWindowTitle(impl->title + QStringLiteral(" – ") + QString::fromLocal8Bit(note.c_str()));
    // Starting a running timer restarts it, so a second note gets its whole time. impl->title
    // stays without the note for the timer to put back.
    impl->noteTimer.start(milliseconds);
}

// Gives what the title bar shows, including a note that has not run out.
std::string MainWindow::title() const
{
    return impl->window ? impl->window->windowTitle().toStdString() : std::string();
}

void MainWindow::setMenuCheck(int32_t id, bool checked)
{
    // setChecked does not emit triggered, so setting a mark from the program sends no Command.
    if (QAction* action = menuAction(id))
        action->setChecked(checked);
}

bool MainWindow::menuCheck(int32_t id) const
{
    const QAction* action = menuAction(id);
    return action != nullptr && action->isChecked();
}

bool MainWindow::hasMenuItem(int32_t id) const { return menuAction(id) != nullptr; }

void MainWindow::setCursorHidden(bool hidden)
{
    impl->cursorHidden = hidden;
    if (impl->client != nullptr)
        impl->client->setCursor(hidden ? Qt::BlankCursor : Qt::ArrowCursor);
}

bool MainWindow::cursorHidden() const { return impl->cursorHidden; }

void MainWindow::setBusy(bool busy)
{
    // Qt stacks override cursors and each needs its own restore, so repeated calls with the same
    // value must not reach it.
    if (busy == impl->busy)
        return;
    impl->busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

bool MainWindow::busy() const { return impl->busy; }

// Just a flag: Qt by itself keeps sending moves to the widget a button went down in until it is
// released.
void MainWindow::setCapture(bool captured) { impl->captured = captured; }
bool MainWindow::captured() const { return impl->captured; }

void MainWindow::paintNow()
{
    // repaint paints before it returns, unlike update, so the Paint message has been handled by
    // then. Calling this from the Paint handler would recurse.
    if (impl->client != nullptr && impl->client->isVisible())
        impl->client->repaint();
}

void MainWindow::injectMouseMove(int32_t x, int32_t y)
{
    if (!impl->window)
        return;
    QWindow* handle = impl->window->windowHandle();
    if (handle == nullptr)
        return;
    // x and y count from the client area, but the event goes to the whole window, from where Qt
    // finds the widget below the point. Under a menu bar 22 high, (5, 5) becomes (5, 27).
    impl->injectedPosition = impl->client->mapTo(impl->window.get(), QPoint(x, y));
    impl->injectedMoved = true;
    const QPointF local(impl->injectedPosition);
    QMouseEvent event(QEvent::MouseMove, local, local, handle->mapToGlobal(local), Qt::NoButton,
                      impl->injectedButtons, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &event);
}

void MainWindow::injectMouseButton(bool left, bool down)
{
    if (!impl->window)
        return;
    QWindow* handle = impl->window->windowHandle();
    if (handle == nullptr)
        return;
    const Qt::MouseButton button = left ? Qt::LeftButton : Qt::RightButton;
    // A button cannot go down twice. It can go up while up: the system
    // sends the release of a button held when another window took the
    // keyboard, which counted as let go then.
    if (down && impl->injectedButtons.testFlag(button))
        return;
    // Changed before the event is built: Qt's list of held buttons includes the one being pressed
    // and leaves out the one being released.
    impl->injectedButtons.setFlag(button, down);
    // Before any move the pointer is over the client area, as a person's
    // press in it is: the window's own corner is its menu bar's.
    if (!impl->injectedMoved)
        impl->injectedPosition = impl->client->mapTo(impl->window.get(), QPoint(0, 0));
    const QPointF local(impl->injectedPosition);
    QMouseEvent event(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local, local,
                      handle->mapToGlobal(local), button, impl->injectedButtons, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &event);
}

void MainWindow::injectKey(KeyCode key, bool down, bool alt, bool control, bool repeated)
{
    if (!impl->window)
        return;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (alt)
        modifiers |= Qt::AltModifier;
    if (control)
        modifiers |= Qt::ControlModifier;
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, qtKeyOf(key), modifiers, QString(), repeated);
    // Sent to the window's handle, so Qt picks the widget with the focus as it does for real keys.
    if (QWindow* handle = impl->window->windowHandle())
        QCoreApplication::sendEvent(handle, &event);
}

// True means the item was triggered, and its Command has been handled by then; an unknown or
// disabled item gives false.
bool MainWindow::injectMenuCommand(int32_t id)
{
    QAction* action = menuAction(id);
    if (action == nullptr || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

void MainWindow::injectClientResize(uint32_t width, uint32_t height)
{
    if (!impl->window)
        return;
    TopWindow& window = *impl->window;
    if (window.layout() != nullptr)
        window.layout()->activate();
    // The space outside the client area is kept and the rest replaced: a window of 800 x 622 with
    // a client area of 800 x 600, asked for 640 x 480, becomes 640 x 502. The layout is brought up
    // to date first because the difference depends on it.
    window.resize(window.width() - impl->client->width() + static_cast<int>(width),
                  window.height() - impl->client->height() + static_cast<int>(height));
}

void MainWindow::injectMinimize()
{
    if (impl->window)
        impl->window->showMinimized();
}

void MainWindow::injectFocusLoss()
{
    if (impl->window) {
        // No button-up message goes out for these; the handler hears just FocusLost.
        impl->injectedButtons = {}; // let go in the other window
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(impl->window.get(), &deactivate);
    }
}

void MainWindow::injectRestore()
{
    // showNormal ends full screen and maximizing too, not just the minimized state.
    if (impl->window)
        impl->window->showNormal();
}

QMainWindow* MainWindow::widget() const { return impl->window.get(); }
QMenuBar* MainWindow::menuBar() const { return impl->menuBar; }
QWidget* MainWindow::clientArea() const { return impl->client; }

QAction* MainWindow::menuAction(int32_t id) const
{
    // find, because looking up an unknown id with [] would add an empty entry.
    const auto found = impl->actions.find(id);
    return found == impl->actions.end() ? nullptr : found->second;
}

} // namespace qm
