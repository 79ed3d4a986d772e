#pragma once
// The main window of the program.

#include "Descriptions.h"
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

// An eight-column abacus with its counters and readouts, and the commands that choose the
// base, count, convert a typed number and run the exercise.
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
    void setAuthorWindow(AuthorWindow* author) { author_ = author; }
    // Moves the window so that its designed outer size is centred on `screen`, its top-left
    // corner kept at 0 or beyond.
    void moveToCentreOf(const QRect& screen);
    // The session the window draws.
    const model::Session& session() const { return session_; }

    // The zoom in use, one of ui::zoomSteps (1.0 is the designed size). Every place, size and
    // font of the layout is multiplied by it, and the window takes the zoomed size. It is the
    // chosen zoom, or the largest step whose window, frame included, fits the screen's available
    // area when the chosen one does not: the window stands wholly on its screen, and a screen
    // that holds the chosen zoom gets it back. In full screen the abacus takes the largest zoom
    // that fits instead, and this zoom comes back when full screen ends.
    double zoom() const { return zoom_; }
    // Chooses the zoom (a step) and uses as much of it as the screen holds.
    void setZoom(double zoom);
    // The exercises' level, 1 to 8 columns (8 for anything else), as the kept setting gives it;
    // the teacher changes it in the context menu.
    void setLevel(int level);

protected:
    bool event(QEvent* event) override;

signals:
    // The pupil or the teacher changed the zoom with the zoom keys.
    void zoomChanged(double zoom);
    // The teacher chose a level in the context menu.
    void levelChanged(int level);

private slots:
    void onChooseBaseClicked();
    void onAddUnitClicked();
    void onRemoveUnitClicked();
    void onResetClicked();
    void onConvertClicked();
    void onHideShowClicked();
    void onExerciseClicked();
    void onBuildNumberTriggered();
    void onAnswerSubmitted();
    void onAddBeadRequested(int position);
    void onTakeBeadRequested(int position);
    void onLevelTriggered(QAction* level);
    void onCountersToggled(bool checked);
    void onDecimalCounterToggled(bool checked);
    void onEquivalencesToggled(bool checked);
    void onPictureClicked();
    void onHelpTriggered();
    void onZoomInTriggered();
    void onZoomOutTriggered();
    void onZoomResetTriggered();
    void onFullScreenTriggered();
    void onLeaveFullScreenTriggered();

private:
    void connectHandlers();
    void addZoomKeys();
    void applyZoom(double zoom);
    void fitWindowToClient();
    // Uses the chosen zoom, or the largest step the window's screen holds, and keeps the window
    // on that screen. Does nothing in full screen.
    void fitZoomToScreen();
    QSize roomFor(const QRect& area, QSize frame) const;
    double largestStepOnScreen() const;
    QSize windowSizeFor(QSize client) const;
    // Draws the session, tells the pupil what a refused command or an unreadable text says
    // (`typed` is the text the command was given), then moves the focus where the session says.
    void conclude(const model::Resultat& result, const QString& typed = {});
    // Asks `question` until `answer` accepts the typed text or ends the command.
    void askUntilDone(model::Question (model::Session::*question)() const,
                      model::Resultat (model::Session::*answer)(std::string_view));
    // Writes the session onto the controls: enabled states, visibility, captions, beads, the
    // equivalence row and the check boxes.
    void draw();
    void drawEquivalenceRow();
    void applyFocus();
    // Keeps the screen-reader descriptions of the counters and of the abacus current.
    void describeAbacus();

    MainWindowUi ui_;
    model::Session session_;
    // What the screen-reader descriptions were last written from.
    std::optional<AbacusPicture> described_;
    QScrollArea* scrollArea_ = nullptr;
    BeadPad* beadPad_ = nullptr;
    // Enter judges a number being built from any control of the window.
    QAction* judgeBuildAction_ = nullptr;
    AuthorWindow* author_ = nullptr;
    double zoom_ = 1.0;       // in use
    double chosenZoom_ = 1.0; // by the zoom keys or the kept setting
    // What the zoom was last fitted to: the screen's available area and the window's frame.
    QRect fittedArea_;
    QSize fittedFrame_;
    QAction* leaveFullScreenAction_ = nullptr;
    QRect placeBeforeFullScreen_;
};

} // namespace tarvelio::forms
