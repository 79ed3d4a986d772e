/*
 * Turns layout rows into Qt controls in two steps. The make functions set names, texts, colours
 * and first states, and the place overloads set geometry and, for controls with text, the font.
 * Placing reads only the row and the zoom, never the control's current geometry, so it can be
 * repeated at any zoom without rounding errors adding up. Controls are created as children of the
 * given parent, which then owns the widgets.
 */
#include "Layout.h"

#include "Colors.h"
#include "Fonts.h"
#include "Zoom.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tarvelio::forms {

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Text in `color` on purple; an invalid colour keeps the palette's window text.
void colorOnPurple(QWidget* control, const QColor& color)
{
    const QPalette p = control->palette();
    control->setPalette(
        ui::coloredPalette(p, purple, color.isValid() ? color : p.color(QPalette::WindowText)));
}

// Only ever hides. A child that was not hidden explicitly appears together with its parent, so a
// visible row needs no call here.
void hideUnless(QWidget* control, bool visible)
{
    if (!visible)
        control->hide();
}

} // namespace

QFont fontOf(FontSpec spec, double zoom)
{
    return ui::formFont(spec.points, spec.bold, zoom);
}

// Half of the spare space goes before the size on each axis: 800 x 600 in a 1920 x 1080 area at
// the origin gives (560, 240). In a 640 x 480 area the same size would give (-80, -60), which
// becomes (0, 0).
QPoint centredIn(const QRect& area, QSize size)
{
    return {std::max(0, area.left() + (area.width() - size.width()) / 2),
            std::max(0, area.top() + (area.height() - size.height()) / 2)};
}

void setUpWindow(QWidget* window, const WindowRow& row)
{
    window->setObjectName(text(row.name));
    window->setWindowTitle(text(row.title));
    // The invalid colour keeps the window text of the palette for the window itself.
    colorOnPurple(window, QColor());
    window->setAutoFillBackground(true);
    // Zoom 1.0 gives the designed font and client size until another zoom is applied.
    zoomWindow(window, row, 1.0);
}

void zoomWindow(QWidget* window, const WindowRow& row, double zoom)
{
    window->setFont(fontOf(row.font, zoom));
    window->resize(ui::scaled(row.client, zoom));
}

ui::AutoSizeLabel* makeLabel(QWidget* parent, const LabelRow& row)
{
    auto* label = new ui::AutoSizeLabel(parent, text(row.name), row.anchor);
    colorOnPurple(label->widget(), row.color);
    label->setText(text(row.caption));
    hideUnless(label->widget(), row.visible);
    return label;
}

QPushButton* makeButton(QWidget* parent, const ButtonRow& row)
{
    auto* button = new QPushButton(text(row.caption), parent);
    button->setObjectName(text(row.name));
    button->setCursor(Qt::PointingHandCursor);
    // Return and keypad Enter press the focused button, as Space does.
    button->setAutoDefault(true);
    button->setEnabled(row.enabled);
    hideUnless(button, row.visible);
    return button;
}

QCheckBox* makeCheckBox(QWidget* parent, const CheckBoxRow& row)
{
    auto* box = new QCheckBox(text(row.caption), parent);
    box->setObjectName(text(row.name));
    colorOnPurple(box, lime);
    box->setChecked(true);
    return box;
}

ui::Shape* makeShape(QWidget* parent, const ShapeRow& row)
{
    auto* shape = new ui::Shape(parent, text(row.name), row.brush);
    hideUnless(shape, row.visible);
    return shape;
}

QLineEdit* makeField(QWidget* parent, const FieldRow& row)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(text(row.name));
    field->setAccessibleName(text(row.accessibleName));
    hideUnless(field, row.visible);
    return field;
}

// The row's edge is scaled the same way for both anchors, because the label was given its anchor
// when made. The line height is taken from the unscaled point size and then zoomed, so the zoom
// counts once.
void place(ui::AutoSizeLabel* label, const LabelRow& row, double zoom)
{
    label->setFont(fontOf(row.font, zoom));
    label->place(ui::scaled(row.edge, zoom), ui::scaled(row.top, zoom),
                 ui::scaled(ui::lineHeight(row.font.points), zoom));
}

void place(QPushButton* button, const ButtonRow& row, double zoom)
{
    button->setFont(fontOf(row.font, zoom));
    button->setGeometry(ui::scaled(row.place, zoom));
}

void place(QCheckBox* box, const CheckBoxRow& row, double zoom)
{
    box->setFont(fontOf(row.font, zoom));
    box->setGeometry(ui::scaled(row.place, zoom));
}

// A shape has no text, so its geometry is all that follows the zoom.
void place(ui::Shape* shape, const ShapeRow& row, double zoom)
{
    shape->setGeometry(ui::scaled(row.place, zoom));
}

void place(QLineEdit* field, const FieldRow& row, double zoom)
{
    field->setFont(fontOf(row.font, zoom));
    field->setGeometry(ui::scaled(row.place, zoom));
}

} // namespace tarvelio::forms
