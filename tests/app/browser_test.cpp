// The archive browser's real window on the offscreen platform, driven by
// Qt's events as a user's keys and clicks arrive: alone on the demo data and
// on damaged archives, beside a running game, and as `quellmar --browse`.

#include "app/archive_browser.h"
#include "app/menu.h"
#include "app/settings.h"
#include "browse/preview.h"
#include "data/data_set.h"
#include "export/entry_export.h"
#include "export/output_folder.h"
#include "platform/event_loop.h"
#include "sound/sound_system.h"
#include "tests/app/offscreen_application.h"
#include "tests/app/window_fixture.h"
#include "tests/support/damaged_demo.h"
#include "tests/support/demo_data.h"
#include "tests/support/run_program.h"
#include "tests/support/small_disk.h"
#include "tests/support/test_support.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>

namespace qm {
namespace {

// Passed to each browser these tests build directly, so that no message box waits for a click; the
// full-disk test reads the warning from stderr instead.
const BoxPolicy kNobodyAnswers { .unattended = true };

// The cast is unchecked, so it holds only as long as the window's table really is a QTableView.
QTableView* tableOf(const ArchiveBrowser& browser) { return static_cast<QTableView*>(browser.window.table()); }
// Finds a child widget by its object name and type. GoogleTest's ASSERT_ macros cannot be used in
// a function that returns a value, so a missing widget is reported here by name and null goes back
// to the caller.
template <typename Widget> Widget* part(const ArchiveBrowser& browser, const char* name)
{
    auto* found = browser.window.widget()->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The row names the table shows, top to bottom.
std::vector<std::string> tableNames(const ArchiveBrowser& browser)
{
    // Reads through the view's model, so the names come filtered and in the current sort order,
    // not in catalogue order.
    const QAbstractItemModel* model = tableOf(browser)->model();
    std::vector<std::string> names;
    for (int row = 0; row < model->rowCount(); ++row)
        names.push_back(model->index(row, 0).data().toString().toStdString());
    return names;
}

// Replaces the filter text key by key, so the table may pass through several partial filters
// before the last one. The focus stays in the filter field; a test that wants to send keys to the
// table must focus the table afterwards.
void typeFilter(ArchiveBrowser& browser, const char* text)
{
    QWidget* filter = browser.window.filter();
    filter->setFocus();
    // Selecting everything first makes the Backspace clear the old text; without the two keys a
    // second call would add its text to the first.
    QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(filter, Qt::Key_Backspace);
    QTest::keyClicks(filter, QString::fromLatin1(text));
}

// The picture pane as painted on the screen.
QImage shownPicture(const ArchiveBrowser& browser)
{
    // RGB32 gives one known 32-bit layout for the comparison, whatever format the grab came in.
    return browser.window.picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The expected screen pixels, made with the same drawZoomed and preview colours for a given zoom.
// Comparing with them checks that the pane shows the right picture, palette and zoom, not that
// drawZoomed itself is right. A 10 by 4 picture at zoom 2 gives 20 x 8 = 160 values, with 20 to a
// row.
std::vector<uint32_t> zoomedPixels(const PreviewPicture& picture, const PaletteRgb& palette, uint32_t zoom)
{
    // The product starts as size_t so that it is not computed in 32 bits.
    std::vector<uint32_t> pixels(size_t { picture.width } * zoom * picture.height * zoom);
    drawZoomed(picture, previewColours(palette), zoom, pixels.data(), size_t { picture.width } * zoom);
    return pixels;
}

// Compares the top left width by height part of the image with the expected pixels. The pane may
// be larger than the picture, and what lies beyond is not looked at. The ASSERTs keep the loop
// inside the image, but they leave only this function, not the calling test.
void expectPicture(const QImage& image, const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, const std::string& what)
{
    ASSERT_GE(image.width(), static_cast<int>(width)) << what;
    ASSERT_GE(image.height(), static_cast<int>(height)) << what;
    // Differences are counted and checked once, so a wrong picture gives one failure and not one
    // for each pixel.
    size_t differing = 0;
    // The alpha byte of the grabbed pixel is forced to 0xFF, so the expected values must be opaque
    // too.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            differing += (image.pixel(static_cast<int>(x), static_cast<int>(y)) | 0xFF000000u) != pixels[size_t { y } * width + x];
    EXPECT_EQ(differing, 0u) << what;
}

// Sends a move with no button held straight to the widget. sendEvent returns after the event is
// handled, so the caller can read the status line at once.
void movePointer(QWidget* widget, int x, int y)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), widget->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

class Browser : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is made, and each test here builds a
    // browser or may do so.
    void SetUp() override { test::offscreenApplication(); }
};

// Takes one browser through filter, keys, sorting and kind toggle in turn; each step starts from
// the rows and the selection the step before left.
TEST_F(Browser, TypingFiltersTheTableAndTheKeysMoveThePreviewAlong)
{
    // The data is declared before the browser, here and in the tests below, so that it is
    // destroyed after the browser built on it.
    const DataSet data = loadDataSet(test::demoDataFolder());
    // The null stands where the sound test passes its SoundSystem: this browser runs without
    // sound.
    ArchiveBrowser browser(data, nullptr, kNobodyAnswers);
    browser.show();
    processPendingEvents();
    const EntryCatalogue& catalogue = browser.catalogue();
    EXPECT_EQ(tableNames(browser).size(), catalogue.rows.size());
    EXPECT_EQ(browser.shownRow(), std::optional<uint32_t>(0));

    // The odd spelling shows that the filter ignores letter case. The expected list is built from
    // the catalogue in its own order, so this also checks that filtering keeps that order.
    typeFilter(browser, ".iMg");
    std::vector<std::string> images;
    for (const CatalogueRow& row : catalogue.rows)
        if (row.name.find(".IMG") != std::string::npos || row.name.find(".img") != std::string::npos)
            images.push_back(row.displayName);
    // With three or more images, the first, the second and the last are different rows, so each
    // key below has to move the preview.
    ASSERT_GT(images.size(), 2u);
    EXPECT_EQ(tableNames(browser), images);
    ASSERT_TRUE(browser.shownRow());
    EXPECT_EQ(catalogue.rows[*browser.shownRow()].displayName, images[0]);

    QTableView* table = tableOf(browser);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(catalogue.rows[*browser.shownRow()].displayName, images[1]);
    // rfind with position 0 tests only the very start, so this means that the status line begins
    // with the name and a colon.
    EXPECT_EQ(browser.window.status().rfind(images[1] + ": ", 0), 0u) << browser.window.status();
    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(catalogue.rows[*browser.shownRow()].displayName, images.back());

    // A header click sorts by that column; the previewed row stays current.
    const uint32_t previewed = *browser.shownRow();
    QHeaderView* header = table->horizontalHeader();
    // Mouse events for a header go to its viewport. The click lands a few pixels inside column 2,
    // away from the divider, where a press would begin a resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    std::vector<uint32_t> sizes;
    // The size cells are turned into numbers before the order is checked, since as text "1000"
    // would come before "200". A cell that does not start with a number makes stoul throw and
    // fails the test.
    for (const std::string& size : [&] {
             std::vector<std::string> cells;
             for (int row = 0; row < table->model()->rowCount(); ++row)
                 cells.push_back(table->model()->index(row, 2).data().toString().toStdString());
             return cells;
         }())
        sizes.push_back(static_cast<uint32_t>(std::stoul(size)));
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
    EXPECT_EQ(browser.shownRow(), std::optional<uint32_t>(previewed));
    // shownRow is a catalogue row, but currentRow is a position in the sorted table, so the
    // expected value is looked up in the view. With view rows 7, 3, 9 and row 9 previewed, the
    // current row must be 2.
    EXPECT_EQ(browser.window.currentRow(), static_cast<int32_t>(std::find(browser.view().rows().begin(),
                                                                          browser.view().rows().end(), previewed)
                                                                - browser.view().rows().begin()));

    // Switching the kind off leaves nothing to show, and says so.
    const std::optional<uint32_t> imageKind = catalogue.findKind("IMG");
    ASSERT_TRUE(imageKind);
    auto* toggle = static_cast<QAbstractButton*>(browser.window.kindToggle(0));
    // The toggles can be reached only by number and end at the first null, so the one for IMG is
    // found by its label.
    for (uint32_t k = 0; browser.window.kindToggle(k) != nullptr; ++k)
        if (static_cast<QAbstractButton*>(browser.window.kindToggle(k))->text() == "IMG")
            toggle = static_cast<QAbstractButton*>(browser.window.kindToggle(k));
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(4, toggle->height() / 2));
    // The ".iMg" filter is still in force and the toggle acts on top of it, so the rows left by
    // the one are all removed by the other.
    EXPECT_TRUE(tableNames(browser).empty());
    EXPECT_FALSE(browser.shownRow());
    EXPECT_EQ(browser.window.status(), "No entry matches the filter.");
}

TEST_F(Browser, KindsThatDifferOnlyInLetterCaseShareOneToggle)
{
    // A group takes the spelling met first and groups stand in order of first appearance. "col" at
    // 2 and "Col" at 4 join "COL" at 0, "img" at 5 joins "IMG" at 1, and the empty kind at 3 is a
    // group of its own.
    const KindGroups groups = groupKinds({ "COL", "IMG", "col", "", "Col", "img" });
    EXPECT_EQ(groups.names, (std::vector<std::string> { "COL", "IMG", "" }));
    EXPECT_EQ(groups.kinds, (std::vector<std::vector<uint32_t>> { { 0, 2, 4 }, { 1, 5 }, { 3 } }));
}

// The first single picture of the demo data's catalogue.
std::optional<uint32_t> firstStillPicture(const DataSet& data, const EntryCatalogue& catalogue)
{
    for (uint32_t r = 0; r < catalogue.rows.size(); ++r) {
        // Builds the preview of each row in turn until one fits. Rows whose preview fails are
        // passed over, as are sets of several pictures and pictures 8 pixels wide or narrower.
        const OutcomeOf<Preview> made = makePreview(data, catalogue.rows[r]);
        if (made) {
            const auto* still = std::get_if<PicturesPreview>(&made->content);
            if (still != nullptr && still->pictures.size() == 1 && still->pictures[0].width > 8)
                return r;
        }
    }
    return std::nullopt;
}

TEST_F(Browser, APictureIsShownZoomedWithTheIndexUnderThePointer)
{
    const DataSet data = loadDataSet(test::demoDataFolder());
    ArchiveBrowser browser(data, nullptr, kNobodyAnswers);
    browser.show();
    const std::optional<uint32_t> row = firstStillPicture(data, browser.catalogue());
    ASSERT_TRUE(row);
    // Filtering by the full name is how the tests bring a given row into the preview. The filter
    // also matches inside longer names, so the ASSERT below makes sure the shown row is the one
    // meant.
    typeFilter(browser, browser.catalogue().rows[*row].name.c_str());
    processPendingEvents();
    ASSERT_EQ(browser.shownRow(), row);
    const auto& still = std::get<PicturesPreview>(browser.preview()->content);
    // This refers into the browser's current preview, so the shown row must stay the same for as
    // long as it is used.
    const PreviewPicture& picture = still.pictures[0];

    EXPECT_EQ(browser.zoom(), 2u);
    expectPicture(shownPicture(browser), zoomedPixels(picture, still.palette, 2), picture.width * 2, picture.height * 2, "at 2x");

    // Up in the zoom box: three times as large.
    auto* zoom = part<QSpinBox>(browser, "zoom");
    zoom->setFocus();
    QTest::keyClick(zoom, Qt::Key_Up);
    EXPECT_EQ(browser.zoom(), 3u);
    expectPicture(shownPicture(browser), zoomedPixels(picture, still.palette, 3), picture.width * 3, picture.height * 3, "at 3x");

    // The pixel under the pointer, in the picture's own pixels.
    const uint32_t x = picture.width / 2;
    const uint32_t y = picture.height / 2;
    // At zoom 3 each picture pixel covers 3 by 3 screen pixels. The offsets 2 and 1 point at the
    // last column and the middle row of that block, so the browser has to round down: x 10 becomes
    // 32, and 32 / 3 is 10, where rounding to the nearest would give 11.
    movePointer(browser.window.picture(), static_cast<int>(x * 3 + 2), static_cast<int>(y * 3 + 1));
    const uint8_t index = picture.pixels[size_t { y } * picture.width + x];
    const std::string status = browser.window.status();
    EXPECT_NE(status.find("x " + std::to_string(x) + ", y " + std::to_string(y) + ": index " + std::to_string(index) + " ("),
              std::string::npos)
        << status;
}

// Finds the first row of a kind spelled exactly like this. The catalogue's kinds keep their letter
// case, so "voc" would not find "VOC".
std::optional<uint32_t> firstRowOfKind(const EntryCatalogue& catalogue, const char* kind)
{
    for (uint32_t r = 0; r < catalogue.rows.size(); ++r)
        if (catalogue.kinds[catalogue.rows[r].kind] == kind)
            return r;
    return std::nullopt;
}

TEST_F(Browser, AnimationsPlayPauseAndStepAndCreaturesTurn)
{
    const DataSet data = loadDataSet(test::demoDataFolder());
    ArchiveBrowser browser(data, nullptr, kNobodyAnswers);
    browser.show();
    const std::optional<uint32_t> dfa = firstRowOfKind(browser.catalogue(), "DFA");
    ASSERT_TRUE(dfa);
    typeFilter(browser, browser.catalogue().rows[*dfa].name.c_str());
    ASSERT_EQ(browser.shownRow(), dfa);
    const auto& animation = std::get<AnimationPreview>(browser.preview()->content);
    // With at least three frames, the paused frame, the next and the one before are all different,
    // so a step the wrong way cannot pass.
    ASSERT_GT(animation.frames.size(), 2u);
    EXPECT_TRUE(browser.playing());
    // It moves on by itself at its own rate.
    QTRY_VERIFY_WITH_TIMEOUT(browser.animationFrame() != 0, 5000);

    auto* play = part<QPushButton>(browser, "play");
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_FALSE(browser.playing());
    // Read only after the pause; while the animation plays, its timer could change the frame
    // between this line and the checks.
    const uint32_t paused = browser.animationFrame();
    QTest::mouseClick(part<QPushButton>(browser, "stepOn"), Qt::LeftButton);
    EXPECT_EQ(browser.animationFrame(), (paused + 1) % animation.frames.size());
    QTest::mouseClick(part<QPushButton>(browser, "stepBack"), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>(browser, "stepBack"), Qt::LeftButton);
    // One step on and two back come to one step back. The frame count is added before 1 is taken
    // off so that the unsigned value cannot go below zero: frame 0 of 5 gives (0 + 5 - 1) % 5 = 4,
    // the last frame.
    const uint32_t shown = (paused + static_cast<uint32_t>(animation.frames.size()) - 1) % animation.frames.size();
    EXPECT_EQ(browser.animationFrame(), shown);
    EXPECT_EQ(part<QLabel>(browser, "frameNumber")->text().toStdString(),
              "frame " + std::to_string(shown + 1) + " of " + std::to_string(animation.frames.size()));
    const PreviewPicture& frame = animation.frames[shown];
    expectPicture(shownPicture(browser), zoomedPixels(frame, animation.palette, 2), frame.width * 2, frame.height * 2, "a stepped frame");

    // A creature: each of its directions, chosen in the box.
    std::optional<uint32_t> cfa;
    // The loop stops at the first creature with more than one direction. `made` is tested first
    // because a failed preview has no content to look at.
    for (uint32_t r = 0; r < browser.catalogue().rows.size() && !cfa; ++r) {
        const OutcomeOf<Preview> made = makePreview(data, browser.catalogue().rows[r]);
        if (made && std::holds_alternative<CreaturePreview>(made->content)
            && std::get<CreaturePreview>(made->content).directions.size() > 1)
            cfa = r;
    }
    ASSERT_TRUE(cfa);
    typeFilter(browser, browser.catalogue().rows[*cfa].name.c_str());
    ASSERT_EQ(browser.shownRow(), cfa);
    const auto& creature = std::get<CreaturePreview>(browser.preview()->content);
    ASSERT_GT(creature.directions.size(), 1u);
    auto* directions = part<QComboBox>(browser, "direction");
    // isVisible is true only when the windows around the widget are shown too, so this depends on
    // show() above.
    EXPECT_TRUE(directions->isVisible());
    ASSERT_EQ(directions->count(), static_cast<int>(creature.directions.size()));
    EXPECT_EQ(directions->currentIndex(), static_cast<int>(creature.shownDirection));
    // The creature plays as soon as it is shown. It has to stand still here, or the frame could
    // change between reading its number and grabbing the pane.
    QTest::mouseClick(play, Qt::LeftButton); // pause
    const int other = creature.shownDirection == 0 ? 1 : 0;
    directions->setFocus();
    // setCurrentIndex emits currentIndexChanged but not activated, so the browser must listen to
    // the first for this to turn the creature.
    directions->setCurrentIndex(other);
    const AnimationPreview& turned = creature.directions[static_cast<size_t>(other)].animation;
    const PreviewPicture& seen = turned.frames[browser.animationFrame()];
    expectPicture(shownPicture(browser), zoomedPixels(seen, turned.palette, 2), seen.width * 2, seen.height * 2, "the other direction");
}

// Every row of a damaged archive, selected in turn by the Down key, shows
// its preview or the reason it has none.
TEST_F(Browser, EveryRowOfADamagedArchiveShowsAPreviewOrWhyNot)
{
    struct Damage {
        const char* what;
        test::ArchiveDamage damage;
    };
    for (const auto& [what, damage] : { Damage { "noise over the data", { 0.001, 0.95, 7 } },
                                        Damage { "cut short", { 0.0, 0.0, 7, 0.6 } } }) {
        // Each kind of damage gets its own copy of the demo data, so the second run does not start
        // from the archive the first one damaged.
        test::TempFolder folder;
        test::copyDemoWithDamagedArchive(folder.path(), damage);

        const DataSet data = loadDataSet(folder.path());
        ArchiveBrowser browser(data, nullptr, kNobodyAnswers);
        browser.show();
        QTableView* table = tableOf(browser);
        table->setFocus();
        // The first row is shown without a key press, so the loop checks before it presses Down.
        // The Down after the last row has nowhere to go, and nothing is checked after it.
        const size_t rows = browser.view().rows().size();
        size_t reasons = 0;
        for (size_t r = 0; r < rows; ++r) {
            // Table positions are turned into catalogue rows through the view before they are
            // compared or used to look up a name.
            ASSERT_EQ(browser.shownRow(), std::optional<uint32_t>(browser.view().rows()[r])) << what;
            const std::string& name = browser.catalogue().rows[browser.view().rows()[r]].displayName;
            EXPECT_EQ(browser.window.status().rfind(name + ": ", 0), 0u) << what << ": " << browser.window.status();
            // Adds 1 for a row that has no preview.
            reasons += !browser.preview();
            QTest::keyClick(table, Qt::Key_Down);
        }
        // Only the run that keeps the whole archive must produce a row without a preview; the
        // shortened one only has to be walked through without a wrong row or status line.
        if (damage.kept == 1.0) {
            EXPECT_GT(reasons, 0u) << what;
        }
    }
}

// The files exportEntry writes for `rows` into a folder of their own.
std::set<std::string> filesIn(const std::string& folder)
{
    // The set puts the names in order, so two folders compare equal whatever order the file system
    // lists them in. A missing folder makes directory_iterator throw.
    std::set<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        names.insert(file.path().filename().string());
    return names;
}

// Exports the same two entries in three forms through the window, and each time directly through
// exportEntry into a second folder, then compares names and bytes. This checks that the button and
// menu pick the right entries and form, not the file formats themselves.
TEST_F(Browser, ExportWritesTheSelectedEntriesAsChosen)
{
    const DataSet data = loadDataSet(test::demoDataFolder());
    ArchiveBrowser browser(data, nullptr, kNobodyAnswers);
    browser.show();
    test::TempFolder chosen;
    std::string remembered;
    std::string asked;
    // Stands in for the folder dialog: it gets the folder to start in, fills in the chosen one,
    // and returns true for a choice made.
    browser.chooseFolder = [&](const std::string& start, std::string& folder) {
        asked = start;
        folder = chosen.path();
        return true;
    };
    browser.exportFolderChosen = [&](const std::string& folder) { remembered = folder; };

    // The first two DFA rows, the second taken with Shift+Down.
    typeFilter(browser, ".dfa");
    QTableView* table = tableOf(browser);
    table->setFocus();
    // Shift+Down extends the selection from row 0 to row 1 instead of moving it. selectedRows
    // gives table positions, which become catalogue rows through the view further down.
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(browser.window.selectedRows(), (std::vector<uint32_t> { 0, 1 }));

    struct Form {
        const char* menuText; // empty: the button itself
        EntryForm form;
    };
    for (const Form& form : { Form { "", EntryForm::AsDumped }, Form { "Raw Bytes\u2026", EntryForm::Stored },
                              Form { "Pictures as PNG\u2026", EntryForm::Png } }) {
        // The folder is emptied for each form, or files of the form before would be counted with
        // the new ones.
        std::filesystem::remove_all(chosen.path());
        std::filesystem::create_directory(chosen.path());
        auto* button = part<QToolButton>(browser, "export");
        if (form.menuText[0] == '\0') {
            // The click is near the left edge because a QToolButton with a menu can have its arrow
            // on the right.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        } else {
            // The texts must match exactly, ellipsis included. If none does, nothing is exported
            // and the comparison with the expected files fails.
            for (QAction* action : button->menu()->actions())
                if (action->text() == QString::fromUtf8(form.menuText))
                    action->trigger();
        }
        test::TempFolder expected;
        for (uint32_t shown : { 0u, 1u }) {
            const CatalogueRow& row = browser.catalogue().rows[browser.view().rows()[shown]];
            EXPECT_TRUE(exportEntry(data, data.archive.index[static_cast<size_t>(row.entry)], form.form,
                                    OutputFolder(data.folder, expected.path()))
                            .complete());
        }
        const std::set<std::string> written = filesIn(chosen.path());
        EXPECT_EQ(written, filesIn(expected.path())) << form.menuText;
        // Two entries must give at least two files. This also keeps two empty folders from passing
        // as equal.
        EXPECT_GE(written.size(), 2u) << form.menuText;
        for (const std::string& name : written)
            EXPECT_EQ(test::readFile(chosen.file(name)), test::readFile(expected.file(name))) << name;
        // The report counts files, not entries, so its number comes from the folder and not from
        // the selection.
        EXPECT_EQ(browser.exportReport(), std::to_string(written.size()) + " files written to " + chosen.path()) << form.menuText;
    }
    EXPECT_EQ(remembered, chosen.path());
    EXPECT_EQ(asked, chosen.path()); // the second export starts where the first went
}

TEST_F(Browser, ExportOnAFullDiskSaysWhereItStoppedAndLeavesNoHalfFile)
{
    // The disk holds 1 MiB. Where such a disk cannot be mounted the test is skipped with the
    // reason, not failed.
    test::SmallDisk disk(1 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const DataSet data = loadDataSet(test::demoDataFolder());
    ArchiveBrowser browser(data, nullptr, kNobodyAnswers);
    browser.show();
    browser.chooseFolder = [&](const std::string&, std::string& folder) {
        folder = disk.path() + "out/";
        return true;
    };
    tableOf(browser)->setFocus();
    QTest::keyClick(tableOf(browser), Qt::Key_A, Qt::ControlModifier); // every entry
    // Leaves 16 KiB just before the export of every entry, so the export starts writing and then
    // runs out of room partway.
    disk.leaveFree(16 << 10);
    // The export and its warning run inside the click, so stderr is captured around that click
    // alone.
    testing::internal::CaptureStderr();
    QTest::mouseClick(part<QToolButton>(browser, "export"), Qt::LeftButton, {}, QPoint(4, 4));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(browser.exportReport().find("; stopped at "), std::string::npos) << browser.exportReport();
    EXPECT_NE(said.find("Export: "), std::string::npos) << said; // the warning, unattended
    // Whatever is there is whole: no hidden half-written file is left.
    for (const std::string& name : filesIn(disk.path() + "out/"))
        EXPECT_NE(name[0], '.') << name;
}

TEST_F(Browser, ASoundPlaysAndStopsThroughTheMixer)
{
    const DataSet data = loadDataSet(test::demoDataFolder());
    // Declared before the browser that is given its address, so it is destroyed after it.
    SoundSystem sound;
    ASSERT_TRUE(sound.open(false)) << "SDL's dummy driver";
    ArchiveBrowser browser(data, &sound, kNobodyAnswers);
    browser.show();
    const std::optional<uint32_t> voc = firstRowOfKind(browser.catalogue(), "VOC");
    ASSERT_TRUE(voc);
    typeFilter(browser, browser.catalogue().rows[*voc].name.c_str());
    const auto& heard = std::get<SoundPreview>(browser.preview()->content);
    EXPECT_NE(browser.window.status().find(std::to_string(heard.rate) + " Hz, " + std::to_string(heard.milliseconds) + " ms"),
              std::string::npos);
    auto* play = part<QPushButton>(browser, "play");
    EXPECT_EQ(play->text(), "Play");
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(browser.playing());
    // The browser's own state and the mixer's are both checked at each step, as a button that only
    // changed its label would satisfy the first alone.
    EXPECT_TRUE(sound.previewPlaying());
    EXPECT_EQ(play->text(), "Stop");
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_FALSE(browser.playing());
    EXPECT_FALSE(sound.previewPlaying());
    // Played to its end, the button is ready to play it again.
    QTest::mouseClick(play, Qt::LeftButton);
    // Runs the event loop while it waits, so the browser can notice that the sound has ended. The
    // first VOC entry must be shorter than the 10 seconds allowed.
    QTRY_VERIFY_WITH_TIMEOUT(!browser.playing(), 10000);
    EXPECT_FALSE(sound.previewPlaying());
    EXPECT_EQ(play->text(), "Play");
    // Another row stops a sound still playing.
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(sound.previewPlaying());
    // The filter was the full name of one sound. Widening it to all VOC entries gives the Down key
    // another row to go to.
    typeFilter(browser, ".voc");
    tableOf(browser)->setFocus();
    QTest::keyClick(tableOf(browser), Qt::Key_Down);
    EXPECT_NE(browser.shownRow(), voc);
    EXPECT_FALSE(sound.previewPlaying());
}

using BrowserBesideTheGame = test::ProgramWindow;

// Where the stand-in folder dialog says to export.
std::string exportAnswer;
// Takes its answer from exportAnswer, which must be set before the export begins.
bool answerExportFolder(const char*, const std::string&, std::string& chosen)
{
    chosen = exportAnswer;
    return true;
}

TEST_F(BrowserBesideTheGame, CtrlBOpensItWhileTheWorldGoesOn)
{
    dataFolder = test::demoDataFolder();
    test::TempFolder config;
    test::TempFolder exported;
    exportAnswer = exported.path();
    program.shell.chooseFolder = answerExportFolder;
    start();
    // Points the settings at a temporary file, which is read back below to see that the export
    // folder was saved.
    program.settingsPath = config.file("quellmar.conf");
    frame();
    QTest::keyClick(program.window.clientArea(), Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(program.browser);
    EXPECT_TRUE(program.browser->isOpen());
    // Kept to show later that reopening gives the same object. After the change of data folder the
    // checks go through program.browser again, since the browser may then be another one.
    ArchiveBrowser* browser = program.browser.get();

    typeFilter(*browser, ".voc");
    auto* play = part<QPushButton>(*browser, "play");
    QTest::mouseClick(play, Qt::LeftButton);
    // Only agreement is asked for, whether or not the sound could start.
    EXPECT_EQ(program.sound.previewPlaying(), browser->playing());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(frame(), MainLoop::Pass::Frame);

    // An export goes where the dialog says, and that folder is remembered.
    QTest::mouseClick(part<QToolButton>(*browser, "export"), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(browser->exportReport().rfind("1 file written to " + exported.path(), 0), 0u) << browser->exportReport();
    Settings remembered;
    std::ostringstream err;
    // The settings are read from the file, so the folder must have been saved by the time the
    // click returns.
    ASSERT_TRUE(loadSettings(program.settingsPath, remembered, err)) << err.str();
    EXPECT_EQ(remembered.exportFolder, exported.path());

    // Closed and asked for again: the same browser, as it was left.
    browser->window.close();
    EXPECT_FALSE(program.sound.previewPlaying());
    // Reopens through the menu command, where the first opening used Ctrl+B, so both ways in are
    // covered.
    ASSERT_TRUE(program.window.injectMenuCommand(CommandBrowseArchive));
    EXPECT_EQ(program.browser.get(), browser);
    EXPECT_TRUE(browser->isOpen());
    EXPECT_EQ(browser->view().filterText(), ".voc");

    // Another data folder: the browser shows the new data.
    test::TempFolder other;
    for (const auto& file : std::filesystem::directory_iterator(test::demoDataFolder()))
        if (file.is_regular_file())
            std::filesystem::copy_file(file.path(), other.file(file.path().filename().string()));
    ASSERT_TRUE(program.openDataFolder(other.path()));
    ASSERT_TRUE(program.browser);
    EXPECT_TRUE(program.browser->isOpen());
    // The old filter was ".voc"; an empty one shows that the browser started afresh on the new
    // data.
    EXPECT_EQ(program.browser->view().filterText(), "");
    EXPECT_EQ(frame(), MainLoop::Pass::Frame);
}

TEST(BrowseOption, AWrongFolderIsAUsageErrorAndCtrlCEndsTheWindow)
{
    const test::ProcessResult wrong = test::runQuellmar({ "--browse", "--no-settings", "/no/such/folder" }, true, "", {},
                                                        { "QT_QPA_PLATFORM=offscreen", "DISPLAY=:99" });
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("no such folder"), std::string::npos) << wrong.err;

    // The offscreen platform and SDL's dummy driver let the real program run without a screen or a
    // sound device.
    test::QuellmarProcess browsing({ "--browse", "--no-settings", test::demoDataFolder() },
                                   { "QT_QPA_PLATFORM=offscreen", "DISPLAY=:99", "SDL_AUDIODRIVER=dummy" });
    ASSERT_TRUE(browsing.started());
    // The sound device opens before the window shows.
    EXPECT_TRUE(browsing.waitFor([&] { return browsing.hasThread("SDLAudio"); }));
    // Sent only after the audio thread has been seen. A SIGINT that arrives before the program
    // handles it would end the process by the signal's default action, not with the status 0
    // expected below.
    browsing.signal(SIGINT);
    // Empty if the program has not ended within 30 seconds, which the next line turns into a
    // failure before the value is read.
    const std::optional<int> status = browsing.waitForExit(std::chrono::seconds(30));
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0) << browsing.err();
}

} // namespace
} // namespace qm
