// Stand-ins for the few C++20 library parts that the browser build's older C++ library lacks
// (floating-point to_chars and from_chars, make_unique_for_overwrite); elsewhere they are the
// library's own.
#pragma once
#include <charconv>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// The shortest decimal text that reads back as the same number, in to_chars' plain form:
// fixed notation unless scientific is shorter ("32", "2.5", "1e+20", "1e-07").
std::string ShortestDecimal(float v);
std::string ShortestDecimal(double v);
// The same worked out with printf and strtod alone: what the browser build uses.
std::string ShortestDecimalByPrintf(float v);
std::string ShortestDecimalByPrintf(double v);

// Reads the whole text as a decimal number as from_chars does: an optional '-', digits with an
// optional point and exponent, or "inf"/"nan"; no spaces, no '+', no hexadecimal. False when
// the text is anything else or out of range.
bool ParseDecimal(std::string_view text, double& v);
bool ParseDecimalByStrtod(std::string_view text, double& v);

// An array whose elements are left as they come (a buffer the next read fills at once).
template <class T>
std::unique_ptr<T[]> MakeUnfilled(size_t n) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
  return std::make_unique_for_overwrite<T[]>(n);
#else
  return std::unique_ptr<T[]>(new T[n]);
#endif
}
