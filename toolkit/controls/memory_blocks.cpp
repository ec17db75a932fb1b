/*
 * Keeps a list of LocalAlloc fixed blocks, each address at most once, and frees them all on
 * freeAll or destruction. allocBlock, and writeBlock given a null address, register the new block.
 * freeBlock unregisters the address before freeing it. Reads and writes check the size LocalSize
 * reports before touching a block.
 */
#include "toolkit/controls/memory_blocks.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace toolkit {

UiMemoryBlocks::~UiMemoryBlocks() { freeAll(); }

void* UiMemoryBlocks::allocBlock(std::size_t size) {
  // With LMEM_FIXED the returned handle is the block's address, so it is read and written
  // directly.
  void* address = LocalAlloc(LMEM_FIXED, size);
  registerBlock(address);
  return address;
}

void* UiMemoryBlocks::writeBlock(void* address, std::string_view data) {
  if (data.empty()) return nullptr;
  if (!address) {
    address = allocBlock(data.size());
    if (!address) return nullptr;
  } else if (blockSize(address) < data.size()) {
    return nullptr;  // would run past the end of the block
  }
  std::memcpy(address, data.data(), data.size());
  return address;
}

std::string UiMemoryBlocks::readBlock(void* address, std::optional<long long> offset,
                                      std::optional<long long> length) const {
  const long long size = static_cast<long long>(blockSize(address));
  if (size == 0) return std::string();
  long long from = offset.value_or(0);
  long long count = length.value_or(0);
  // Example: in a 10-byte block, offset 8 with length 4 would end at 12, so bytes 0 to 3 are read
  // instead.
  if (count == 0) count = size - from;
  // An offset before the block, or a range past its end, reads from the
  // start of the block instead.
  if (from < 0 || from + count > size) from = 0;
  // A negative offset with no length counts 10 - (-2) = 12 bytes, which overruns even from 0, so
  // the result is empty.
  if (count <= 0 || from + count > size) return std::string();
  return std::string(static_cast<const char*>(address) + from, static_cast<std::size_t>(count));
}

bool UiMemoryBlocks::freeBlock(void* address) {
  unregisterBlock(address);
  // LocalFree returns null on success.
  return LocalFree(address) == nullptr;
}

std::size_t UiMemoryBlocks::blockSize(void* address) const {
  if (!address) return 0;
  return LocalSize(address);
}

void UiMemoryBlocks::freeAll() {
  for (void* address : addresses_) LocalFree(address);
  addresses_.clear();
}

void UiMemoryBlocks::registerBlock(void* address) {
  if (!address) return;
  if (std::find(addresses_.begin(), addresses_.end(), address) == addresses_.end())
    addresses_.push_back(address);
}

void UiMemoryBlocks::unregisterBlock(void* address) {
  const auto it = std::find(addresses_.begin(), addresses_.end(), address);
  if (it != addresses_.end()) addresses_.erase(it);
}

}  // namespace toolkit
