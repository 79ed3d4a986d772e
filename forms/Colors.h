#pragma once
// The named colours of the windows and the bead colour of each position.

#include <QColor>

#include <array>

namespace tarvelio::forms {

constexpr QColor purple{128, 0, 128};
constexpr QColor yellow{255, 255, 0};
constexpr QColor aqua{0, 255, 255};
constexpr QColor lime{0, 255, 0};
constexpr QColor fuchsia{255, 0, 255};
constexpr QColor red{255, 0, 0};
constexpr QColor blue{0, 0, 255};
constexpr QColor silver{192, 192, 192};
constexpr QColor teal{0, 128, 128};
constexpr QColor white{255, 255, 255};

// Bead colour by position, units first.
constexpr std::array<QColor, 8> beadColors{yellow, aqua, white, red, lime, fuchsia, silver, blue};

} // namespace tarvelio::forms
