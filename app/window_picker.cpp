#include "app/window_picker.h"

#include <string_view>

#include "app/main_window.h"
#include "app/process_control.h"
#include "app/program.h"
#include "app/program_objects.h"
#include "app/window_records.h"
#include "embedded.h"
#include "framework/events.h"
#include "framework/gdi_owners.h"
#include "framework/text.h"

namespace app {

using namespace toolkit;

namespace {

// What the picker knows of the screen; kept between drags.
struct PickerRecord {
  HWND windowUnderCursor = nullptr;
  HWND highlightedWindow = nullptr;
  bool highlightDrawn = false;
};

PickerRecord& record() {
  static PickerRecord picked;
  return picked;
}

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
  if (!hasProgramObjects()) return;
  UiAnimatedImage& picker = program().pickerImage();
  picker.repaint();
  const UiRect place = picker.rect();
  UiAnimatedImageOptions options;
  options.playing = 1;
  options.drawMode = picker.drawMode();
  options.borderColour = picker.borderColour();
  const UiHandle parent = picker.parent() ? picker.parent() : reinterpret_cast<UiHandle>(picker.hostWindow());
  picker.create(parent, static_cast<int>(place.left), static_cast<int>(place.top),
                static_cast<int>(place.width), static_cast<int>(place.height), res::pickerPicture(), options);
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
  PickerRecord& picked = record();
  if (erase) {
    if (picked.highlightDrawn) {
      invertFrameAround(dc, picked.highlightedWindow);
      picked.highlightDrawn = false;
    }
    return;
  }
  if (window == picked.highlightedWindow) {
    // Held over one window the frame blinks: on one tick, off the next.
    invertFrameAround(dc, window);
    picked.highlightDrawn = !picked.highlightDrawn;
    return;
  }
  if (picked.highlightDrawn) invertFrameAround(dc, picked.highlightedWindow);
  invertFrameAround(dc, window);
  picked.highlightedWindow = window;
  picked.highlightDrawn = true;
}

HWND windowUnderCursor() { return record().windowUnderCursor; }

HWND highlightedWindow() { return record().highlightedWindow; }

bool highlightDrawn() { return record().highlightDrawn; }

void resetPicker() { record() = PickerRecord(); }

void onPickerPressed() {
  if (!hasProgramObjects()) return;
  UiAnimatedImage& picker = program().pickerImage();
  picker.cursor(reinterpret_cast<ULONG_PTR>(IDC_HAND));
  // The picture leaves its place while it is being dragged.
  picker.imageBytes(std::string_view());
  SetCapture(picker.hostWindow());
  pickTimer().setPeriod(kPickPeriod);
}

void onPickTimer() {
  if (!hasProgramObjects() || GetCapture() != program().pickerImage().hostWindow()) {
    endPickWithoutRelease();
    return;
  }
  HWND window = WindowFromPoint(fw::mousePosition());
  record().windowUnderCursor = window;
  highlightWindow(window);

  ProgramObjects& objects = program();
  objects.windowHandleField().text(windowHandleText(window));
  objects.threadIdField().text(fw::intToText(windowThreadId(window)));
  objects.imagePathField().text(processPathOfWindow(window));
  const DWORD pid = processIdOfWindow(window);
  objects.processIdField().text(fw::intToText(pid));
  objects.processNameField().text(processNameById(pid));
}

void onPickerReleased() {
  pickTimer().setPeriod(0);
  // Only our own capture is given up: a window of this thread that took it
  // meanwhile (a menu, a message box) keeps it.
  if (hasProgramObjects() && GetCapture() == program().pickerImage().hostWindow()) ReleaseCapture();
  highlightWindow(nullptr, true);
  restorePickerPicture();
}

}  // namespace app
