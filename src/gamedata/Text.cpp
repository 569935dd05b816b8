// Text and number helpers shared by the whole core.
#include "gamedata/Text.h"

#include <cmath>
#include <cstdlib>
#include <limits>

// Folds case byte by byte under Windows-1252 and builds the text comparisons on it, then rounds,
// parses and clamps numbers. Comparing and lower-casing both go through this function, so they
// agree on which letters are equal. The conversions to integer types share one template that
// rounds before it clamps. Nothing here keeps state or depends on an earlier call.
char LowerCp1252(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  switch (u) {
    case 0x8A: return static_cast<char>(0x9A);  // S caron
    case 0x8C: return static_cast<char>(0x9C);  // OE
    case 0x8E: return static_cast<char>(0x9E);  // Z caron
    case 0x9F: return static_cast<char>(0xFF);  // Y diaeresis
    default: return c;
  }
}

char UpperCp1252(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // 0xF7 is the division sign, which has no capital. 0xFF lies outside the regular offset of 32
  // and is handled in the switch.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  switch (u) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
  }
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = LowerCp1252(c);
  return r;
}

std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UpperCp1252(c);
  return r;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, so accented letters sort after ASCII whether or not char is
    // signed.
    unsigned char x = static_cast<unsigned char>(LowerCp1252(a[i]));
    unsigned char y = static_cast<unsigned char>(LowerCp1252(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text begins the other, the shorter comes first: "ab" before "abc".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  // The length test must come first, or the subtraction would wrap around for a suffix longer than
  // s.
  return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

std::string TrimSpaces(std::string_view s) { return std::string(TrimmedSpaces(s)); }

double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  // 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(v);  // default rounding mode is round-half-even
}

double IntFloor(double v) { return std::floor(v); }

// Copies only the accepted characters into num before converting, so forms that strtod also knows,
// such as hexadecimal or "inf", are not read as such. "0x1F" gives 0.
double LeadingNumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
  bool digits = false, dot = false;
  while (i < s.size()) {
    char c = s[i];
    if (c >= '0' && c <= '9') { num += c; digits = true; }
    else if (c == '.' && !dot) { num += c; dot = true; }
    else break;
    ++i;
  }
  // A lone sign or point is no number.
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    std::string ex = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex += s[j++];
    bool exdigits = false;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') { ex += s[j++]; exdigits = true; }
    // The exponent counts only when it has digits, so "12e+" gives 12.
    if (exdigits) num += ex;
  }
  double v = std::strtod(num.c_str(), nullptr);
  // A number too large for a double, such as "1e999", gives 0 and not infinity.
  if (!std::isfinite(v)) return 0;
  return v;
}

// The range is tested on the rounded double before the cast, because casting a value outside the
// target type is undefined. For a byte, 300 gives 255, -4 gives 0 and 2.5 gives 2. NaN fails every
// comparison, so it is caught first and gives 0.
template <typename T>
static T RoundClamp(double v) {
  if (std::isnan(v)) return 0;
  double r = RoundHalfEven(v);
  if (r < static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r > static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

int16_t ToInteger(double v) { return RoundClamp<int16_t>(v); }
int32_t ToLong(double v) { return RoundClamp<int32_t>(v); }
uint8_t ToByte(double v) { return RoundClamp<uint8_t>(v); }

// Takes a wider type so that sums beyond 16 bits arrive whole and are limited here, where a plain
// cast would wrap: 40000 gives 32767.
int16_t ClampInt16(long long v) {
  if (v < -32768) return -32768;
  if (v > 32767) return 32767;
  return static_cast<int16_t>(v);
}

uint16_t ClampUInt16(long long v) {
  if (v < 0) return 0;
  if (v > 65535) return 65535;
  return static_cast<uint16_t>(v);
}
