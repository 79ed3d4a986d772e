#include "ui/Style.h"

#include "ui/Fonts.h"

#include <QApplication>
#include <QStyleFactory>

namespace ui {

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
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
    QApplication::setStyle(new ClassicStyle);
    loadFonts();
}

} // namespace ui
