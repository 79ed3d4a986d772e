#pragma once
// In a browser: tells the page about every paint, by calling window.tarvelioBenchPainted with
// the painted widget's class and name, so that the page can time its frames (bench/web.py
// defines that function before the page's own scripts run). Without it nothing is called.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <emscripten/val.h>

#include <string>

class PaintReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Seen before the widget paints: the page closes the frame once the whole repaint has
        // been drawn and put on the canvas.
        if (event->type() == QEvent::Paint) {
            const emscripten::val report = emscripten::val::global("tarvelioBenchPainted");
            if (!report.isUndefined())
                report(std::string(watched->metaObject()->className()) + ':' +
                       watched->objectName().toStdString());
        }
        return QObject::eventFilter(watched, event);
    }
};

// Watches every widget of the application, as quitAfterFirstPaint() does.
inline void reportPaintsToThePage()
{
    qApp->installEventFilter(new PaintReporter(qApp));
}
