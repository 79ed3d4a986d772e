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

// A font of `points` at 96 dpi (8 pt is 11 px, 10 pt 13 px, 14 pt 19 px, 20 pt 27 px), its pixel
// size multiplied by `zoom`.
QFont formFont(int points, bool bold = false, double zoom = 1.0);

// The font of the input dialog and the message boxes: the built-in face at 9 pt (12 px), its pixel
// size multiplied by `zoom`. A font of their own, not the desktop's, so that they read the same
// at every zoom on every machine, whatever fonts it has.
QFont dialogFont(double zoom = 1.0);

// Pixel height of a point size at 96 dpi.
int pointsToPixels(int points);

// The designed line height of a self-sizing label in a font of `points` at 96 dpi: 8, 10, 12,
// 14 and 20 pt give 13, 16, 20, 24 and 32 px; another size, the font's own line height.
int lineHeight(int points);

} // namespace tarvelio::ui
