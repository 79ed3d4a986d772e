#pragma once
// The main window of the program.

#include "Descriptions.h"
#include "Dialogs.h"
#include "MainWindowUi.h"
#include "Session.h"

#include <QWidget>

#include <optional>
#include <string_view>

class QAction;
class QScrollArea;

namespace tarvelio::forms {

class AuthorWindow;
class BeadPad;
class WindowZoom;

// An eight-column abacus with its counters and readouts, and the commands that choose the
// base, count, place and take beads by hand, convert a typed number, run the two exercises
// (reading a number, building one) and choose their level.
//
// The window holds no state of its own: each slot hands its command to the session
// (model::Session) and draws what the session then holds. The two input loops (a base, a
// number) live here, because they ask through the dialogs, and hand each typed text to the
// session.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // The author window that the picture shows (created at start-up, after this window).
    // It takes the window's zoom and follows it from then on.
    void setAuthorWindow(AuthorWindow* author);
    // Moves the window so that its designed outer size is centred on `screen`, its top-left
    // corner kept at 0 or beyond.
    void moveToCentreOf(const QRect& screen);
    // The session the window draws.
    const model::Session& session() const { return session_; }

    // The zoom in use out of full screen, and choosing it: see WindowZoom.
    double zoom() const;
    void setZoom(double zoom);
    // Shows the abacus at the largest zoom that fits `area`, centred on purple, as full screen
    // does (and a browser's page, which the window always fills): see WindowZoom.
    void showFittedIn(QSize area);
    // The exercises' level, 1 to 8 columns (8 for anything else), as the kept setting gives it;
    // the teacher changes it in the context menu.
    void setLevel(int level);

signals:
    // The zoom the window is drawn at changed (full screen included); the controls, the dialogs
    // and the author window follow it.
    void zoomChanged(double zoom);
    // The pupil or the teacher chose a zoom with the zoom keys.
    void zoomChosen(double zoom);
    // The teacher chose a level in the context menu.
    void levelChanged(int level);

private slots:
    void onChooseBaseClicked();
    void onConvertClicked();
    void onExerciseClicked();
    void onBuildNumberTriggered();
    void onAnswerSubmitted();
    void onAddBeadRequested(int position);
    void onTakeBeadRequested(int position);
    void onLevelTriggered(QAction* level);
    void onPictureClicked();
    void onHelpTriggered();

private:
    void connectHandlers();
    // The dialogs the commands ask and tell through: a test's, or the window's own.
    ui::DialogService& dialogs();
    // Draws the session, tells the pupil what a refused command or an unreadable text says
    // (`typed` is the text the command was given), then moves the focus where the session says.
    // A command that could not be given (Inutilisable) is only drawn.
    void conclude(const model::Resultat& result, const QString& typed = {});
    // Asks `question` until `answer` accepts the typed text or ends the command.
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
    void applyFocus();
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
    // Enter judges a number being built from any control of the window.
    QAction* judgeBuildAction_ = nullptr;
    AuthorWindow* author_ = nullptr;
    WindowZoom* zoom_ = nullptr;
    ui::QtDialogs realDialogs_;
};

} // namespace tarvelio::forms
