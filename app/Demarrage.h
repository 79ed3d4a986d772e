#pragma once
// The program's start-up, shared by main() and the start-up benchmark: the application title,
// the style and fonts, the main window, the hidden author window, the centring on the desktop
// and the event loop.

#include <functional>

// Runs the program and returns its exit code. `avantAffichage`, when given, runs just before
// the main window is first shown.
int executer(int& argc, char* argv[], const std::function<void()>& avantAffichage = {});
