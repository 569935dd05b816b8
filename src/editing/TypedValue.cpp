// What the text of a number box makes while the user is still typing into it.
#include "editing/TypedValue.h"

#include <cctype>

#include "gamedata/Text.h"

namespace {

// A leading number needs a digit before anything else than blanks, a sign and a point.
bool HasLeadingDigit(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  if (i < s.size() && s[i] == '.') ++i;
  return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));
}

}  // namespace

TypedValue ReadTypedValue(std::string_view text, long long least, long long most) {
  if (!HasLeadingDigit(text)) return {};
  constexpr double kFar = 1e15;
  double v = RoundHalfEven(LeadingNumber(text));
  if (!(v > -kFar)) v = -kFar;  // also what an exponent beyond a double makes
  if (!(v < kFar)) v = kFar;
  const auto n = static_cast<long long>(v);
  if (n < least) return {TypedState::TooSmall, n};
  if (n > most) return {TypedState::TooLarge, n};
  return {TypedState::Fits, n};
}
