// Building large lists quickly: room that is not touched yet, and values appended without the
// list first filling its new elements with zeros.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Reserves room for n elements without touching it. A block this large is fresh memory, and
// taking it in page by page (4 KiB at a time) costs more than writing it; where the system offers
// huge pages the block asks for them, which makes the first write about as fast as a later one.
template <typename T>
void ReserveFresh(std::vector<T>& v, size_t n) {
  v.reserve(n);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  const uintptr_t begin = reinterpret_cast<uintptr_t>(v.data());
  const uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t last = (begin + n * sizeof(T)) & ~(kHuge - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);  // a hint
#endif
}

// The values make(i) for consecutive i, as a range a list can be filled from in one insert.
template <typename T, typename Make>
struct MadeValues {
  using iterator_category = std::forward_iterator_tag;
  using value_type = T;
  using difference_type = std::ptrdiff_t;
  using pointer = const T*;
  using reference = T;
  const Make* make;
  size_t i;
  T operator*() const { return (*make)(i); }
  MadeValues& operator++() {
    ++i;
    return *this;
  }
  MadeValues operator++(int) {
    MadeValues c = *this;
    ++i;
    return c;
  }
  bool operator==(const MadeValues& o) const { return i == o.i; }
};

// Appends make(i) for i = from .. to - 1, each element built once in its place.
template <typename T, typename Make>
void AppendMade(std::vector<T>& v, size_t from, size_t to, const Make& make) {
  v.insert(v.end(), MadeValues<T, Make>{&make, from}, MadeValues<T, Make>{&make, to});
}
