#pragma once
// The named colours of the windows and the bead colour of each position.

#include <QColor>

#include <array>

namespace couleurs {

inline const QColor purple{128, 0, 128};
inline const QColor yellow{255, 255, 0};
inline const QColor aqua{0, 255, 255};
inline const QColor lime{0, 255, 0};
inline const QColor fuchsia{255, 0, 255};
inline const QColor red{255, 0, 0};
inline const QColor blue{0, 0, 255};
inline const QColor silver{192, 192, 192};
inline const QColor teal{0, 128, 128};
inline const QColor white{255, 255, 255};

// Bead colour by position, units first.
inline const std::array<QColor, 8> perle{yellow, aqua, white, red, lime, fuchsia, silver, blue};

} // namespace couleurs
