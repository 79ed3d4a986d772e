#pragma once
// The keyboard in a browser: what the pupil types reaches the program once, from a physical
// keyboard or a system's input method, and no system keyboard comes up on a touch screen.

namespace tarvelio::app {

// Before the application is made: leaves out Qt's own input handling for touch browsers. It
// focuses a hidden text field of its own on a tap into a line edit (the system keyboard comes up,
// and the program's number pad stands in for it), types every key a second time on Android,
// "Escape" and "Shift" among them, as text, and moves that field in and out of the page on Apple
// devices, which throws there. Keys then reach the program only from the page's canvas, as on a
// desktop browser.
void leaveOutTheBrowsersInputContext();

// Once the application exists: text that reaches the page's canvas from a system's input method
// (after a key that names no character, "Unidentified" or "Process"), which Qt's canvas drops,
// is typed into the focused widget; text that follows a key Qt has already typed is not typed
// again. The canvas itself never keeps any text.
void typeTheInputMethodsText();

} // namespace tarvelio::app
