// The owner types: an object is given back exactly once, moving hands it
// over, a failed make is never adopted, and a selected object or a lock is
// undone when its owner goes.
#include <gtest/gtest.h>
#include <windows.h>

#include <utility>
#include <vector>

#include "framework/gdi_owners.h"
#include "framework/gdiplus_owners.h"
#include "framework/handle_owners.h"
#include "framework/owner.h"

namespace {

// Handles are the addresses of a few ints; closing one records it.
int objects[4];
std::vector<int*> closed;

struct CountingTraits {
  using Handle = int*;
  static void close(int* object) { closed.push_back(object); }
};
using Counted = fw::Owner<CountingTraits>;

// The same with a second "none", as kernel handles have.
struct CountingWithInvalidTraits : CountingTraits {
  static int* invalid() { return &objects[3]; }
};
using CountedWithInvalid = fw::Owner<CountingWithInvalidTraits>;

class OwnerTest : public ::testing::Test {
 protected:
  void SetUp() override { closed.clear(); }
};

TEST_F(OwnerTest, GivesItsObjectBackOnceWhenItGoesOrIsReset) {
  {
    Counted a(&objects[0]);
    EXPECT_TRUE(a);
    EXPECT_EQ(a.get(), &objects[0]);
    a.reset(&objects[1]);
    EXPECT_EQ(closed, std::vector<int*>{&objects[0]});
    a.reset();
    EXPECT_FALSE(a);
    a.reset();  // empty: nothing to give back
    EXPECT_EQ(closed, (std::vector<int*>{&objects[0], &objects[1]}));
    a.reset(&objects[2]);
  }
  EXPECT_EQ(closed, (std::vector<int*>{&objects[0], &objects[1], &objects[2]}));
  { Counted empty; }
  EXPECT_EQ(closed.size(), 3u) << "an empty owner gives nothing back";
}

TEST_F(OwnerTest, MovingHandsTheObjectOverAndReleaseLetsGo) {
  {
    Counted a(&objects[0]);
    Counted b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), &objects[0]);

    // Assigning gives the target's own object back first, once.
    Counted c(&objects[1]);
    c = std::move(b);
    EXPECT_EQ(closed, std::vector<int*>{&objects[1]});
    EXPECT_FALSE(b);
    EXPECT_EQ(c.get(), &objects[0]);
    Counted& self = c;
    c = std::move(self);
    EXPECT_EQ(c.get(), &objects[0]) << "moving onto itself keeps the object";
    EXPECT_EQ(closed.size(), 1u);

    // Let go: the handle's taker owns the object now.
    int* taken = c.release();
    EXPECT_EQ(taken, &objects[0]);
    EXPECT_FALSE(c);
  }
  EXPECT_EQ(closed, std::vector<int*>{&objects[1]}) << "nothing given back twice, nothing let go given back";
}

TEST_F(OwnerTest, TheInvalidValueMeansNone) {
  {
    CountedWithInvalid a(&objects[3]);
    EXPECT_FALSE(a);
    EXPECT_EQ(a.get(), nullptr);
    a.reset(&objects[0]);
    a.reset(&objects[3]);
    EXPECT_FALSE(a);
  }
  EXPECT_EQ(closed, std::vector<int*>{&objects[0]});
}

// A make that writes `written` through its out-parameter and reports
// `status`, as GDI+ calls do (a failed one may leave anything there).
GpStatus fakeMake(GpStatus status, int* written, int** out) {
  *out = written;
  return status;
}

TEST_F(OwnerTest, GdipMakeAdoptsOnlyWhatAnOkCallMade) {
  {
    const Counted made = fw::gdipMake<Counted>(fakeMake, Gdiplus::Ok, &objects[0]);
    EXPECT_EQ(made.get(), &objects[0]);
    const Counted failed = fw::gdipMake<Counted>(fakeMake, Gdiplus::OutOfMemory, &objects[1]);
    EXPECT_FALSE(failed);
    const Counted nothing = fw::gdipMake<Counted>(fakeMake, Gdiplus::Ok, nullptr);
    EXPECT_FALSE(nothing);
  }
  EXPECT_EQ(closed, std::vector<int*>{&objects[0]}) << "what a failed call left behind is not given back";
}

TEST(KernelHandleTest, ClosesTheHandleOnceAndTakesInvalidHandleValueForNone) {
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  DWORD flags = 0;
  {
    fw::KernelHandle first(event);
    const fw::KernelHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(GetHandleInformation(event, &flags)) << "open while an owner holds it";
  }
  EXPECT_FALSE(GetHandleInformation(event, &flags)) << "closed when the last owner went";

  const fw::KernelHandle missing(CreateFileA("Z:\\no\\such\\folder\\file.txt", GENERIC_READ, 0, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.get(), nullptr);
}

TEST(GdiOwnersTest, SelectedObjectPutsTheOriginalBackBeforeTheObjectGoes) {
  fw::CreatedDC dc(CreateCompatibleDC(nullptr));
  ASSERT_TRUE(dc);
  const HGDIOBJ original = GetCurrentObject(dc.get(), OBJ_BITMAP);
  fw::GdiBitmap bitmap(CreateCompatibleBitmap(dc.get(), 4, 4));
  ASSERT_TRUE(bitmap);
  const HBITMAP raw = bitmap.get();
  {
    fw::SelectedObject selected(dc.get(), raw);
    ASSERT_TRUE(selected);
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), raw);
    // Moved, it is undone once, when the owner it moved to goes.
    fw::SelectedObject moved(std::move(selected));
    EXPECT_FALSE(selected);
    selected.reset();
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), raw);
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), original);

  EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_BITMAP));
  bitmap.reset();
  EXPECT_EQ(GetObjectType(raw), 0u) << "deleted: it was no longer selected";
  const HDC rawDc = dc.get();
  dc.reset();
  EXPECT_EQ(GetObjectType(rawDc), 0u);
  EXPECT_FALSE(fw::SelectedObject(nullptr, raw)) << "nothing selected into no DC";
}

TEST(HandleOwnersTest, GlobalMemoryLockUnlocksWhenItGoes) {
  fw::GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, 16));
  ASSERT_TRUE(memory);
  {
    const fw::GlobalMemoryLock lock(memory.get());
    ASSERT_TRUE(lock);
    EXPECT_NE(lock.data(), nullptr);
    EXPECT_EQ(GlobalFlags(memory.get()) & GMEM_LOCKCOUNT, 1u);
  }
  EXPECT_EQ(GlobalFlags(memory.get()) & GMEM_LOCKCOUNT, 0u);
  EXPECT_FALSE(fw::GlobalMemoryLock(nullptr)) << "no block: no lock, and no data to write to";
}

}  // namespace
