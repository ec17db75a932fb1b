// A program of the tests that plays a stranger on the desktop: it posts, and
// then sends, every element message (0x2800 to 0x2816) with parameters that
// mean nothing to the receiver to one window.
//
//   post_element_messages --window=<handle, decimal>
//
// Exit code: 0 when every message was posted and every sent one answered,
// 1 without a window, 2 when a post failed, 3 when a sent message got no
// answer (the receiver hung or ended).
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

constexpr UINT kFirstElementMessage = 0x2800;
constexpr UINT kLastElementMessage = 0x2816;

// The value of --name= on the command line; "" when absent.
std::string argument(const char* name) {
  const std::string line = GetCommandLineA();
  const std::string key = std::string(" --") + name + "=";
  const size_t at = line.find(key);
  if (at == std::string::npos) return {};
  const size_t from = at + key.size();
  const size_t end = line.find(' ', from);
  return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

struct Junk {
  WPARAM wParam;
  LPARAM lParam;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::string text = argument("window");
  HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(text.c_str(), nullptr, 10)));
  if (!window || !IsWindow(window)) return 1;
  // Small numbers, every mode of a rectangle message, all bits set, the
  // window itself and addresses in this program that mean nothing there.
  static const int somewhere = 0;
  const Junk junk[] = {
      {0, 0x1234},
      {1, 0x1234},
      {2, 0x1234},
      {0x100, 0x1234},
      {0x1234, 0},
      {0x1234, 1},
      {static_cast<WPARAM>(-1), static_cast<LPARAM>(-1)},
      {0x7FFFFFFF, static_cast<LPARAM>(0x80000000u)},
      {reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(window)},
      {reinterpret_cast<WPARAM>(&somewhere), reinterpret_cast<LPARAM>(&somewhere)},
      {reinterpret_cast<WPARAM>(GetModuleHandleA(nullptr)),
       reinterpret_cast<LPARAM>(GetModuleHandleA(nullptr))},
  };
  for (UINT message = kFirstElementMessage; message <= kLastElementMessage; ++message) {
    for (const Junk& j : junk) {
      if (!PostMessageA(window, message, j.wParam, j.lParam)) return 2;
    }
  }
  for (UINT message = kFirstElementMessage; message <= kLastElementMessage; ++message) {
    for (const Junk& j : junk) {
      DWORD_PTR answer = 0;
      if (!SendMessageTimeoutA(window, message, j.wParam, j.lParam, SMTO_ABORTIFHUNG, 10000, &answer))
        return 3;
    }
  }
  return 0;
}
