// Shortest round-trip decimals without floating-point to_chars where the library lacks it.
#include "gamedata/Portable.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The digits and the decimal exponent of the shortest "%.*e" text that reads back as v: the
// correctly rounded value at the fewest digits, which is what a shortest to_chars gives too.
void ShortestDigits(float v, std::string& digits, int& exponent) {
  char buf[48];
  for (int precision = 0; precision < 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  digits.clear();
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string ShortestDecimalByPrintf(float v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  std::string sign = v < 0 ? "-" : "";
  std::string d;
  int e = 0;
  ShortestDigits(v < 0 ? -v : v, d, e);
  const int n = static_cast<int>(d.size());
  std::string fixed;
  if (e >= n - 1) {
    // A whole number comes out with the float's exact digits, not the shortest ones padded
    // with zeros: of the texts of the same length the one closest to the value is taken.
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v < 0 ? -v : v));
    fixed = whole;
  } else if (e < 0) {
    fixed = "0." + std::string(static_cast<size_t>(-e - 1), '0') + d;
  } else {
    fixed = d.substr(0, static_cast<size_t>(e + 1)) + "." + d.substr(static_cast<size_t>(e + 1));
  }
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  std::string scientific = d.substr(0, 1) + (n > 1 ? "." + d.substr(1) : "") + exp;
  return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::string ShortestDecimal(float v) {
#if defined(__EMSCRIPTEN__)
  return ShortestDecimalByPrintf(v);
#else
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
#endif
}
