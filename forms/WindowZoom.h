#pragma once
// The zoom and full screen of a window drawn from a fixed layout.

#include <QObject>
#include <QRect>
#include <QSize>
#include <QtWidgets/qtwidgetsglobal.h>

class QAction;
class QScrollArea;
class QWidget;

namespace tarvelio::forms {

// The zoom keys (Ctrl+plus, Ctrl+minus, Ctrl+0 and their keypad forms), F11 and Escape of a
// window whose designed client area sits in `area`, and the window's size and place that
// follow the zoom.
//
// The zoom in use is the chosen zoom, or the largest step whose window, frame included, fits
// the screen's available area when the chosen one does not; it is fitted again whenever the
// frame, the screen or its free area changes. A window that grows or shrinks for a kept zoom at
// start is centred on its screen's free area, as the desktop places a window of that size;
// otherwise it keeps its centre, as far as the screen allows.
// Full screen shows the client area at the largest zoom the screen holds, centred; the zoom keys
// rest meanwhile, and leaving full screen brings back the window where it was, at the zoom in
// use before, fitted again only once the desktop has given the frame back.
//
// It is the one owner of the zoom: the zoom chosen, the zoom in use, full screen and the zoom
// drawn (the zoom in use, or the fitting zoom of full screen or of a page). Every change of
// the zoom drawn is announced once by drawnZoomChanged; the window's controls, its dialogs,
// its right-click menu and its other windows follow it, and read the zoom drawn from here
// whenever they need it rather than keeping it.
//
// In a browser the page always fills the browser's window: there are no zoom keys, no F11 and
// no fitting to the screen; the page calls showFittedIn whenever its size changes.
class WindowZoom : public QObject
{
    Q_OBJECT
public:
#if QT_CONFIG(scrollarea)
    WindowZoom(QWidget* window, QScrollArea* area, QSize designedClient);
#else
    // Without a scroll area (a browser's Qt has none) the client area is a direct child of the
    // window, which showFittedIn centres.
    WindowZoom(QWidget* window, QWidget* client, QSize designedClient);
#endif

    // The zoom chosen with the zoom keys or given by setZoom, one of ui::zoomSteps.
    double chosenZoom() const
    {
        return chosenZoom_;
    }
    // The zoom in use out of full screen, one of ui::zoomSteps (1.0 is the designed size): the
    // chosen one, or the largest step the screen holds.
    double zoom() const
    {
        return zoom_;
    }
    // The zoom the window's controls are drawn at: the zoom in use, or in full screen (and in
    // a browser's page) the largest zoom that fits.
    double drawnZoom() const
    {
        return drawn_;
    }
    // Between F11 and F11 or Escape.
    bool isFullScreen() const
    {
        return fullScreen_;
    }
    // Chooses the zoom (a step), as a kept zoom at start, and uses as much of it as the screen
    // holds. A window that changes size for it is centred on its screen's free area, as the
    // desktop places a window of that size, and centred again once the desktop has framed it.
    void setZoom(double zoom);
    // Shows the client area at the largest zoom that fits `area`, centred on the window's
    // ground, as full screen does (and a browser's page, which the window always fills). The
    // zoom in use above is kept.
    void showFittedIn(QSize area);

signals:
    // The zoom drawn changed (emitted once for each change, never without one).
    void drawnZoomChanged(double zoom);
    // The pupil or the teacher chose a zoom with the zoom keys.
    void zoomChosen(double zoom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onZoomInTriggered();
    void onZoomOutTriggered();
    void onZoomResetTriggered();
    void onFullScreenTriggered();
    void onLeaveFullScreenTriggered();
    void onScreenChanged();

private:
    void addZoomKeys();
    void chooseZoom(double zoom);
    void drawAt(double zoom);
    // Uses the chosen zoom, or the largest step the window's screen holds, and keeps the window
    // on that screen. Does nothing in full screen.
    void fitZoomToScreen();
    void fitWindowToClient();
    QSize addedByFrame() const;
    QSize roomFor(const QRect& area, QSize frame) const;
    double largestStepOnScreen() const;
    QSize windowSizeFor(QSize client) const;

    QWidget* window_;
#if QT_CONFIG(scrollarea)
    QScrollArea* area_;
#else
    QWidget* client_;
#endif
    QSize designedClient_;
    double zoom_ = 1.0;       // in use
    double chosenZoom_ = 1.0; // by the zoom keys or the kept setting
    double drawn_ = 1.0;      // the controls are placed at this zoom
    // What the zoom was last fitted to: the screen's available area and the window's frame.
    QRect fittedArea_;
    QSize fittedFrame_;
    QAction* leaveFullScreenAction_ = nullptr;
    QRect placeBeforeFullScreen_;
    // From leaving full screen until the desktop gives the window its frame back: meanwhile the
    // window has no frame, and the zoom is not fitted to that.
    bool awaitingFrame_ = false;
    // From setZoom until the desktop has framed the shown window (or a zoom key is used), a
    // change of size centres it on its screen's free area; once centred, it stays centred.
    bool placing_ = false;
    bool centred_ = false;
    // Where fitWindowToClient last put the framed window, and twice the centre it aimed at.
    QRect placed_;
    QPoint centreTwice_;
    // Entered with F11, left with F11 or Escape: the only ways in and out.
    bool fullScreen_ = false;
    // Between the window's Show and Hide events: the zoom is fitted only to a shown window.
    bool shown_ = false;
};

} // namespace tarvelio::forms
