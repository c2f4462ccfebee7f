// The set of live drawing handles: open addressing with linear probing, so
// that making and freeing an object allocates nothing once the table is big
// enough, and a look-up is a multiply and a few compares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace portable {
namespace detail {

class HandleSet {
 public:
  HandleSet() : slots_(size_t(1) << bits_, nullptr) {}

  bool contains(const void* handle) const {
    if (!handle) return false;
    for (size_t i = home(handle);; i = next(i)) {
      if (slots_[i] == handle) return true;
      if (!slots_[i]) return false;
    }
  }

  // Adds a handle (not null); adding one already held changes nothing.
  void insert(const void* handle) {
    if (!handle) return;
    if ((count_ + 1) * 2 > slots_.size()) grow();
    size_t i = home(handle);
    while (slots_[i] && slots_[i] != handle) i = next(i);
    if (!slots_[i]) ++count_;
    slots_[i] = handle;
  }

  // Takes a handle out; those after it in its probe run move up to close
  // the gap, so that no look-up stops short of them.
  void erase(const void* handle) {
    if (!handle) return;
    size_t i = home(handle);
    while (slots_[i] != handle) {
      if (!slots_[i]) return;
      i = next(i);
    }
    slots_[i] = nullptr;
    --count_;
    for (size_t j = next(i); slots_[j]; j = next(j)) {
      size_t mask = slots_.size() - 1;
      // The entry at j may fill the gap at i unless its home lies after i.
      if (((j - home(slots_[j])) & mask) >= ((j - i) & mask)) {
        slots_[i] = slots_[j];
        slots_[j] = nullptr;
        i = j;
      }
    }
  }

 private:
  size_t home(const void* handle) const {
    auto v = uint64_t(reinterpret_cast<uintptr_t>(handle));
    return size_t((v * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
  }
  size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void grow() {
    std::vector<const void*> old(size_t(1) << (bits_ + 1), nullptr);
    old.swap(slots_);
    ++bits_;
    count_ = 0;
    for (const void* h : old) {
      if (h) insert(h);
    }
  }

  // Starts small (2 KB) and doubles while more than half full: a game holds
  // a few hundred objects, and a table made for thousands kept 32 KB of
  // zeroes resident.
  unsigned bits_ = 8;
  std::vector<const void*> slots_;
  size_t count_ = 0;
};

}  // namespace detail
}  // namespace portable
