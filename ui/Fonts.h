#pragma once
// Fonts sized in pixels, so that the fixed layout does not depend on the screen's dpi: a size
// in points is taken at 96 dpi.
//
// Every control uses DejaVu Sans Condensed (package fonts-dejavu-extra): of the free fonts
// measured against the designed captions it comes closest in width (within 8 px on every
// caption). Where it is missing, the desktop's general font is used.

#include <QFont>
#include <QString>

namespace tarvelio::ui {

// Chooses the family once; safe to call more than once.
void loadFonts();

// The family every control uses.
QString fontFamily();

// A font of `points` at 96 dpi (8 pt is 11 px, 10 pt 13 px, 14 pt 19 px, 20 pt 27 px), its pixel
// size multiplied by `zoom`.
QFont formFont(int points, bool bold = false, double zoom = 1.0);

// Pixel height of a point size at 96 dpi.
int pointsToPixels(int points);

// The designed line height of a self-sizing label in a font of `points` at 96 dpi: 8, 10, 12,
// 14 and 20 pt give 13, 16, 20, 24 and 32 px; another size, the font's own line height.
int lineHeight(int points);

} // namespace tarvelio::ui
