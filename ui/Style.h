#pragma once
// The application style: Fusion with the tighter metrics of the classic controls the window
// was designed with (a 13 px check box with its text 3 px after it, narrow button margins), so
// that the designed captions fit their designed sizes.

#include <QProxyStyle>

namespace ui {

class ClassicStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ClassicStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// Installs ClassicStyle and the replacement font on the running application.
void installStyle();

} // namespace ui
