#include "WebPage.h"

#include "AuthorWindow.h"
#include "MainWindow.h"
#include "Services.h"
#include "Touch.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include <emscripten/val.h>

#include <string>

namespace tarvelio::app {

namespace {

constexpr int longPressMs = 600;

// Refits the main window's abacus to the window whenever it is shown or resized.
class PageFitter : public QObject
{
public:
    explicit PageFitter(forms::MainWindow& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            window_.showFittedIn(window_.size());
        return QObject::eventFilter(watched, event);
    }

private:
    forms::MainWindow& window_;
};

// Gives the keyboard back to the main window when a dialog over it closes: the page's platform
// leaves no window active then, and the main window's keys would go nowhere.
class FocusReturner : public QObject
{
public:
    explicit FocusReturner(forms::MainWindow& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Hide && widget && widget->isWindow() && widget != &window_ &&
            widget->windowType() == Qt::Dialog)
            QTimer::singleShot(0, &window_, [this] {
                // Unless another dialog has opened in its place (a refused answer's message,
                // then the question again).
                if (!QApplication::activeModalWidget())
                    window_.activateWindow();
            });
        return QObject::eventFilter(watched, event);
    }

private:
    forms::MainWindow& window_;
};

// Takes a right-button press as handled, so that the context menu it opens stays open. The
// page's platform closes every open popup after a press that no widget accepted, and the
// menu, opened during that press, closed at once. The press itself does nothing here.
class RightPressKeepsTheMenu : public QObject
{
public:
    explicit RightPressKeepsTheMenu(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
            !QApplication::activePopupWidget()) {
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Writes `text` into the page's live region ("annonces"), if the page has one.
void tellThePage(const QString& text)
{
    emscripten::val region = emscripten::val::global("document")
                                 .call<emscripten::val>("getElementById", std::string("annonces"));
    if (!region.isNull() && !region.isUndefined())
        region.set("textContent", text.toStdString());
}

// A touch screen: the browser reports touch points, or a coarse pointer (a finger) as the main
// one.
bool onATouchScreen()
{
    using emscripten::val;
    const val navigator = val::global("navigator");
    if (navigator["maxTouchPoints"].isNumber() && navigator["maxTouchPoints"].as<int>() > 0)
        return true;
    const val window = val::global("window");
    if (!window["matchMedia"].isUndefined() && !window["matchMedia"].isNull())
        return window.call<val>("matchMedia", std::string("(pointer: coarse)"))["matches"]
            .as<bool>();
    return false;
}

} // namespace

void makeThePage(forms::MainWindow& mainWindow, forms::AuthorWindow& authorWindow)
{
    // The menus are drawn in the application's font, which the desktop's Qt gives at 9 points
    // on Linux and Windows; the browser's platform leaves it at 12, and the right-click menu
    // came out a third larger than on the desktop at the same zoom.
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);

    mainWindow.installEventFilter(new PageFitter(mainWindow));
    // A finger held still on any control, as on the beads, opens the menu a right click opens.
    new ui::LongPress(qApp, longPressMs);
    qApp->installEventFilter(new RightPressKeepsTheMenu(qApp));
    qApp->installEventFilter(new FocusReturner(mainWindow));
    // On a tablet the number pad comes with every prompt and answer.
    mainWindow.setTouchScreen(onATouchScreen());

    // Over the page, as the other dialogs are: the page cannot be used until it is closed.
    authorWindow.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    authorWindow.setWindowModality(Qt::ApplicationModal);

    // What a screen reader is told after each command goes to the page's live region, which
    // the reader speaks when its text changes.
    QObject::connect(&mainWindow, &forms::MainWindow::announced, &mainWindow,
                     [](const QString& text) { tellThePage(text); });

    // The help text's name is its address beside the page; the browser opens it in a new tab.
    ui::setDocumentOpener(
        [](const QString& path) { QDesktopServices::openUrl(QUrl(QFileInfo(path).fileName())); });
}

} // namespace tarvelio::app
