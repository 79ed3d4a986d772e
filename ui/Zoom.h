#pragma once
// The zoom of a window drawn from a fixed layout: the steps the zoom keys go through, the
// largest zoom that fits a screen, and scaling a designed rectangle.
//
// A zoom is a factor (1.0 is the designed size). Places and sizes are scaled by their edges,
// so that controls that touch in the designed layout still touch, and every scaled value is
// within one pixel of the designed value times the zoom.

#include <QRect>
#include <QSize>

#include <array>

class QFont;

namespace tarvelio::ui {

// The steps of the zoom keys, in percent.
constexpr std::array<int, 7> zoomSteps{100, 125, 150, 175, 200, 250, 300};

// The next step up from `zoom`, or the last step.
double zoomIn(double zoom);
// The next step down from `zoom`, or the first step.
double zoomOut(double zoom);
// The largest zoom at which `designed` fits in `available`.
double fittingZoom(QSize designed, QSize available);
// The largest step at which `designed`, scaled, fits in `room`; the first step when none does.
double largestFittingStep(QSize designed, QSize room);

int scaled(int value, double zoom);
QRect scaled(const QRect& designed, double zoom);
QSize scaled(QSize designed, double zoom);
// `font` with its size times the zoom, in the unit it is given in.
QFont scaled(QFont font, double zoom);
// The top-left corner of `inner` centred in `area`, where Qt's own centring puts it (the
// desktop's scroll area in full screen): each half rounded down on its own, so that an odd
// size is one pixel right of or below the middle's floor.
QPoint centredIn(QSize inner, QSize area);

} // namespace tarvelio::ui
