#pragma once
// The dialog "Imprimer une fiche…": the teacher chooses the sheet's kind, its number of
// exercises, the base, the level and the series code.
//
// Each choice is a row of buttons of which one is pressed (exclusive within their row, the
// arrow keys move along it), so that every choice is one click and reads the same to a screen
// reader (the browser's Qt has no combo box, spin box or button group). While the
// level of the base holds too few numbers for the count, the dialog says so and OK is disabled.
// It opens with show() and answers once, through a callback, like the other dialogs.

#include "Fiche.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvelio::forms {

class SheetDialog : public QDialog
{
    Q_OBJECT
public:
    // The choices given, on OK; nothing on Annuler, Escape or the frame's close button.
    using Answered = std::function<void(std::optional<model::ChoixFiche>)>;

    // `proposed` gives the buttons pressed at first and the code in the field.
    SheetDialog(const model::ChoixFiche& proposed, double zoom, QWidget* parent = nullptr);

    // Shows the dialog, modal to the application, and returns at once; `answered` runs once,
    // when it is closed. It deletes itself then.
    void ask(Answered answered);

    // The choices as they stand, when they make a sheet.
    std::optional<model::ChoixFiche> choices() const;

private slots:
    void onChoiceChanged();

private:
    // The buttons pressed and the code typed (0 when the field holds no number).
    model::ChoixFiche current() const;
    // A row of the grid: its caption, and one checkable button per choice, named `name`
    // followed by the choice's value, the button of `pressed` pressed.
    struct Choice
    {
        std::vector<QPushButton*> buttons;
        std::vector<int> values;
        // The value of the button pressed.
        int value() const;
    };
    Choice addRow(const QString& caption, const char* name, const QStringList& captions,
                  const std::vector<int>& values, int pressed);

    QGridLayout* grid_ = nullptr;

    Choice kinds_;
    Choice counts_;
    Choice bases_;
    Choice levels_;
    QLineEdit* code_ = nullptr;
    QLabel* refusal_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace tarvelio::forms
