#pragma once
// UiHostFrame: the part of a host that renders whole frames into its back
// buffer: the skin picture or colour in one of the background modes, the
// window shape and frame lines, the soft border of a layered window, then
// every element; the finished background is kept as the skin surface for
// every later recomposite.  It also plays the window cross-fade of a
// renderFrame in mode 1.
//
// The part draws on the host's element side (UiHostBase: the window, its
// surfaces, the element tree, the animating flag) and asks the rest of the
// host through UiHostFrame::Owner.
#include <windows.h>

#include <array>
#include <optional>
#include <string_view>

#include "framework/gdi_owners.h"
#include "framework/gdiplus_owners.h"
#include "toolkit/core/compositing.h"
#include "toolkit/core/images.h"
#include "toolkit/core/surface.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiHostBase;

// How the skin picture fills the window (the background mode callers
// pass); any other value draws the skin colour alone.
enum class UiBackgroundMode { TopLeft = 0, Stretched = 1, Centred = 2 };

// How a host draws its window, as attach set it.
struct UiFrameStyle {
  // -1: the window is not layered and is drawn opaque; 0..255: it is
  // layered (per-pixel alpha) and the skin is drawn at this alpha.
  int backgroundAlpha = -1;
  int backgroundMode = 0;  // UiBackgroundMode; any other value: the skin colour alone
  UiCorners cornerStyle = UiCorners::Rounded;
  int borderColour = -1;  // RGB of the soft border of a layered window; -1: black
  bool blurBehind = false;
  // The nine-grid of a picture-shaped skin {left, top, right, bottom}, in
  // picture pixels; an empty rectangle draws the picture at its own size.
  std::array<int, 4> margins{};
};

class UiHostFrame {
 public:
  // What frame rendering asks of the host besides its element side.
  class Owner {
   public:
    // The window rectangle's size: the size of every frame.
    virtual UiSize size() const = 0;
    // UiCaptionStyle bits (the window icon is drawn with kCaptionIcon).
    virtual int captionStyle() const = 0;
    virtual const UiFrameStyle& frameStyle() const = 0;
    // The frame of the hosted window whose skin this host shows instead of
    // its own; nullptr for an own skin.
    virtual const UiHostFrame* skinSource() const = 0;
    // The program's painting over the skin (the paint-background callback).
    virtual void paintBackground(GpGraphics* graphics, int width, int height) = 0;
    // Places the caption elements on the new frame before they are drawn.
    virtual void layoutCaption() = 0;
    // The host's surfaces, to push a frame or composite the whole window.
    virtual UiCompositeTarget compositeTarget() = 0;

   protected:
    ~Owner() = default;
  };

  UiHostFrame(UiHostBase& host, Owner& owner) : host_(host), owner_(owner) {}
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
  // RGB value of the skin: the picture's mean colour or the colour given;
  // -1 = none.
  int backgroundColour() const { return backgroundColour_; }
  void setBackgroundColour(int colour) { backgroundColour_ = colour; }
  // The window shape the elements are clipped to (host client
  // coordinates); nullptr before the first frame of a window that is not
  // picture-shaped.  A picture-shaped frame keeps the shape it had.
  HRGN clipShape() const { return clipShape_.get(); }
  // The old frame while the window cross-fade runs.
  const UiSurface& windowFadeSurface() const { return windowFade_; }

 private:
  void chooseSkin(std::optional<std::string_view> imageBytes, std::optional<int> colour);
  void drawBackground(GpGraphics* g, int width, int height, bool layered);
  void drawFrameLines(GpGraphics* g, int width, int height, bool layered);

  UiHostBase& host_;
  Owner& owner_;
  UiImage ownImage_;
  GpImage* borrowedImage_ = nullptr;
  int backgroundColour_ = -1;
  fw::GdiRegion clipShape_;
  UiSurface windowFade_;
  int windowFadeAlpha_ = 0;  // the new frame's alpha while the cross-fade runs
};

}  // namespace toolkit
