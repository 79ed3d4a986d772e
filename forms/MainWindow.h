#pragma once
// The main window of the program.

#include "Descriptions.h"
#include "MainWindowUi.h"
#include "Numeration.h"

#include <QWidget>

#include <cstdint>
#include <string>

class QAction;
class QScrollArea;

namespace tarvelio::forms {

class AuthorWindow;

// The counting state the commands work on, zero or empty until the first state is set up.
struct CountingState
{
    std::int32_t base = 0;
    std::int32_t number = 0;
    std::int32_t maximum = 0;        // the largest number of the chosen base
    std::int32_t equivalenceTop = 0; // the equivalence squares' top for the chosen base
    bool showEquivalences = false;   // whether a carry is explained by the equivalence row
    model::Chiffres digits;          // the digit texts of the last conversion, units first
    std::string baseName;            // French name of the chosen base
};

// An eight-column abacus with its counters and readouts, and the commands that choose the
// base, count, convert a typed number and run the exercise.
//
// Each handler is the ordered list of its command's steps; the computation they need (digits,
// bead rule, carry test, integer reading) lives in the model. The counters' texts are the
// source of truth for the picture: the beads, the carry test and the lower limit of counting
// all read them back.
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
    // What the commands have left in the counting state.
    const CountingState& state() const { return state_; }

    // The zoom of the window, one of ui::zoomSteps (1.0 is the designed size). Every place,
    // size and font of the layout is multiplied by it, and the window takes the zoomed size,
    // kept on its screen. In full screen the abacus takes the largest zoom that fits instead,
    // and this zoom comes back when full screen ends.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // Shows the abacus at the largest zoom that fits `area`, centred on purple, as full screen
    // does (and a browser's page, which the window always fills). The zoom above is kept.
    void showFittedIn(QSize area);

signals:
    // The pupil or the teacher changed the zoom with the zoom keys.
    void zoomChanged(double zoom);

private slots:
    void onChooseBaseClicked();
    void onAddUnitClicked();
    void onRemoveUnitClicked();
    void onResetClicked();
    void onConvertClicked();
    void onHideShowClicked();
    void onExerciseClicked();
    void onAnswerSubmitted();
    void onCountersToggled();
    void onDecimalCounterToggled();
    void onEquivalencesToggled();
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
    QSize windowSizeFor(QSize client) const;
    void setUpFirstState();
    void convert();
    void countBy(int step);
    void drawBeads();
    void hideEquivalenceRow();
    void explainCarry();
    void showEquivalence(int position);
    void endExercise();
    void setReadoutsShown(bool shown);
    void setColumnMarkersShown(bool shown);
    model::Chiffres counterTexts() const;
    // Keeps the screen-reader descriptions of the counters and of the abacus current.
    void describeAbacus();

    MainWindowUi ui_;
    CountingState state_;
    // What the screen-reader descriptions were last written from.
    AbacusPicture described_;
#if QT_CONFIG(scrollarea)
    QScrollArea* scrollArea_ = nullptr;
#endif
    AuthorWindow* author_ = nullptr;
    double zoom_ = 1.0;
    QAction* leaveFullScreenAction_ = nullptr;
    QRect placeBeforeFullScreen_;
};

} // namespace tarvelio::forms
