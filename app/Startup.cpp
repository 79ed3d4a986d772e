#include "Startup.h"

#include "AuthorWindow.h"
#include "Icons.h"
#include "KeptSettings.h"
#include "MainWindow.h"
#include "Style.h"
#ifdef Q_OS_WASM
#include "WebInput.h"
#include "WebPage.h"
#endif

#include <QApplication>
#include <QScreen>
#include <QSettings>

#ifdef Q_OS_WIN
#include <algorithm>
#include <cstring>
#include <vector>
#endif

namespace tarvelio::app {

namespace {

#ifdef Q_OS_WIN
// Windows' own text drawing places the hinted glyphs of the zoomed captions a few pixels off the
// widths Qt measures for them, so a caption could overflow its control. Qt's FreeType font
// engine draws them from the same faces exactly as on Linux. A platform the user chose, on the
// command line or in QT_QPA_PLATFORM, is left as it is.
std::vector<char*> withOwnFontEngine(int argc, char* argv[])
{
    static char platformOption[] = "-platform";
    static char freeTypeFonts[] = "windows:fontengine=freetype";
    std::vector<char*> arguments(argv, argv + argc);
    const bool chosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
                        std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
                            return std::strcmp(argument, "-platform") == 0 ||
                                   std::strcmp(argument, "--platform") == 0;
                        });
    if (!chosen)
        arguments.insert(arguments.begin() + std::min(argc, 1), {platformOption, freeTypeFonts});
    arguments.push_back(nullptr);
    return arguments;
}
#endif

} // namespace

int run(int& argc, char* argv[], const std::function<void()>& beforeFirstShow)
{
#ifdef Q_OS_WIN
    std::vector<char*> arguments = withOwnFontEngine(argc, argv);
    int count = static_cast<int>(arguments.size()) - 1;
    QApplication application(count, arguments.data());
#else
#ifdef Q_OS_WASM
    leaveOutTheBrowsersInputContext();
#endif
    QApplication application(argc, argv);
#endif
    QApplication::setOrganizationName(QStringLiteral("Tarvelio"));
    QApplication::setApplicationName(QStringLiteral("Tarvelio"));
#ifdef Q_OS_WIN
    // The kept zoom and level go to a settings file there too (%APPDATA%\Tarvelio\Tarvelio.ini),
    // read as on the other desktops, rather than to the registry.
    QSettings::setDefaultFormat(QSettings::IniFormat);
#endif
    ui::installStyle();
    // Every window shows the program's icon, the dialogs and message boxes among them (in a
    // browser the page draws their title bars, which would show Qt's own otherwise).
    QApplication::setWindowIcon(forms::programIcon());

    forms::MainWindow mainWindow;
    forms::AuthorWindow authorWindow;
    mainWindow.setAuthorWindow(&authorWindow);
    mainWindow.moveToCentreOf(QApplication::primaryScreen()->geometry());
    KeptSettings().keepBetweenRuns(mainWindow);
#ifdef Q_OS_WASM
    makeThePage(mainWindow, authorWindow);
    typeTheInputMethodsText();
#endif
    if (beforeFirstShow)
        beforeFirstShow();
    mainWindow.show();
    return QApplication::exec();
}

} // namespace tarvelio::app
