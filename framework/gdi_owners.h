#pragma once
// Owners of GDI objects: device contexts made or borrowed, bitmaps, regions
// and other GDI objects, an object selected into a DC for a while, and
// icons.  Each gives its object back with the matching call when it goes
// (see owner.h); no other file pairs these makes with their releases.
#include <windows.h>

#include <utility>

#include "framework/owner.h"

namespace fw {

struct CreatedDCTraits {
  using Handle = HDC;
  static void close(HDC dc) { DeleteDC(dc); }
};
// A DC this program made (CreateCompatibleDC, CreateDC): DeleteDC.
using CreatedDC = Owner<CreatedDCTraits>;

template <typename Object>
struct GdiObjectTraits {
  using Handle = Object;
  static void close(Object object) { DeleteObject(object); }
};
// A pen, brush, font, bitmap or region: DeleteObject.  Select it into a DC
// through a SelectedObject, which is gone before the object is.
template <typename Object>
using GdiObject = Owner<GdiObjectTraits<Object>>;
using GdiBitmap = GdiObject<HBITMAP>;
using GdiRegion = GdiObject<HRGN>;

struct IconTraits {
  using Handle = HICON;
  static void close(HICON icon) { DestroyIcon(icon); }
};
// An icon made from bits or a file (CreateIconFromResourceEx): DestroyIcon.
// Icons loaded from the program's resources are shared and never owned.
using Icon = Owner<IconTraits>;

// The DC of a window's client area (GetDC; nullptr: the screen), handed
// back with ReleaseDC when the owner goes.
class WindowDC {
 public:
  WindowDC() = default;
  explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDC() { reset(); }
  WindowDC(WindowDC&& other) noexcept
      : window_(std::exchange(other.window_, nullptr)), dc_(std::exchange(other.dc_, nullptr)) {}
  WindowDC& operator=(WindowDC&& other) noexcept {
    if (this != &other) {
      reset();
      window_ = std::exchange(other.window_, nullptr);
      dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  void reset() {
    if (dc_) ReleaseDC(window_, dc_);
    window_ = nullptr;
    dc_ = nullptr;
  }

 private:
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

// An object selected into a DC (SelectObject) for the owner's lifetime: the
// object the DC held before is selected again when the owner goes, so that
// the object itself can then be deleted.
class SelectedObject {
 public:
  SelectedObject() = default;
  SelectedObject(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {
    if (!previous_) dc_ = nullptr;
  }
  ~SelectedObject() { reset(); }
  SelectedObject(SelectedObject&& other) noexcept
      : dc_(std::exchange(other.dc_, nullptr)), previous_(std::exchange(other.previous_, nullptr)) {}
  SelectedObject& operator=(SelectedObject&& other) noexcept {
    if (this != &other) {
      reset();
      dc_ = std::exchange(other.dc_, nullptr);
      previous_ = std::exchange(other.previous_, nullptr);
    }
    return *this;
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

  // False when nothing was selected (no DC, no object, or SelectObject
  // failed).
  explicit operator bool() const { return previous_ != nullptr; }
  // Selects the previous object again now.
  void reset() {
    if (dc_ && previous_) SelectObject(dc_, previous_);
    dc_ = nullptr;
    previous_ = nullptr;
  }

 private:
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace fw
