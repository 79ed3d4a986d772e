#pragma once
// What a finger does that a mouse does not: the menu it opens by a long press.

class QWidget;

namespace tarvelio::ui {

// Keeps `popup`, just opened by a finger held on the screen, open past that finger: its moves
// and its lifting reach no item of the popup (nor of a submenu), so that nothing is highlighted
// or chosen by the finger that opened it, wherever it lifts; the popup then waits for a separate
// tap. A press (the next tap, or another finger) or the popup's closing ends this. Without it, Qt
// takes the finger's small moves while held as a drag onto the item under it, and lifting the
// finger chose that item.
void keepOpenPastTheFinger(QWidget* popup);

} // namespace tarvelio::ui
