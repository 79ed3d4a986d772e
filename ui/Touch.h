#pragma once
// What a finger does that a mouse does not: the menu it opens by a long press.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace tarvelio::ui {

// A finger held still on a widget for `holdMs` sends that widget the context menu event a right
// click sends, which goes up to the window that shows the menu; the menu it opens then keeps
// open past that finger (keepOpenPastTheFinger). It watches the presses Qt makes of a finger on
// a touch screen that no widget took as touch, whatever widget they reach; presses made with a
// mouse are left alone.
// Installed on the application as long as it exists.
class LongPress : public QObject
{
public:
    LongPress(QObject* parent, int holdMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onHeld();

    QTimer timer_;
    QPointer<QWidget> target_;
    QPoint globalPos_;
};

// Keeps `popup`, just opened by a finger held on the screen, open past that finger: its moves
// and its lifting reach no item of the popup (nor of a submenu), so that nothing is highlighted
// or chosen by the finger that opened it, wherever it lifts; the popup then waits for a separate
// tap. A press (the next tap, or another finger) or the popup's closing ends this. Without it, Qt
// takes the finger's small moves while held as a drag onto the item under it, and lifting the
// finger chose that item.
void keepOpenPastTheFinger(QWidget* popup);

} // namespace tarvelio::ui
