// The memory-block registry: allocation, registration, writes and reads
// that never leave their block.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/controls/memory_blocks.h"

namespace {

using toolkit::UiMemoryBlocks;

// Exercises a registry of raw memory blocks through UiMemoryBlocks. writeBlock with a null address
// allocates and registers a block sized to the data, and allocBlock registers a block of a given
// size. readBlock and writeBlock are checked against each block's recorded size. The tests share
// no state: each builds its own registry. listOf turns addresses into a vector so that addresses()
// can be compared in registration order, which is the order the blocks were allocated.
std::vector<void*> listOf(std::initializer_list<void*> addresses) { return std::vector<void*>(addresses); }

TEST(MemoryBlocks, ReadsStayInsideTheBlock) {
  UiMemoryBlocks blocks;
  // A null address makes writeBlock allocate, and eight characters give an eight-byte block, since
  // blockSize reports 8.
  void* block = blocks.writeBlock(nullptr, "ABCDEFGH");
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(blocks.blockSize(block), 8u);
  struct Case {
    std::optional<long long> offset;
    std::optional<long long> length;
    const char* expected;
  } cases[] = {
      {std::nullopt, std::nullopt, "ABCDEFGH"},  // the whole block
      {2, std::nullopt, "CDEFGH"},               // the rest from the offset
      {5, 0, "FGH"},                             // length 0 = the rest
      {2, 3, "CDE"},
      {0, 8, "ABCDEFGH"},
      {-1, 3, "ABC"},         // before the block: from its start
      {6, 4, "ABCD"},         // past its end: from its start
      {8, std::nullopt, ""},  // nothing left after the offset
      {12, std::nullopt, ""},
      {0, 9, ""},              // longer than the block
      {-3, std::nullopt, ""},  // the rest from before the block
      {3, -2, ""},
  };
  // Each case reads with an optional offset and length. A window that starts before the block or
  // runs past its end is read from the block's start instead: offset 6 with length 4 would end at
  // 10, past 8, so ABCD comes back. A missing length from offset 8 or beyond gives an empty
  // string.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << (c.offset ? std::to_string(*c.offset) : "-")
                                    << ", length " << (c.length ? std::to_string(*c.length) : "-"));
    EXPECT_EQ(blocks.readBlock(block, c.offset, c.length), c.expected);
  }
  EXPECT_EQ(blocks.readBlock(nullptr), "");
  EXPECT_EQ(blocks.blockSize(nullptr), 0u);
}

TEST(MemoryBlocks, WritesNeverRunPastTheBlock) {
  UiMemoryBlocks blocks;

  EXPECT_EQ(blocks.writeBlock(nullptr, ""), nullptr);
  EXPECT_TRUE(blocks.addresses().empty()) << "empty data allocates nothing";

  void* fresh = blocks.writeBlock(nullptr, "hello");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(blocks.addresses(), listOf({fresh}));
  EXPECT_EQ(blocks.blockSize(fresh), 5u);
  EXPECT_EQ(blocks.readBlock(fresh), "hello");

  void* big = blocks.allocBlock(6);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(blocks.writeBlock(big, "abc"), big) << "shorter data fits";
  EXPECT_EQ(blocks.writeBlock(big, "123456"), big) << "data of the block's size fits";
  EXPECT_EQ(blocks.readBlock(big), "123456");

  // writeBlock refuses data longer than the block (8 bytes into 5) and empty data, and returns
  // null for both.
  EXPECT_EQ(blocks.writeBlock(fresh, "too long"), nullptr) << "longer than the block";
  EXPECT_EQ(blocks.readBlock(fresh), "hello") << "a refused write leaves the block as it was";
  EXPECT_EQ(blocks.writeBlock(fresh, ""), nullptr);
  // Refused writes add nothing to the list, and big follows fresh in allocation order.
  EXPECT_EQ(blocks.addresses(), listOf({fresh, big}));
}

TEST(MemoryBlocks, RegistrationAndFreeing) {
  UiMemoryBlocks blocks;
  blocks.freeAll();  // an empty registry: nothing to do
  EXPECT_TRUE(blocks.addresses().empty());

  void* a = blocks.allocBlock(4);
  void* b = blocks.allocBlock(16);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(blocks.blockSize(b), 16u);
  // allocBlock already registered a, so registering it again adds no second entry, and a null
  // address is ignored.
  blocks.registerBlock(a);
  EXPECT_EQ(blocks.addresses(), listOf({a, b})) << "an address is listed once";
  blocks.registerBlock(nullptr);
  EXPECT_EQ(blocks.addresses(), listOf({a, b}));

  blocks.unregisterBlock(a);
  EXPECT_EQ(blocks.addresses(), listOf({b}));
  blocks.unregisterBlock(a);  // not listed: nothing changes
  EXPECT_EQ(blocks.addresses(), listOf({b}));
  // freeBlock also accepts an address that is no longer listed, so a is still released after
  // unregisterBlock.
  EXPECT_TRUE(blocks.freeBlock(a)) << "an unregistered block is still freed";

  void* c = blocks.allocBlock(8);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(blocks.freeBlock(b));
  EXPECT_EQ(blocks.addresses(), listOf({c}));

  // freeAll empties the list, and a second call on the empty registry leaves it empty.
  blocks.freeAll();
  EXPECT_TRUE(blocks.addresses().empty());
  blocks.freeAll();
  EXPECT_TRUE(blocks.addresses().empty());
}

}  // namespace
