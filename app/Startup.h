#pragma once
// The program's start-up, shared by main() and the start-up benchmark.

#include <functional>

namespace tarvelio::app {

// Sets the application's organisation and title, the style and fonts, makes the main window and the
// hidden author window, centres the main window on the desktop, gives it the zoom and level kept
// between runs (KeptSettings) and runs the event loop; returns the exit code. `beforeFirstShow`,
// when given, runs just before the main window is first shown.
int run(int& argc, char* argv[], const std::function<void()>& beforeFirstShow = {});

} // namespace tarvelio::app
