/*
 * Checks a printf-style format against typed values and prints each value through its own
 * placeholder. Parse records where each placeholder starts and ends. Matches pairs each
 * placeholder with the value in the same position by kind. Render walks that same placeholder
 * list, copying the text between placeholders and handing each rebuilt directive to snprintf with
 * the value's C type. SafeFormat tries the format, then the fallback, and otherwise returns the
 * fallback as plain text.
 */
#include "core/base/SafeFormat.h"

#include <cstdio>
#include <vector>

namespace vestrado {
namespace {

struct Placeholder {
  std::size_t begin;
  std::size_t end;  // one past the conversion letter
  char conversion;
};

// Splits the format into its placeholders; false when one is malformed.
bool Parse(std::string_view f, std::vector<Placeholder>& out) {
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    // A "%%" is skipped here, and the loop's own increment steps over its second '%', so it yields
    // no placeholder.
    const std::size_t begin = i++;
    if (i < f.size() && f[i] == '%') continue;
    while (i < f.size() && std::string_view("-+ #0").find(f[i]) != std::string_view::npos) ++i;
    std::size_t digits = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9' && digits < 3) ++i, ++digits;
    if (i < f.size() && f[i] == '.') {
      ++i;
      digits = 0;
      while (i < f.size() && f[i] >= '0' && f[i] <= '9' && digits < 3) ++i, ++digits;
    }
    while (i < f.size() && (f[i] == 'l' || f[i] == 'h')) ++i;
    if (i >= f.size()) return false;
    const char c = f[i];
    // Any other letter, such as 'p' or 'n', makes the format malformed.
    if (std::string_view("sdiucfgexX").find(c) == std::string_view::npos) return false;
    out.push_back({begin, i + 1, c});
  }
  return true;
}

bool KindMatches(char conversion, const FormatArg& arg) {
  switch (conversion) {
    case 's': return std::holds_alternative<std::string>(arg);
    case 'f': case 'g': case 'e': return std::holds_alternative<double>(arg);
    default: return std::holds_alternative<long long>(arg);
  }
}

bool Matches(std::string_view format, std::initializer_list<FormatArg> args,
             std::vector<Placeholder>& placeholders) {
  // Cleared first because SafeFormat reuses one list for the format and then for the fallback.
  placeholders.clear();
  if (!Parse(format, placeholders) || placeholders.size() != args.size()) return false;
  std::size_t k = 0;
  for (const FormatArg& arg : args) {
    if (!KindMatches(placeholders[k++].conversion, arg)) return false;
  }
  return true;
}

std::string Render(std::string_view format, const std::vector<Placeholder>& placeholders,
                   std::initializer_list<FormatArg> args) {
  std::string out;
  std::size_t pos = 0;
  auto literal = [&](std::size_t until) {
    for (std::size_t i = pos; i < until; ++i) {
      out.push_back(format[i]);
      // A "%%" in literal text prints as one '%'.
      if (format[i] == '%' && i + 1 < until && format[i + 1] == '%') ++i;
    }
  };
  const FormatArg* arg = args.begin();
  for (const Placeholder& p : placeholders) {
    literal(p.begin);
    // Rebuild the placeholder without length letters, with the length the value needs.
    std::string directive;
    // Copies flags, width and precision but leaves out the conversion letter and any l or h. For
    // example, "%-5lu" gives "%-5", which becomes "%-5llu" below.
    for (std::size_t i = p.begin; i + 1 < p.end; ++i) {
      if (format[i] != 'l' && format[i] != 'h') directive.push_back(format[i]);
    }
    // snprintf cuts each piece to fit this buffer, so one value never adds more than
    // MessageCapacity - 1 bytes.
    char buffer[MessageCapacity];
    if (std::holds_alternative<std::string>(*arg)) {
      directive.push_back('s');
      std::snprintf(buffer, sizeof buffer, directive.c_str(), std::get<std::string>(*arg).c_str());
    } else if (std::holds_alternative<double>(*arg)) {
      directive.push_back(p.conversion);
      std::snprintf(buffer, sizeof buffer, directive.c_str(), std::get<double>(*arg));
    } else if (p.conversion == 'c') {
      directive.push_back('c');
      std::snprintf(buffer, sizeof buffer, directive.c_str(), static_cast<int>(std::get<long long>(*arg)));
    } else {
      directive += "ll";
      directive.push_back(p.conversion == 'i' ? 'd' : p.conversion);
      std::snprintf(buffer, sizeof buffer, directive.c_str(), std::get<long long>(*arg));
    }
    out += buffer;
    pos = p.end;
    ++arg;
    // Once the text is full, later values are not printed. The tail literal is still appended and
    // then cut below.
    if (out.size() >= MessageCapacity) break;
  }
  literal(format.size());
  if (out.size() > MessageCapacity - 1) out.resize(MessageCapacity - 1);
  return out;
}

}  // namespace

bool FormatMatches(std::string_view format, std::initializer_list<FormatArg> args) {
  std::vector<Placeholder> placeholders;
  return Matches(format, args, placeholders);
}

std::string SafeFormat(std::string_view format, std::string_view fallback,
                       std::initializer_list<FormatArg> args) {
  std::vector<Placeholder> placeholders;
  if (Matches(format, args, placeholders)) return Render(format, placeholders, args);
  if (Matches(fallback, args, placeholders)) return Render(fallback, placeholders, args);
  std::string out(fallback);
  if (out.size() > MessageCapacity - 1) out.resize(MessageCapacity - 1);
  return out;
}

std::string JoinTexts(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (const std::string_view part : parts) size += part.size();
  std::string joined;
  joined.reserve(size);
  for (const std::string_view part : parts) joined.append(part);
  return joined;
}

}  // namespace vestrado
