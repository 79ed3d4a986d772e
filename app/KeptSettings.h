#pragma once
// The values the program keeps between runs: the zoom chosen, the exercises' level and the
// on-screen number pad.

namespace tarvelio::forms {
class MainWindow;
}

namespace tarvelio::app {

// The one place that reads and writes the values kept between runs, per user, with their keys
// and what each may be: `zoom=`, `level=` and `numberPad=` in the program's settings (QSettings
// under the application's organisation and name: ~/.config/Tarvelio/Tarvelio.conf on Linux,
// %APPDATA%\Tarvelio\Tarvelio.ini on Windows, the browser's local storage for the page's site).
// A value that cannot be used is read as the default and left in the settings as it is. Every
// reading and writing opens the settings afresh, so a value kept is in them at once.
class KeptSettings
{
public:
    // The zoom kept: a step of ui::zoomSteps, or 1.0 for anything else (missing, not a number,
    // not a step). A value within stepTolerance of a step is that step, exactly: the same zoom
    // written with more or fewer decimals (1.4999999999 is 1.5).
    double zoom() const;
    void keepZoom(double zoom) const;
    static constexpr double stepTolerance = 1e-6;

    // The level kept: 1 to 8, or 8 (the whole range) for anything else: missing, not a whole
    // number, out of range.
    int level() const;
    void keepLevel(int level) const;

    // Whether the number pad shows at every prompt: on for `true` (or 1), off for anything else.
    bool numberPad() const;
    void keepNumberPad(bool on) const;

    // Gives `window` the kept zoom, level and number pad, and keeps every zoom chosen with the
    // zoom keys and every level and number pad chosen in the menu from then on. The full-screen
    // zoom is not kept, nor the smaller zoom a screen fits a chosen one to: a larger screen gets
    // the chosen one back.
    void keepBetweenRuns(forms::MainWindow& window) const;
};

} // namespace tarvelio::app
