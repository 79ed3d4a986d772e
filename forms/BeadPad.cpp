#include "BeadPad.h"

#include "Accessibility.h"
#include "Colors.h"
#include "Descriptions.h"
#include "DesignedLayout.h"
#include "MainWindowUi.h"
#include "Touch.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTouchEvent>

#include <algorithm>
#include <utility>

namespace tarvelio::forms {

namespace {

using model::nbPositions;
using model::nbRangees;

bool isPosition(int position)
{
    return position >= 0 && position < nbPositions;
}

} // namespace

BeadPad::BeadPad(QWidget* parent, std::function<double()> zoom)
    : QWidget(parent), zoom_(std::move(zoom)), equivalenceRowTop_(designed::squareTop)
{
    installBeadPadAccessibility();
    setObjectName(QStringLiteral("boulier"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setAccessibleDescription(QString::fromUtf8(
        "Plus ou fl\u00e8che vers le haut : ajouter une perle. Moins ou fl\u00e8che vers le bas : "
        "enlever une perle. Fl\u00e8ches gauche et droite : changer de colonne."));
    parent->installEventFilter(this);
    fitToBeads();
    raise();
    describe();
}

void BeadPad::setBeadCounts(const std::array<int, nbPositions>& counts)
{
    if (counts == counts_)
        return;
    const std::array<int, nbPositions> before = std::exchange(counts_, counts);
    describe();
    for (int p = 0; p < nbPositions; ++p) {
        const int beads = counts_[static_cast<std::size_t>(p)];
        if (beads == before[static_cast<std::size_t>(p)])
            continue;
        if (QAccessibleInterface* column = beadColumnAccessible(this, p)) {
            QAccessibleEvent named(column, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&named);
            QAccessibleValueChangeEvent value(column, beads);
            QAccessible::updateAccessibility(&value);
        }
    }
    showPointerFor(mapFromGlobal(QCursor::pos()));
}

void BeadPad::selectPosition(int position)
{
    if (!isPosition(position) || position == selected_)
        return;
    selected_ = position;
    describe();
    update();
    if (QAccessibleInterface* column = beadColumnAccessible(this, position)) {
        QAccessibleEvent selection(column, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
        if (hasFocus())
            tellFocusedColumn();
    }
}

void BeadPad::tellFocusedColumn()
{
    if (QAccessibleInterface* column = beadColumnAccessible(this, selected_)) {
        QAccessibleEvent focus(column, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

// Takes designed pixels, not zoomed ones: frameOf compares the value with bead places computed at
// zoom 1.
void BeadPad::setEquivalenceRowTop(int top)
{
    if (top == equivalenceRowTop_)
        return;
    equivalenceRowTop_ = top;
    update();
}

// beadPlace answers in the parent's coordinates; taking away pos() gives this widget's. The result
// is therefore stale once the widget moves.
QRect BeadPad::placeOf(int position, int row) const
{
    return beadPlace(position, row, zoom_()).translated(-pos());
}

int BeadPad::beadSize() const
{
    return beadPlace(0, 0, zoom_()).width();
}

// From the strip above the ninth place (one row step high) down to the bottom place.
QRect BeadPad::columnArea(int position) const
{
    const QRect ninth = placeOf(position, nbRangees - 1);
    const int step = placeOf(position, nbRangees - 2).top() - ninth.top();
    return QRect(ninth.topLeft() - QPoint(0, step), placeOf(position, 0).bottomRight());
}

// A margin outside the column's places: from the highest of them (the strip above the ninth
// place first) that starts below the equivalence row's squares, down to under the bottom place.
// The row's labels end within the band the squares stand in, so they stay clear as well; the
// places above, in that band, too.
QRect BeadPad::frameOf(int position) const
{
    // Which row the frame starts at is decided at zoom 1, where equivalenceRowTop_ is measured;
    // only the resulting edge is taken from zoomed places. With squares at 144 the row ends at
    // 153: places starting at 24 to 136 are passed over, row 3 at 164 is kept, and with a gap of 3
    // the frame's top falls at 162.
    const int margin = std::max(3, beadSize() / 8);
    const QRect column = columnArea(position);
    const int rowBottom = equivalenceRowTop_ + designed::squareSize;
    const QRect ninth = beadPlace(position, nbRangees - 1, 1.0);
    const int strip = 2 * ninth.top() - beadPlace(position, nbRangees - 2, 1.0).top();
    int top = column.top() - margin;
    if (strip <= rowBottom) {
        int row = nbRangees - 1;
        while (row > 0 && beadPlace(position, row, 1.0).top() <= rowBottom)
            --row;
        // Halfway up the narrow gap between two rows of places, touching neither.
        const int upper = std::min(row + 1, nbRangees - 1);
        const int gap = placeOf(position, upper - 1).top() - placeOf(position, upper).bottom() - 1;
        top = placeOf(position, row).top() - (gap + 1) / 2;
    }
    return QRect(QPoint(column.left() - margin, top),
                 QPoint(column.right() + margin, column.bottom() + margin));
}

QRect BeadPad::columnRect(int position) const
{
    return isPosition(position) ? columnArea(position) : QRect();
}

QRect BeadPad::addArea(int position) const
{
    if (!isPosition(position))
        return {};
    const QRect column = columnArea(position);
    const int beads = counts_[static_cast<std::size_t>(position)];
    // Stopping one pixel above the top bead keeps the add and take areas apart. An empty column
    // offers its whole height; a full one keeps just the strip above the ninth place, cut to what
    // lies inside the widget.
    const int bottom = beads > 0 ? topBeadArea(position).top() - 1 : column.bottom();
    return QRect(column.topLeft(), QPoint(column.right(), bottom)).intersected(rect());
}

QRect BeadPad::topBeadArea(int position) const
{
    if (!isPosition(position))
        return {};
    const int beads = counts_[static_cast<std::size_t>(position)];
    if (beads <= 0 || beads > nbRangees)
        return {};
    return placeOf(position, beads - 1);
}

// Beads under the top one, and the space between columns, give the default target: position -1 and
// no action.
BeadPad::Target BeadPad::targetAt(QPoint point) const
{
    for (int p = 0; p < nbPositions; ++p) {
        if (topBeadArea(p).contains(point))
            return {p, Action::Take};
        if (addArea(p).contains(point))
            return {p, Action::Add};
    }
    return {};
}

void BeadPad::fitToBeads()
{
    QRect all;
    // columnArea is relative to the current position, so adding pos() back gives parent
    // coordinates whatever the geometry was before. Clipping to the parent may cut the strip above
    // the ninth place.
    for (int p = 0; p < nbPositions; ++p)
        all |= columnArea(p).translated(pos());
    // The frame of the chosen column stands a little outside its places.
    const int margin = std::max(3, beadSize() / 8);
    setGeometry(all.adjusted(-margin, -margin, margin, margin).intersected(parentWidget()->rect()));
    update();
}

void BeadPad::request(const Target& target)
{
    if (!isEnabled() || !isPosition(target.position))
        return;
    // The column is chosen before the signal goes out, so a receiver that reads selectedPosition()
    // finds the column concerned.
    selectPosition(target.position);
    if (target.action == Action::Add)
        emit addBeadRequested(target.position);
    else if (target.action == Action::Take)
        emit takeBeadRequested(target.position);
}

BeadPad::Target BeadPad::clickTarget(QPoint point, quint64 time) const
{
    const auto interval =
        static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // Repeats the last target because the first click changes what lies under the pointer. With 3
    // beads, a click on the fourth place adds one; that place now holds the top bead, and a fresh
    // lookup would take it away again. The test time >= lastClick_->time guards the unsigned
    // subtraction against wrapping.
    if (lastClick_ && time >= lastClick_->time && time - lastClick_->time < interval &&
        samePlace(lastClick_->point, point))
        return lastClick_->target;
    return targetAt(point);
}

// Once the first point is found inside a bead place, that place alone decides. A first point in a
// gap or in the strip has just the drag distance to count on.
bool BeadPad::samePlace(QPoint a, QPoint b) const
{
    if ((a - b).manhattanLength() <= QApplication::startDragDistance())
        return true;
    for (int p = 0; p < nbPositions; ++p) {
        for (int row = 0; row < nbRangees; ++row) {
            const QRect place = placeOf(p, row);
            if (place.contains(a))
                return place.contains(b);
        }
    }
    return false;
}

void BeadPad::clicked(const Target& target, QPoint point, quint64 time)
{
    // Stored before request, whose signals may disable the widget at once: changeEvent then clears
    // the memory, and storing afterwards would bring it back. A repeated target is stored with its
    // new time, so a fast series of clicks goes on asking for the same thing.
    if (target.action == Action::None)
        lastClick_.reset();
    else
        lastClick_ = Click{target, point, time};
    request(target);
}

void BeadPad::showPointerFor(QPoint point)
{
    const bool acts = isEnabled() && targetAt(point).action != Action::None;
    setCursor(acts ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void BeadPad::describe()
{
    setAccessibleName(QStringLiteral("Boulier, ") +
                      counterDescription(selected_, counts_[static_cast<std::size_t>(selected_)]));
}

bool BeadPad::event(QEvent* event)
{
    // Touch is handled here, before a disabled widget would drop it: the long press still asks
    // for the menu while the beads are the question.
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return handleTouch(event);
    default:
        return QWidget::event(event);
    }
}

bool BeadPad::handleTouch(QEvent* event)
{
    auto* touch = static_cast<QTouchEvent*>(event);
    const QList<QEventPoint>& points = touch->points();
    switch (event->type()) {
    case QEvent::TouchBegin:
        if (points.size() != 1) {
            touchIsTap_ = false;
            break;
        }
        touchStart_ = points.first().position().toPoint();
        touchStartGlobal_ = points.first().globalPosition().toPoint();
        // The target is fixed when the finger lands, so small movements within the drag distance
        // cannot change it.
        touchTarget_ = clickTarget(touchStart_, touch->timestamp());
        touchTime_ = touch->timestamp();
        touchIsTap_ = true;
        holdTimer_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), this);
        break;
    case QEvent::TouchUpdate:
        if (points.size() != 1 ||
            (points.first().position().toPoint() - touchStart_).manhattanLength() >
                QApplication::startDragDistance()) {
            touchIsTap_ = false;
            holdTimer_.stop();
        }
        break;
    case QEvent::TouchEnd:
        // A tap is a finger lifted while the hold timer still runs; after a long press the timer
        // is stopped and lifting asks for nothing.
        if (touchIsTap_ && holdTimer_.isActive())
            clicked(touchTarget_, touchStart_, touchTime_);
        touchIsTap_ = false;
        holdTimer_.stop();
        break;
    default:
        touchIsTap_ = false;
        holdTimer_.stop();
        break;
    }
    // Accepting the begin event is what brings the following updates and the end here. It also
    // keeps Qt from making mouse events out of the touch, which would count a tap twice.
    event->accept();
    return true;
}

void BeadPad::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != holdTimer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    holdTimer_.stop();
    if (!touchIsTap_)
        return;
    touchIsTap_ = false;
    // Sent as a right click's menu event is: it goes up to the widget that shows the menu.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, touchStart_, touchStartGlobal_);
    QApplication::sendEvent(this, &menu);
    ui::keepOpenPastTheFinger(QApplication::activePopupWidget());
}

void BeadPad::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A press begun before the change must not act after it: with the targets cleared, a
        // release over a bead place no longer matches.
        pressed_ = pressedOver_ = {};
        lastClick_.reset();
        showPointerFor(mapFromGlobal(QCursor::pos()));
        update();
    }
    QWidget::changeEvent(event);
}

bool BeadPad::eventFilter(QObject* watched, QEvent* event)
{
    // The parent is resized before its children are placed again: fit once they are.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &BeadPad::fitToBeads, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void BeadPad::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
    // Qt tells the area focused once this event has been handled; the column the keys act on
    // is told after it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                tellFocusedColumn();
        },
        Qt::QueuedConnection);
}

void BeadPad::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void BeadPad::keyPressEvent(QKeyEvent* event)
{
    // Shift is how plus is typed on many keyboards; Ctrl and Alt belong to the window's keys.
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        // Position 0 is the units, at the right, so Left raises the index. Both ends stop rather
        // than wrap round.
        selectPosition(std::min(selected_ + 1, nbPositions - 1));
        break;
    case Qt::Key_Right:
        selectPosition(std::max(selected_ - 1, 0));
        break;
    case Qt::Key_Plus:
    case Qt::Key_Up:
        request({selected_, Action::Add});
        break;
    case Qt::Key_Minus:
    case Qt::Key_Down:
        request({selected_, Action::Take});
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void BeadPad::leaveEvent(QEvent* event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}

void BeadPad::mouseMoveEvent(QMouseEvent* event)
{
    showPointerFor(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void BeadPad::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressPoint_ = event->position().toPoint();
    pressTime_ = event->timestamp();
    // The two differ on a quick second click: pressedOver_ may be the new top bead, to take, while
    // pressed_ still says add. The release is compared with the first and acts on the second.
    pressedOver_ = targetAt(pressPoint_);
    pressed_ = clickTarget(pressPoint_, pressTime_);
    event->accept();
}

// The second press of a double click comes as this event: it is a click as the first was.
void BeadPad::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void BeadPad::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Target released = targetAt(event->position().toPoint());
    const Target pressed = pressed_;
    const Target pressedOver = pressedOver_;
    // Copied and cleared first, so that nothing reached through the signals finds a press still
    // pending.
    pressed_ = pressedOver_ = {};
    if (released == pressedOver)
        clicked(pressed, pressPoint_, pressTime_);
    else
        lastClick_.reset();
    showPointerFor(event->position().toPoint());
    event->accept();
}

void BeadPad::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    const int width = std::max(2, beadSize() / 12);
    QPen pen(isEnabled() ? lime : silver, width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so the limits are drawn in by half its width to keep the
    // line from being cut at the widget's edge.
    const QRect frame = frameOf(selected_).intersected(
        rect().adjusted(width / 2, width / 2, -(width + 1) / 2, -(width + 1) / 2));
    painter.drawRect(frame);
}

} // namespace tarvelio::forms
