#include "Startup.h"

#include "AuthorWindow.h"
#include "LevelSettings.h"
#include "MainWindow.h"
#include "Style.h"
#include "Zoom.h"
#ifdef Q_OS_WASM
#include "WebPage.h"
#endif

#include <QApplication>
#include <QScreen>
#include <QSettings>

namespace tarvelio::app {

void keepZoomBetweenRuns(forms::MainWindow& window)
{
    window.setZoom(ui::storedZoom(QSettings()));
    QObject::connect(&window, &forms::MainWindow::zoomChosen, &window, [](double zoom) {
        QSettings settings;
        ui::storeZoom(settings, zoom);
    });
}

void keepLevelBetweenRuns(forms::MainWindow& window)
{
    window.setLevel(storedLevel(QSettings()));
    QObject::connect(&window, &forms::MainWindow::levelChanged, &window, [](int level) {
        QSettings settings;
        storeLevel(settings, level);
    });
}

int run(int& argc, char* argv[], const std::function<void()>& beforeFirstShow)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarvelio"));
    QApplication::setApplicationName(QStringLiteral("Tarvelio"));
#ifdef Q_OS_WIN
    // The kept zoom goes to a settings file there too (%APPDATA%\Tarvelio\Tarvelio.ini), read
    // as on the other desktops, rather than to the registry.
    QSettings::setDefaultFormat(QSettings::IniFormat);
#endif
    ui::installStyle();

    forms::MainWindow mainWindow;
    forms::AuthorWindow authorWindow;
    mainWindow.setAuthorWindow(&authorWindow);
    mainWindow.moveToCentreOf(QApplication::primaryScreen()->geometry());
    keepZoomBetweenRuns(mainWindow);
    keepLevelBetweenRuns(mainWindow);
#ifdef Q_OS_WASM
    makeThePage(mainWindow, authorWindow);
#endif
    if (beforeFirstShow)
        beforeFirstShow();
    mainWindow.show();
    return QApplication::exec();
}

} // namespace tarvelio::app
