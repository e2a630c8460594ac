// Remembered settings: the file written and read back, files that are not
// ours, the command line winning over them, and a restart of the real window
// that comes back as it was left.

#include "app/menu.h"
#include "app/render_sizes.h"
#include "app/settings.h"
#include "export/output_folder.h"
#include "platform/files.h"
#include "platform/settings_file.h"
#include "render/frame_buffer.h"
#include "tests/app/window_fixture.h"

#include <QSettings>
#include <QString>

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

namespace qm {
namespace {

// XDG_CONFIG_HOME points into a temporary folder while a test runs.
class ConfigHome {
public:
    ConfigHome()
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld = old != nullptr;
        if (hadOld)
            oldValue = old;
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    }
    ~ConfigHome()
    {
        if (hadOld)
            ::setenv("XDG_CONFIG_HOME", oldValue.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    std::string file() const { return folder.path() + "quellmar/quellmar.conf"; }

    test::TempFolder folder;

private:
    bool hadOld = false;
    std::string oldValue;
};

bool operator==(const WindowPlace& a, const WindowPlace& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(SettingsFile, LivesInTheUsersConfigFolder)
{
    ConfigHome home;
    EXPECT_EQ(userSettingsPath(), home.file());
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1); // not absolute: ignored
    const char* homeFolder = std::getenv("HOME");
    if (homeFolder != nullptr && homeFolder[0] != '\0') {
        EXPECT_EQ(userSettingsPath(), std::string(homeFolder) + "/.config/quellmar/quellmar.conf");
    }
}

// The file is in Qt's INI form: what QSettings wrote (earlier versions)
// reads back, and what we write QSettings reads, for every awkward folder.
TEST(SettingsFile, AwkwardValuesReadBackHoweverTheyWereWritten)
{
    const std::vector<std::string> values = {
        "/plain/", "/with space/", " /leading space/", "/trailing space /", "/a,comma/", "/semi;colon/",
        "/equals=sign/", "/\"quoted\"/", "/back\\slash/", "@at/", "@@twice/", "/tab\there/", "/new\nline/",
        "/control\x01a/", "/caf\xC3\xA9/", "/#hash/", "/x,y;z=\" mixed \"/",
    };
    test::TempFolder folder;
    for (size_t i = 0; i < values.size(); ++i) {
        const SettingValues written = { { "folders/data", values[i] }, { "quality/blit", "fast" } };

        // Ours, read by us and by QSettings (a file of its own: QSettings
        // keeps what it read of a path).
        const std::string ours = folder.file("ours" + std::to_string(i) + ".conf");
        ASSERT_EQ(writeSettingsFile(ours, written), 0);
        SettingValues read;
        ASSERT_EQ(readSettingsFile(ours, read), SettingsRead::Read) << values[i];
        EXPECT_EQ(read, written) << values[i];
        const QSettings qt(QString::fromStdString(ours), QSettings::IniFormat);
        EXPECT_EQ(qt.value("folders/data").toString().toStdString(), values[i]) << values[i];

        // QSettings', read by us.
        const std::string theirs = folder.file("theirs" + std::to_string(i) + ".conf");
        {
            QSettings writer(QString::fromStdString(theirs), QSettings::IniFormat);
            writer.setValue("folders/data", QString::fromStdString(values[i]));
            writer.setValue("quality/blit", "fast");
        }
        ASSERT_EQ(readSettingsFile(theirs, read), SettingsRead::Read) << values[i];
        SettingValues sorted = read;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, written) << values[i];
    }
}

TEST(SettingsFile, WrittenAndReadBack)
{
    ConfigHome home;
    Settings written;
    written.renderWidth = 960;
    written.smoothBlit = true;
    written.showFps = false;
    written.illuminate = false;
    written.scale = ScaleMode::Integer;
    written.fullScreen = true;
    written.hasPlace = true;
    written.place = { -20, 35, 1000, 640 };
    written.dataFolder = "/data/with space, comma=and \"quotes\"/";
    written.outputFolder = "/out/";
    written.exportFolder = "/exported/";
    ASSERT_TRUE(saveSettings(home.file(), written)); // the folder is made
    Settings read;
    std::ostringstream err;
    ASSERT_TRUE(loadSettings(home.file(), read, err));
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(read.renderWidth, 960u);
    EXPECT_TRUE(read.smoothBlit);
    EXPECT_FALSE(read.showFps);
    EXPECT_FALSE(read.illuminate);
    EXPECT_EQ(read.scale, ScaleMode::Integer);
    EXPECT_TRUE(read.fullScreen);
    EXPECT_TRUE(read.hasPlace);
    EXPECT_TRUE(read.place == written.place);
    EXPECT_EQ(read.dataFolder, written.dataFolder);
    EXPECT_EQ(read.outputFolder, written.outputFolder);
    EXPECT_EQ(read.exportFolder, written.exportFolder);

    // Every render size is written by its name and read back.
    for (const RenderSize& size : kRenderSizes) {
        written.renderWidth = size.width;
        ASSERT_TRUE(saveSettings(home.file(), written));
        const std::vector<uint8_t> bytes = test::readFile(home.file());
        EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("render=" + size.name() + "\n"), std::string::npos);
        Settings back;
        ASSERT_TRUE(loadSettings(home.file(), back, err));
        EXPECT_EQ(back.renderWidth, size.width) << size.name();
    }

    // No file yet: the defaults, quietly.
    Settings none;
    EXPECT_TRUE(loadSettings(home.folder.file("absent.conf"), none, err));
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(none.renderWidth, 640u);
    EXPECT_FALSE(none.hasPlace);
}

TEST(SettingsFile, AFileThatIsNotOursIsIgnoredWithOneLine)
{
    ConfigHome home;
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        { "binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10) },
        { "a line without a value", "[quality]\nrender=960x600\njust some words\n" },
        { "a section never closed", "[quality\nrender=960x600\n" },
        { "a render size we never write", "[quality]\nrender=123x45\n" },
        { "a render size of scale 9", "[quality]\nrender=2880x1800\n" },
        { "a blit that is neither", "[quality]\nrender=960x600\nblit=sharp\n" },
        { "a yes for a true", "[quality]\nshowFps=yes\n" },
        { "a place with three numbers", "[window]\nplace=\"1,2,3\"\n" },
        { "a window of no width", "[window]\nplace=\"1,2,0,300\"\n" },
        { "an unknown scale", "[window]\nscale=zoom\n" },
    };
    for (const Case& c : cases) {
        makeFolders(home.folder.file("quellmar"));
        test::writeFile(home.file(), c.text);
        Settings settings;
        settings.renderWidth = 320; // whatever was there stays
        std::ostringstream err;
        EXPECT_FALSE(loadSettings(home.file(), settings, err)) << c.name;
        EXPECT_EQ(settings.renderWidth, 320u) << c.name;
        const std::string line = err.str();
        EXPECT_EQ(line.rfind("quellmar: ignoring the settings in " + home.file() + ": ", 0), 0u) << c.name << ": " << line;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << c.name << ": " << line;
    }

    // A folder where the file should be cannot be read.
    ::remove(home.file().c_str());
    ASSERT_EQ(::mkdir(home.file().c_str(), 0755), 0);
    Settings settings;
    std::ostringstream err;
    EXPECT_FALSE(loadSettings(home.file(), settings, err));
    EXPECT_NE(err.str().find("it cannot be read"), std::string::npos) << err.str();

    // Comments, blank lines and keys of a later version are fine.
    ::rmdir(home.file().c_str());
    test::writeFile(home.file(), std::string("; mine\n\n[quality]\nrender=320x200\nsparkles=true\n[later]\nthing=1\n"));
    std::ostringstream quiet;
    EXPECT_TRUE(loadSettings(home.file(), settings, quiet));
    EXPECT_EQ(quiet.str(), "");
    EXPECT_EQ(settings.renderWidth, 320u);
}

TEST(SettingsMerge, TheCommandLineWins)
{
    test::TempFolder remembered;
    test::writeFile(remembered.file("GLOBAL.BSA"), std::string("x")); // found whatever its case
    test::TempFolder empty;
    test::TempFolder installed;

    Settings settings;
    settings.scale = ScaleMode::Aspect;
    settings.fullScreen = true;
    settings.outputFolder = "/remembered/out/";
    settings.dataFolder = remembered.path();

    Options plain;
    mergeSettings(settings, plain, installed.path());
    EXPECT_EQ(plain.view.scale, ScaleMode::Aspect);
    EXPECT_TRUE(plain.view.fullScreen);
    EXPECT_EQ(plain.outputFolder, "/remembered/out/");
    EXPECT_EQ(plain.dataFolder, remembered.path());

    Options given;
    given.view.scale = ScaleMode::Integer;
    given.hasScale = true;
    given.outputFolder = "/given/";
    given.dataFolder = empty.path();
    given.hasDataFolder = true;
    mergeSettings(settings, given, installed.path());
    EXPECT_EQ(given.view.scale, ScaleMode::Integer);
    EXPECT_EQ(given.outputFolder, "/given/");
    EXPECT_EQ(given.dataFolder, empty.path());

    // The remembered render size, unless --render gave one (the default's
    // too).
    settings.renderWidth = 1920;
    Options rememberedSize;
    mergeSettings(settings, rememberedSize, "");
    EXPECT_EQ(rememberedSize.view.renderScale, 6u);
    EXPECT_EQ(plain.view.renderScale, 2u); // the settings' default
    Options render;
    render.view.renderScale = 2;
    render.hasRender = true;
    mergeSettings(settings, render, "");
    EXPECT_EQ(render.view.renderScale, 2u);

    // --scale stretch is a choice too, even though it is the default.
    Options stretch;
    stretch.hasScale = true;
    mergeSettings(settings, stretch, "");
    EXPECT_EQ(stretch.view.scale, ScaleMode::Stretch);

    // A remembered folder without the archive any more: the demo data
    // (--demo-data's first, else the installed one), else the current folder.
    settings.dataFolder = empty.path();
    Options demo;
    demo.demoDataFolder = demo.dataFolder = "/run/sh/demo/";
    mergeSettings(settings, demo, installed.path());
    EXPECT_EQ(demo.dataFolder, "/run/sh/demo/");
    Options installedDemo;
    mergeSettings(settings, installedDemo, installed.path());
    EXPECT_EQ(installedDemo.dataFolder, installed.path());
    Options current;
    mergeSettings(settings, current, "");
    EXPECT_EQ(current.dataFolder, "");
}

class SettingsWindow : public test::ProgramWindow { };

TEST_F(SettingsWindow, RenderSizeBlitAndTogglesSurviveARestartOfTheWindow)
{
    ConfigHome home;
    start();
    startRemembering(program, Settings {}, Options {}, userSettingsPath());
    for (const int32_t id : { CommandRender960, CommandSmoothBlit, CommandShowFps })
        ASSERT_TRUE(program.window.injectMenuCommand(id));
    settle();
    const WindowPlace place = program.window.place();
    ASSERT_TRUE(program.remember());
    program.finish();
    program.window.destroy();
    ASSERT_TRUE(test::exists(home.file()));

    Settings settings;
    std::ostringstream err;
    ASSERT_TRUE(loadSettings(home.file(), settings, err)) << err.str();
    // As the program does it: the render size through the view options.
    Options options;
    mergeSettings(settings, options, "");
    Program again;
    ASSERT_TRUE(again.start("", true, options.view));
    startRemembering(again, settings, options, "");
    EXPECT_EQ(again.frameBuffer->width(), 960u);
    EXPECT_EQ(again.frameBuffer->height(), 600u);
    EXPECT_EQ(again.shell.picture.stretch, StretchMode::Smooth);
    EXPECT_FALSE(again.shell.showFps);
    EXPECT_TRUE(again.shell.illuminate);
    EXPECT_TRUE(again.window.menuCheck(CommandRender960));
    EXPECT_FALSE(again.window.menuCheck(CommandRender640));
    EXPECT_TRUE(again.window.menuCheck(CommandSmoothBlit));
    EXPECT_FALSE(again.window.menuCheck(CommandFastBlit));
    EXPECT_FALSE(again.window.menuCheck(CommandShowFps));
    EXPECT_TRUE(again.window.place() == place);
    EXPECT_EQ(again.shell.clientWidth, 960u);
}

// The command line's values are used for the run and not remembered; what
// is chosen in the window is, over them.
TEST_F(SettingsWindow, TheWindowsChoicesAreRememberedAndTheCommandLinesAreNot)
{
    ConfigHome home;
    Settings read;
    read.renderWidth = 320;
    read.scale = ScaleMode::Aspect;
    read.hasPlace = true;
    read.place = { 100, 100, 330, 230 }; // smaller than the render size asked for
    read.outputFolder = "/remembered/out/";
    Options options;
    options.view.renderScale = 3;
    options.hasRender = true;
    options.view.scale = ScaleMode::Integer;
    options.hasScale = true;
    options.outputFolder = "/given/out/";
    mergeSettings(read, options, "");
    program.shell.outputFolder = withTrailingSeparator(options.outputFolder); // as the program does
    start(options.view);
    startRemembering(program, read, options, home.file());
    settle();
    // The run has the command line's values; the remembered window grew to
    // the render size asked for, as with the menu item.
    EXPECT_EQ(program.frameBuffer->width(), 960u);
    EXPECT_EQ(program.shell.picture.scale, ScaleMode::Integer);
    EXPECT_GE(clientSize().width(), 960);
    EXPECT_GE(clientSize().height(), 600);

    const auto remembered = [&] {
        EXPECT_TRUE(program.remember());
        Settings back;
        std::ostringstream err;
        EXPECT_TRUE(loadSettings(home.file(), back, err)) << err.str();
        return back;
    };
    Settings back = remembered();
    EXPECT_EQ(back.renderWidth, 320u);
    EXPECT_EQ(back.scale, ScaleMode::Aspect);
    EXPECT_TRUE(back.place == read.place);
    EXPECT_EQ(back.outputFolder, "/remembered/out/");

    // Chosen in the window: remembered, whatever the command line said.
    ASSERT_TRUE(program.window.injectMenuCommand(CommandRender1280));
    ASSERT_TRUE(program.window.injectMenuCommand(CommandWindow640));
    settle();
    back = remembered();
    EXPECT_EQ(back.renderWidth, 1280u);
    EXPECT_TRUE(back.place == program.window.place());
    EXPECT_EQ(back.scale, ScaleMode::Aspect); // still not chosen
    EXPECT_FALSE(back.fullScreen);
    // The View menu's choices are remembered like the others.
    ASSERT_TRUE(program.window.injectMenuCommand(CommandScaleStretch));
    ASSERT_TRUE(program.window.injectMenuCommand(CommandFullScreen));
    settle();
    back = remembered();
    EXPECT_EQ(back.scale, ScaleMode::Stretch);
    EXPECT_TRUE(back.fullScreen);
    EXPECT_TRUE(back.place == program.window.place()); // the place it goes back to
}

TEST_F(SettingsWindow, AWindowPlaceOffEveryScreenIsNotTaken)
{
    start();
    settle();
    const WindowPlace before = program.window.place();
    EXPECT_FALSE(program.window.setPlace({ 30000, 30000, 640, 420 }));
    EXPECT_FALSE(program.window.setPlace({ 10, 10, 0, 420 }));
    settle();
    EXPECT_TRUE(program.window.place() == before);
    EXPECT_TRUE(program.window.setPlace({ 100, 80, 700, 500 }));
    settle();
    EXPECT_TRUE(program.window.place() == (WindowPlace { 100, 80, 700, 500 }));
}

} // namespace
} // namespace qm
