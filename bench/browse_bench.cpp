// The archive browser's work on a generated archive of 10,000 entries: the
// catalogue's build and first sorted view (what opening the browser costs
// before its first paint), one keystroke in the filter box (the filter grows
// by a letter, and a letter taken back), and a picture's preview drawn at 2x.
// Also the previews of the demo data's entries, kind by kind, and the
// window itself on Qt's offscreen platform: opened to its first paint, and a
// letter typed into its filter box until the table is painted again.

#include "app/archive_browser.h"
#include "bench/demo_folder.h"
#include "browse/entry_catalogue.h"
#include "browse/preview.h"
#include "data/data_set.h"
#include "tools/demodata/writers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t kEntries = 10000;
constexpr uint32_t kPictureWidth = 256;
constexpr uint32_t kPictureHeight = 200;
constexpr char kPicture[] = "PICTURE.IMG";

// A data folder with the archive and the main palette, made once per run
// and removed at exit.
const std::string& archiveFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quellmar-browse-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        const std::string path = pattern + "/";
        qm::demo::PaletteBytes palette {};
        for (size_t i = 0; i < palette.size(); ++i)
            palette[i] = static_cast<uint8_t>(i * 7);
        qm::demo::writeBytes(path + "Pal.col", qm::demo::encodePalette(palette));

        static const char* const kinds[] = { "IMG", "CFA", "DFA", "VOC", "SET", "CIF", "INF", "MIF", "XMI", "TXT" };
        qm::demo::ArchiveBuilder builder;
        qm::demo::Bytes pixels(kPictureWidth * kPictureHeight);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 13 + i / kPictureWidth);
        builder.add(kPicture, qm::demo::encodeImg(kPictureWidth, kPictureHeight, pixels));
        for (uint32_t i = 1; i < kEntries; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%c%c%04u.%s", 'A' + i % 26, 'A' + i / 26 % 26, i, kinds[i % 10]);
            builder.add(name, qm::demo::Bytes(32 + i % 200, static_cast<uint8_t>(i)));
        }
        builder.sortByName();
        builder.writeTo(path + "Global.BSA");
        std::atexit([] { std::filesystem::remove_all(archiveFolder()); });
        return path;
    }();
    return folder;
}

qm::DataSet loadArchive()
{
    qm::DataSet data = qm::loadDataSet(archiveFolder());
    if (!data.archiveRead || data.archive.count() != kEntries) {
        std::fprintf(stderr, "the generated archive could not be read: %s\n", data.archiveRead.reason.c_str());
        std::abort();
    }
    return data;
}

void OpenCatalogue(benchmark::State& state)
{
    const qm::DataSet data = loadArchive();
    for (auto _ : state) {
        const qm::EntryCatalogue catalogue = qm::buildCatalogue(data);
        qm::CatalogueView view(catalogue);
        view.sortBy(qm::CatalogueColumn::Name, false);
        benchmark::DoNotOptimize(view.rows().data());
    }
    state.SetLabel("goal: the whole open under 100 ms");
}
BENCHMARK(OpenCatalogue)->Unit(benchmark::kMillisecond);

// Typing the second letter of "ab", and taking it back.
void FilterKeystroke(benchmark::State& state)
{
    const bool grows = state.range(0) != 0;
    const qm::DataSet data = loadArchive();
    const qm::EntryCatalogue catalogue = qm::buildCatalogue(data);
    qm::CatalogueView view(catalogue);
    view.sortBy(qm::CatalogueColumn::Name, false);
    for (auto _ : state) {
        state.PauseTiming();
        view.setFilterText(grows ? "a" : "ab");
        state.ResumeTiming();
        view.setFilterText(grows ? "ab" : "a");
        benchmark::DoNotOptimize(view.rows().data());
    }
    state.SetLabel(grows ? "a letter typed; goal: under 10 ms" : "a letter taken back; goal: under 10 ms");
}
BENCHMARK(FilterKeystroke)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void PicturePreviewAt2x(benchmark::State& state)
{
    const qm::DataSet data = loadArchive();
    const qm::EntryCatalogue catalogue = qm::buildCatalogue(data);
    const qm::CatalogueRow& row = catalogue.rows[static_cast<size_t>(data.archive.find(kPicture))];
    std::vector<uint32_t> canvas(kPictureWidth * 2 * kPictureHeight * 2);
    for (auto _ : state) {
        const qm::OutcomeOf<qm::Preview> preview = qm::makePreview(data, row);
        const auto& pictures = std::get<qm::PicturesPreview>(preview->content);
        qm::drawZoomed(pictures.pictures[0], qm::previewColours(pictures.palette), 2, canvas.data(), kPictureWidth * 2);
        benchmark::DoNotOptimize(canvas.data());
    }
    state.SetLabel("goal: under 5 ms");
}
BENCHMARK(PicturePreviewAt2x)->Unit(benchmark::kMicrosecond);

// Every demo entry of one kind previewed, one after the other: the time per
// entry is the time a click on such a row costs before its first paint.
void PreviewDemoEntries(benchmark::State& state)
{
    static const char* const kinds[] = { "IMG", "SET", "DFA", "CIF", "CFA", "VOC", "INF", "MIF" };
    const std::string kind = kinds[state.range(0)];
    const qm::DataSet data = qm::bench::loadDemoData();
    const qm::EntryCatalogue catalogue = qm::buildCatalogue(data);
    std::vector<const qm::CatalogueRow*> rows;
    for (const qm::CatalogueRow& row : catalogue.rows)
        if (catalogue.kinds[row.kind] == kind)
            rows.push_back(&row);
    for (auto _ : state)
        for (const qm::CatalogueRow* row : rows)
            benchmark::DoNotOptimize(qm::makePreview(data, *row));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rows.size()));
    state.SetLabel(kind + ", " + std::to_string(rows.size()) + " entries");
}
BENCHMARK(PreviewDemoEntries)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

QApplication& offscreenApplication()
{
    static int argc = 1;
    static char name[] = "browse-bench";
    static char* argv[] = { name, nullptr };
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The offscreen platform's notes ("does not support raise()") are not results.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return new QApplication(argc, argv);
    }();
    return *application;
}

// The table's rows and the preview painted into a picture, as they reach the screen.
void paintNow(qm::ArchiveBrowser& browser)
{
    QApplication::processEvents();
    benchmark::DoNotOptimize(browser.window.widget()->grab());
}

// From the menu command to the window's first paint: the catalogue, the
// view, the widgets, the first row's preview and the paint.
void OpenBrowserWindow(benchmark::State& state)
{
    offscreenApplication();
    const qm::DataSet data = loadArchive();
    const qm::BoxPolicy boxes { .unattended = true };
    for (auto _ : state) {
        qm::ArchiveBrowser browser(data, nullptr, boxes);
        browser.show();
        paintNow(browser);
    }
    state.SetLabel("goal: under 100 ms");
}
BENCHMARK(OpenBrowserWindow)->Unit(benchmark::kMillisecond);

// A letter typed into the filter box, until the table is painted again.
void WindowFilterKeystroke(benchmark::State& state)
{
    offscreenApplication();
    const qm::DataSet data = loadArchive();
    const qm::BoxPolicy boxes { .unattended = true };
    qm::ArchiveBrowser browser(data, nullptr, boxes);
    browser.show();
    paintNow(browser);
    auto* filter = static_cast<QLineEdit*>(browser.window.filter());
    for (auto _ : state) {
        state.PauseTiming();
        filter->setText(QStringLiteral("a"));
        paintNow(browser);
        state.ResumeTiming();
        filter->setText(QStringLiteral("ab"));
        paintNow(browser);
    }
    state.SetLabel("goal: under 10 ms");
}
BENCHMARK(WindowFilterKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
