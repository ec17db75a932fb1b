#pragma once
// UiMemoryBlocks: a registry of fixed local-heap blocks.
//
// The registry allocates blocks with LocalAlloc(LMEM_FIXED), keeps their
// addresses in registration order (each at most once) and owns every block
// on its list: freeAll, and the destructor, free them all.  Blocks can be
// written, read and sized through it; every read and write stays inside
// the block it names.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class UiMemoryBlocks {
 public:
  UiMemoryBlocks() = default;
  // Frees every registered block (freeAll).
  ~UiMemoryBlocks();
  UiMemoryBlocks(const UiMemoryBlocks&) = delete;
  UiMemoryBlocks& operator=(const UiMemoryBlocks&) = delete;

  // A new fixed block of `size` bytes, registered; nullptr when the
  // allocation failed (nothing is registered then).
  void* allocBlock(std::size_t size);

  // Copies `data` into the block at `address` and returns the address.
  // Empty data: nothing happens, nullptr.  A null address: a registered
  // block of the data's length is allocated first.  A block shorter than
  // the data (or an address that is no local block) is refused: nothing
  // is written and the result is nullptr.
  void* writeBlock(void* address, std::string_view data);

  // `length` bytes of the block from byte `offset` (0 when not given).  No
  // length, or a length of 0, means the rest of the block from the offset.
  // A negative offset, or a range that runs past the end, reads the same
  // length from the start of the block instead.  Whatever would still lie
  // outside the block gives an empty result, and so does an address that
  // is no local block: nothing outside the block is ever read.
  std::string readBlock(void* address, std::optional<long long> offset = std::nullopt,
                        std::optional<long long> length = std::nullopt) const;

  // Unregisters the address, then frees the block (registered or not);
  // true when LocalFree succeeded.
  bool freeBlock(void* address);

  // The block's size in bytes (LocalSize); 0 for an address that is no
  // local block.
  std::size_t blockSize(void* address) const;

  // Frees every registered block in registration order; the list becomes
  // empty.
  void freeAll();

  // Appends `address` unless it is already on the list (null is never
  // listed).
  void registerBlock(void* address);
  // Removes `address` from the list; an address not on it changes nothing.
  void unregisterBlock(void* address);

  // The registered addresses, in registration order.
  const std::vector<void*>& addresses() const { return addresses_; }

 private:
  std::vector<void*> addresses_;
};

}  // namespace toolkit
