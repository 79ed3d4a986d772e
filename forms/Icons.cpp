/*
 * Paints two small pictures at run time from filled rectangles on a 32 px grid. The abacus grows
 * by a whole factor, and one icon bundles its two sizes, while the monogram has a fixed size.
 */
#include "Icons.h"

#include "Colors.h"

#include <QPainter>

#include <array>

namespace tarvelio::forms {

QPixmap abacusIcon(int factor)
{
    // Six columns of 3 x 3 squares, 1 px apart, resting on the bottom edge.
    struct Column
    {
        int squares;
        QColor color;
    };
    constexpr std::array<Column, 6> columns{
        {{8, fuchsia}, {2, lime}, {1, red}, {3, white}, {6, aqua}, {3, yellow}}};
    QPixmap image(32 * factor, 32 * factor);
    // A new pixmap holds undefined pixels, and it must be filled before a painter is active on it.
    image.fill(purple);
    QPainter painter(&image);
    int left = 2;
    for (const Column& c : columns) {
        for (int i = 0; i < c.squares; ++i) {
            // Square 0 starts at y = 29 and square 7 at y = 1, so a column holds at most eight
            // squares.
            const int top = 32 - 3 - 4 * i;
            painter.fillRect(left * factor, top * factor, 3 * factor, 3 * factor, c.color);
        }
        left += 5;
    }
    return image;
}

QIcon programIcon()
{
    QIcon icon;
    icon.addPixmap(abacusIcon(1));
    icon.addPixmap(abacusIcon(2));
    return icon;
}

QPixmap monogram()
{
    // "TV" in a 5 x 9 pixel face, each pixel drawn 2 x 2.
    // clang-format off
    static const char* const letters[9] = {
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
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The letters cover 22 x 18 pixels, which leaves 5 on the left and right and 7 above and
    // below.
    const int left = 5;
    const int top = 7;
    for (int line = 0; line < 9; ++line) {
        for (int column = 0; letters[line][column] != '\0'; ++column) {
            if (letters[line][column] == '#')
                painter.fillRect(left + 2 * column, top + 2 * line, 2, 2, yellow);
        }
    }
    return image;
}

} // namespace tarvelio::forms
