#pragma once
// The program's start-up, shared by main() and the start-up benchmark.

#include <functional>

namespace tarvelio::forms {
class MainWindow;
}

namespace tarvelio::app {

// Gives `window` the zoom kept in the user's settings (100 % when there is none, or when the
// settings cannot be read or hold anything but a zoom step), and keeps every zoom the user
// chooses there for the next run. The full-screen zoom is not kept.
void keepZoomBetweenRuns(forms::MainWindow& window);

// Gives `window` the exercises' level kept in the same settings (8 when there is none or it is
// not 1 to 8), and keeps every level the teacher chooses there for the next run.
void keepLevelBetweenRuns(forms::MainWindow& window);

// Sets the application's organisation and title, the style and fonts, makes the main window and the
// hidden author window, centres the main window on the desktop and runs the event loop; returns the
// exit code. `beforeFirstShow`, when given, runs just before the main window is first shown.
int run(int& argc, char* argv[], const std::function<void()>& beforeFirstShow = {});

} // namespace tarvelio::app
