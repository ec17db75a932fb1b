#pragma once
// UiHostFrame: the part of a host that renders whole frames into its back
// buffer: the skin picture or colour in one of the background modes, the
// window shape and frame lines, the soft border of a layered window, then
// every element; the finished background is kept as the skin surface for
// every later recomposite.  It also plays the window cross-fade of a
// renderFrame in mode 1.
#include <windows.h>

#include <optional>
#include <string_view>

#include "framework/gdi_owners.h"
#include "framework/gdiplus_owners.h"
#include "toolkit/core/images.h"
#include "toolkit/core/surface.h"

namespace toolkit {

class UiHost;

class UiHostFrame {
 public:
  explicit UiHostFrame(UiHost& host) : host_(host) {}
  UiHostFrame(const UiHostFrame&) = delete;
  UiHostFrame& operator=(const UiHostFrame&) = delete;

  // UiHost::renderFrame.
  int render(std::optional<std::string_view> imageBytes, std::optional<int> colour, std::optional<int> mode);
  // One step of the window cross-fade (the host's own timer).
  void stepWindowFade(WPARAM timerId);
  // Drops the skin picture, the clip and the cross-fade surface (detach).
  void reset();

  // The skin picture (the host's own, or borrowed from the skin source
  // window's host), nullptr for none.
  GpImage* skinImage() const { return borrowedImage_ ? borrowedImage_ : ownImage_.image(); }
  bool isImageBorrowed() const { return borrowedImage_ != nullptr; }
  // RGB value of the skin: the picture's mean colour or the colour given;
  // -1 = none.
  int backgroundColour() const { return backgroundColour_; }
  void setBackgroundColour(int colour) { backgroundColour_ = colour; }
  // The window shape the elements are clipped to (host client
  // coordinates), as a GDI+ region and as a GDI region; nullptr for a
  // picture-shaped window.
  GpRegion* clipRegion() const { return clipRegion_.get(); }
  HRGN clipShape() const { return clipShape_.get(); }
  // The old frame while the window cross-fade runs, and the new frame's
  // alpha.
  const UiSurface& windowFadeSurface() const { return windowFade_; }
  int windowFadeAlpha() const { return windowFadeAlpha_; }

 private:
  void chooseSkin(std::optional<std::string_view> imageBytes, std::optional<int> colour);
  void drawBackground(GpGraphics* g, int width, int height, bool layered);
  void drawFrameLines(GpGraphics* g, int width, int height, bool layered);

  UiHost& host_;
  UiImage ownImage_;
  GpImage* borrowedImage_ = nullptr;
  int backgroundColour_ = -1;
  fw::GdipRegion clipRegion_;
  fw::GdiRegion clipShape_;
  UiSurface windowFade_;
  int windowFadeAlpha_ = 0;
};

}  // namespace toolkit
