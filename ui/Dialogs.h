#pragma once
// The modal dialogs the commands rely on, and the conversion error's message.
//
// Every command that asks or tells goes through DialogService, so a test can put a scripted
// answerer in place of the real Qt dialogs.

#include <QDialog>
#include <QString>

#include <functional>
#include <utility>

class QLineEdit;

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

// The dialogs the pupil meets: the input dialog and Qt's message box, their font and widths
// multiplied by a zoom (a window's, which they follow).
class QtDialogs : public DialogService
{
public:
    // `zoom` gives the zoom a window is drawn at when a dialog opens (100 % until it is given).
    void followZoom(std::function<double()> zoom) { zoom_ = std::move(zoom); }
    QString inputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    void showMessage(const QString& text) override;
    void showConversionError(const QString& text) override;

private:
    std::function<double()> zoom_ = [] { return 1.0; };
};

// The service in use: the one a test has installed, otherwise `real`.
DialogService& dialogs(DialogService& real);
// Installs `service` (not owned); nullptr puts the real dialogs back.
void setDialogService(DialogService* service);

// The real input dialog: caption, prompt, a field of at most 255 characters holding the
// default text all selected, "OK" (default) and "Annuler" (Escape).
class InputDialog : public QDialog
{
    Q_OBJECT
public:
    InputDialog(const QString& caption, const QString& prompt, const QString& defaultText,
                double zoom, QWidget* parent = nullptr);
    QLineEdit* field() const { return field_; }

private:
    QLineEdit* field_;
};

// Shows the error box for a typed text that is not an integer.
void reportConversionError(DialogService& service, const QString& text);

} // namespace tarvelio::ui
