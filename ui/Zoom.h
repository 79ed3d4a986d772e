#pragma once
// The zoom of a window drawn from a fixed layout: the steps the zoom keys go through, the
// largest zoom that fits a screen, scaling a designed rectangle, and the zoom kept between
// runs.
//
// A zoom is a factor (1.0 is the designed size). Places and sizes are scaled by their edges,
// so that controls that touch in the designed layout still touch, and every scaled value is
// within one pixel of the designed value times the zoom.

#include <QRect>
#include <QSize>

#include <array>

class QSettings;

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

// The zoom kept in `settings`: one of the steps, or 1.0 for anything else (missing, not a
// number, not a step).
double storedZoom(const QSettings& settings);
void storeZoom(QSettings& settings, double zoom);

} // namespace tarvelio::ui
