#pragma once
// The drawn controls the windows are made of: labels that size themselves to their text,
// rectangles with a brush colour and an outline, and a picture that reports clicks.

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace tarvelio::ui {

// A label whose size always follows its text and font: it keeps its left edge, or its right
// edge when right-aligned, paints its own background and never wraps. Left-aligned, it is as
// wide as its text's advance, and the pixels a last letter's ink reaches past it. Any change of
// font (set on it or inherited) sizes it again. QLabel::setText is not virtual, so a call through a
// QLabel* would change the text without the fit: the QLabel base is private, the text is set only
// through AutoSizeLabel::setText, and the widget members the windows use are brought out one by
// one. widget() gives the label as a plain widget, for what takes any widget (lists of controls,
// the accessibility helpers); a QWidget has no setText.
class AutoSizeLabel : private QLabel
{
    Q_OBJECT
    // Qt's casts and lookups by type convert from QObject*, which a private base forbids outside
    // the class.
    friend AutoSizeLabel* qobject_cast<AutoSizeLabel*>(QObject*);
    friend const AutoSizeLabel* qobject_cast<const AutoSizeLabel*>(const QObject*);
    template <typename T> friend T QObject::findChild(const QString&, Qt::FindChildOptions) const;

public:
    enum class Anchor { Left, Right };

    AutoSizeLabel(QWidget* parent, const QString& name, Anchor anchor = Anchor::Left);

    // Places the label by its anchored edge (left edge, or right edge when right-aligned) and
    // its top; that edge is kept from then on. Its height is `lineHeight`, or the font's own
    // line height if that is taller.
    void place(int edgeX, int top, int lineHeight);
    // Replaces the text and fits the label to it.
    void setText(const QString& text);

    QWidget* widget() { return this; }
    const QWidget* widget() const { return this; }

    using QLabel::alignment;
    using QLabel::text;
    using QLabel::wordWrap;
    using QObject::objectName;
    using QWidget::autoFillBackground;
    using QWidget::font;
    using QWidget::fontMetrics;
    using QWidget::geometry;
    using QWidget::height;
    using QWidget::isHidden;
    using QWidget::isVisible;
    using QWidget::palette;
    using QWidget::pos;
    using QWidget::setAccessibleDescription;
    using QWidget::setFont;
    using QWidget::setPalette;
    using QWidget::setVisible;
    using QWidget::width;
    using QWidget::x;
    using QWidget::y;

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
