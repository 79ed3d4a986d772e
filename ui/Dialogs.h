#pragma once
// The modal dialogs the commands rely on, and the conversion error.
//
// Every command that asks or tells goes through DialogService, so a test can put a scripted
// answerer in place of the real Qt dialogs. Handlers are connected through connectHandler,
// which is the one place where a ConversionError is caught and shown: no exception crosses
// Qt's event loop.

#include <QDialog>
#include <QString>

#include <exception>
#include <string>
#include <utility>

class QLineEdit;

namespace tarvelio::ui {

// The error for a text that is not an integer: thrown by a command, it ends the running
// handler, and runHandler shows its message "'…' n'est pas une valeur entière correcte".
class ConversionError : public std::exception
{
public:
    // `text` is the text that could not be read.
    explicit ConversionError(const QString& text);
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// Reads a 32-bit integer, or throws ConversionError.
int readInteger(const QString& text);

// A typed text as a message quotes it: at most quotedLength characters, a longer one shortened
// in the middle with "…", and isolated (U+2068 … U+2069) so that a right-to-left character in
// it cannot turn the sentence around it.
QString quotedText(const QString& text);
constexpr int quotedLength = 40;

// What a command can ask or tell the pupil in a modal dialog; the seam where a test answers.
class DialogService
{
public:
    virtual ~DialogService() = default;
    // Modal one-line input. Returns the typed text on OK (possibly empty) and the default text
    // when cancelled or closed.
    virtual QString inputBox(const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;
    // Modal box titled with the application title, no icon, one OK button.
    virtual void showMessage(const QString& text) = 0;
    // The conversion error: same box with the error icon.
    virtual void showConversionError(const QString& text) = 0;
};

// The service in use: the real dialogs unless a test has installed another one.
DialogService& dialogs();
// Installs `service` (not owned); nullptr puts the real dialogs back.
void setDialogService(DialogService* service);

// The zoom of the real dialogs: their font and widths follow the main window's zoom.
void setDialogZoom(double zoom);

// The real input dialog: caption, prompt, a field of at most 255 characters holding the
// default text all selected, "OK" (default) and "Annuler" (Escape).
class InputDialog : public QDialog
{
    Q_OBJECT
public:
    InputDialog(const QString& caption, const QString& prompt, const QString& defaultText,
                QWidget* parent = nullptr);
    QLineEdit* field() const { return field_; }

    static QString ask(const QString& caption, const QString& prompt, const QString& defaultText);

private:
    QLineEdit* field_;
};

// Shows the error box for `error`.
void reportConversionError(const ConversionError& error);

// Runs a handler; a ConversionError it raises ends it and shows the error box.
template <class Handler> void runHandler(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const ConversionError& error) {
        reportConversionError(error);
    }
}

// Connects `signal` of `sender` to a handler run through runHandler.
template <class Sender, class Signal, class Handler>
void connectHandler(Sender* sender, Signal signal, QObject* context, Handler handler)
{
    QObject::connect(sender, signal, context, [handler](auto&&...) { runHandler(handler); });
}

} // namespace tarvelio::ui
