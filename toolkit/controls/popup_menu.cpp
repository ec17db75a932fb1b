// Popup menus: the item list, the menu windows of a chain with their sizes,
// places, background and nested loop.
#include "toolkit/controls/popup_menu.h"

#include <memory>

#include "framework/gdi_owners.h"
#include "toolkit/controls/menu_item.h"
#include "toolkit/core/element_messages.h"
#include "toolkit/core/host.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/window_style.h"

namespace toolkit {

namespace {

// Geometry of a menu window: items stand 8 pixels in from the window's
// edges, below a margin that the background's shadow uses.
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 3;
constexpr int kMenuMargin = 8;
constexpr int kCaptionRoom = 50;  // icon column, gaps and shadow beside a caption
constexpr int kSubmenuArrowRoom = 15;
constexpr int kNarrowestMenu = 50;
constexpr int kSeparatorLeft = 33;

// The window animations of a sub-menu (UiHost::show, setCloseAnimation):
// it wipes in from its parent's side and out towards it.
constexpr int kWipeFromLeft = 3;
constexpr int kWipeFromRight = 4;
constexpr int kSubmenuAnimationMs = 100;

// The layered menu window's own alpha.
constexpr int kMenuWindowAlpha = 240;

// Style bits a menu window must not keep: WS_SYSMENU and the low bits
// 0x4B0 that a plain popup might carry.
constexpr LONG kMenuStylesRemoved = 0x804B0;

HANDLE asProperty(UiHandle value) { return reinterpret_cast<HANDLE>(value); }

}  // namespace

// --- UiPopupMenu -------------------------------------------------------------------

UiPopupMenu::~UiPopupMenu() {
  destroy();
  items_.clear();
}

void UiPopupMenu::destroy() { minWidth_ = 0; }

void UiPopupMenu::showAsSubmenu(HWND parentMenuWindow) {
  showPopupMenu(parentMenuWindow, 0, 0, 0, items_, false);
}

void UiPopupMenu::popup(HWND owner, std::optional<int> x, std::optional<int> y) {
  showPopupMenu(owner, x.value_or(0), y.value_or(0), minWidth_, items_, true);
}

void UiPopupMenu::addItem(const std::string& text, const UiMenuItemOptions& options) {
  MenuItemRecord record;
  record.text = text;
  record.iconBytes = options.iconBytes.value_or(std::string());
  record.state = options.state.value_or(kMenuItemNormal);
  record.type = options.type.value_or(kMenuItemCommand);
  record.notifyByCommand = options.notifyByCommand.value_or(0);
  record.commandOrRoutine = options.commandOrRoutine;
  record.textColour = options.textColour.value_or(kMenuTextColour);
  record.textEffect = options.textEffect.value_or(0);
  record.effectColour = options.effectColour.value_or(0);
  items_.push_back(std::move(record));
}

bool UiPopupMenu::removeItem(int index) {
  if (!isValidIndex(index)) return false;
  items_.erase(items_.begin() + (index - 1));
  return true;
}

void UiPopupMenu::clear() { items_.clear(); }

int UiPopupMenu::itemState(int index) const { return isValidIndex(index) ? items_[index - 1].state : 0; }

int UiPopupMenu::itemState(int index, int value) {
  if (!isValidIndex(index)) return 0;
  items_[index - 1].state = value;
  return itemState(index);
}

std::string UiPopupMenu::itemText(int index) const {
  return isValidIndex(index) ? items_[index - 1].text : std::string();
}

std::string UiPopupMenu::itemText(int index, std::string text) {
  if (!isValidIndex(index)) return std::string();
  items_[index - 1].text = std::move(text);
  return itemText(index);
}

std::string UiPopupMenu::itemIcon(int index) const {
  return isValidIndex(index) ? items_[index - 1].iconBytes : std::string();
}

std::string UiPopupMenu::itemIcon(int index, std::string bytes) {
  if (!isValidIndex(index)) return std::string();
  items_[index - 1].iconBytes = std::move(bytes);
  return itemIcon(index);
}

bool UiPopupMenu::isValidIndex(int index) const {
  return index >= 1 && index <= static_cast<int>(items_.size());
}

void UiPopupMenu::setMinWidth(int width) { minWidth_ = width; }

UiHandle UiPopupMenu::self() const { return reinterpret_cast<UiHandle>(this); }

// --- Size and place ------------------------------------------------------------------

int measureMenuCaption(const std::string& text) {
  const fw::WindowDC screen(nullptr);
  if (!screen) return 0;
  SIZE extent{};
  GetTextExtentPoint32A(screen.get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return extent.cx;
}

UiSize popupMenuSize(const std::vector<MenuItemRecord>& items, int minWidth, const UiMenuMeasure& measure) {
  int width = minWidth;
  if (width >= 1 && width < kNarrowestMenu) width = kNarrowestMenu;
  int height = 0;
  bool hasSubmenu = false;
  for (const MenuItemRecord& item : items) {
    if (item.type == kMenuItemSeparator) {
      height += kSeparatorHeight;
      continue;
    }
    height += kItemHeight;
    // A width of its own fixes the menu's width: no caption is measured.
    if (minWidth != 0) continue;
    const int caption = measure ? measure(item.text) : 0;
    if (caption + kCaptionRoom > width) width = caption + kCaptionRoom;
    if (item.type == kMenuItemSubmenu) hasSubmenu = true;
  }
  height += 2 * kMenuMargin;
  if (hasSubmenu) width += kSubmenuArrowRoom;
  return UiSize{width, height};
}

// The work area's right and bottom edges are its left plus its width and
// its top plus its height (screen coordinates).
POINT placeRootMenu(POINT cursor, UiSize size, const UiWorkArea& work) {
  const int right = work.left + work.width;
  const int bottom = work.top + work.height;
  POINT at = cursor;
  if (at.x + size.width - 5 - right > 0) at.x -= size.width;
  if (at.y + size.height - bottom > 0) at.y = at.y - size.height + 5;
  return at;
}

UiSubmenuPlace placeSubmenu(const RECT& parentWindow, const UiRect& itemRect, UiSize size,
                            const UiWorkArea& work) {
  const int right = work.left + work.width;
  const int bottom = work.top + work.height;
  UiSubmenuPlace place;
  place.origin.x = parentWindow.right - 10;
  place.origin.y = static_cast<int>(static_cast<float>(parentWindow.top) + itemRect.top - 7);
  if (place.origin.x + size.width - 5 - right > 0) {
    place.origin.x = parentWindow.left - size.width + 10;
    place.toTheLeft = true;
  }
  if (place.origin.y + size.height - bottom > 0) {
    place.origin.y = static_cast<int>(static_cast<float>(parentWindow.top) + itemRect.top + itemRect.height -
                                      static_cast<float>(size.height) + 7);
  }
  return place;
}

// --- The menu window -------------------------------------------------------------------

UiHandle elementUnderCursor(HWND window, std::optional<POINT> point) {
  const UiHost* host = UiHost::ofWindow(window);
  if (!host) return 0;
  POINT at{};
  if (point) {
    at = *point;
  } else {
    GetCursorPos(&at);
  }
  // The host's client area is its whole window rectangle.
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return hitTestElement(host->lastElement(), at.x - bounds.left, at.y - bounds.top);
}

void paintMenuBackground(HWND, GpGraphics* graphics, int width, int height) {
  if (!graphics) return;
  GdipGraphicsClear(graphics, colourToArgb(RGB(255, 255, 255), 0));
  // The panel, in window coordinates, 6 pixels in from the edges.
  UiRect panel = makeRect(6, 6, static_cast<float>(width - 12), static_cast<float>(height - 12));
  fillRoundRect(graphics, panel, 4, colourToArgb(RGB(255, 255, 255), 234));
  drawRoundRect(graphics, panel, 4, colourToArgb(RGB(0, 0, 0), 125));
  // A soft shadow: three rings outside the panel, fading outwards.
  constexpr struct {
    float diameter;
    int alpha;
  } kShadow[] = {{7, 35}, {10, 15}, {13, 5}};
  for (const auto& ring : kShadow) {
    adjustRect(-1, -1, 2, 2, panel);
    drawRoundRect(graphics, panel, ring.diameter, colourToArgb(RGB(0, 0, 0), ring.alpha));
  }
  // The icon column behind the items' icons and check marks.
  const UiRect column = makeRect(kMenuMargin, kMenuMargin, 24, static_cast<float>(height - 2 * kMenuMargin));
  const Argb columnColour = colourToArgb(0xECE4D1);
  fillRoundRect(graphics, column, 3, columnColour);
  drawRoundRect(graphics, column, 3, columnColour, 1);
}

void showPopupMenu(HWND owner, int x, int y, int minWidth, std::vector<MenuItemRecord> items, bool isRoot) {
  const UiSize size = popupMenuSize(items, minWidth);
  const UiWorkArea work = getWorkArea();
  auto host = std::make_unique<UiHost>();

  // Where the window goes, in screen coordinates.
  POINT origin{x, y};
  int openAnimation = 0;
  if (isRoot) {
    if (x == 0 && y == 0) {
      POINT cursor{};
      GetCursorPos(&cursor);
      origin = placeRootMenu(cursor, size, work);
    }
  } else {
    // Beside the parent's item that opens this menu: its focused element.
    const UiHost* parentHost = UiHost::ofWindow(owner);
    const UiElement* item = parentHost ? UiElement::fromHandle(parentHost->focusElement()) : nullptr;
    if (!item) return;
    RECT parent{};
    GetWindowRect(owner, &parent);
    const UiSubmenuPlace place = placeSubmenu(parent, item->rect(), size, work);
    origin = place.origin;
    host->setCloseAnimation(place.toTheLeft ? kWipeFromLeft : kWipeFromRight);
    openAnimation = place.toTheLeft ? kWipeFromRight : kWipeFromLeft;
  }

  HWND window = createPopupWindow(owner, std::string(kMenuWindowTitle), origin.x, origin.y, size.width,
                                  size.height, std::nullopt, WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 0);
  if (!window) return;
  SetPropA(window, kPopupKindProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kPopupKindMenu)));

  // The chain: every window names its root; the root keeps the owner's
  // element under the cursor, which also gets the owner's focus (the
  // element whose context menu this is).
  HWND root = window;
  if (isRoot) {
    SetPropA(window, kMenuRootProperty, window);
    if (owner) {
      const UiHandle event = elementUnderCursor(owner);
      SetPropA(window, kMenuEventProperty, asProperty(event));
      // Only a hosted owner has elements: nothing is sent to other windows.
      if (event) SendMessageA(owner, UIM_SETFOCUS, 0, static_cast<LPARAM>(event));
    }
  } else {
    root = static_cast<HWND>(GetPropA(owner, kMenuRootProperty));
    SetPropA(window, kMenuRootProperty, root);
    SetPropA(owner, kMenuSubProperty, window);
  }

  host->setOnPaintBackground(&paintMenuBackground);
  UiAttachOptions attach;
  attach.backgroundColour = static_cast<int>(RGB(255, 255, 255));
  attach.captionStyle = 0;
  attach.backgroundAlpha = kMenuWindowAlpha;
  attach.cornerStyle = UiCorners::PictureShaped;
  attach.animationsEnabled = 0;
  attach.resizable = 0;
  attach.dragByBackground = 0;
  if (!host->attach(window, attach)) {
    DestroyWindow(window);
    return;
  }
  host->setOnWindowMessage(&popupWindowHookCallback);
  removeWindowStyle(window, kMenuStylesRemoved);

  // The items, top to bottom, in window coordinates.
  const UiHandle parentHandle = reinterpret_cast<UiHandle>(window);
  std::vector<std::unique_ptr<UiMenuItem>> elements;
  elements.reserve(items.size());
  int top = kMenuMargin;
  for (const MenuItemRecord& record : items) {
    auto element = std::make_unique<UiMenuItem>();
    if (record.type == kMenuItemSeparator) {
      element->create(parentHandle, kSeparatorLeft, top, size.width - 40, kSeparatorHeight, record);
      top += kSeparatorHeight;
    } else {
      element->create(parentHandle, kMenuMargin, top, size.width - 2 * kMenuMargin, kItemHeight, record);
      top += kItemHeight;
    }
    if (record.state == kMenuItemDisabled) element->disabled(1);
    elements.push_back(std::move(element));
  }

  if (isRoot) {
    host->show(0);
  } else {
    host->show(openAnimation, kSubmenuAnimationMs);
  }
  SetForegroundWindow(window);

  // Input for any window of the chain gets through: the pointer moves
  // between a menu and its sub-menus.
  const std::optional<int> quit =
      runPopupModalLoop(window, [root](HWND target) { return GetPropA(target, kMenuRootProperty) == root; });

  if (quit) {
    // The program ends: the whole chain goes, the root taking its sub-menu
    // windows with it.
    if (IsWindow(root)) DestroyWindow(root);
  }
  if (IsWindow(window)) DestroyWindow(window);
  // The window is gone (its host gave it back on WM_DESTROY, destroying
  // the items' elements); now the objects go.
  host.reset();
  elements.clear();
  if (quit) PostQuitMessage(*quit);
}

}  // namespace toolkit
