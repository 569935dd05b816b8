// A vector whose growth leaves new elements unwritten when they need no constructor. The
// layers of large maps hold millions of values that the reader writes first on all cores:
// zeroing them beforehand would touch every fresh page of memory once more, on one thread.
#pragma once
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T>
struct UnwrittenAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnwrittenAllocator<U>;
  };
  UnwrittenAllocator() = default;
  template <typename U>
  UnwrittenAllocator(const UnwrittenAllocator<U>&) noexcept {}
  // Default-initialisation: nothing is written for a type without a constructor.
  template <typename U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

template <typename T>
using UnwrittenVector = std::vector<T, UnwrittenAllocator<T>>;

// The gids of a tile layer.
using GidList = UnwrittenVector<uint32_t>;
