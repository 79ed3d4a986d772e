#pragma once
// Reading a text as a 32-bit signed integer, the way every field of the program is read.
//
// A text is an integer when it is: optional leading spaces, then either an optional sign and
// one or more decimal digits within the 32-bit range, or a hexadecimal prefix ("$", "x", "X",
// "0x", "0X") and one to eight hexadecimal digits taken as the 32-bit pattern. Leading zeros
// are allowed; nothing may follow the digits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelio::model {

std::optional<std::int32_t> lireEntier(std::string_view texte);

// The error text for a text that is not an integer (UTF-8, without a final full stop).
std::string texteErreurEntier(std::string_view texte);

} // namespace tarvelio::model
