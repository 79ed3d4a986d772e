#include "Style.h"

#include "Fonts.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

namespace tarvelio::ui {

CompactStyle::CompactStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

namespace {

// The check box's square is drawn for an 11 px font; a check box with a larger font, as in a
// zoomed window, gets a square in proportion. The narrow margins stay as they are, so that
// captions keep the room they were measured for.
int forFont(int size, const QWidget* widget)
{
    const int pixels = widget ? widget->font().pixelSize() : -1;
    return pixels > 11 ? size * pixels / 11 : size;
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
        return 3;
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
