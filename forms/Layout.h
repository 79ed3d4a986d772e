#pragma once
// The kinds of rows the windows' layout tables are made of, and the small builders that make a
// control from its row and place it.
//
// A row gives a control's object name, caption, colours, first state and designed geometry:
// places and sizes in pixels at 96 dpi from the top-left corner of the window's client area,
// fonts in points. Making a control and placing it are separate steps, so that a window can
// place all its controls again from the same rows, at any zoom: placing multiplies every
// place, size and font by the zoom.

#include "Controls.h"
#include "DesignedLayout.h"

#include <QColor>
#include <QRect>
#include <QSize>

class QCheckBox;
class QFont;
class QLineEdit;
class QPushButton;

namespace tarvelio::forms {

// A font of the layout: its size in points and its weight.
struct FontSpec
{
    int points;
    bool bold;
};

constexpr FontSpec font8{8, false};
constexpr FontSpec font8Bold{8, true};
constexpr FontSpec font10Bold{10, true};
constexpr FontSpec font12{12, false};
constexpr FontSpec font14Bold{14, true};
constexpr FontSpec font20Bold{20, true};

using Anchor = ui::AutoSizeLabel::Anchor;

// A self-sizing label. `edge` is its left edge, or its right edge when it is anchored right;
// its size follows its caption and font. An invalid colour stands for the desktop's window
// text colour; every label paints a purple background.
struct LabelRow
{
    const char* name;
    int edge;
    int top;
    Anchor anchor;
    FontSpec font;
    QColor color;
    const char* caption; // UTF-8, as designed; the first state may replace it
    bool visible;
};

// A push button with a hand cursor, pressed by Return and keypad Enter when it has the focus.
struct ButtonRow
{
    const char* name;
    QRect place;
    FontSpec font;
    const char* caption; // UTF-8, "&" before the accelerator
    bool enabled;
    bool visible;
};

// A check box in lime on purple, checked at first.
struct CheckBoxRow
{
    const char* name;
    QRect place;
    FontSpec font;
    const char* caption;
};

// A rectangle in a brush colour with a black outline.
struct ShapeRow
{
    const char* name;
    QRect place;
    QColor brush;
    bool visible;
};

// A one-line text field.
struct FieldRow
{
    const char* name;
    QRect place;
    FontSpec font;
    const char* accessibleName;
    bool visible;
};

// A window's designed client area and the outer size its frame was designed with.
struct WindowRow
{
    const char* name;
    const char* title;
    QSize client;
    QSize frame;
    FontSpec font;
};

// The designed geometry in Qt's types.
constexpr QRect rectOf(designed::Place p)
{
    return {p.left, p.top, p.width, p.height};
}
constexpr QSize sizeOf(designed::Size s)
{
    return {s.width, s.height};
}
constexpr Anchor anchorOf(const designed::Label& label)
{
    return label.rightAnchored ? Anchor::Right : Anchor::Left;
}

QFont fontOf(FontSpec spec, double zoom);

// The top-left corner that centres `size` on `area`, kept at 0 or beyond.
QPoint centredIn(const QRect& area, QSize size);

// Names, titles and colours a window as designed: purple, with the program icon. Its size is
// the designed client area.
void setUpWindow(QWidget* window, const WindowRow& row);
// The window's font and client size at `zoom`.
void zoomWindow(QWidget* window, const WindowRow& row, double zoom);

// The rows of the controls of the designed geometry, with what the tables add to it.
constexpr LabelRow labelRow(const designed::Label& label, FontSpec font, QColor color,
                            const char* caption, bool visible)
{
    return {label.name, label.edge, label.top, anchorOf(label), font, color, caption, visible};
}
constexpr ButtonRow buttonRow(const designed::Control& control, FontSpec font, const char* caption,
                              bool enabled, bool visible)
{
    return {control.name, rectOf(control.place), font, caption, enabled, visible};
}

ui::AutoSizeLabel* makeLabel(QWidget* parent, const LabelRow& row);
QPushButton* makeButton(QWidget* parent, const ButtonRow& row);
QCheckBox* makeCheckBox(QWidget* parent, const CheckBoxRow& row);
ui::Shape* makeShape(QWidget* parent, const ShapeRow& row);
QLineEdit* makeField(QWidget* parent, const FieldRow& row);

// Each control takes its designed place, size and font, multiplied by `zoom`.
void place(ui::AutoSizeLabel* label, const LabelRow& row, double zoom);
void place(QPushButton* button, const ButtonRow& row, double zoom);
void place(QCheckBox* box, const CheckBoxRow& row, double zoom);
void place(ui::Shape* shape, const ShapeRow& row, double zoom);
void place(QLineEdit* field, const FieldRow& row, double zoom);

} // namespace tarvelio::forms
