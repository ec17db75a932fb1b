// The test programs' main: GoogleTest's own, with one thing done first.
//
// GoogleTest keeps some state per thread (the stack of SCOPED_TRACE, the
// reporter of results).  On Windows the first use of that state on a thread
// starts a watcher thread, which waits for that thread to end and so lives
// until the process ends.  Started in the middle of a run, it may still be
// starting when a short program ends (its last test the first to trace), and
// 32-bit Wine under qemu-i386 cannot end a thread that is still starting:
// the process then dies of a segmentation fault after its tests passed.
// Used here first, the watcher starts before the first test and has long
// settled into its wait when the program ends.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  { SCOPED_TRACE("GoogleTest's per-thread state, in place before the first test"); }
  return RUN_ALL_TESTS();
}
