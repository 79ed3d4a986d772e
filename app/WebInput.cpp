#include "WebInput.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QString>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace tarvelio::app {

namespace {

using emscripten::val;

// Whether the keydown being handled named a key, which Qt's canvas handler has typed or acted
// on: the text and the line breaks the browser then inserts are that key's, not new ones.
bool keyHandled = false;

void onKeyDown(val event)
{
    const std::string key = event["key"].isString() ? event["key"].as<std::string>() : "";
    keyHandled = !key.empty() && key != "Unidentified" && key != "Process" && key != "Dead";
}

void onKeyUp(val)
{
    keyHandled = false;
}

void press(int key, const QString& text)
{
    QObject* target = QGuiApplication::focusObject();
    if (!target)
        return;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &up);
}

void typeText(const std::string& utf8)
{
    const QString text = QString::fromStdString(utf8);
    for (const QChar c : text) {
        const int key = c.isLetterOrNumber() && c.unicode() < 0x80
                            ? static_cast<int>(c.toUpper().unicode())
                            : static_cast<int>(Qt::Key_unknown);
        press(key, QString(c));
    }
}

// The browser's edit of its editable canvas, before it is made: each is cancelled, and typed
// into the program unless a handled key made it. Composed text is typed as the composition ends.
void onBeforeInput(val event)
{
    const val inputType = event["inputType"];
    const std::string type = inputType.isString() ? inputType.as<std::string>() : "";
    if (event["cancelable"].as<bool>())
        event.call<void>("preventDefault");
    if (keyHandled || event["isComposing"].isTrue())
        return;
    const val data = event["data"];
    if (type == "insertText" && data.isString())
        typeText(data.as<std::string>());
    else if (type == "insertLineBreak" || type == "insertParagraph")
        press(Qt::Key_Return, QStringLiteral("\r"));
    else if (type == "deleteContentBackward")
        press(Qt::Key_Backspace, QString());
}

void onCompositionEnd(val event)
{
    const val data = event["data"];
    if (!keyHandled && data.isString())
        typeText(data.as<std::string>());
}

// What the browser could not be kept from inserting (a composition) is taken out again.
void onInput(val event)
{
    event["target"].set("textContent", std::string());
}

} // namespace

void leaveOutTheBrowsersInputContext()
{
    // Qt makes no input context when the one named cannot be found.
    qputenv("QT_IM_MODULE", "none");
}

void typeTheInputMethodsText()
{
    val canvas = val::global("document").call<val>("getElementById", std::string("screen"));
    if (canvas.isNull() || canvas.isUndefined())
        return;
    const auto listen = [&canvas](const char* type, const char* handler) {
        canvas.call<void>("addEventListener", std::string(type), val::module_property(handler));
    };
    listen("keydown", "tarvelioKeyDown");
    listen("keyup", "tarvelioKeyUp");
    listen("beforeinput", "tarvelioBeforeInput");
    listen("compositionend", "tarvelioCompositionEnd");
    listen("input", "tarvelioInput");
}

} // namespace tarvelio::app

EMSCRIPTEN_BINDINGS(tarvelio_input)
{
    emscripten::function("tarvelioKeyDown", &tarvelio::app::onKeyDown);
    emscripten::function("tarvelioKeyUp", &tarvelio::app::onKeyUp);
    emscripten::function("tarvelioBeforeInput", &tarvelio::app::onBeforeInput);
    emscripten::function("tarvelioCompositionEnd", &tarvelio::app::onCompositionEnd);
    emscripten::function("tarvelioInput", &tarvelio::app::onInput);
}
