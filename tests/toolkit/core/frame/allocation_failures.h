#pragma once
// Allocations that fail on purpose, as they do once the address space of a
// 32-bit process is used up.  The test program's operator new (in
// allocation_failures.cpp) honours it.
#include <cstddef>

namespace frametest {

// While one lives, every operator new of at least `bytes` throws
// std::bad_alloc.
class LargeAllocationsFail {
 public:
  explicit LargeAllocationsFail(std::size_t bytes);
  ~LargeAllocationsFail();
  LargeAllocationsFail(const LargeAllocationsFail&) = delete;
  LargeAllocationsFail& operator=(const LargeAllocationsFail&) = delete;
};

}  // namespace frametest
