#include "Startup.h"

#include "AuthorWindow.h"
#include "MainWindow.h"
#include "Style.h"

#include <QApplication>
#include <QScreen>

namespace tarvelio::app {

int run(int& argc, char* argv[], const std::function<void()>& beforeFirstShow)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvelio"));
    ui::installStyle();

    forms::MainWindow mainWindow;
    forms::AuthorWindow authorWindow;
    mainWindow.setAuthorWindow(&authorWindow);
    mainWindow.moveToCentreOf(QApplication::primaryScreen()->geometry());
    if (beforeFirstShow)
        beforeFirstShow();
    mainWindow.show();
    return QApplication::exec();
}

} // namespace tarvelio::app
