#pragma once
// The drawn controls the windows are made of: labels that size themselves to their text,
// rectangles with a brush colour and an outline, and a picture that reports clicks.

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace tarvelio::ui {

// A label whose size always follows its text and font: it keeps its left edge, or its right
// edge when right-aligned, paints its own background and never wraps. Its text is set through
// AutoSizeLabel::setText, and any change of font (set on it or inherited) sizes it again.
class AutoSizeLabel : public QLabel
{
    Q_OBJECT
public:
    enum class Anchor { Left, Right };

    AutoSizeLabel(QWidget* parent, const QString& name, Anchor anchor = Anchor::Left);

    // Places the label by its anchored edge (left edge, or right edge when right-aligned) and
    // its top; that edge is kept from then on. Its height is `lineHeight`, or the font's own
    // line height if that is taller.
    void place(int edgeX, int top, int lineHeight);
    // Replaces the text and fits the label to it.
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToText();

    Anchor anchor_;
    int anchorX_ = 0;
    int lineHeight_ = 0;
};

// A rectangle filled with a brush colour inside a 1 px black outline.
class Shape : public QWidget
{
    Q_OBJECT
public:
    Shape(QWidget* parent, const QString& name, const QColor& brush);
    QColor brushColor() const { return brush_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_;
};

// A picture shown at its own size in the top-left corner; a left click on it is reported.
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

// A palette with the given window (background) and text colours.
QPalette coloredPalette(const QPalette& base, const QColor& background, const QColor& text);

} // namespace tarvelio::ui
