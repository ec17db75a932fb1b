#include "toolkit/core/toolkit_startup.h"

#include <commctrl.h>

#include "toolkit/core/support.h"

namespace toolkit {

namespace {

// The owner of captionButtonSprite, kept for the whole run.  Never
// destroyed: static objects may still draw with the sprite while the
// process ends.
UiImage& captionSprite() {
  static auto* sprite = new UiImage;
  return *sprite;
}

}  // namespace

void toolkitStartup(const UiPictures& pictures) {
  Gdiplus::GdiplusStartupInput input;
  input.GdiplusVersion = 1;
  input.DebugEventCallback = nullptr;
  input.SuppressBackgroundThread = FALSE;
  input.SuppressExternalCodecs = FALSE;
  Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr);

  osMajorVersion = readOsMajorVersion();
  // Shared by every text element for the whole run, like the other
  // process-wide objects: never deleted.
  defaultFont = createDefaultFont().release();
  initDefaultCursor(reinterpret_cast<ULONG_PTR>(IDC_ARROW), 0);
  // The hosts' tooltips are a common control: their window class exists
  // only once comctl32 is loaded and initialised.
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);
  setToolkitPictures(pictures);
  // The strip is stored without its PNG signature.
  captionSprite() = UiImage(pictures.captionButtons, true);
  captionButtonSprite = captionSprite().image();
  registerHostWindowClass(std::string(kToolkitWindowClass), std::nullopt, std::nullopt, std::nullopt,
                          &toolkitWindowProc);
}

void initDefaultCursor(ULONG_PTR cursor, int isHandle) {
  defaultCursor =
      isHandle ? reinterpret_cast<HCURSOR>(cursor) : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(cursor));
}

bool registerHostWindowClass(std::optional<std::string> className, std::optional<UINT> style,
                             std::optional<HICON> icon, std::optional<HCURSOR> cursor,
                             std::optional<WNDPROC> windowProc) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  const std::string name = className.value_or(kToolkitWindowClass);
  toolkitClassIcon = icon ? *icon : LoadIconA(module, MAKEINTRESOURCEA(kToolkitClassIconId));

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style.value_or(CS_DBLCLKS);
  wc.lpfnWndProc = windowProc.value_or(&toolkitWindowProc);
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = module;
  wc.hIcon = toolkitClassIcon;
  wc.hCursor = cursor.value_or(defaultCursor);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = name.c_str();
  wc.hIconSm = nullptr;
  return RegisterClassExA(&wc) != 0;
}

LRESULT CALLBACK toolkitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace toolkit
