// The single-instance guard: the first claim of a name wins, a second
// instance shows its notice and ends with exit code 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/single_instance.h"
#include "framework/handle_owners.h"
#include "support/test_support.h"

namespace {

std::string uniqueName(const char* what) {
  return std::string("Local\\TallowickTest.") + what + "." + std::to_string(GetCurrentProcessId()) + "." +
         std::to_string(GetTickCount());
}

TEST(SingleInstance, TheFirstClaimWins) {
  const std::string name = uniqueName("claim");
  EXPECT_TRUE(app::claimSingleInstance(name));
  EXPECT_FALSE(app::claimSingleInstance(name)) << "the name is held for the life of the process";
  EXPECT_TRUE(app::claimSingleInstance(uniqueName("other")));
}

// A name taken by an object of another kind cannot be guarded: the
// instance runs rather than refusing to start for good.
TEST(SingleInstance, ANameHeldByAnotherKindOfObjectDoesNotStopTheProgram) {
  const std::string name = uniqueName("mutex");
  const fw::KernelHandle mutex(CreateMutexA(nullptr, FALSE, name.c_str()));
  ASSERT_TRUE(mutex);
  ASSERT_EQ(CreateEventA(nullptr, FALSE, FALSE, name.c_str()), nullptr);
  ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(app::claimSingleInstance(name));
}

// Child: the running instance holds the name; this one is the second.
TEST(SingleInstance, ASecondInstanceShowsTheNoticeAndEnds) {
  const std::string role = testsupport::childRole();
  if (!role.empty()) {
    ASSERT_TRUE(app::claimSingleInstance(role));
    app::ensureSingleInstance(role, true, std::string(app::kSecondInstanceNotice), MB_OK, false);
    std::_Exit(3);  // the guard let a second instance run on
  }

  // The notice is a system message box of the child: read it and press OK.
  std::atomic<bool> done{false};
  std::string seenText;
  std::thread closer([&] {
    while (!done) {
      if (HWND box = FindWindowA(nullptr, app::kInstanceNoticeCaption)) {
        char text[128] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the static text of a message box
        if (text[0]) {
          seenText = text;
        } else {
          seenText = testsupport::staticTextOf(box);
        }
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return;
      }
      Sleep(20);
    }
  });
  const std::string name = uniqueName("second");
  const int code = testsupport::runChild("SingleInstance.ASecondInstanceShowsTheNoticeAndEnds", name, 30000);
  done = true;
  closer.join();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(seenText, app::kSecondInstanceNotice);
}

TEST(SingleInstance, NoNoticeWithoutTheFlag) {
  const std::string role = testsupport::childRole();
  if (!role.empty()) {
    ASSERT_TRUE(app::claimSingleInstance(role));
    app::ensureSingleInstance(role, false, std::nullopt, std::nullopt, false);
    std::_Exit(3);
  }
  EXPECT_EQ(testsupport::runChild("SingleInstance.NoNoticeWithoutTheFlag", uniqueName("quiet"), 30000), 0);
}

}  // namespace
