#include "allocation_failures.h"

#include <cstdlib>
#include <new>

namespace {
// The smallest size that fails; 0 while none does.
std::size_t failingSize = 0;
}  // namespace

namespace frametest {
LargeAllocationsFail::LargeAllocationsFail(std::size_t bytes) { failingSize = bytes; }
LargeAllocationsFail::~LargeAllocationsFail() { failingSize = 0; }
}  // namespace frametest

// The test program's allocations, with the failure above.
void* operator new(std::size_t size) {
  if (failingSize != 0 && size >= failingSize) throw std::bad_alloc();
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
