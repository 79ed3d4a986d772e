#include "Touch.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QWidget>

namespace tarvelio::ui {

namespace {

// Watches every event of the application while the finger that opened `popup` is down, and
// takes the moves and the release meant for a popup. Belongs to the popup: it goes at the latest
// with it.
class FingerGuard : public QObject
{
public:
    explicit FingerGuard(QWidget* popup) : QObject(popup), popup_(popup)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            return inAPopup(watched);
        case QEvent::MouseButtonRelease:
            if (!inAPopup(watched))
                return false;
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                done();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            done();
            return false;
        case QEvent::Hide:
            if (watched == popup_)
                done();
            return false;
        default:
            return false;
        }
    }

private:
    static bool inAPopup(QObject* watched)
    {
        return watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->window()->windowType() == Qt::Popup;
    }

    void done()
    {
        qApp->removeEventFilter(this);
        deleteLater();
    }

    QPointer<QWidget> popup_;
};

// A press Qt made of a finger on a touch screen. Some systems mark a mouse's own presses as
// made by them (Windows under Wine does), so the device is asked as well.
bool fromATouchScreen(const QMouseEvent& press)
{
    const QPointingDevice* device = press.pointingDevice();
    return press.source() != Qt::MouseEventNotSynthesized && device &&
           device->type() == QInputDevice::DeviceType::TouchScreen;
}

} // namespace

LongPress::LongPress(QObject* parent, int holdMs) : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setInterval(holdMs);
    connect(&timer_, &QTimer::timeout, this, [this] { onHeld(); });
    qApp->installEventFilter(this);
}

bool LongPress::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && press->button() == Qt::LeftButton && fromATouchScreen(*press)) {
            target_ = widget;
            globalPos_ = press->globalPosition().toPoint();
            timer_.start();
        }
        break;
    }
    case QEvent::MouseMove:
        if (timer_.isActive() &&
            (static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - globalPos_)
                    .manhattanLength() > QApplication::startDragDistance())
            timer_.stop();
        break;
    case QEvent::MouseButtonRelease:
        timer_.stop();
        break;
    default:
        break;
    }
    return false;
}

void LongPress::onHeld()
{
    if (!target_)
        return;
    // The press is given up first, as when a finger slides off: a button held down comes back
    // up without a click, since the finger's lifting goes to the menu.
    const QPointF away(-1, -1);
    QMouseEvent release(QEvent::MouseButtonRelease, away, target_->mapToGlobal(away),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target_, &release);
    if (!target_)
        return;
    QContextMenuEvent menu(QContextMenuEvent::Mouse, target_->mapFromGlobal(globalPos_),
                           globalPos_);
    QApplication::sendEvent(target_, &menu);
    keepOpenPastTheFinger(QApplication::activePopupWidget());
}

void keepOpenPastTheFinger(QWidget* popup)
{
    if (popup && popup->isVisible())
        new FingerGuard(popup);
}

} // namespace tarvelio::ui
