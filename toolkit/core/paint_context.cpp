#include "toolkit/core/paint_context.h"

#include "toolkit/core/element.h"
#include "toolkit/core/element_messages.h"
#include "toolkit/core/host_base.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/support.h"

namespace toolkit {

bool fillPaintContext(UiElement& element, UiPaintContext& context, const UiRect& rect)
{
    // A host handle that no longer designates a host counts as none.
    if (!element.hostWindow_ || !element.host_ || !UiHostBase::fromHandle(element.host_))
        return false;
    context.hostWindow = element.hostWindow_;
    context.graphics = element.graphics_;
    context.rect = rect;
    context.surfaces = UiPaintSurfaces{};
    context.surfaces.host = element.host_;
    if (const UiHostBase* host = UiHostBase::fromHandle(element.host_)) {
        context.surfaces.windowDC = host->windowDC();
        context.surfaces.bufferDC = host->backBuffer().dc();
        context.surfaces.bufferGraphics = host->backBuffer().graphics();
    }
    context.surfaces.bitmap = element.bitmap_;
    return true;
}

bool beginElementPaint(UiElement& element, UiPaintContext& context, const UiRect& rect,
                       bool absolute, bool clear)
{
    const UiRect area =
        absolute ? rect : UiRect{0, 0, element.rect_.width, element.rect_.height};
    if (!fillPaintContext(element, context, area))
        return false;
    context.clear = clear;

    if (element.previousFrame_) {
        GdipDisposeImage(element.previousFrame_);
        element.previousFrame_ = nullptr;
    }

    const UiHostBase* host = element.hostObject();
    if (host && !host->isAnimating() && clear && element.fadeInterval_ != 0) {
        KillTimer(context.hostWindow, element.handle_);
        if (element.targetAlpha_ != element.currentAlpha_ && element.bitmap_) {
            // The old look, faded out while the new one fades in.
            GpBitmap* previous = nullptr;
            if (GdipCloneBitmapArea(0, 0, area.width, area.height, PixelFormat32bppARGB,
                                    element.bitmap_, &previous) == Gdiplus::Ok)
                element.previousFrame_ = previous;
        }
    }

    if (clear && element.graphics_)
        GdipGraphicsClear(element.graphics_, colourToArgb(0xFFFFFF, 0));
    return true;
}

void endElementPaint(UiElement& element, const UiPaintContext& context)
{
    if (!context.hostWindow)
        return;  // the paint never began
    // Sent, not posted: the rect is read during the call.
    SendMessageA(context.hostWindow, UIM_INVALIDATE, kInvalidateAppend,
                 reinterpret_cast<LPARAM>(&element.rect_));
    if (element.fadeInterval_ != 0)
        startTimer(context.hostWindow, element.handle_, static_cast<UINT>(element.fadeInterval_));
}

UINT_PTR startTimer(HWND window, UINT_PTR id, UINT milliseconds)
{
    return SetTimer(window, id, milliseconds, nullptr);
}

HDC hostDc(UiHandle host)
{
    const UiHostBase* h = UiHostBase::fromHandle(host);
    return h ? h->windowDC() : nullptr;
}

HDC hostBackDc(UiHandle host)
{
    const UiHostBase* h = UiHostBase::fromHandle(host);
    return h ? h->backBuffer().dc() : nullptr;
}

int targetAlpha(const UiElement& element)
{
    return element.targetAlpha_;
}

int currentAlpha(const UiElement& element)
{
    return element.currentAlpha_;
}

UiHandle keyboardFocusElement(UiHandle host)
{
    const UiHostBase* h = UiHostBase::fromHandle(host);
    return h ? h->keyboardFocusElement() : 0;
}

GpGraphics* elementGraphics(UiHandle element)
{
    const UiElement* e = UiElement::fromHandle(element);
    return e ? e->graphics_ : nullptr;
}

bool isBackgroundDark(HWND window, const UiRect& rect)
{
    const UiHostBase* host = UiHostBase::fromHandle(hostOfWindow(window));
    return host && host->isBackgroundDark(rect);
}

}  // namespace toolkit
