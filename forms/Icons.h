#pragma once
// The two pictures of the program, drawn in code so that no binary asset is needed: the
// program icon (a tiny abacus on purple) and the yellow monogram of the author picture on a
// transparent ground.

#include <QIcon>
#include <QPixmap>

namespace tarvelio::forms {

// The abacus icon at 32 x 32, or scaled by a whole factor for larger icon sizes.
QPixmap abacusIcon(int factor = 1);
// The abacus icon at 32 x 32 and 64 x 64, for the windows' title bars and task bars.
QIcon programIcon();
// The author picture's monogram, 32 x 32.
QPixmap monogram();

} // namespace tarvelio::forms
