/*
 * Draws the window icon and a monogram in code, with filled rectangles on pixmaps, so no image
 * file is loaded. iconeFenetre calls iconeAbaque at two scales, while monogramme stands alone.
 * QPixmap needs the QGuiApplication to exist before these are called.
 */
#include "forms/Icones.h"

#include "forms/Couleurs.h"

#include <QPainter>

#include <array>

QPixmap iconeAbaque(int facteur)
{
    // Six columns of 3 x 3 squares, 1 px apart, resting on the bottom edge.
    struct Colonne
    {
        int carres;
        QColor couleur;
    };
    const std::array<Colonne, 6> colonnes{{{8, couleurs::fuchsia},
                                           {2, couleurs::lime},
                                           {1, couleurs::red},
                                           {3, couleurs::white},
                                           {6, couleurs::aqua},
                                           {3, couleurs::yellow}}};
    QPixmap image(32 * facteur, 32 * facteur);
    image.fill(couleurs::purple);
    QPainter peintre(&image);
    int gauche = 2;
    for (const Colonne& c : colonnes) {
        for (int i = 0; i < c.carres; ++i) {
            // Squares climb by 4, from 29 for the lowest. The eighth lands at 1, so 8 is the
            // tallest column that fits.
            const int haut = 32 - 3 - 4 * i;
            peintre.fillRect(gauche * facteur, haut * facteur, 3 * facteur, 3 * facteur, c.couleur);
        }
        gauche += 5;
    }
    return image;
}

QIcon iconeFenetre()
{
    QIcon icone;
    // Gives 32 and 64 pixel versions, so Qt can pick the nearer size instead of enlarging the
    // small one.
    icone.addPixmap(iconeAbaque(1));
    icone.addPixmap(iconeAbaque(2));
    return icone;
}

QPixmap monogramme()
{
    // "TV" in a 5 x 9 pixel face, each pixel drawn 2 x 2.
    // clang-format off
    static const char* const lettres[9] = {
        "#####.#...#",
        "..#...#...#",
        "..#...#...#",
        "..#...#...#",
        "..#...#...#",
        "..#....#.#.",
        "..#....#.#.",
        "..#....#.#.",
        "..#.....#..",
    };
    // clang-format on
    QPixmap image(32, 32);
    // A new pixmap's content is undefined until filled.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    // The 11 by 9 grid covers 22 by 18 pixels, which these offsets centre in 32 by 32.
    const int gauche = 5;
    const int haut = 7;
    for (int ligne = 0; ligne < 9; ++ligne) {
        for (int col = 0; lettres[ligne][col] != '\0'; ++col) {
            if (lettres[ligne][col] == '#')
                peintre.fillRect(gauche + 2 * col, haut + 2 * ligne, 2, 2, couleurs::yellow);
        }
    }
    return image;
}
