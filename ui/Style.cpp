#include "Style.h"

#include "Fonts.h"

#include <QApplication>
#include <QStyleFactory>

namespace tarvelio::ui {

CompactStyle::CompactStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int CompactStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return 13;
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
