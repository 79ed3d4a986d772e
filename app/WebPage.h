#pragma once
// The program as a web page: what changes when it runs in a browser.

namespace tarvelio::forms {
class AuthorWindow;
class MainWindow;
} // namespace tarvelio::forms

namespace tarvelio::app {

// Makes `mainWindow` the page: it fills the browser's window (the platform shows it full
// screen) at the largest zoom that fits, refitted whenever the page changes size. The author
// window becomes a modal dialog over it, the help text opens in a new tab from beside the
// page, a long press on a touch screen opens the context menu as a right click does, and what
// the window announces after each command is written into the page's live region. On a touch
// screen every prompt and the answer row show the on-screen number pad.
void makeThePage(forms::MainWindow& mainWindow, forms::AuthorWindow& authorWindow);

} // namespace tarvelio::app
