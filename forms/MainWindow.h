#pragma once
// The main window of the program.

#include "Descriptions.h"
#include "Dialogs.h"
#include "Fiche.h"
#include "MainWindowUi.h"
#include "Services.h"
#include "Session.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string_view>

class QAction;
class QScrollArea;

namespace tarvelio::ui {
class NumberPad;
}

namespace tarvelio::forms {

class Announcer;
class AuthorWindow;
class BeadPad;
class SeriesScoreWindow;
class WindowZoom;

// An eight-column abacus with its counters and readouts, and the commands that choose the
// base, count, place and take beads by hand, convert a typed number, run the two exercises
// (reading a number, building one, or a series of them with its score) and choose their level.
//
// The window holds no state of its own: each slot hands its command to the session
// (model::Session) and draws what the session then holds. The two questions (a base, a number)
// are asked here, because they go through the dialogs, which answer later: each typed text goes
// to the session from the dialog's answer, and the question is asked again, if the session says
// so, once the box that refused the text is closed. No dialog runs an event loop of its own.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The author window that the picture shows (created at start-up, after this window).
    // It takes the window's zoom and follows it from then on.
    void setAuthorWindow(AuthorWindow* author);
    // Moves the window so that its designed outer size is centred on `screen`, its top-left
    // corner kept at 0 or beyond.
    void moveToCentreOf(const QRect& screen);
    // The session the window draws.
    const model::Session& session() const { return session_; }

    // The one owner of the window's zoom: the zoom chosen, the zoom in use, full screen and
    // the zoom the controls are drawn at (see WindowZoom).
    const WindowZoom& zoomOwner() const { return *zoom_; }
    // The zoom in use out of full screen, and choosing it: see WindowZoom.
    double zoom() const;
    void setZoom(double zoom);
    // Shows the abacus at the largest zoom that fits `area`, centred on purple, as full screen
    // does (and a browser's page, which the window always fills): see WindowZoom. The dialogs
    // and the author window open over it are fitted and centred again.
    void showFittedIn(QSize area);
    // The exercises' level, 1 to 8 columns (8 for anything else), as the kept setting gives it;
    // the teacher changes it in the context menu.
    void setLevel(int level);
    // The on-screen number pad at every prompt and under the answer row, as the teacher chose
    // it in the context menu ("Pavé numérique à l'écran", kept between runs).
    // Without it, the pad still comes when the command came from a touch.
    void setNumberPadChosen(bool on);
    bool numberPadChosen() const { return padChosen_; }
    // On a touch screen (a touch device in a browser) the pad comes at every prompt, whatever
    // the menu says.
    void setTouchScreen(bool on);

signals:
    // The pupil or the teacher chose a zoom with the zoom keys.
    void zoomChosen(double zoom);
    // The teacher chose a level in the context menu.
    void levelChanged(int level);
    // What a screen reader is told after a command has been drawn (see announcement() in
    // Descriptions.h); the window's notification tells it on the desktop, the page's live
    // region in a browser.
    void announced(const QString& text);
    // The teacher switched the number pad on or off in the context menu.
    void numberPadChanged(bool on);

protected:
    // Enter that no control used (the bead area and the check boxes leave it, a focused button
    // is pressed by it) judges a number being built, or gives a series' next exercise after a
    // verdict; Escape that no control used stops a series (in full screen it leaves full
    // screen first).
    void keyPressEvent(QKeyEvent* event) override;
    // Remembers whether the last press the pupil made, anywhere in the program, was a touch:
    // the command it gave then asks with the number pad. Follows the window's moves with the
    // answer row's pad.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onChooseBaseClicked();
    void onConvertClicked();
    void onExerciseClicked();
    void onBuildNumberTriggered();
    void onAnswerSubmitted();
    void onSeriesTriggered();
    void onNextClicked();
    void onStopSeriesTriggered();
    void onAddBeadRequested(int position);
    void onTakeBeadRequested(int position);
    void onLevelTriggered(QAction* level);
    void onPrintSheetTriggered();
    // The sheet's file is written, or not: says where, when no dialog asked, or why not.
    void onSheetSaved(const QString& path, ui::SaveOutcome outcome);
    void onNumberPadToggled(bool on);
    void onPictureClicked();
    void onHelpTriggered();
    void onZoomDrawn();

private:
    void connectHandlers();
    // The dialogs the commands ask and tell through: a test's, or the window's own.
    ui::DialogService& dialogs();
    // Draws the session, moves the focus where the session says, then opens the box of a
    // refused command or an unreadable text (`typed` is the text the command was given).
    // `next`, if any, runs once that box is closed, or at once when there is none. A command
    // that could not be given (Inutilisable) is only drawn.
    void conclude(const model::Resultat& result, const QString& typed = {},
                  ui::DialogService::Closed next = {});
    // Asks `question` and hands the typed text to `answer`; once the box of a refused text is
    // closed, asks again (the question built anew) while the result says so.
    void askUntilDone(model::Question (model::Session::*question)() const,
                      model::Resultat (model::Session::*answer)(std::string_view));
    // Writes the session onto the controls: enabled states, visibility, captions, beads, the
    // equivalence row and the check boxes.
    void draw();
    void drawUsableCommands();
    void drawShownParts();
    void drawExerciseRow();
    void drawBoxesAndCaptions();
    void drawNumber();
    void drawEquivalenceRow();
    // The answer row's pad, shown while a number read is awaited if the row opened with it.
    void drawAnswerPad();
    void placeAnswerPad();
    // Whether a prompt opening now shows the number pad.
    bool padWanted() const;
    void applyFocus();
    // Starts a series of `kind` and `length` with its first exercise.
    void startSeries(model::GenreSerie kind, int length);
    // The score window of the series just ended.
    void showScore();
    // Keeps the screen-reader descriptions of the counters and of the abacus current.
    void describeAbacus();

    MainWindowUi ui_;
    model::Session session_;
    // What the screen-reader descriptions were last written from.
    std::optional<AbacusPicture> described_;
#if QT_CONFIG(scrollarea)
    QScrollArea* scrollArea_ = nullptr;
#endif
    BeadPad* beadPad_ = nullptr;
    Announcer* announcer_ = nullptr;
    AuthorWindow* author_ = nullptr;
    WindowZoom* zoom_ = nullptr;
    // The kind and count of the last sheet printed, proposed for the next one.
    model::ChoixFiche lastSheet_;
    std::unique_ptr<SeriesScoreWindow> scoreWindow_;
    bool padChosen_ = false;
    bool touchScreen_ = false;
    bool lastPressByTouch_ = false;
    // The reading exercise's row opened with its pad.
    bool answerPadOpen_ = false;
    // A small window of its own under the answer row, made when first shown.
    ui::NumberPad* answerPad_ = nullptr;
    // Last, so that the dialogs still open go first, with the answers that would reach the
    // window.
    ui::QtDialogs realDialogs_;
};

} // namespace tarvelio::forms
