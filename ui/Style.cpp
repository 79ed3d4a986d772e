#include "Style.h"

#include "Fonts.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

namespace tarvelio::ui {

CompactStyle::CompactStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

namespace {

int fontPixels(const QWidget* widget)
{
    return widget ? widget->font().pixelSize() : -1;
}

// The check box's square is drawn for an 11 px font; a check box with another font, as in a
// zoomed window, gets a square in proportion, smaller as well as larger: the box's width follows
// the zoom, and a square kept at 13 px below 100 % took the room of its caption's last letters.
int forFont(int size, const QWidget* widget)
{
    const int pixels = fontPixels(widget);
    return pixels > 0 ? size * pixels / 11 : size;
}

// The narrow gap after the square stays as it is from 11 px up, so that captions keep the room
// they were measured for; below, it shrinks with the font, as the box does.
int forSmallerFont(int size, const QWidget* widget)
{
    const int pixels = fontPixels(widget);
    return pixels > 0 && pixels < 11 ? std::max(1, size * pixels / 11) : size;
}

} // namespace

int CompactStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return forFont(13, widget);
    case PM_CheckBoxLabelSpacing:
        return forSmallerFont(3, widget);
    case PM_ButtonMargin:
        return 2;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void installStyle()
{
    QApplication::setStyle(new CompactStyle);
    loadFonts();
}

} // namespace tarvelio::ui
