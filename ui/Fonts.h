#pragma once
// Fonts sized in pixels, so that the fixed layout does not depend on the screen's dpi: a size
// in points is taken at 96 dpi.
//
// Every control uses DejaVu Sans Condensed: of the free fonts measured against the designed
// captions it comes closest in width (within 8 px on every caption). Its regular and bold faces
// (from fonts-dejavu-extra on the build machine) are built into the program and registered at
// start-up, so every platform draws the same captions; should that fail, an installed copy is
// used, and failing that the desktop's general font.

#include <QFont>
#include <QString>

namespace tarvelio::ui {

// Registers the built-in faces and chooses the family, once; safe to call more than once. The
// start-up calls it before any window is built.
void loadFonts();

// The family every control uses.
QString fontFamily();

// A font of `points` at 96 dpi (8 pt is 11 px, 10 pt 13 px, 14 pt 19 px, 20 pt 27 px).
QFont formFont(int points, bool bold = false);

// Pixel height of a point size at 96 dpi.
int pointsToPixels(int points);

// Height of a self-sizing label in `font`: the designed line height for the designed pixel
// sizes (11, 13, 16, 19 and 27 px give 13, 16, 20, 24 and 32 px), and never less than the
// font's own.
int labelHeight(const QFont& font);

} // namespace tarvelio::ui
