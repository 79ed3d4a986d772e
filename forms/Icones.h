#pragma once
// The two pictures of the program, drawn in code so that no binary asset is needed: the
// window icon (a tiny abacus on purple) and Image1's yellow monogram on a transparent ground.

#include <QIcon>
#include <QPixmap>

// The window icon at 32 x 32, or scaled by a whole factor for larger icon sizes.
QPixmap iconeAbaque(int facteur = 1);
QIcon iconeFenetre();
// Image1's picture, 32 x 32.
QPixmap monogramme();
