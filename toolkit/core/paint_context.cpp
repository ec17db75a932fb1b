#include "toolkit/core/paint_context.h"

#include "toolkit/core/element.h"
#include "toolkit/core/element_messages.h"
#include "toolkit/core/host.h"
#include "toolkit/core/paint.h"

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
    if (const UiHost* host = UiHost::fromHostHandle(element.host_)) {
        context.surfaces.windowDC = host->windowDC_;
        context.surfaces.bufferDC = host->bufferDC_;
        context.surfaces.bufferGraphics = host->bufferGraphics_;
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
    if (host && !host->animating && clear && element.fadeInterval_ != 0) {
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
    const UiHost* h = UiHost::fromHostHandle(host);
    return h ? h->windowDC_ : nullptr;
}

HDC hostBackDc(UiHandle host)
{
    const UiHost* h = UiHost::fromHostHandle(host);
    return h ? h->bufferDC_ : nullptr;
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
    const UiHost* h = UiHost::fromHostHandle(host);
    return h ? h->keyboardFocus_ : 0;
}

GpGraphics* elementGraphics(UiHandle element)
{
    const UiElement* e = UiElement::fromHandle(element);
    return e ? e->graphics_ : nullptr;
}

bool isBackgroundDark(HWND window, const UiRect& rect)
{
    const UiHost* host = UiHost::ofWindow(window);
    if (!host || !host->skinDC_)
        return false;
    const float fractions[3] = {0.2f, 0.5f, 0.8f};
    int dark = 0;
    for (float fy : fractions) {
        for (float fx : fractions) {
            const int x = static_cast<int>(rect.left + fx * rect.width);
            const int y = static_cast<int>(rect.top + fy * rect.height);
            if (isDarkColour(colourToArgb(GetPixel(host->skinDC_, x, y))))
                ++dark;
        }
    }
    return dark > 4;
}

}  // namespace toolkit
