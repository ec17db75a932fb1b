// The combo box's drop-down window, its place and background, and the
// combo sprites.
#include "toolkit/controls/combo_drop_down.h"

#include <algorithm>
#include <memory>

#include "toolkit/controls/list_view.h"
#include "toolkit/core/frame_drawing.h"
#include "toolkit/core/host.h"
#include "toolkit/core/pictures.h"
#include "toolkit/core/window_style.h"

namespace toolkit {

namespace {

constexpr int kBodyFrameWidth = 20;
constexpr int kBodyFrameHeight = 26;
constexpr int kBodyHotFrame = 20;

// Style bits the drop-down must not keep: WS_SYSMENU and the low bits 0x4B0
// that a plain popup might carry.
constexpr LONG kDropDownStylesRemoved = 0x804B0;

// Rows: white text on a translucent blue under the pointer; no fill and no
// border of the list's own, so the frame behind shows through.
constexpr COLORREF kRowHighlight = 0xC06000;
constexpr int kRowHighlightAlpha = 190;

}  // namespace

// --- Sprites ------------------------------------------------------------------------

// Never released: GDI+ may be shut down before static objects go.
UiImage& comboBodySprite() {
  static UiImage& sprite = *new UiImage;
  return sprite;
}

UiImage& comboArrowSprite() {
  static UiImage& sprite = *new UiImage;
  return sprite;
}

void loadComboSprites() {
  // Both pictures are stored with their PNG signature.
  if (!comboBodySprite()) comboBodySprite() = UiImage(toolkitPictures().comboBody, false);
  if (!comboArrowSprite()) comboArrowSprite() = UiImage(toolkitPictures().comboArrow, false);
}

UiRect comboBodyCentre() {
  // Margins left 5, top 5, right 10, bottom 16 of a 20 x 26 frame.
  return makeRect(5, 5, kBodyFrameWidth - 5 - 10, kBodyFrameHeight - 5 - 16);
}

void drawComboBody(GpGraphics* graphics, int frameX, const UiRect& destination, int alpha) {
  GpImage* sheet = comboBodySprite().image();
  if (!graphics || !sheet) return;
  const fw::GdipBitmap frame =
      cloneImageArea(sheet, makeRect(static_cast<float>(frameX), 0, kBodyFrameWidth, kBodyFrameHeight));
  drawNineGrid(graphics, frame.get(), destination, comboBodyCentre(), alpha);
}

// --- Size and place -------------------------------------------------------------------

int comboDropDownHeight(int itemCount) {
  if (itemCount < 1) return kComboDropDownMaxHeight;
  return std::min(itemCount * kComboRowHeight + 6, kComboDropDownMaxHeight);
}

RECT placeComboDropDown(const RECT& ownerWindow, const UiRect& box, int itemCount, const UiWorkArea& work) {
  const int height = comboDropDownHeight(itemCount);
  const int boxTop = static_cast<int>(box.top);
  // Screen coordinates: the owner's client area is its whole window
  // rectangle.
  const int left = static_cast<int>(box.left + static_cast<float>(ownerWindow.left));
  int top = static_cast<int>(static_cast<float>(boxTop + ownerWindow.top) + box.height);
  // Past the work area's bottom edge it opens upwards.
  if (top + height > work.top + work.height) top = ownerWindow.top + boxTop - height;
  return RECT{left, top, left + static_cast<int>(box.width), top + height};
}

// --- The drop-down --------------------------------------------------------------------------

bool handleComboDropDownKey(HWND popup, UiListView& list, WPARAM key, int& picked) {
  const int rows = list.rowCount();
  const int current = list.currentRow();
  switch (key) {
    case VK_UP:
    case VK_DOWN: {
      if (rows == 0) return true;
      int row = 0;
      if (current == 0) {
        row = key == VK_DOWN ? 1 : rows;
      } else {
        row = std::clamp(current + (key == VK_DOWN ? 1 : -1), 1, rows);
      }
      if (row != current) {
        list.currentRow(row);
        list.ensureVisible(row);
      }
      return true;
    }
    case VK_RETURN:
      // Enter on no row closes without a pick, like a click on an empty list.
      picked = current;
      PostMessageA(popup, WM_CLOSE, 0, 0);
      return true;
    default:
      return false;
  }
}

void paintComboDropDownFrame(HWND, GpGraphics* graphics, int width, int height) {
  if (!graphics) return;
  GdipGraphicsClear(graphics, 0);
  drawComboBody(graphics, kBodyHotFrame,
                makeRect(0, 0, static_cast<float>(width), static_cast<float>(height)), 255);
}

int runComboDropDown(HWND owner, const UiRect& rect, const std::vector<std::string>& items,
                     const std::string& currentText) {
  RECT ownerWindow{};
  GetWindowRect(owner, &ownerWindow);
  const RECT place =
      placeComboDropDown(ownerWindow, rect, static_cast<int>(items.size()), getWorkArea());
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;

  HWND popup = createPopupWindow(owner, std::string(kComboDropDownTitle), place.left, place.top, width,
                                 height, std::nullopt, WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 0);
  if (!popup) return 0;

  auto host = std::make_unique<UiHost>();
  host->setOnPaintBackground(&paintComboDropDownFrame);
  UiAttachOptions attach;
  attach.captionStyle = 0;
  attach.backgroundAlpha = kComboDropDownAlpha;
  attach.cornerStyle = UiCorners::PictureShaped;
  attach.animationsEnabled = 0;
  attach.resizable = 0;
  attach.dragByBackground = 0;
  attach.margins = std::array<int, 4>{0, 0, 0, 0};
  if (!host->attach(popup, attach)) {
    DestroyWindow(popup);
    return 0;
  }
  SetPropA(popup, kPopupKindProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kPopupKindDropDown)));

  // This drop-down's own pick: the list's click routine and Enter write it.
  int picked = 0;
  auto list = std::make_unique<UiListView>();
  // Esc and loss of activation close it (popupWindowHook); Up and Down move
  // the current row, Enter picks it.
  host->setOnWindowMessage([&picked, &list](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT hooked = popupWindowHook(window, message, wParam, lParam);
    if (hooked != -1 || message != WM_KEYDOWN || !list) return hooked;
    return handleComboDropDownKey(window, *list, wParam, picked) ? LRESULT{0} : LRESULT{-1};
  });
  UiListViewOptions options;
  options.viewMode = kListReport;
  options.headerHidden = 1;
  options.gridLines = 0;
  options.singleSelection = 1;
  options.hotTextColour = colourToArgb(RGB(255, 255, 255));
  options.selectedTextColour = colourToArgb(RGB(255, 255, 255));
  options.hotBackColour = colourToArgb(kRowHighlight, kRowHighlightAlpha);
  options.selectedBackColour = colourToArgb(kRowHighlight, kRowHighlightAlpha);
  options.backColour = colourToArgb(RGB(255, 255, 255), 0);
  options.borderColour = colourToArgb(RGB(0, 0, 0), 0);
  // Popup client coordinates: one pixel inside the frame.
  list->create(reinterpret_cast<UiHandle>(popup), 1, 1, width - 2, height - 2, options);
  list->hoverSelects(true);
  // A release over the current row picks it; with no row current (an empty
  // list) the row is 0 and the list closes without a pick.
  list->setOnClick([&picked](UiHandle listHandle, int row) {
    picked = row;
    const UiElement* element = UiElement::fromHandle(listHandle);
    if (element) PostMessageA(element->hostWindow(), WM_CLOSE, 0, 0);
  });
  list->insertColumn(std::nullopt, "", width - 10, 0);
  for (const std::string& item : items) list->insertRow(std::nullopt, item);

  if (!currentText.empty()) {
    const int row = list->findRow(currentText);
    if (row != 0) {
      list->currentRow(row);
      list->ensureVisible(row);
    }
  }

  removeWindowStyle(popup, kDropDownStylesRemoved);
  host->show(0);
  SetForegroundWindow(popup);
  // Not by keyboard: no focus cue, but keys reach the list.
  host->setFocus(list->handle(), false);

  const std::optional<int> quit = runPopupModalLoop(popup);
  // The window is gone or goes now; its host gave it back on WM_DESTROY,
  // destroying the list's element.  Then the objects go.
  if (IsWindow(popup)) DestroyWindow(popup);
  host.reset();
  list.reset();
  if (quit) {
    PostQuitMessage(*quit);
    return 0;
  }
  return picked;
}

}  // namespace toolkit
