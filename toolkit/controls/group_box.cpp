#include "toolkit/controls/group_box.h"

#include "toolkit/core/host.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/support.h"

namespace toolkit {

namespace {

constexpr float kCaptionInset = 8;      // the caption keeps this far from the frame's ends
constexpr float kCornerDiameter = 6;    // rounded corners
constexpr float kCaptionDrawSlack = 5;  // the caption is drawn this much wider than its cut-out

}  // namespace

// --- Life -------------------------------------------------------------------------

UiHandle UiGroupBox::create(UiHandle parent, int left, int top, int width, int height,
                            const std::string& caption, const UiGroupBoxOptions& options) {
  if (isLive(handle())) return handle();  // created already: nothing changes
  caption_ = caption;
  textPart().colour = options.textColour.value_or(colourToArgb(RGB(0, 0, 0), 210));
  textPart().effect = options.textEffect;
  textPart().effectColour = options.effectColour;
  textPart().autoColour = false;
  captionAlign_ = options.captionAlign;
  fillColour_ = options.fillColour;
  borderColour_ = options.borderColour.value_or(static_cast<int>(colourToArgb(RGB(0, 0, 0), 80)));
  if (options.roundCorners) {
    roundCorners_ = *options.roundCorners;
  } else {
    // Only a group box placed straight on a hosted window takes its host's
    // corner style.
    UiHost* host = UiElement::fromHandle(parent) ? nullptr : UiHost::ofWindow(reinterpret_cast<HWND>(parent));
    roundCorners_ = host ? static_cast<int>(host->cornerStyle()) : 0;
  }

  // The font first: making it releases the format held so far.
  textPart().createFont(options.fontName, options.fontSize, options.fontStyle);
  // One line, near alignment, an ellipsis where it is cut, "&" as it is.
  textPart().createFormat(0x1000, 0, 3, 0);

  const UiRect rect = makeRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                               static_cast<float>(height));
  return UiElement::create(parent, rect, kTypeGroupBox, options.visible.value_or(1), 0, std::nullopt, 0);
}

// --- Properties -------------------------------------------------------------------

std::string UiGroupBox::caption(std::string text) {
  caption_ = std::move(text);
  measureText();
  repaint();
  return caption_;
}

Argb UiGroupBox::fillColour(Argb value) { return storeAndRepaint(fillColour_, value); }
int UiGroupBox::captionAlign(int value) { return storeAndRepaint(captionAlign_, value); }
int UiGroupBox::borderColour(int value) { return storeAndRepaint(borderColour_, value); }

// --- Measuring and geometry -------------------------------------------------------

void UiGroupBox::measureCaption() {
  // One line of the element's width less the caption's insets on both
  // sides, in host client coordinates (only the size matters).
  const UiRect& r = rect();
  const RectF layout(r.left + kCaptionInset, r.top, r.width - 2 * kCaptionInset,
                     textPart().lineHeight(graphics()));
  textPart().measure(graphics(), caption_, layout);
}

UiRect UiGroupBox::frameRect() const {
  // The top line runs through the middle of the caption's box, which
  // starts 2 pixels below the element's top edge.
  const float half = static_cast<float>(textHeight() / 2);
  UiRect frame = makeRect(0, 0, rect().width, rect().height);
  adjustRect(1, half + 1, -2, -(half + 2), frame);
  return frame;
}

UiRect UiGroupBox::captionRect() const {
  const float frameWidth = frameRect().width;
  const float textW = static_cast<float>(textWidth());
  float left = frameWidth - kCaptionInset - textW;
  if (captionAlign_ == kCaptionAlignLeft)
    left = kCaptionInset;
  else if (captionAlign_ == kCaptionAlignCentre)
    left = (frameWidth - 14 - textW) / 2 + kCaptionInset;
  return makeRect(left, 2, textW - 1, static_cast<float>(textHeight()));
}

// --- Painting ----------------------------------------------------------------------

void UiGroupBox::paint() {
  UiPaintContext context;
  if (!beginElementPaint(*this, context, {}, false, true)) return;
  GpGraphics* g = context.graphics;
  const UiRect frame = frameRect();  // element coordinates
  UiRect captionBox = captionRect();

  if (fillColour_ != 0) {
    if (roundCorners_ != 0) {
      fillRoundRect(g, frame, kCornerDiameter, fillColour_);
    } else {
      setClipRect(g, frame, Gdiplus::CombineModeReplace);
      fillRect(g, frame, fillColour_);
    }
  }

  // The frame, with the caption's box cut out of it.
  setClipRect(g, frame, Gdiplus::CombineModeReplace);
  if (captionBox.width > 0 && captionBox.height > 0) setClipRect(g, captionBox, Gdiplus::CombineModeExclude);
  if (roundCorners_ != 0)
    drawRoundRect(g, frame, kCornerDiameter, static_cast<Argb>(borderColour_), 1);
  else
    drawFrame(g, frame, static_cast<uint32_t>(borderColour_));
  resetClip(g);

  captionBox.width += kCaptionDrawSlack;
  textPart().draw(g, captionBox, caption_, *this);

  endElementPaint(*this, context);
}

// --- Messages ------------------------------------------------------------------------

LRESULT UiGroupBox::handleMessage(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CREATE:
    case UIM_RESIZED:
      measureText();
      break;
    case WM_DESTROY:
      textPart().release();
      break;
    case WM_PAINT:
      paint();
      break;
    default:
      break;
  }
  return -1;
}

}  // namespace toolkit
