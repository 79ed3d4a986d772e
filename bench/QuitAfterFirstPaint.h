#pragma once
// Ends the event loop right after the first paint, when the environment asks for
// it (TARVELIO_BENCH_QUIT_AFTER_PAINT=1): start-up is then measured up to the first picture.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

class QuitOnFirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // After this paint has been flushed to the window.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

// Watches every widget of the application: a window whose children cover it is not painted
// itself, but all the widgets of one update are painted before control returns to the loop.
inline void quitAfterFirstPaint()
{
    if (qEnvironmentVariableIntValue("TARVELIO_BENCH_QUIT_AFTER_PAINT") == 1)
        qApp->installEventFilter(new QuitOnFirstPaint(qApp));
}
