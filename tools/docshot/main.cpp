// build/quellmar-docshot FILE.png: the README's picture of the archive
// browser, taken of the real window on Qt's offscreen platform, browsing the
// demo data (generated into a temporary folder): the creatures, one of them
// seen from its second direction at 3x.

#include "app/archive_browser.h"
#include "data/data_set.h"
#include "platform/event_loop.h"
#include "tools/demodata/generator.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>
#include <QTableView>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quellmar-docshot FILE.png\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    std::string folder = (std::filesystem::temp_directory_path() / "quellmar-docshot-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("quellmar-docshot: mkdtemp");
        return 1;
    }
    folder += '/';
    qm::demo::generateDemoData(folder);
    int status = 0;
    {
        const qm::DataSet data = qm::loadDataSet(folder);
        qm::ArchiveBrowser browser(data, nullptr, qm::BoxPolicy { .unattended = true });
        QWidget* window = browser.window.widget();
        window->resize(1100, 640);
        browser.show();
        static_cast<QLineEdit*>(browser.window.filter())->setText(QStringLiteral(".cfa"));
        auto* table = static_cast<QTableView*>(browser.window.table());
        // The first creature seen from more than one side.
        auto* directions = window->findChild<QComboBox*>(QStringLiteral("direction"));
        for (int row = 0; row < table->model()->rowCount() && directions->count() < 2; ++row)
            table->setCurrentIndex(table->model()->index(row, 0));
        window->findChild<QSpinBox*>(QStringLiteral("zoom"))->setValue(3);
        directions->setCurrentIndex(directions->count() > 1 ? 1 : 0);
        QMetaObject::invokeMethod(window->findChild<QWidget*>(QStringLiteral("play")), "click"); // paused
        qm::processPendingEvents();
        if (!window->grab().toImage().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
            std::fprintf(stderr, "quellmar-docshot: cannot write '%s'\n", argv[1]);
            status = 1;
        }
    }
    std::filesystem::remove_all(folder);
    return status;
}
