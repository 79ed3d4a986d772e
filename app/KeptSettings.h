#pragma once
// The exercises' level kept between runs, in the same settings as the zoom.

class QSettings;

namespace tarvelio::app {

// The level kept in `settings`: 1 to 8, or 8 (the whole range) for anything else: missing,
// not a whole number, out of range.
int storedLevel(const QSettings& settings);
void storeLevel(QSettings& settings, int level);

} // namespace tarvelio::app
