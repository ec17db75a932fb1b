#include "toolkit/core/paint_context.h"

#include <cmath>

#include "toolkit/core/element.h"
#include "toolkit/core/element_messages.h"
#include "toolkit/core/host_base.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/support.h"

namespace toolkit {

namespace {

// What a paint of `area` (element coordinates) asks the host to composite
// again, in host client coordinates: the element's rect, or for a paint of
// a part (a few cells of a list) that part, grown to whole pixels.
UiRect paintedArea(const UiElement& element, const UiRect& area) {
  const UiRect& r = element.rect();
  if (area == UiRect{0, 0, r.width, r.height}) return r;
  const float left = std::floor(r.left + area.left);
  const float top = std::floor(r.top + area.top);
  return UiRect{left, top, std::ceil(r.left + area.left + area.width) - left,
                std::ceil(r.top + area.top + area.height) - top};
}

}  // namespace

bool fillPaintContext(UiElement& element, UiPaintContext& context, const UiRect& rect) {
  // A host handle that no longer designates a host counts as none.
  const UiHostBase* host = UiHostBase::fromHandle(element.hostHandle());
  if (!element.hostWindow() || !host) return false;
  context.hostWindow = element.hostWindow();
  context.graphics = element.graphicsForDrawing();
  context.rect = rect;
  context.surfaces = UiPaintSurfaces{};
  context.surfaces.host = element.hostHandle();
  context.surfaces.windowDC = host->windowDC();
  context.surfaces.bufferDC = host->backBuffer().dc();
  context.surfaces.bufferGraphics = host->backBuffer().graphics();
  context.surfaces.bitmap = element.bitmap();
  return true;
}

bool beginElementPaint(UiElement& element, UiPaintContext& context, const UiRect& rect, bool absolute,
                       bool clear) {
  const UiRect area = absolute ? rect : UiRect{0, 0, element.rect().width, element.rect().height};
  const UiHostBase* host = UiHostBase::fromHandle(element.hostHandle());
  if (!element.hostWindow() || !host) return false;

  // No fade starts while the host animates (attach, frame renders):
  // those paints show at once.  The old look is kept before the context
  // hands out the graphics that will draw over it.
  element.beginRepaint(area, !host->isAnimating() && clear && element.animInterval() != 0);
  fillPaintContext(element, context, area);
  context.clear = clear;

  if (clear && context.graphics) GdipGraphicsClear(context.graphics, colourToArgb(0xFFFFFF, 0));
  return true;
}

void endElementPaint(UiElement& element, const UiPaintContext& context) {
  if (!context.hostWindow) return;  // the paint never began
  element.pictureChanged();
  // Sent, not posted: the host reads the rect during the call.  A ticket a
  // raw hook or a stand-in window left unread goes at once.
  const UiHandle hostHandle = element.hostHandle();
  if (UiHostBase* host = UiHostBase::fromHandle(hostHandle)) {
    const LPARAM ticket = host->keepInvalidation(paintedArea(element, context.rect));
    SendMessageA(context.hostWindow, UIM_INVALIDATE, kInvalidateAppend, ticket);
    if (UiHostBase* still = UiHostBase::fromHandle(hostHandle)) still->takeInvalidation(ticket);
  }
  // The fade ticks with the host's other fading elements.
  if (element.animInterval() != 0) element.joinAnimationClock();
}

UINT_PTR startTimer(HWND window, UINT_PTR id, UINT milliseconds) {
  return SetTimer(window, id, milliseconds, nullptr);
}

HDC hostDc(UiHandle host) {
  const UiHostBase* h = UiHostBase::fromHandle(host);
  return h ? h->windowDC() : nullptr;
}

HDC hostBackDc(UiHandle host) {
  const UiHostBase* h = UiHostBase::fromHandle(host);
  return h ? h->backBuffer().dc() : nullptr;
}

UiHandle keyboardFocusElement(UiHandle host) {
  const UiHostBase* h = UiHostBase::fromHandle(host);
  return h ? h->keyboardFocusElement() : 0;
}

GpGraphics* elementGraphics(UiHandle element) {
  const UiElement* e = UiElement::fromHandle(element);
  return e ? e->graphics() : nullptr;
}

bool isBackgroundDark(HWND window, const UiRect& rect) {
  const UiHostBase* host = UiHostBase::fromHandle(hostOfWindow(window));
  return host && host->isBackgroundDark(rect);
}

}  // namespace toolkit
