#pragma once
// The modal dialogs the commands rely on, and the conversion error's message.
//
// Every command that asks or tells goes through DialogService, so a test can put a scripted
// answerer in place of the real Qt dialogs. A dialog opens and returns at once; its answer comes
// later, so no dialog runs an event loop of its own.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace tarvelio::ui {

// The sentence for a typed text that is not an integer, "'…' n'est pas une valeur entière
// correcte", the text quoted as quotedText quotes it.
QString conversionErrorMessage(const QString& text);

// A typed text as a message quotes it: at most quotedLength characters, a longer one shortened
// in the middle with "…", and isolated (U+2068 … U+2069) so that a right-to-left character in
// it cannot turn the sentence around it.
QString quotedText(const QString& text);
constexpr int quotedLength = 40;

// What a command can ask or tell the pupil in a modal dialog; the seam where a test answers.
// Each call opens its dialog and returns at once. The dialog's answer, or its closing, reaches
// the function given, called once, later, from the event loop; the command takes its next step
// there. The functions are dropped, never called, when the service goes before the dialog is
// closed.
class DialogService
{
public:
    // The typed text on OK (possibly empty); std::nullopt when the pupil cancelled (Annuler,
    // Escape or the frame's close button).
    using Answered = std::function<void(std::optional<QString> typed)>;
    // The box was closed. May be empty.
    using Closed = std::function<void()>;

    virtual ~DialogService() = default;
    // Modal one-line input holding `defaultText`.
    virtual void inputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                          Answered answered) = 0;
    // Modal box titled with the application title, no icon, one OK button.
    virtual void showMessage(const QString& text, Closed closed) = 0;
    // The conversion error: same box with the error icon.
    virtual void showConversionError(const QString& text, Closed closed) = 0;

    // One question of a choice dialog: its caption ("&" before the letter of its first option's
    // field) and its options ("&" before each one's letter), `chosen` being offered.
    struct Choice
    {
        QString caption;
        QStringList options;
        int chosen = 0;
    };
    // The option chosen for each question, in order, on the accepting button; std::nullopt when
    // the pupil cancelled (Annuler, Escape or the frame's close button).
    using Chosen = std::function<void(std::optional<std::vector<int>> chosen)>;
    // Modal dialog titled `caption`: `text` above the questions (what the choice keeps as it
    // is), one row of options per question, `accept` (default) and "Annuler".
    virtual void chooseOptions(const QString& caption, const QString& text,
                               const std::vector<Choice>& choices, const QString& accept,
                               Chosen chosen) = 0;
};

// The dialogs the pupil meets: the input dialog and Qt's message box, their font and widths
// multiplied by a zoom (a window's, which they follow). Each has no parent, so it is centred on
// the screen, and is modal to the whole application, so that no window takes a command while it
// is open. It is deleted once closed; any still open when this object goes (with its window) is
// deleted then, and its answer never comes.
class QtDialogs : public DialogService
{
public:
    QtDialogs() = default;
    QtDialogs(const QtDialogs&) = delete;
    QtDialogs& operator=(const QtDialogs&) = delete;
    ~QtDialogs() override;

    // `zoom` gives the zoom a window is drawn at when a dialog opens (100 % until it is given).
    void followZoom(std::function<double()> zoom) { zoom_ = std::move(zoom); }
    // `wanted` says, as an input dialog opens, whether it shows the on-screen number pad (never
    // until it is given).
    void followPad(std::function<bool()> wanted) { pad_ = std::move(wanted); }
    // Fits every dialog still open to the zoom `zoom` now gives, as one opened now would be
    // (font, widths, the error icon), and centres it on its screen, wholly inside the screen's
    // free area (a browser's page). The window calls it when its zoom drawn or its page
    // changes; each dialog does it by itself when its screen changes.
    void refit();
    void inputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                  Answered answered) override;
    void showMessage(const QString& text, Closed closed) override;
    void showConversionError(const QString& text, Closed closed) override;
    void chooseOptions(const QString& caption, const QString& text,
                       const std::vector<Choice>& choices, const QString& accept,
                       Chosen chosen) override;

private:
    // Shows `dialog` and calls `finished` with its result the one time it is closed.
    void open(QDialog* dialog, std::function<void(int result)> finished);
    void refit(QDialog* dialog);

    std::function<double()> zoom_ = [] { return 1.0; };
    std::function<bool()> pad_ = [] { return false; };
    std::vector<QPointer<QDialog>> open_;
};

// The service in use: the one a test has installed, otherwise `real`.
DialogService& dialogs(DialogService& real);
// Installs `service` (not owned); nullptr puts the real dialogs back.
void setDialogService(DialogService* service);

class NumberPad;

// The real input dialog: caption, prompt, a field of at most 255 characters holding the
// default text all selected, "OK" (default) and "Annuler" (Escape). With `withPad`, the
// on-screen number pad stands under the field, typing into it, and OK and Annuler are as high as
// its keys; without, the dialog has no pad.
class InputDialog : public QDialog
{
    Q_OBJECT
public:
    InputDialog(const QString& caption, const QString& prompt, const QString& defaultText,
                double zoom, QWidget* parent = nullptr, bool withPad = false);
    QLineEdit* field() const { return field_; }
    // nullptr without the pad.
    NumberPad* pad() const { return pad_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLineEdit* field_;
    NumberPad* pad_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The real choice dialog: the text, then each question's caption over its options, checkable
// buttons of which one per question is checked (named "choix<question>_<option>"), then the
// accepting button (default, named "accepter") and "Annuler" (Escape).
class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    OptionsDialog(const QString& caption, const QString& text,
                  const std::vector<DialogService::Choice>& choices, const QString& accept,
                  double zoom, QWidget* parent = nullptr);
    // The option checked in each question.
    std::vector<int> chosen() const;

private:
    std::vector<std::vector<QAbstractButton*>> options_;
};

// Shows the error box for a typed text that is not an integer; `closed` runs once it is closed.
void reportConversionError(DialogService& service, const QString& text,
                           DialogService::Closed closed);

} // namespace tarvelio::ui
