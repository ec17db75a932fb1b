/*
 * Tests fw::requestShutdown through injected steps: an NT-family check, enabling the privilege,
 * and the ExitWindowsEx call. It also tests the replaceable seam behind fw::shutDownSystem, and
 * the real privilege step against the process's own token. The seam is finally left pointing at a
 * stub that fails the test if called.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "framework/handle_owners.h"
#include "framework/shutdown.h"

namespace {

TEST(Shutdown, RequestOrderAndFlags) {
  const struct {
    bool nt;
    bool privilege;
    bool accepted;
    bool expectedResult;
    std::vector<UINT> expectedCalls;
    int expectedPrivilegeAsks;
  } cases[] = {
      {true, true, true, true, {EWX_POWEROFF}, 1},
      {true, true, false, false, {EWX_POWEROFF}, 1},
      {true, false, true, false, {}, 1},  // no privilege: nothing requested
      {false, false, true, true, {EWX_SHUTDOWN}, 0},
  };
  for (const auto& c : cases) {
    std::vector<UINT> calls;
    int asks = 0;
    fw::ShutdownSteps steps;
    // The lambdas capture this iteration's case and counters by reference, so every case starts
    // with fresh counts.
    steps.isNtFamily = [&] { return c.nt; };
    steps.enablePrivilege = [&] {
      ++asks;
      return c.privilege;
    };
    steps.exitWindows = [&](UINT flags) {
      calls.push_back(flags);
      return c.accepted;
    };
    EXPECT_EQ(fw::requestShutdown(steps), c.expectedResult);
    EXPECT_EQ(calls, c.expectedCalls);
    EXPECT_EQ(asks, c.expectedPrivilegeAsks);
    // Checked on the flags actually passed, so a case that makes no call checks nothing here.
    for (UINT f : calls) EXPECT_EQ(f & (EWX_FORCE | EWX_FORCEIFHUNG), 0u);  // never forced
  }
}

TEST(Shutdown, GoesThroughTheSeam) {
  int calls = 0;
  fw::setShutdownSeam([&] {
    ++calls;
    return true;
  });
  EXPECT_TRUE(fw::shutDownSystem());
  EXPECT_EQ(calls, 1);
  fw::setShutdownSeam([&] {
    ++calls;
    return false;
  });
  EXPECT_FALSE(fw::shutDownSystem());
  EXPECT_EQ(calls, 2);
  // Left in place: nothing in this test program may reach the real request.
  fw::setShutdownSeam([] {
    ADD_FAILURE() << "shut-down requested";
    return false;
  });
}

// Checks independently, through PrivilegeCheck, whether SeShutdownPrivilege is enabled in this
// process's token. It returns false when the token cannot be opened, and KernelHandle closes the
// token on return.
bool shutdownPrivilegeEnabled() {
  HANDLE opened = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)) return false;
  const fw::KernelHandle token(opened);
  LUID luid{};
  LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &luid);
  PRIVILEGE_SET set{};
  set.PrivilegeCount = 1;
  set.Control = PRIVILEGE_SET_ALL_NECESSARY;
  set.Privilege[0].Luid = luid;
  BOOL enabled = FALSE;
  PrivilegeCheck(token.get(), &set, &enabled);
  return enabled != FALSE;
}

TEST(Shutdown, EnablesThePrivilegeInOwnToken) {
  // Enabling a privilege in this test's own token is harmless; the real
  // steps are checked up to, and not including, ExitWindowsEx.
  const bool ok = fw::enableShutdownPrivilege();
  EXPECT_EQ(ok, shutdownPrivilegeEnabled());
  EXPECT_TRUE(ok);
  // exitWindows is only checked for being set and is never called.
  const fw::ShutdownSteps real = fw::systemShutdownSteps();
  EXPECT_TRUE(real.isNtFamily());
  EXPECT_TRUE(real.enablePrivilege());
  EXPECT_TRUE(static_cast<bool>(real.exitWindows));
}

}  // namespace
