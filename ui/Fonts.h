#pragma once
// Fonts sized in pixels, so that the fixed layout does not depend on the screen's dpi.
//
// The controls were designed for "MS Sans Serif" at 96 dpi, a font that Debian does not have.
// DejaVu Sans Condensed stands in: of the free fonts measured against the designed captions it
// comes closest in width (within 8 px on every caption). Its regular and bold faces are built
// into the program and registered at start-up, so every platform draws the same captions; should
// that fail, an installed copy is used, and failing that the desktop's general font.

#include <QFont>
#include <QString>

namespace ui {

// Registers the built-in faces and chooses the family, once; safe to call more than once. The
// start-up calls it before any window is built.
void loadFonts();

// The family every control uses.
QString fontFamily();

// A font of `points` at 96 dpi (8 pt is 11 px, 10 pt 13 px, 14 pt 19 px, 20 pt 27 px).
QFont formFont(int points, bool bold = false);

// Pixel height of a point size at 96 dpi.
int pointsToPixels(int points);

// Height of a self-sizing label in `font`: the designed line height of the original font
// for the designed sizes (13, 16, 20, 24 and 32 px), and never less than the font's own.
int labelHeight(const QFont& font);

} // namespace ui
