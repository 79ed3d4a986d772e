#include "Controls.h"

#include "Fonts.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tarvelio::ui {

AutoSizeLabel::AutoSizeLabel(QWidget* parent, const QString& name, Anchor anchor)
    : QLabel(parent), anchor_(anchor)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAutoFillBackground(true);
    setMargin(0);
    setIndent(0);
    setAlignment((anchor == Anchor::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

void AutoSizeLabel::place(int edgeX, int top, int lineHeight)
{
    anchorX_ = edgeX;
    lineHeight_ = lineHeight;
    // Only the top needs this move: fitToText() keeps it through y() and sets x again from the
    // anchor.
    move(edgeX, top);
    fitToText();
}

void AutoSizeLabel::setText(const QString& text)
{
    // Most commands write the text a label already shows: nothing to redraw then.
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    fitToText();
}

void AutoSizeLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToText();
}

void AutoSizeLabel::fitToText()
{
    const QFontMetrics metrics(font());
    // An empty text measures as one space: the label never shrinks to nothing.
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
    const int w = metrics.horizontalAdvance(measured);
    // Left-anchored, a last letter drawn past its advance ("f", "S" in small sizes) gets the
    // pixels it reaches, after the text's end, so that no ink of it is cut. A right-anchored
    // label's text ends at its anchored edge, which stays where it is designed.
    const int overhang =
        anchor_ == Anchor::Left ? std::max(0, -metrics.rightBearing(measured.back())) : 0;
    setContentsMargins(0, 0, overhang, 0);
    resize(w + overhang, std::max(lineHeight_, metrics.height()));
    move(anchor_ == Anchor::Right ? anchorX_ - w : anchorX_, y());
}

Shape::Shape(QWidget* parent, const QString& name, const QColor& brush)
    : QWidget(parent), brush_(brush)
{
    setObjectName(name);
    // Qt then skips erasing the background, so paintEvent() must cover the whole rectangle, as its
    // fillRect() does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), brush_);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // The outline reaches one pixel past the size given: at width 10, passing 9 draws columns 0 to
    // 9.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

PictureBox::PictureBox(QWidget* parent, const QString& name) : QLabel(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The release arrives even when the pointer has left the picture since the press; letting go
    // outside gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

QPalette coloredPalette(const QPalette& base, const QColor& background, const QColor& text)
{
    QPalette p = base;
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    return p;
}

} // namespace tarvelio::ui
