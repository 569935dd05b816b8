// Stand-ins for the few C++20 library parts that the browser build's older C++ library lacks
// (floating-point to_chars, make_unique_for_overwrite); elsewhere they are the library's own.
#pragma once
#include <charconv>
#include <cstddef>
#include <memory>
#include <string>

// The shortest decimal text that reads back as the same float, in to_chars' plain form: fixed
// notation unless scientific is shorter ("32", "2.5", "1e+20", "1e-07").
std::string ShortestDecimal(float v);
// The same worked out with printf and strtof alone: what the browser build uses.
std::string ShortestDecimalByPrintf(float v);

// An array whose elements are left as they come (a buffer the next read fills at once).
template <class T>
std::unique_ptr<T[]> MakeUnfilled(size_t n) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
  return std::make_unique_for_overwrite<T[]>(n);
#else
  return std::unique_ptr<T[]>(new T[n]);
#endif
}
