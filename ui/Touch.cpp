#include "Touch.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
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

} // namespace

void keepOpenPastTheFinger(QWidget* popup)
{
    if (popup && popup->isVisible())
        new FingerGuard(popup);
}

} // namespace tarvelio::ui
