/*
 * Builds a Qt window with a filterable entry table on the left and a picture or text preview on
 * the right, and passes user actions to a BrowserListener. The table model reads its cells
 * straight from the caller's BrowserTable, so rowsChanged() has to follow a change of its rows.
 * Widget signals go through Impl::tell(), which stays silent while the program itself sets widgets
 * under the quiet flag. create() must come before the other calls; only close(), isOpen() and the
 * destructor allow for its absence.
 */
#include "platform/browser_window.h"

#include "platform/app_icon.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qm {

namespace {

const char* const kColumnNames[kBrowserColumns] = { "Name", "Kind", "Size", "Offset" };
constexpr int kTogglesPerRow = 8;

// Read-only model over a BrowserTable that it neither owns nor caches, so the table must outlive
// it.
class EntryModel final : public QAbstractTableModel {
public:
    explicit EntryModel(const BrowserTable& table) : source(table) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Cells have no children; a count other than 0 under a valid parent would make this a
        // tree.
        return parent.isValid() ? 0 : static_cast<int>(source.rowCount());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(kBrowserColumns);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return QString::fromStdString(source.cellText(static_cast<uint32_t>(index.row()), static_cast<uint32_t>(index.column())));
        // Numbers line up on their last digit.
        if (role == Qt::TextAlignmentRole && index.column() >= 2)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        // An empty value leaves the remaining roles to the view's defaults.
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < static_cast<int>(kBrowserColumns))
            return QString::fromLatin1(kColumnNames[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Makes the view read everything again. Nothing stands between the two calls because the model
    // holds no rows of its own.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const BrowserTable& source;
};

// The preview's picture at its own size; the pointer's place goes to the listener.
class PictureView final : public QWidget {
public:
    // Refers to the listener pointer itself, not to its value: the view is built while the pointer
    // is still null, and create() fills it in later. Mouse tracking delivers moves with no button
    // held.
    explicit PictureView(BrowserListener*& listener) : listener(listener) { setMouseTracking(true); }

    void setPicture(const uint32_t* pixels, uint32_t width, uint32_t height)
    {
        image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
        // Copies row by row through scanLine(), so the image's own stride decides where a row
        // starts. At width 320, row 2 comes from pixels 640 to 959. The caller's buffer is not
        // needed afterwards.
        for (uint32_t y = 0; y < height; ++y)
            std::copy(pixels + size_t { y } * width, pixels + size_t { y + 1 } * width,
                      reinterpret_cast<uint32_t*>(image.scanLine(static_cast<int>(y))));
        // One widget unit per picture pixel keeps pointer positions equal to picture coordinates;
        // the scroll area deals with what does not fit.
        setFixedSize(image.size());
        // A picture of the same size causes no resize, so the repaint has to be requested.
        update();
    }
    const QImage& picture() const { return image; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Goes straight to the listener, so the quiet flag does not hold pointer reports back.
        if (listener != nullptr)
            listener->pointerMoved(event->position().toPoint().x(), event->position().toPoint().y());
    }
    void leaveEvent(QEvent*) override
    {
        // (-1, -1) lies outside every picture and stands for a pointer that has left.
        if (listener != nullptr)
            listener->pointerMoved(-1, -1);
    }

private:
    BrowserListener*& listener;
    QImage image;
};

// The top-level widget, which reports its own closing. It too refers to the listener pointer, so
// it sees the pointer being set by create() and cleared by the destructor.
class TopWidget final : public QWidget {
public:
    explicit TopWidget(BrowserListener*& listener) : listener(listener) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Accepting only hides the widget; Impl still owns it, and show() can bring it back.
        event->accept();
        // The quiet flag is not asked here, so a close made by the program is reported as well.
        if (listener != nullptr)
            listener->closed();
    }

private:
    BrowserListener*& listener;
};

} // namespace

// The raw widget pointers own nothing: layouts, splitter, stack and scroll area put the widgets
// under `window`, which deletes them.
struct BrowserWindow::Impl {
    // Declared before `window`, whose widgets refer to this pointer, so that it outlives them.
    BrowserListener* listener = nullptr;
    // The model goes after the window whose table shows it.
    std::unique_ptr<EntryModel> model;
    std::unique_ptr<TopWidget> window;
    QTableView* table = nullptr;
    QLineEdit* filter = nullptr;
    // A toggle's index is the kind number the listener is told.
    std::vector<QCheckBox*> toggles;
    QSpinBox* zoom = nullptr;
    QPushButton* play = nullptr;
    QPushButton* back = nullptr;
    QPushButton* forward = nullptr;
    QLabel* frame = nullptr;
    QComboBox* directions = nullptr;
    QToolButton* exportButton = nullptr;
    QStackedWidget* pages = nullptr;
    QScrollArea* pictureArea = nullptr;
    PictureView* picture = nullptr;
    QPlainTextEdit* text = nullptr;
    QLabel* status = nullptr;
    QTimer timer;
    bool quiet = false; // changes the program makes are not told back to it
    bool soundControls = false;

    explicit Impl() : window(std::make_unique<TopWidget>(listener)) {}

    // Runs `call` at once, unless the program is changing widgets or there is no listener. During
    // build() the listener is still null, so a signal raised by the setup reaches nobody.
    template <typename Call> void tell(Call call)
    {
        if (!quiet && listener != nullptr)
            call(*listener);
    }

    void build(const std::string& title, const std::vector<std::string>& kinds, const BrowserTable& source);
    QWidget* buildTablePane(const std::vector<std::string>& kinds, const BrowserTable& source);
    QWidget* buildPreviewPane();
};

void BrowserWindow::Impl::build(const std::string& title, const std::vector<std::string>& kinds, const BrowserTable& source)
{
    window->setWindowTitle(QString::fromStdString(title));
    QIcon icon;
    // Each size is drawn for itself instead of being scaled from the other.
    icon.addPixmap(QPixmap::fromImage(drawAppIcon(32)));
    icon.addPixmap(QPixmap::fromImage(drawAppIcon(16)));
    window->setWindowIcon(icon);
    auto* splitter = new QSplitter(Qt::Horizontal);
    // The panes come before the shortcuts below, because buildTablePane() makes the filter that
    // the find shortcut uses.
    splitter->addWidget(buildTablePane(kinds, source));
    splitter->addWidget(buildPreviewPane());
    // Later changes of width are shared 2 to 3. The starting widths, 470 + 630, add up to the 1100
    // given to resize().
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({ 470, 630 });
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(splitter);
    window->resize(1100, 700);

    auto* findShortcut = new QShortcut(QKeySequence::Find, window.get());
    QObject::connect(findShortcut, &QShortcut::activated, filter, [this] {
        filter->setFocus();
        // With the old text selected, typing replaces it.
        filter->selectAll();
    });
    auto* closeShortcut = new QShortcut(QKeySequence::Close, window.get());
    // Takes the same path as the window's close button, through closeEvent(), so the listener
    // hears of it.
    QObject::connect(closeShortcut, &QShortcut::activated, window.get(), [this] { window->close(); });
    QObject::connect(&timer, &QTimer::timeout, window.get(), [this] { tell([](BrowserListener& l) { l.tick(); }); });
}

// Stacks the filter, kind toggles, table and export button from top to bottom. Starting values are
// set before the signals are connected, so they are not reported as user actions. The pane has no
// parent until the splitter takes it.
QWidget* BrowserWindow::Impl::buildTablePane(const std::vector<std::string>& kinds, const BrowserTable& source)
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);

    filter = new QLineEdit;
    filter->setPlaceholderText(QStringLiteral("Filter by name"));
    filter->setClearButtonEnabled(true);
    QObject::connect(filter, &QLineEdit::textChanged, filter, [this](const QString& text) {
        const std::string typed = text.toStdString();
        // tell() finishes the call before it returns, so capturing `typed` by reference is enough.
        tell([&](BrowserListener& l) { l.filterChanged(typed); });
    });
    layout->addWidget(filter);

    auto* kindBox = new QWidget;
    auto* grid = new QGridLayout(kindBox);
    grid->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < kinds.size(); ++i) {
        auto* toggle = new QCheckBox(QString::fromStdString(kinds[i].empty() ? std::string("(none)") : kinds[i]));
        toggle->setChecked(true);
        // Captured by value below, since the loop variable is gone by the time the box is clicked.
        const auto kind = static_cast<uint32_t>(i);
        QObject::connect(toggle, &QCheckBox::toggled, toggle, [this, kind](bool shown) {
            tell([&](BrowserListener& l) { l.kindToggled(kind, shown); });
        });
        // Fills rows of eight: kind 10 goes to row 1, column 2.
        grid->addWidget(toggle, static_cast<int>(i) / kTogglesPerRow, static_cast<int>(i) % kTogglesPerRow);
        toggles.push_back(toggle);
    }
    layout->addWidget(kindBox);

    model = std::make_unique<EntryModel>(source);
    table = new QTableView;
    // The view does not take ownership of the model. This call also creates the selection model
    // that is connected further down, so it has to come first.
    table->setModel(model.get());
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->setShowGrid(false);
    table->verticalHeader()->hide();
    // Rows of one height: the view never measures ten thousand of them.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->resizeSection(0, 170);
    header->resizeSection(1, 56);
    header->resizeSection(2, 76);
    // Sorting is not enabled on the view: a click on a header only moves the indicator, and
    // ordering the rows is left to the listener.
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder); // stored order
    QObject::connect(header, &QHeaderView::sortIndicatorChanged, header, [this](int column, Qt::SortOrder order) {
        // Column -1 means no sorting; cast to unsigned it would become 4294967295.
        if (column >= 0)
            tell([&](BrowserListener& l) { l.sortChanged(static_cast<uint32_t>(column), order == Qt::DescendingOrder); });
    });
    // Follows the current row, which is a single one even when several rows are selected;
    // selectedRows() gives the whole selection.
    QObject::connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, table,
                     [this](const QModelIndex& current, const QModelIndex&) {
                         const int32_t row = current.isValid() ? current.row() : -1;
                         tell([&](BrowserListener& l) { l.currentRowChanged(row); });
                     });
    layout->addWidget(table, 1);

    exportButton = new QToolButton;
    exportButton->setText(QStringLiteral("Export\u2026"));
    exportButton->setToolTip(QStringLiteral("Write the selected entries as the dumps write them"));
    // Splits the button in two: the main part emits clicked, the arrow opens the menu of forms.
    exportButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* forms = new QMenu(exportButton);
    // Adds one menu item. `form` is captured by value because the item is triggered long after
    // this function has returned.
    auto addForm = [&](const char* text, ExportForm form) {
        QObject::connect(forms->addAction(QString::fromUtf8(text)), &QAction::triggered, forms,
                         [this, form] { tell([&](BrowserListener& l) { l.exportPressed(form); }); });
    };
    addForm("As the Dumps Write Them\u2026", ExportForm::AsDumped);
    addForm("Raw Bytes\u2026", ExportForm::Raw);
    addForm("Pictures as PNG\u2026", ExportForm::Png);
    exportButton->setMenu(forms);
    exportButton->setObjectName(QStringLiteral("export"));
    // The main part does the same as the menu's first item.
    QObject::connect(exportButton, &QToolButton::clicked, exportButton,
                     [this] { tell([](BrowserListener& l) { l.exportPressed(ExportForm::AsDumped); }); });
    layout->addWidget(exportButton, 0, Qt::AlignLeft);
    return pane;
}

// Stacks the control row, the preview pages and the status line. Which controls are visible is
// decided by setControls(), not here.
QWidget* BrowserWindow::Impl::buildPreviewPane()
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* controls = new QHBoxLayout;
    zoom = new QSpinBox;
    // setZoom() clamps to the same range, so the two must change together. The box scales nothing
    // itself: the picture is drawn pixel for pixel, so a zoom shows only in what showPicture() is
    // given.
    zoom->setRange(1, 8);
    zoom->setPrefix(QStringLiteral("Zoom "));
    zoom->setSuffix(QStringLiteral("\u00d7"));
    QObject::connect(zoom, &QSpinBox::valueChanged, zoom, [this](int value) {
        tell([&](BrowserListener& l) { l.zoomChanged(static_cast<uint32_t>(value)); });
    });
    back = new QPushButton(QStringLiteral("\u25c0|"));
    back->setToolTip(QStringLiteral("One frame back"));
    play = new QPushButton(QStringLiteral("Play"));
    forward = new QPushButton(QStringLiteral("|\u25b6"));
    forward->setToolTip(QStringLiteral("One frame on"));
    frame = new QLabel;
    directions = new QComboBox;
    // Named for tests, which find them.
    zoom->setObjectName(QStringLiteral("zoom"));
    back->setObjectName(QStringLiteral("stepBack"));
    forward->setObjectName(QStringLiteral("stepOn"));
    play->setObjectName(QStringLiteral("play"));
    frame->setObjectName(QStringLiteral("frameNumber"));
    directions->setObjectName(QStringLiteral("direction"));
    QObject::connect(back, &QPushButton::clicked, back, [this] { tell([](BrowserListener& l) { l.stepPressed(-1); }); });
    QObject::connect(forward, &QPushButton::clicked, forward, [this] { tell([](BrowserListener& l) { l.stepPressed(1); }); });
    QObject::connect(play, &QPushButton::clicked, play, [this] { tell([](BrowserListener& l) { l.playPressed(); }); });
    QObject::connect(directions, &QComboBox::currentIndexChanged, directions, [this](int index) {
        // Clearing the list reports index -1, which names no direction.
        if (index >= 0)
            tell([&](BrowserListener& l) { l.directionChosen(static_cast<uint32_t>(index)); });
    });
    // The order here is the order on screen. The casts give the list one element type, which the
    // loop needs to deduce it.
    for (QWidget* control : { static_cast<QWidget*>(zoom), static_cast<QWidget*>(back), static_cast<QWidget*>(play),
                              static_cast<QWidget*>(forward), static_cast<QWidget*>(frame), static_cast<QWidget*>(directions) })
        controls->addWidget(control);
    controls->addStretch(1);
    layout->addLayout(controls);

    pages = new QStackedWidget;
    // Gets the member pointer by reference, because create() sets it only after this pane is
    // built.
    picture = new PictureView(listener);
    pictureArea = new QScrollArea;
    pictureArea->setWidget(picture);
    pictureArea->setBackgroundRole(QPalette::Dark);
    pages->addWidget(pictureArea);
    text = new QPlainTextEdit;
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    pages->addWidget(text);
    layout->addWidget(pages, 1);

    status = new QLabel;
    // Lets the user select the status with the mouse and copy it.
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status->setWordWrap(true);
    layout->addWidget(status);
    return pane;
}

// Leaves `impl` empty until create() makes it.
BrowserWindow::BrowserWindow() = default;

BrowserWindow::~BrowserWindow()
{
    if (impl) {
        // Timer and listener are silenced before the members go, since widgets can still emit
        // signals while they are destroyed.
        impl->timer.stop();
        impl->listener = nullptr; // the window goes without telling anyone
    }
}

// `table` and `listener` are kept by reference and must outlive the window. The listener is stored
// only after build(), so nothing from the setup reaches it.
void BrowserWindow::create(const std::string& title, const std::vector<std::string>& kinds, const BrowserTable& table,
                           BrowserListener& listener)
{
    impl = std::make_unique<Impl>();
    impl->build(title, kinds, table);
    impl->listener = &listener;
    setControls({});
}

void BrowserWindow::show()
{
    impl->window->show();
    // Brings a window that is already visible to the front, where show() alone would change
    // nothing.
    impl->window->raise();
    impl->window->activateWindow();
}

void BrowserWindow::close()
{
    // A window that is already hidden is left alone, so its listener is not told of a second
    // close.
    if (impl && impl->window->isVisible())
        impl->window->close();
}

// Hidden counts as closed, even though the widgets still exist.
bool BrowserWindow::isOpen() const { return impl && impl->window->isVisible(); }

void BrowserWindow::rowsChanged()
{
    // Signals arrive inside the call that causes them, so the flag need cover only that call.
    impl->quiet = true;
    // The reset also drops the selection and the current row; a caller that wants a row to stay
    // current sets it again with setCurrentRow().
    impl->model->reset();
    impl->quiet = false;
}

// Makes `row` the current and only selected row and scrolls to it. A row outside the table, such
// as -1, clears both the current row and the selection.
void BrowserWindow::setCurrentRow(int32_t row)
{
    impl->quiet = true;
    QItemSelectionModel* selection = impl->table->selectionModel();
    if (row < 0 || row >= impl->model->rowCount()) {
        selection->clear();
    } else {
        const QModelIndex index = impl->model->index(row, 0);
        // The Rows flag widens the selection from the cell in column 0 to the full row.
        // selectedRows() depends on this, as Qt lists only rows selected in every column.
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        impl->table->scrollTo(index);
    }
    impl->quiet = false;
}

// Gives -1 when no row is current, the same value the listener gets.
int32_t BrowserWindow::currentRow() const
{
    const QModelIndex current = impl->table->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

std::vector<uint32_t> BrowserWindow::selectedRows() const
{
    std::vector<uint32_t> rows;
    for (const QModelIndex& index : impl->table->selectionModel()->selectedRows())
        rows.push_back(static_cast<uint32_t>(index.row()));
    // Qt does not promise table order: rows picked as 7 and then 3 are returned as 3, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Sets a toggle without telling the listener; an unknown kind is ignored.
void BrowserWindow::setKindShown(uint32_t kind, bool shown)
{
    if (kind >= impl->toggles.size())
        return;
    impl->quiet = true;
    impl->toggles[kind]->setChecked(shown);
    impl->quiet = false;
}

// Reads width * height pixels, row after row without gaps, and copies them before returning. The
// picture page then replaces the text page.
void BrowserWindow::showPicture(const uint32_t* pixels, uint32_t width, uint32_t height)
{
    impl->picture->setPicture(pixels, width, height);
    impl->pages->setCurrentWidget(impl->pictureArea);
}

void BrowserWindow::showText(const std::string& text)
{
    impl->text->setPlainText(QString::fromStdString(text));
    impl->pages->setCurrentWidget(impl->text);
}

// Brings the whole control row in line with `controls`. It is quiet throughout, because refilling
// the directions and choosing one would otherwise come back as user choices.
void BrowserWindow::setControls(const PreviewControls& controls)
{
    impl->quiet = true;
    impl->zoom->setVisible(controls.zoom);
    impl->back->setVisible(controls.animation);
    impl->forward->setVisible(controls.animation);
    impl->frame->setVisible(controls.animation);
    impl->frame->setText(QString::fromStdString(controls.frameText));
    // One button serves both animation and sound. While playing it reads Pause for an animation
    // and Stop for a sound; with both set, the animation's wording wins.
    impl->play->setVisible(controls.animation || controls.sound);
    if (controls.animation)
        impl->play->setText(controls.playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    else
        impl->play->setText(controls.playing ? QStringLiteral("Stop") : QStringLiteral("Play"));
    impl->directions->setVisible(!controls.directions.empty());
    if (!controls.directions.empty()) {
        QStringList names;
        for (const std::string& name : controls.directions)
            names.push_back(QString::fromStdString(name));
        QStringList shown;
        for (int i = 0; i < impl->directions->count(); ++i)
            shown.push_back(impl->directions->itemText(i));
        // Refills the box only when the names differ, so a call that merely changes the frame text
        // leaves its items alone.
        if (shown != names) {
            impl->directions->clear();
            impl->directions->addItems(names);
        }
        // Comes after the refill, which resets the box's own index.
        impl->directions->setCurrentIndex(static_cast<int>(controls.direction));
    }
    impl->quiet = false;
}

void BrowserWindow::setZoom(uint32_t zoom)
{
    impl->quiet = true;
    // 0 becomes 1 and 20 becomes 8. Clamping before the cast keeps a huge value from turning
    // negative.
    impl->zoom->setValue(static_cast<int>(std::clamp<uint32_t>(zoom, 1, 8)));
    impl->quiet = false;
}

void BrowserWindow::setStatus(const std::string& text) { impl->status->setText(QString::fromStdString(text)); }

std::string BrowserWindow::status() const { return impl->status->text().toStdString(); }

void BrowserWindow::setTickInterval(uint32_t milliseconds)
{
    // 0 has to stop the timer explicitly, since a QTimer with interval 0 fires on every pass of
    // the event loop. Starting a running timer restarts it with the new interval.
    if (milliseconds == 0) {
        impl->timer.stop();
    } else {
        impl->timer.start(static_cast<int>(milliseconds));
    }
}

// The widgets handed out here and below stay owned by the window, so the pointers end with it.
QWidget* BrowserWindow::widget() const { return impl->window.get(); }
QWidget* BrowserWindow::table() const { return impl->table; }
QWidget* BrowserWindow::filter() const { return impl->filter; }
QWidget* BrowserWindow::picture() const { return impl->picture; }
QWidget* BrowserWindow::text() const { return impl->text; }
QWidget* BrowserWindow::playButton() const { return impl->play; }
QWidget* BrowserWindow::exportButton() const { return impl->exportButton; }
// Null for a kind that has no toggle.
QWidget* BrowserWindow::kindToggle(uint32_t kind) const { return kind < impl->toggles.size() ? impl->toggles[kind] : nullptr; }

} // namespace qm
