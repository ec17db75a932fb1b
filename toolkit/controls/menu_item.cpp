// UiMenuItem: painting, hover, sub-menus and choosing a command.
#include "toolkit/controls/menu_item.h"

#include <array>
#include <cstdint>
#include <utility>

#include "toolkit/controls/button.h"
#include "toolkit/core/frame_drawing.h"
#include "toolkit/core/host.h"
#include "toolkit/core/images.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/pictures.h"
#include "toolkit/core/polygon_paint.h"
#include "toolkit/core/support.h"

namespace toolkit {

namespace {

constexpr COLORREF kSeparatorColour = 0xCCC3B7;
// The highlight: a blue fill of alpha 230 and its frame at 0.85 of it.
constexpr COLORREF kHighlightColour = 0xC68630;
constexpr int kHighlightAlpha = 230;
constexpr int kHighlightFrameAlpha = static_cast<int>(0.85 * kHighlightAlpha);  // 195
constexpr int kHighlightTextAlpha = 240;
// The sub-menu arrow: black of alpha 120, or white of alpha 230 on the
// highlight; its outline at 0.8 of that alpha.
constexpr int kArrowAlpha = 120;
constexpr int kArrowAlphaHighlighted = 230;
// Item coordinates: the caption starts right of the icon column, the
// arrow needs 12 pixels on the right, the icon sits in a 20 x 20 square.
constexpr float kCaptionLeft = 30;
constexpr float kArrowRoom = 12;
constexpr UiRect kIconSquare{2, 1, 20, 20};

HWND windowProperty(HWND window, const char* name) { return static_cast<HWND>(GetPropA(window, name)); }

}  // namespace

// --- Life ------------------------------------------------------------------------

UiHandle UiMenuItem::create(UiHandle parent, int left, int top, int width, int height,
                            const MenuItemRecord& record, std::optional<int> visible) {
  if (isLive(handle())) return handle();  // created already: nothing changes
  record_ = record;
  // The shared default font; one line, near, trimmed with an ellipsis, the
  // "&" letter underlined.
  text_.createFont(std::nullopt, std::nullopt, std::nullopt);
  text_.createFormat(0x1000, 0, 3, 1);
  const UiRect rect = makeRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                               static_cast<float>(height));
  return UiElement::create(parent, rect, kTypeMenuItem, visible.value_or(1), 1, std::nullopt, 0);
}

const MenuItemRecord& UiMenuItem::itemRecord(MenuItemRecord record) {
  record_ = std::move(record);
  return record_;
}

// --- Painting ----------------------------------------------------------------------

void UiMenuItem::paintState(UiVisualState state) {
  UiPaintContext context;
  if (!beginElementPaint(*this, context, {}, false, true)) return;
  GpGraphics* g = context.graphics;
  const UiRect r = context.rect;  // element coordinates

  if (record_.type == kMenuItemSeparator) {
    drawLine(g, colourToArgb(kSeparatorColour), 0, 1, r.width - 3, 1, 1);
    setVisualState(kStateNormal);
    endElementPaint(*this, context);
    return;
  }

  // A sub-menu item stays highlighted while its sub-menu is open: it holds
  // the focus of its menu then.
  if (record_.type == kMenuItemSubmenu && isFocused()) state = kStateHot;
  const bool highlighted = state == kStateHot;

  Argb captionColour = record_.textColour;
  if (highlighted) {
    const Argb highlight = colourToArgb(kHighlightColour, kHighlightAlpha);
    fillRect(g, r, highlight);
    drawFrame(g, r, withAlpha(highlight, kHighlightFrameAlpha));
    captionColour = colourToArgb(RGB(255, 255, 255), kHighlightTextAlpha);
  }

  // The caption, centred vertically on the font's height.
  const float fontHeight = text_.lineHeight(g);
  const float d = static_cast<float>(static_cast<int>((r.height - fontHeight) / 2));
  const float arrowRoom = record_.type == kMenuItemSubmenu ? kArrowRoom : 0;
  const UiRect captionRect = makeRect(kCaptionLeft, d, r.width - kCaptionLeft - arrowRoom, r.height - d);
  text_.colour = captionColour;
  text_.autoColour = false;
  text_.effect = record_.textEffect;
  text_.effectColour = record_.effectColour;
  text_.draw(g, captionRect, record_.text, *this);

  if (record_.type == kMenuItemSubmenu) {
    const float middle = r.height / 2;
    const std::array<PointF, 3> arrow = {PointF(r.width - 8, middle - 4.5f), PointF(r.width - 5, middle - 1),
                                         PointF(r.width - 8, middle + 2.5f)};
    const Argb fill = highlighted ? colourToArgb(RGB(255, 255, 255), kArrowAlphaHighlighted)
                                  : colourToArgb(RGB(0, 0, 0), kArrowAlpha);
    const int outlineAlpha = static_cast<int>(((fill >> 24) & 0xFF) * 0.8);  // 184 or 96
    fillPolygon(g, arrow, fill);
    drawPolygon(g, arrow, withAlpha(fill, static_cast<std::uint8_t>(outlineAlpha)));
  }

  // The icon column: the check mark of a checked item, else its own icon,
  // centred in its square at the picture's own size.
  const std::string_view icon = record_.state == kMenuItemChecked ? toolkitPictures().menuCheckMark
                                                                  : std::string_view(record_.iconBytes);
  if (!icon.empty()) {
    setClipRect(g, kIconSquare, Gdiplus::CombineModeReplace);
    UiImage picture(icon);
    if (picture) drawImageUnscaled(g, picture.image(), kIconSquare, true);
    resetClip(g);
  }

  setVisualState(highlighted ? kStateHot : kStateNormal);
  endElementPaint(*this, context);
}

// --- Sub-menus -----------------------------------------------------------------------

void UiMenuItem::trackSubmenu(bool openNow) { openOrCloseSubmenu(openNow, openNow); }

void UiMenuItem::openOrCloseSubmenu(bool openNow, bool chosen) {
  HWND menuWindow = hostWindow();
  UiHost* host = UiHost::ofWindow(menuWindow);
  if (!host) return;
  HWND submenu = windowProperty(menuWindow, kMenuSubProperty);
  const UiHandle active = reinterpret_cast<UiHandle>(GetPropA(menuWindow, kMenuActiveProperty));

  if (submenu && IsWindow(submenu)) {
    POINT cursor{};
    GetCursorPos(&cursor);
    if (WindowFromPoint(cursor) == submenu) {
      // The pointer went on into the open sub-menu: its item keeps the
      // focus, and with it the highlight.
      if (UiElement::isLive(active)) {
        host->setFocus(active, false);
        UiElement::sendEventTo(active, UIM_MOUSELEAVE, 0, 0);
      }
      return;
    }
    if (elementUnderCursor(menuWindow) == active) return;
    // Another item: the sub-menu closes, and this item opens its own after
    // a second look (at once when it was clicked).
    SetForegroundWindow(GetParent(submenu));
    SetPropA(menuWindow, kMenuSubProperty, nullptr);
    PostMessageA(submenu, WM_CLOSE, 0, 0);
    if (openNow) {
      openOrCloseSubmenu(false, chosen);
    } else {
      startTimer(kSubmenuRecheckDelay);
    }
    return;
  }

  if (record_.type != kMenuItemSubmenu) return;
  if (!chosen && host->input().hoverElement() != handle()) return;
  UiPopupMenu* const* menu = std::get_if<UiPopupMenu*>(&record_.commandOrRoutine);
  UiPopupMenu* const submenuObject = menu ? *menu : nullptr;
  host->setFocus(handle(), false);
  paintState(kStateNormal);
  SetPropA(menuWindow, kMenuActiveProperty, reinterpret_cast<HANDLE>(handle()));
  // The sub-menu runs its own loop; by the time it returns the chain may
  // be gone and this item destroyed: nothing of it is touched afterwards.
  if (submenuObject) submenuObject->showAsSubmenu(menuWindow);
}

// --- Choosing --------------------------------------------------------------------------

void UiMenuItem::choose() {
  // Everything the command needs is read first: the WM_COMMAND handler or
  // the routine may end the menu, and this item with it.
  HWND menuWindow = hostWindow();
  HWND root = windowProperty(menuWindow, kMenuRootProperty);
  HWND owner = root ? GetParent(root) : nullptr;
  const LPARAM event = root ? reinterpret_cast<LPARAM>(GetPropA(root, kMenuEventProperty)) : 0;
  const bool byCommand = record_.notifyByCommand != 0;
  const int* commandId = std::get_if<int>(&record_.commandOrRoutine);
  const WPARAM command = commandId ? static_cast<WPARAM>(*commandId) : 0;
  const UiMenuRoutine* routinePointer = std::get_if<UiMenuRoutine>(&record_.commandOrRoutine);
  const UiMenuRoutine routine = (!byCommand && routinePointer) ? *routinePointer : UiMenuRoutine();

  // The whole chain disappears at once, not only this window: the root
  // and the sub-menus between it and this one would otherwise stay on the
  // screen until the root's close is handled, over whatever the command
  // shows (a message box runs its own loop before that).
  ShowWindow(menuWindow, SW_HIDE);
  for (HWND level = root; level && level != menuWindow && IsWindow(level);
       level = windowProperty(level, kMenuSubProperty)) {
    ShowWindow(level, SW_HIDE);
  }
  if (owner) SetForegroundWindow(owner);
  if (root) PostMessageA(root, WM_CLOSE, 0, 0);
  // The menu is hidden and its close is on its way; the command runs while
  // the menu loops are still on the stack.
  if (byCommand) {
    if (owner) SendMessageA(owner, WM_COMMAND, command, event);
  } else if (routine) {
    routine();
  }
}

// --- Messages ---------------------------------------------------------------------------

void UiMenuItem::notifySiblings() {
  UiHandle first = 0;
  if (const UiElement* parentElement = UiElement::fromHandle(parent())) {
    first = parentElement->firstChild();
  } else if (const UiHostBase* host = hostObject()) {
    first = host->firstElement();
  }
  for (UiHandle at = first; at; at = UiElement::nextLinked(at)) {
    const UiElement* sibling = UiElement::fromHandle(at);
    if (at == handle() || !sibling || sibling->typeId() != kTypeMenuItem) continue;
    UiElement::sendEventTo(at, UIM_PEERNOTIFY, 0, static_cast<LPARAM>(handle()));
  }
}

LRESULT UiMenuItem::handleMessage(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CREATE:
      // The letter after "&" works as a mnemonic of the menu window.
      registerCaptionMnemonic(*this, record_.text);
      paintState(kStateNormal);
      break;
    case WM_PAINT:
    case UIM_RERENDER:
      paintState(visualState());
      break;
    case WM_DESTROY:
      record_ = MenuItemRecord{};
      record_.textColour = 0;
      text_.release();
      break;
    case UIM_MOUSEENTER: {
      // The item that held the focus (a sub-menu item whose sub-menu is
      // open) gives it up quietly and loses its highlight.
      if (UiHost* host = UiHost::ofWindow(hostWindow())) {
        const UiHandle focus = host->focusElement();
        if (focus) {
          host->releaseFocus(focus);
          UiElement::sendEventTo(focus, UIM_MOUSELEAVE, 0, 0);
        }
      }
      paintState(kStateHot);
      startTimer(kSubmenuHoverDelay);
      break;
    }
    case UIM_MOUSELEAVE:
      paintState(kStateNormal);
      break;
    case WM_TIMER:
      stopTimer();
      trackSubmenu(false);
      break;
    case UIM_CLICK:
      if (record_.type == kMenuItemSubmenu) {
        trackSubmenu(true);
      } else if (record_.type == kMenuItemCommand) {
        choose();
      }
      break;
    default:
      break;
  }
  return -1;
}

}  // namespace toolkit
