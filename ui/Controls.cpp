#include "ui/Controls.h"

#include "ui/Fonts.h"

#include <QAbstractButton>
#include <QHash>
#include <QPainter>
#include <QPointer>

namespace ui {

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

void AutoSizeLabel::place(int edgeX, int top)
{
    anchorX_ = edgeX;
    move(edgeX, top);
    fitToText();
}

void AutoSizeLabel::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    fitToText();
}

void AutoSizeLabel::setFontSize(int points)
{
    QFont f = font();
    f.setPixelSize(pointsToPixels(points));
    setLabelFont(f);
}

void AutoSizeLabel::setLabelFont(const QFont& f)
{
    setFont(f);
    fitToText();
}

void AutoSizeLabel::setTextColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void AutoSizeLabel::setBackground(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void AutoSizeLabel::setTop(int top)
{
    move(x(), top);
}

void AutoSizeLabel::fitToText()
{
    const QFontMetrics metrics(font());
    // An empty caption still takes the width of a space, as a self-sizing label does.
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
    const int w = metrics.horizontalAdvance(measured);
    const int h = labelHeight(font());
    resize(w, h);
    move(anchor_ == Anchor::Right ? anchorX_ - w : anchorX_, y());
}

Shape::Shape(QWidget* parent, const QString& name, const QColor& brush)
    : QWidget(parent), brush_(brush)
{
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), brush_);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

QWidget* findControl(const QWidget* form, const QString& name)
{
    // Commands look the same few controls up on every click: the last answer for a name is
    // kept, and used again while it is still a child of `form` by that name.
    static QHash<QString, QPointer<QWidget>> lastFound;
    const QString key = name.toCaseFolded();
    const QPointer<QWidget> known = lastFound.value(key);
    if (known && form->isAncestorOf(known) &&
        known->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return known;

    const auto children = form->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            lastFound.insert(key, child);
            return child;
        }
    }
    return nullptr;
}

void clickButton(QAbstractButton* button)
{
    emit button->clicked(button->isChecked());
}

QPalette coloredPalette(const QPalette& base, const QColor& background, const QColor& text)
{
    QPalette p = base;
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    return p;
}

} // namespace ui

#include <QMouseEvent>

namespace ui {

PictureBox::PictureBox(QWidget* parent, const QString& name) : QLabel(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace ui
