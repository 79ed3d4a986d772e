#pragma once
// What every window test shares: a scripted answerer for the modal dialogs, a fixed random
// draw, a recorder of help requests, and a fresh main window shown for each test with its
// controls found by their designed object names.

#include "AuthorWindow.h"
#include "BeadPad.h"
#include "Controls.h"
#include "Dialogs.h"
#include "MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QStringList>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace forms = tarvelio::forms;
namespace model = tarvelio::model;
namespace ui = tarvelio::ui;

// Answers the input dialogs from a queue and records every dialog and message shown. As the
// real dialogs do, each opens and returns at once: the scripted answer, or the box's closing,
// reaches the command when the event loop next runs, so a test lets the loop run until
// settled() before it looks at the outcome. An answer of std::nullopt stands for Cancel (the
// command then takes the default text).
class ScriptedDialogs : public ui::DialogService
{
public:
    struct Prompt
    {
        QString caption, prompt, defaultText;
    };

    void answer(std::optional<QString> text) { answers.push_back(std::move(text)); }
    void cancel() { answers.push_back(std::nullopt); }

    void inputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                  Answered answered) override;
    void showMessage(const QString& text, Closed closed) override;
    void showConversionError(const QString& text, Closed closed) override;
    // Answered from `choiceAnswers` (none left: cancelled); each dialog's caption is recorded
    // in `choiceCaptions`, its text in `choiceTexts` and its questions in `choicesAsked`.
    void chooseOptions(const QString& caption, const QString& text,
                       const std::vector<Choice>& choices, const QString& accept,
                       Chosen chosen) override;

    // Every dialog opened has been answered or closed, so the command has ended, with every
    // question it asked again.
    bool settled() const { return open_ == 0; }

    std::deque<std::optional<QString>> answers;
    std::vector<Prompt> prompts;
    // What the command took from each input dialog, in order (the default text for Cancel).
    QStringList replies;
    QStringList messages;
    std::deque<std::optional<std::vector<int>>> choiceAnswers;
    QStringList choiceCaptions;
    QStringList choiceTexts;
    std::vector<std::vector<Choice>> choicesAsked;
    QStringList errors;
    // Set when a dialog was answered with no scripted answer left (it is cancelled).
    bool exhausted = false;
    // Called as each input dialog opens, before it is answered: a test looks at the window then.
    std::function<void()> whenAsked;

private:
    // Runs `step` when the event loop next runs, as the pupil's answer would come.
    void later(std::function<void()> step);

    int open_ = 0;
    // The answers still to come go with the answerer.
    QObject pending_;
};

// The main window's controls as a pupil finds them, looked up by their designed object names
// and kept under names by role.
struct MainWindowControls
{
    explicit MainWindowControls(forms::MainWindow* window);

    // The session the window draws.
    const model::Session& session() const { return window->session(); }

    forms::MainWindow* window;
    QWidget* client;                                     // client
    std::array<std::array<ui::Shape*, 9>, 8> beads;      // zu … stn, by position and row
    std::array<ui::AutoSizeLabel*, 8> columnCounters;    // pzero … psept
    std::array<ui::AutoSizeLabel*, 8> equivalenceCounts; // A1 … A8
    std::array<ui::AutoSizeLabel*, 7> equivalenceSigns;  // egal1 … egal7
    std::array<ui::Shape*, 8> equivalenceSquares;        // pzeroeq … psepteq
    ui::AutoSizeLabel* decimalReadout;                   // NbrDecimal
    ui::AutoSizeLabel* decimalReadoutCaption;            // basedix
    ui::AutoSizeLabel* numeralReadout;                   // NbrBaseN
    ui::AutoSizeLabel* numeralReadoutCaption;            // baseN
    ui::AutoSizeLabel* decimalCounter;                   // CptDecimal
    ui::AutoSizeLabel* baseIndicator;                    // IndicBase
    ui::AutoSizeLabel* questionLabel;                    // Label1
    QLineEdit* answerField;                              // Edit1
    ui::AutoSizeLabel* answerPromptLabel;                // Label2
    QPushButton* seeAnswerButton;                        // Button5
    ui::AutoSizeLabel* verdictLabel;                     // Label3
    ui::AutoSizeLabel* seriesPositionLabel;              // LabelSerie
    QPushButton* nextButton;                             // BoutonSuivant
    QPushButton* addButton;                              // boutonAjouter
    QPushButton* chooseBaseButton;                       // boutonBase
    QPushButton* resetButton;                            // boutonRAZ
    QPushButton* removeButton;                           // boutonEnlever
    QPushButton* convertButton;                          // boutonConvertir
    QPushButton* hideShowButton;                         // Button4
    QPushButton* exerciseButton;                         // Button6
    QCheckBox* countersCheckBox;                         // CheckBox1
    QCheckBox* decimalCounterCheckBox;                   // CheckBox2
    QCheckBox* equivalencesCheckBox;                     // CheckBox3
    ui::PictureBox* authorPicture;                       // Image1
    QMenu* contextMenu;                                  // PopupMenu1
    QAction* helpAction;                                 // Aide1
    forms::BeadPad* beadPad;                             // boulier
    QAction* buildNumberAction;                          // Construire1
    QMenu* levelMenu;                                    // Niveau1
    std::array<QAction*, 8> levelActions;                // Colonnes1 … Colonnes8
    QAction* numberPadAction;                            // numberPadAction
    QAction* seriesAction;                               // Serie1
    QAction* stopSeriesAction;                           // ArreterSerie1
};

// The author window's controls, found the same way.
struct AuthorWindowControls
{
    explicit AuthorWindowControls(forms::AuthorWindow* window);

    forms::AuthorWindow* window;
    ui::AutoSizeLabel* copyrightLabel; // Label1
    ui::AutoSizeLabel* creditLabel;    // Label2
    QPushButton* backButton;           // Button1
};

// A fresh main window (and its author window) for each test, with the seams installed.
class MainWindowFixture
{
public:
    MainWindowFixture();
    ~MainWindowFixture();

    forms::MainWindow& window() { return *window_; }
    const MainWindowControls& controls() const { return *controls_; }
    const AuthorWindowControls& author() const { return *author_; }
    const model::Session& session() const { return window_->session(); }
    ScriptedDialogs& dialogs() { return dialogs_; }

    // Fixes the next random draws (each draw returns the value, whatever the range).
    void fixDraw(int value);
    QStringList helpRequests;

    // Chooses a base through the real button and the scripted dialog, and waits for the
    // command's end.
    void chooseBase(int base);
    // Converts a number through the real button and the scripted dialog, and waits for the
    // command's end.
    void convert(int number);

    // What the pupil sees of a control: shown in the window (its own flag and its parents').
    static bool seen(const QWidget* w);
    // Beads shown in column p, counted from the bottom; -1 if the shown beads are not a
    // bottom-up stack.
    int beadStack(int p) const;
    // The counters' texts, units first.
    QStringList counters() const;

private:
    ScriptedDialogs dialogs_;
    std::unique_ptr<forms::MainWindow> window_;
    std::unique_ptr<forms::AuthorWindow> authorWindow_;
    std::unique_ptr<MainWindowControls> controls_;
    std::unique_ptr<AuthorWindowControls> author_;
};

// The child of `parent` whose object name equals `name` ignoring case, or nullptr.
QWidget* controlNamed(const QWidget* parent, const QString& name);

// The 23 controls of the equivalence row: A1 … A8, egal1 … egal7, then the eight squares.
QList<QWidget*> equivalenceRow(const MainWindowControls& w);

// Checks that the beads of every column match its counter (empty or a digit 0 to 9).
bool beadsMatchCounters(const MainWindowControls& w, QString* why = nullptr);

// The conversion error a pupil reads for a short typed text: the text quoted and isolated from
// the sentence's direction.
QString conversionError(const QString& text);
