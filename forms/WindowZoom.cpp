#include "WindowZoom.h"

#include "Zoom.h"

#include <QAction>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#if QT_CONFIG(scrollarea)
#include <QScrollArea>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvelio::forms {

namespace {

QPoint twiceCentre(const QRect& r)
{
    return r.topLeft() * 2 + QPoint(r.width(), r.height());
}

// Whether `r` is `s` to a pixel, as a place given in logical pixels comes back at a fractional
// scale factor.
bool sameToAPixel(const QRect& r, const QRect& s)
{
    return std::abs(r.left() - s.left()) <= 1 && std::abs(r.top() - s.top()) <= 1 &&
           std::abs(r.right() - s.right()) <= 1 && std::abs(r.bottom() - s.bottom()) <= 1;
}

} // namespace

#if QT_CONFIG(scrollarea)
WindowZoom::WindowZoom(QWidget* window, QScrollArea* area, QSize designedClient)
    : QObject(window), window_(window), area_(area), designedClient_(designedClient)
#else
WindowZoom::WindowZoom(QWidget* window, QWidget* client, QSize designedClient)
    : QObject(window), window_(window), client_(client), designedClient_(designedClient)
#endif
{
    window_->resize(windowSizeFor(designedClient_));
#ifndef Q_OS_WASM
    // In a browser the page always fits the browser's window, whose own zoom and full-screen
    // keys are left to it.
    addZoomKeys();
    window_->installEventFilter(this);
#endif
}

void WindowZoom::addZoomKeys()
{
    using Key = QKeySequence;
    const auto add = [this](std::initializer_list<QKeySequence> keys, void (WindowZoom::*slot)()) {
        auto* action = new QAction(window_);
        action->setShortcuts(QList<QKeySequence>(keys));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        window_->addAction(action);
        return action;
    };
    add({Key(Qt::CTRL | Qt::Key_Plus), Key(Qt::CTRL | Qt::Key_Equal),
         Key(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)},
        &WindowZoom::onZoomInTriggered);
    add({Key(Qt::CTRL | Qt::Key_Minus),
         Key(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)},
        &WindowZoom::onZoomOutTriggered);
    add({Key(Qt::CTRL | Qt::Key_0), Key(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0)},
        &WindowZoom::onZoomResetTriggered);
    add({Key(Qt::Key_F11)}, &WindowZoom::onFullScreenTriggered);
    leaveFullScreenAction_ = add({Key(Qt::Key_Escape)}, &WindowZoom::onLeaveFullScreenTriggered);
    leaveFullScreenAction_->setEnabled(false);
}

void WindowZoom::setZoom(double zoom)
{
    placing_ = !fullScreen_;
    centred_ = false;
    chooseZoom(zoom);
}

void WindowZoom::chooseZoom(double zoom)
{
    chosenZoom_ = zoom;
    if (fullScreen_) {
        zoom_ = std::min(
            zoom, ui::largestFittingStep(designedClient_, roomFor(fittedArea_, fittedFrame_)));
        return;
    }
    fitZoomToScreen();
}

// Ctrl+plus stops at the largest step the screen holds; the chosen zoom stays as it was.
void WindowZoom::onZoomInTriggered()
{
    if (fullScreen_)
        return;
    placing_ = false;
    const double next = ui::zoomIn(zoom_);
    if (next <= largestStepOnScreen())
        chooseZoom(next);
    emit zoomChosen(chosenZoom_);
}

void WindowZoom::onZoomOutTriggered()
{
    if (fullScreen_)
        return;
    placing_ = false;
    chooseZoom(ui::zoomOut(zoom_));
    emit zoomChosen(chosenZoom_);
}

void WindowZoom::onZoomResetTriggered()
{
    if (fullScreen_)
        return;
    placing_ = false;
    chooseZoom(1.0);
    emit zoomChosen(chosenZoom_);
}

void WindowZoom::onFullScreenTriggered()
{
    if (fullScreen_) {
        onLeaveFullScreenTriggered();
        return;
    }
    placeBeforeFullScreen_ = window_->geometry();
    fullScreen_ = true;
    leaveFullScreenAction_->setEnabled(true);
    showFittedIn(window_->screen()->geometry().size());
    window_->showFullScreen();
}

void WindowZoom::showFittedIn(QSize area)
{
#if QT_CONFIG(scrollarea)
    area_->setAlignment(Qt::AlignCenter);
    drawAt(ui::fittingZoom(designedClient_, area));
#else
    drawAt(ui::fittingZoom(designedClient_, area));
    // Placed as the desktop's scroll area centres it, to the pixel.
    client_->move(ui::centredIn(ui::scaled(designedClient_, drawn_), area));
#endif
}

void WindowZoom::onLeaveFullScreenTriggered()
{
    if (!fullScreen_)
        return;
    fullScreen_ = false;
    window_->showNormal();
#if QT_CONFIG(scrollarea)
    area_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
#endif
    leaveFullScreenAction_->setEnabled(false);
    // The zoom in use before and the place without the frame, which is not back yet: the zoom
    // stays fitted to the frame it had until the desktop frames the window again.
    awaitingFrame_ = !fittedFrame_.isEmpty();
    drawAt(zoom_);
    window_->setGeometry(placeBeforeFullScreen_);
}

void WindowZoom::drawAt(double zoom)
{
    if (zoom == drawn_)
        return;
    drawn_ = zoom;
    emit drawnZoomChanged(zoom);
}

// The window size that shows `client` whole. On a screen with a fractional scale factor one more
// pixel keeps a native size rounded down from showing scroll bars.
QSize WindowZoom::windowSizeFor(QSize client) const
{
    const qreal ratio = window_->devicePixelRatioF();
    return ratio == std::floor(ratio) ? client : client + QSize(1, 1);
}

// The size the frame adds to the window. At a fractional scale factor the desktop's frame,
// measured in whole screen pixels, is rounded to whole logical pixels: it counts one pixel
// more, so that the framed window never passes the screen's edge by a pixel.
QSize WindowZoom::addedByFrame() const
{
    const QSize frame = window_->frameGeometry().size() - window_->size();
    const qreal ratio = window_->devicePixelRatioF();
    return frame.isEmpty() || ratio == std::floor(ratio) ? frame : frame + QSize(1, 1);
}

// The room a window's client area has in `area` inside `frame`.
QSize WindowZoom::roomFor(const QRect& area, QSize frame) const
{
    return area.size() - frame - windowSizeFor(QSize(0, 0));
}

double WindowZoom::largestStepOnScreen() const
{
    return ui::largestFittingStep(designedClient_,
                                  roomFor(window_->screen()->availableGeometry(), addedByFrame()));
}

void WindowZoom::fitZoomToScreen()
{
    if (fullScreen_)
        return;
    fittedArea_ = window_->screen()->availableGeometry();
    fittedFrame_ = addedByFrame();
    zoom_ = std::min(chosenZoom_,
                     ui::largestFittingStep(designedClient_, roomFor(fittedArea_, fittedFrame_)));
    drawAt(zoom_);
    fitWindowToClient();
}

void WindowZoom::onScreenChanged()
{
    fitZoomToScreen();
}

// The zoom is fitted again whenever what it was fitted to changes: the frame, known only once
// the desktop has framed the window, the screen the window is on, or that screen's free area.
bool WindowZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Hide:
        shown_ = false;
        break;
    case QEvent::Show:
        shown_ = true;
        connect(window_->windowHandle(), &QWindow::screenChanged, this,
                &WindowZoom::onScreenChanged, Qt::UniqueConnection);
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
        if (awaitingFrame_ && !addedByFrame().isEmpty())
            awaitingFrame_ = false;
        if (shown_ && !fullScreen_ && !awaitingFrame_ &&
            (window_->screen()->availableGeometry() != fittedArea_ ||
             addedByFrame() != fittedFrame_))
            fitZoomToScreen();
        break;
    default:
        break;
    }
    return false;
}

// The window takes the size of the zoomed client area, kept on its screen and no larger than it
// (the area scrolls only on a screen smaller than the designed window). Before the desktop has
// framed it, a window that changes size for setZoom is centred on the screen's free area;
// otherwise it keeps its centre. Either way it is then moved back onto the screen where it passes
// an edge.
void WindowZoom::fitWindowToClient()
{
    QSize wanted = windowSizeFor(ui::scaled(designedClient_, drawn_));
    const QRect available = window_->screen()->availableGeometry();
    const QSize frame = addedByFrame();
    wanted = wanted.boundedTo(available.size() - frame);
    const QRect before = window_->frameGeometry();
    QRect outer(before.topLeft(), wanted + frame);
    // Twice the centre, in whole pixels: the one aimed at last while the window stays where it
    // was put, so that steps up and down do not drift it by half pixels.
    QPoint twice = sameToAPixel(before, placed_) ? centreTwice_ : twiceCentre(before);
    if (placing_ && (centred_ || wanted != window_->size())) {
        outer.moveTopLeft(ui::centredIn(outer.size(), available.size()) + available.topLeft());
        twice = twiceCentre(outer);
        centred_ = true;
    } else {
        outer.moveTopLeft(QPoint(int(std::floor((twice.x() - outer.width()) / 2.0)),
                                 int(std::floor((twice.y() - outer.height()) / 2.0))));
    }
    if (shown_ && !frame.isEmpty())
        placing_ = false;
    if (wanted != window_->size())
        window_->resize(wanted);
    const QPoint aimed = outer.topLeft();
    if (outer.right() > available.right())
        outer.moveRight(available.right());
    if (outer.bottom() > available.bottom())
        outer.moveBottom(available.bottom());
    // At a fractional scale factor the frame's place, as its size, comes back a pixel off: the
    // window is kept a pixel from the left and top edges where the screen has that pixel.
    const qreal ratio = window_->devicePixelRatioF();
    const int inset = ratio == std::floor(ratio) ? 0 : 1;
    outer.moveTopLeft(
        QPoint(std::max(outer.left(),
                        std::min(available.left() + inset, available.right() - outer.width() + 1)),
               std::max(outer.top(), std::min(available.top() + inset,
                                              available.bottom() - outer.height() + 1))));
    centreTwice_ = outer.topLeft() == aimed ? twice : twiceCentre(outer);
    placed_ = outer;
    if (outer.topLeft() != window_->frameGeometry().topLeft())
        window_->move(outer.topLeft());
}

} // namespace tarvelio::forms
