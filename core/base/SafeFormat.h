#pragma once
// printf-style formatting of texts that users can edit (language files): the
// placeholders of the format must match the values the caller passes, in
// number and kind, or the built-in default format is used instead. The
// result is bounded like the program's message buffer.

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace vestrado {

using FormatArg = std::variant<long long, double, std::string>;

constexpr std::size_t MessageCapacity = 500;  // bytes, terminator included

// True when format's placeholders (%s, %d, %i, %u, %c, %f, %g, %e, %x with
// flags, width, precision and the l/h length letters; %% is a literal)
// match args in number and kind.
bool FormatMatches(std::string_view format, std::initializer_list<FormatArg> args);

// Formats with format when it matches args, else with fallback; when neither
// matches, the fallback text is returned as it stands. At most
// MessageCapacity - 1 bytes.
std::string SafeFormat(std::string_view format, std::string_view fallback,
                       std::initializer_list<FormatArg> args);

// The parts side by side. Joining a literal in front of a temporary string
// with "+" makes GCC 12 warn falsely (-Wrestrict) at -O3; this does not.
std::string JoinTexts(std::initializer_list<std::string_view> parts);

}  // namespace vestrado
