#include "Placement.h"

#include "Zoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tarvelio::ui {

QPoint centredWhollyInside(QSize frame, const QRect& available)
{
    QPoint topLeft = available.topLeft() + centredIn(frame, available.size());
    topLeft.setX(
        std::max(available.left(), std::min(topLeft.x(), available.right() + 1 - frame.width())));
    topLeft.setY(
        std::max(available.top(), std::min(topLeft.y(), available.bottom() + 1 - frame.height())));
    return topLeft;
}

void centreOnScreen(QWidget* window)
{
    const QSize frame = window->frameGeometry().size();
    const QPoint topLeft = centredWhollyInside(frame, window->screen()->availableGeometry());
    if (topLeft != window->frameGeometry().topLeft())
        window->move(topLeft);
}

void whenScreenChanges(QWidget* window, std::function<void()> changed)
{
    // Each screen's changes count while the window is on it; the window's own handle tells when
    // it moves to another. Each is answered once the move or change that caused it is over, which
    // would otherwise set the window's place after this one. Every connection goes with the
    // window.
    for (QScreen* screen : QGuiApplication::screens()) {
        const auto onThisScreen = [window, screen, changed] {
            if (window->screen() == screen)
                changed();
        };
        QObject::connect(screen, &QScreen::geometryChanged, window, onThisScreen,
                         Qt::QueuedConnection);
        QObject::connect(screen, &QScreen::availableGeometryChanged, window, onThisScreen,
                         Qt::QueuedConnection);
    }
    if (QWindow* handle = window->windowHandle())
        QObject::connect(
            handle, &QWindow::screenChanged, window, [changed] { changed(); },
            Qt::QueuedConnection);
}

} // namespace tarvelio::ui
