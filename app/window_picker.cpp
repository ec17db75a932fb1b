#include "app/window_picker.h"

#include <string_view>

#include "app/globals.h"
#include "app/main_window.h"
#include "app/process_control.h"
#include "app/program.h"
#include "app/window_records.h"
#include "embedded.h"
#include "framework/events.h"
#include "framework/gdi_owners.h"
#include "framework/text.h"

namespace app {

using namespace toolkit;

namespace {

fw::Timer& pickTimer() { return mainWindow().timer(kPickTimerName); }

// The frame around `window` drawn once more: on, or off again.
void invertFrameAround(HDC dc, HWND window) {
  RECT r{};
  if (!GetWindowRect(window, &r)) return;
  drawInvertedFrame(dc, r);
}

// The picture comes back with the place and look the layout gave the
// picker; on the existing element create only reloads the picture.
void restorePickerPicture() {
  if (!pickerImage) return;
  pickerImage->repaint();
  const UiRect place = pickerImage->rect();
  UiAnimatedImageOptions options;
  options.playing = 1;
  options.drawMode = pickerImage->drawMode();
  options.borderColour = pickerImage->borderColour();
  const UiHandle parent =
      pickerImage->parent() ? pickerImage->parent() : reinterpret_cast<UiHandle>(pickerImage->hostWindow());
  pickerImage->create(parent, static_cast<int>(place.left), static_cast<int>(place.top),
                      static_cast<int>(place.width), static_cast<int>(place.height), res::pickerPicture(),
                      options);
}

// The picker's capture went elsewhere without a button release (another
// window was activated, or took the capture): the drag ends as a release
// would end it, but the capture that is someone else's now stays theirs.
void endPickWithoutRelease() {
  pickTimer().setPeriod(0);
  highlightWindow(nullptr, true);
  restorePickerPicture();
}

}  // namespace

void drawInvertedFrame(HDC dc, const RECT& r) {
  if (IsRectEmpty(&r)) return;
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const int f = kPickFrameWidth;
  // Negative sizes run the right and bottom strips inwards from the edges.
  PatBlt(dc, r.left, r.top, w, f, DSTINVERT);
  PatBlt(dc, r.left, r.top + f, f, h - 2 * f, DSTINVERT);
  PatBlt(dc, r.right, r.top + f, -f, h - 2 * f, DSTINVERT);
  PatBlt(dc, r.left, r.bottom, w, -f, DSTINVERT);
}

void highlightWindow(HWND window, bool erase) {
  const fw::CreatedDC screen(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
  if (!screen) return;
  HDC dc = screen.get();
  if (erase) {
    if (highlightDrawn) {
      invertFrameAround(dc, highlightedWindow);
      highlightDrawn = false;
    }
    return;
  }
  if (window == highlightedWindow) {
    // Held over one window the frame blinks: on one tick, off the next.
    invertFrameAround(dc, window);
    highlightDrawn = !highlightDrawn;
    return;
  }
  if (highlightDrawn) invertFrameAround(dc, highlightedWindow);
  invertFrameAround(dc, window);
  highlightedWindow = window;
  highlightDrawn = true;
}

void onPickerPressed() {
  if (!pickerImage) return;
  pickerImage->cursor(reinterpret_cast<ULONG_PTR>(IDC_HAND));
  // The picture leaves its place while it is being dragged.
  pickerImage->imageBytes(std::string_view());
  SetCapture(pickerImage->hostWindow());
  pickTimer().setPeriod(kPickPeriod);
}

void onPickTimer() {
  if (!pickerImage || GetCapture() != pickerImage->hostWindow()) {
    endPickWithoutRelease();
    return;
  }
  HWND window = WindowFromPoint(fw::mousePosition());
  windowUnderCursor = window;
  highlightWindow(window);

  infoEdit(1).text(windowHandleText(window));
  infoEdit(5).text(fw::intToText(windowThreadId(window)));
  infoEdit(3).text(processPathOfWindow(window));
  const DWORD pid = processIdOfWindow(window);
  infoEdit(2).text(fw::intToText(pid));
  infoEdit(4).text(processNameById(pid));
}

void onPickerReleased() {
  pickTimer().setPeriod(0);
  // Only our own capture is given up: a window of this thread that took it
  // meanwhile (a menu, a message box) keeps it.
  if (pickerImage && GetCapture() == pickerImage->hostWindow()) ReleaseCapture();
  highlightWindow(nullptr, true);
  restorePickerPicture();
}

}  // namespace app
