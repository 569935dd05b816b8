// Shortest round-trip decimals and decimal parsing without floating-point to_chars and
// from_chars where the library lacks them.
#include "gamedata/Portable.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

template <class T>
T ReadBack(const char* text) {
  if constexpr (sizeof(T) == sizeof(float))
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// The digits and the decimal exponent of the shortest "%.*e" text that reads back as v: the
// correctly rounded value at the fewest digits, which is what a shortest to_chars gives too.
template <class T>
void ShortestDigits(T v, std::string& digits, int& exponent) {
  char buf[64];
  for (int precision = 0; precision < std::numeric_limits<T>::max_digits10; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(v));
    if (ReadBack<T>(buf) == v) break;
  }
  digits.clear();
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <class T>
std::string Shortest(T v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  std::string sign = v < 0 ? "-" : "";
  const T magnitude = v < 0 ? -v : v;
  std::string d;
  int e = 0;
  ShortestDigits(magnitude, d, e);
  const int n = static_cast<int>(d.size());
  std::string fixed;
  if (e >= n - 1) {
    // A whole number comes out with the number's exact digits, not the shortest ones padded
    // with zeros: of the texts of the same length the one closest to the value is taken.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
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

template <class T>
std::string LibraryShortest(T v) {
#if defined(__EMSCRIPTEN__)
  return Shortest(v);
#else
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
#endif
}

}  // namespace

std::string ShortestDecimalByPrintf(float v) { return Shortest(v); }
std::string ShortestDecimalByPrintf(double v) { return Shortest(v); }
std::string ShortestDecimal(float v) { return LibraryShortest(v); }
std::string ShortestDecimal(double v) { return LibraryShortest(v); }

bool ParseDecimalByStrtod(std::string_view text, double& v) {
  // What from_chars takes and strtod would also take in other forms is refused first.
  std::string_view rest = text;
  if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
  if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest.front())) || rest.front() == '.' ||
                        rest.front() == 'i' || rest.front() == 'I' || rest.front() == 'n' || rest.front() == 'N'))
    return false;
  if (rest.size() > 1 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double r = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  v = r;
  return true;
}

bool ParseDecimal(std::string_view text, double& v) {
#if defined(__EMSCRIPTEN__)
  return ParseDecimalByStrtod(text, v);
#else
  double r = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), r);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
  v = r;
  return true;
#endif
}
