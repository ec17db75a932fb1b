#pragma once
// Value types shared by the whole toolkit: handles, rectangles, colours.
#include <windows.h>

#include <cstdint>
#include <optional>

namespace toolkit {

// The identity of a toolkit object (element or host): the address of the
// object.  Pointer-sized, so that it fits a timer id and a message
// parameter.  0 designates nothing.
using UiHandle = std::uintptr_t;

// Position and size in client coordinates of the host window.
struct UiRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  bool operator==(const UiRect&) const = default;
};

// Width and height of a window rectangle or a surface, in pixels.
struct UiSize {
  int width = 0;
  int height = 0;
  bool operator==(const UiSize&) const = default;
};

// The caption style bits of a host.  The buttons 4 to 256 are also the
// kinds of the caption buttons, created in the order 4, 8, 16, ..., 256 and
// placed from the right edge leftwards in that order.
enum UiCaptionStyle : int {
  kCaptionIcon = 1,   // window icon at the top left; the title starts at x 29
  kCaptionTitle = 2,  // caption label showing the window text
  kCaptionClose = 4,
  kCaptionMaximize = 8,  // also double-click maximise
  kCaptionMinimize = 16,
  kCaptionMenu = 32,
  kCaptionSkin = 64,
  kCaptionFeedback = 128,
  kCaptionSettings = 256,
  kCaptionDefault = 1024,  // icon, title, close, plus maximise / minimise
                           // when the window has those boxes
};

// The shape of a window's corners.  The values are the corner styles the
// program's documents give: 0 square, 1 shaped by the skin picture itself,
// 7 (the default) rounded; a style of any other number, cast, is rounded
// too.
enum class UiCorners : int { Square = 0, PictureShaped = 1, Rounded = 7 };

inline UiRect makeRect(float left, float top, float width, float height) {
  return UiRect{left, top, width, height};
}

// 0xAARRGGBB as GDI+ takes it.
using Argb = std::uint32_t;

// A Windows colour value 0x00BBGGRR plus an alpha as an Argb.  An omitted
// alpha, and an alpha whose low byte is 255, give 254: no colour made here
// is fully opaque.  The colour's top byte is ignored.
Argb colourToArgb(COLORREF colour, std::optional<int> alpha = std::nullopt);

}  // namespace toolkit
