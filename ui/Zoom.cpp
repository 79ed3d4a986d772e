/*
 * Steps a zoom factor up and down a fixed list, finds the factor that fits a given space, and
 * scales numbers, rectangles and fonts by it. Steps are compared in whole percent, while factors
 * go in and out as doubles.
 */
#include "Zoom.h"

#include <QFont>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace tarvelio::ui {

namespace {

int percent(double zoom)
{
    // Rounded, not cut: 1.15 * 100.0 can land just below 115.
    return static_cast<int>(std::lround(zoom * 100.0));
}

} // namespace

double zoomIn(double zoom)
{
    // A zoom between steps works too: 1.37 goes up to 1.5, and zoomOut takes it down to 1.25.
    for (int step : zoomSteps)
        if (step > percent(zoom))
            return step / 100.0;
    return zoomSteps.back() / 100.0;
}

double zoomOut(double zoom)
{
    for (auto it = zoomSteps.rbegin(); it != zoomSteps.rend(); ++it)
        if (*it < percent(zoom))
            return *it / 100.0;
    return zoomSteps.front() / 100.0;
}

double fittingZoom(QSize designed, QSize available)
{
    // Also keeps the divisions below from a zero width or height.
    if (designed.isEmpty() || available.isEmpty())
        return 1.0;
    return std::min(double(available.width()) / designed.width(),
                    double(available.height()) / designed.height());
}

double largestFittingStep(QSize designed, QSize room)
{
    for (auto it = zoomSteps.rbegin(); it != zoomSteps.rend(); ++it) {
        const QSize size = scaled(designed, *it / 100.0);
        if (size.width() <= room.width() && size.height() <= room.height())
            return *it / 100.0;
    }
    return zoomSteps.front() / 100.0;
}

int scaled(int value, double zoom)
{
    return static_cast<int>(std::lround(value * zoom));
}

QRect scaled(const QRect& designed, double zoom)
{
    const int left = scaled(designed.left(), zoom);
    const int top = scaled(designed.top(), zoom);
    // The width is the distance between scaled edges: left 3, width 5 at 1.5 gives edges 5 and 12,
    // so 7, and a neighbour starting at 8 also lands on 12.
    return QRect(left, top, scaled(designed.left() + designed.width(), zoom) - left,
                 scaled(designed.top() + designed.height(), zoom) - top);
}

QSize scaled(QSize designed, double zoom)
{
    return {scaled(designed.width(), zoom), scaled(designed.height(), zoom)};
}

QPoint centredIn(QSize inner, QSize area)
{
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, inner, QRect(QPoint(), area))
        .topLeft();
}

QFont scaled(QFont font, double zoom)
{
    // pixelSize() is -1 for a font set in points.
    if (font.pixelSize() > 0)
        font.setPixelSize(int(font.pixelSize() * zoom));
    else
        font.setPointSizeF(font.pointSizeF() * zoom);
    return font;
}

} // namespace tarvelio::ui
