#pragma once
// Controls that behave like the form toolkit the window was designed with: labels that size
// themselves to their text, square shapes, and the few window operations the program uses
// (lookup by name ignoring case, a click from code, a caption read the same on any control).

#include <QColor>
#include <QLabel>
#include <QWidget>

class QAbstractButton;

namespace ui {

// A label whose size follows its text and font. It keeps its left edge, or its right edge
// when right-aligned, paints its own background and never wraps.
class AutoSizeLabel : public QLabel
{
    Q_OBJECT
public:
    enum class Anchor { Left, Right };

    AutoSizeLabel(QWidget* parent, const QString& name, Anchor anchor = Anchor::Left);

    // Places the label by its anchored edge (left edge, or right edge when right-aligned) and
    // its top; that edge is kept from then on.
    void place(int edgeX, int top);
    void setCaption(const QString& caption);
    QString caption() const { return text(); }
    void setFontSize(int points);
    void setTextColor(const QColor& color);
    void setBackground(const QColor& color);
    void setLabelFont(const QFont& font);
    void setTop(int top);

private:
    void fitToText();

    Anchor anchor_;
    int anchorX_ = 0;
};

// A rectangle filled with a brush colour inside a 1 px black outline.
class Shape : public QWidget
{
    Q_OBJECT
public:
    Shape(QWidget* parent, const QString& name, const QColor& brush);
    QColor brushColor() const { return brush_; }
    void setTop(int top) { move(x(), top); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_;
};

// The child of `form` whose object name equals `name` ignoring case, or nullptr.
QWidget* findControl(const QWidget* form, const QString& name);

// Runs a button's click handlers as a click by the user would, enabled or not.
void clickButton(QAbstractButton* button);

// A palette with the given window (background) and text colours.
QPalette coloredPalette(const QPalette& base, const QColor& background, const QColor& text);

} // namespace ui

namespace ui {

// A picture box: shows a pixmap at its own size in the top-left corner and reports clicks.
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QString& name);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace ui
