#include "Layout.h"

#include "Colors.h"
#include "Fonts.h"
#include "Icons.h"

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

void hideUnless(QWidget* control, bool visible)
{
    if (!visible)
        control->hide();
}

} // namespace

QFont fontOf(FontSpec spec)
{
    return ui::formFont(spec.points, spec.bold);
}

QPoint centredIn(const QRect& area, QSize size)
{
    return {std::max(0, area.left() + (area.width() - size.width()) / 2),
            std::max(0, area.top() + (area.height() - size.height()) / 2)};
}

void setUpWindow(QWidget* window, const WindowRow& row)
{
    window->setObjectName(text(row.name));
    window->setWindowTitle(text(row.title));
    window->setWindowIcon(programIcon());
    colorOnPurple(window, QColor());
    window->setAutoFillBackground(true);
    window->setFont(fontOf(row.font));
    window->resize(row.client);
}

ui::AutoSizeLabel* makeLabel(QWidget* parent, const LabelRow& row)
{
    auto* label = new ui::AutoSizeLabel(parent, text(row.name), row.anchor);
    colorOnPurple(label, row.color);
    label->setText(text(row.caption));
    hideUnless(label, row.visible);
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

void place(ui::AutoSizeLabel* label, const LabelRow& row)
{
    label->setFont(fontOf(row.font));
    label->place(row.edge, row.top);
}

void place(QPushButton* button, const ButtonRow& row)
{
    button->setFont(fontOf(row.font));
    button->setGeometry(row.place);
}

void place(QCheckBox* box, const CheckBoxRow& row)
{
    box->setFont(fontOf(row.font));
    box->setGeometry(row.place);
}

void place(ui::Shape* shape, const ShapeRow& row)
{
    shape->setGeometry(row.place);
}

void place(QLineEdit* field, const FieldRow& row)
{
    field->setFont(fontOf(row.font));
    field->setGeometry(row.place);
}

} // namespace tarvelio::forms
