#pragma once
// The application style and the start of the font choice.

#include <QProxyStyle>

namespace tarvelio::ui {

// Fusion with tighter metrics (a 13 px check box with its text 3 px after it, both in proportion
// to a smaller font, the square to a larger one too; narrow button margins), so that every
// designed caption fits its designed size at every zoom.
class CompactStyle : public QProxyStyle
{
    Q_OBJECT
public:
    CompactStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// Installs CompactStyle and chooses the font family on the running application.
void installStyle();

} // namespace tarvelio::ui
