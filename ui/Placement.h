#pragma once
// Where a window stands on its screen: centred, wholly inside the screen's free area, and kept
// so when that screen changes.

#include <QRect>

#include <functional>

class QWidget;

namespace tarvelio::ui {

// Moves `window`, frame included, to the centre of its screen's available area (in a browser,
// the page), kept wholly inside that area as far as its size allows: a window larger than the
// area keeps its top-left corner in it, so that its title bar and close button stay in reach.
void centreOnScreen(QWidget* window);
// Where centreOnScreen puts a frame of `frame` in `available`: its top-left corner.
QPoint centredWhollyInside(QSize frame, const QRect& available);

// Calls `changed` whenever the shown `window` goes to another screen, or the geometry or the
// available area of the screen it is on changes (a rotation, a new resolution, a browser's
// window resized), for as long as the window exists. Call it once the window has been shown.
void whenScreenChanges(QWidget* window, std::function<void()> changed);

} // namespace tarvelio::ui
