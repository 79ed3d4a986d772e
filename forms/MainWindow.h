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
// (model::Session) and draws what the session then holds. The two questions (a base, a number)
// are asked here, because they go through the dialogs, which answer later: each typed text goes
// to the session from the dialog's answer, and the question is asked again, if the session says
// so, once the box that refused the text is closed. No dialog runs an event loop of its own.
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

signals:
    // The pupil or the teacher chose a zoom with the zoom keys.
    void zoomChosen(double zoom);
    // The teacher chose a level in the context menu.
    void levelChanged(int level);

protected:
    // Enter that no control used (the bead area and the check boxes leave it, a focused button
    // is pressed by it) judges a number being built.
    void keyPressEvent(QKeyEvent* event) override;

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
    AuthorWindow* author_ = nullptr;
    WindowZoom* zoom_ = nullptr;
    // Last, so that the dialogs still open go first, with the answers that would reach the
    // window.
    ui::QtDialogs realDialogs_;
};

} // namespace tarvelio::forms
