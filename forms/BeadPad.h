#pragma once
// The beads placed and taken by hand: a transparent, focusable area laid over the abacus's
// bead places that turns a click, a tap or a key into a request for one column.
//
// Its places are the beads' designed places times the zoom the window is drawn at, computed
// from the same tables the beads are placed from (beadPlace), so it follows every zoom with
// nothing restated. It holds no number: the window tells it how many beads each column shows
// and answers its requests.
//
// - A click or tap on any empty place above a column's top bead, or in the strip just above
//   its ninth place, asks for a bead added to that column; on the top bead, for that bead
//   taken. The pointer is a hand over those places only. A second click or tap on the same
//   place (within the drag distance, or on the same bead place) within the double-click
//   interval asks for what the first asked for: a double click adds two beads, or takes two.
// - In the tab order: Left and Right choose a column, marked by a frame while the area has the
//   focus. The frame stands a little outside the column's places, above its counter and below
//   the equivalence row, wherever the window has placed that row. Plus or Up asks for a bead
//   added, minus or Down for one taken. Its accessible name says the chosen column's position
//   and its beads. Enter is left to the window, which judges a number being built with it.
// - For a screen reader it is a list of its eight columns (see Accessibility.h): the chosen one
//   selected, and focused while the area has the focus; a column's bead count is its value,
//   and each change of it, of the chosen column or of the focus is told as it happens.
// - Disabled (while an exercise waits for its answer), it asks for nothing.
// - A long press of a finger is turned into a context-menu event, which goes up to the window
//   as a right click does, disabled or not; the menu it opens ignores that finger's moves and
//   lifting, and waits for a separate tap.

#include "Numeration.h"

#include <QBasicTimer>
#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace tarvelio::forms {

class BeadPad : public QWidget
{
    Q_OBJECT
public:
    enum class Action { None, Add, Take };
    struct Target
    {
        int position = -1;
        Action action = Action::None;
        bool operator==(const Target& o) const
        {
            return position == o.position && action == o.action;
        }
    };

    // `parent` is the client area that holds the beads; `zoom` gives the zoom they are drawn at.
    BeadPad(QWidget* parent, std::function<double()> zoom);

    // How many beads each column shows, units first (0 to 9).
    void setBeadCounts(const std::array<int, model::nbPositions>& counts);
    const std::array<int, model::nbPositions>& beadCounts() const { return counts_; }

    // The column the keys act on and the frame marks.
    int selectedPosition() const { return selected_; }
    void selectPosition(int position);

    // The top of the equivalence row's squares, in designed pixels, as the window places the
    // row for its base: the frame stays below the row.
    void setEquivalenceRowTop(int top);

    // What a click at `point` (in this widget's coordinates) would ask for.
    Target targetAt(QPoint point) const;
    // The places of column `position` that a click adds to or takes from, in this widget's
    // coordinates; empty when the column offers no such place.
    QRect addArea(int position) const;
    QRect topBeadArea(int position) const;
    // Every place of column `position`, from the strip above its ninth place down to its bottom
    // place, in this widget's coordinates.
    QRect columnRect(int position) const;

    // Covers the bead places again; also done by itself after its parent is resized, which
    // every change of zoom does.
    void fitToBeads();

signals:
    void addBeadRequested(int position);
    void takeBeadRequested(int position);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The place of a bead, in this widget's coordinates, and its size, at the zoom in use.
    QRect placeOf(int position, int row) const;
    int beadSize() const;
    QRect columnArea(int position) const;
    QRect frameOf(int position) const;
    void request(const Target& target);
    // What a click or tap at `point` at `time` asks for: what the last one asked for when it
    // comes on the same place within the double-click interval, else what is under it.
    Target clickTarget(QPoint point, quint64 time) const;
    bool samePlace(QPoint a, QPoint b) const;
    // A click or tap made: asks for `target` and is remembered for the next one.
    void clicked(const Target& target, QPoint point, quint64 time);
    void showPointerFor(QPoint point);
    void describe();
    // Tells a screen reader that the chosen column has the focus.
    void tellFocusedColumn();
    bool handleTouch(QEvent* event);

    std::function<double()> zoom_;
    std::array<int, model::nbPositions> counts_{};
    int selected_ = 0;
    int equivalenceRowTop_;
    // A mouse press: what it asks for, asked when the button is released over the same target
    // as was under the press (pressedOver_), and where and when it was made.
    Target pressed_;
    Target pressedOver_;
    QPoint pressPoint_;
    quint64 pressTime_ = 0;
    // The last click or tap that asked for something, by its press.
    struct Click
    {
        Target target;
        QPoint point;
        quint64 time = 0;
    };
    std::optional<Click> lastClick_;
    // A finger on the area: where it went down, and whether it still counts as a tap.
    QBasicTimer holdTimer_;
    QPoint touchStart_;
    QPoint touchStartGlobal_;
    bool touchIsTap_ = false;
    Target touchTarget_;
    quint64 touchTime_ = 0;
};

} // namespace tarvelio::forms
