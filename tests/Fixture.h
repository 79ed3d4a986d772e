#pragma once
// What every window test shares: a scripted answerer for the modal dialogs, a fixed random
// draw, a recorder of help requests, and a fresh main window shown for each test.

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "ui/Dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

// Answers the input dialogs from a queue and records every dialog and message shown. An
// answer of std::nullopt stands for Cancel (the dialog returns its default text).
class ScriptedDialogs : public ui::DialogService
{
public:
    struct Prompt
    {
        QString caption, prompt, defaultText;
    };

    void answer(std::optional<QString> text) { answers.push_back(std::move(text)); }
    void cancel() { answers.push_back(std::nullopt); }

    QString inputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    void showMessage(const QString& text) override { messages << text; }
    void showConversionError(const QString& text) override { errors << text; }

    std::deque<std::optional<QString>> answers;
    std::vector<Prompt> prompts;
    QStringList messages;
    QStringList errors;
    // Set when a dialog was opened with no scripted answer left.
    bool exhausted = false;
    // Called as each input dialog opens, before it is answered: a test looks at the window then.
    std::function<void()> whenAsked;
};

// A fresh TForm1 (and its author window) for each test, with the seams installed.
class FormFixture
{
public:
    FormFixture();
    ~FormFixture();

    TForm1& form() { return *form_; }
    TForm2& auteur() { return *auteur_; }
    ScriptedDialogs& dialogs() { return dialogs_; }

    // Fixes the next random draws (each draw returns the value, whatever the range).
    void fixDraw(int value);
    QStringList helpRequests;

    // Chooses a base through the real button and the scripted dialog.
    void chooseBase(int base);
    // Converts a number through the real button and the scripted dialog.
    void convert(int number);

    // What the pupil sees of a control: shown in the window (its own flag and its parents').
    static bool seen(const QWidget* w);
    // Beads shown in column p, counted from the bottom; -1 if the shown beads are not a
    // bottom-up stack.
    int beadStack(int p) const;
    // The counters' captions, units first.
    QStringList counters() const;

private:
    ScriptedDialogs dialogs_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TForm2> auteur_;
};

// The 23 controls of the equivalence row: A1 … A8, egal1 … egal7, then the eight squares.
QList<QWidget*> ligneEquivalence(const TForm1& form);

// Checks that the beads of every column match its counter (empty or a digit 0 to 9).
bool beadsMatchCounters(const TForm1& form, QString* why = nullptr);

// The conversion error a pupil reads for a short typed text: the text quoted and isolated from
// the sentence's direction.
QString erreurConversion(const QString& texte);
