// The toolkit's modal message box: building, painting, button layout,
// clicks and the modal loop.
#include "toolkit/controls/message_box.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "toolkit/controls/button.h"
#include "toolkit/core/host.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/popup_window.h"
#include "toolkit/core/pictures.h"
#include "toolkit/core/support.h"

namespace toolkit {

namespace {

constexpr float kBoxWidth = 320;
constexpr float kBoxHeight = 150;
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 24;
constexpr float kTolerance = 1e-7f;
// The label's text stays this far inside the label on every side.
constexpr float kLabelInset = 2;

// One open box: the box's result lives here for as long as the box runs.
// A box's buttons name it by its serial number in their tag
// ("serial|id|position"), so a tag never carries an address.
struct MessageBoxRecord {
  unsigned serial = 0;
  HWND window = nullptr;
  int result = kMessageBoxCancel;
};

std::vector<MessageBoxRecord*>& liveBoxes() {
  static std::vector<MessageBoxRecord*> boxes;
  return boxes;
}

unsigned nextSerial = 1;

// Keeps a record listed for the lifetime of one showMessageBox call.
class LiveBox {
 public:
  explicit LiveBox(MessageBoxRecord& record) : record_(record) { liveBoxes().push_back(&record_); }
  ~LiveBox() {
    auto& boxes = liveBoxes();
    for (auto it = boxes.begin(); it != boxes.end(); ++it) {
      if (*it == &record_) {
        boxes.erase(it);
        break;
      }
    }
  }
  LiveBox(const LiveBox&) = delete;
  LiveBox& operator=(const LiveBox&) = delete;

 private:
  MessageBoxRecord& record_;
};

MessageBoxRecord* findBox(unsigned serial, HWND window) {
  for (MessageBoxRecord* record : liveBoxes()) {
    if (record->serial == serial && record->window == window) return record;
  }
  return nullptr;
}

std::vector<std::string> splitTag(const std::string& tag) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const auto bar = tag.find('|', start);
    parts.push_back(tag.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

// A whole decimal number (optional sign); false for anything else.
bool parseNumber(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return end && *end == '\0';
}

std::string buttonTag(unsigned serial, int id, int position) {
  return std::to_string(serial) + "|" + std::to_string(id) + "|" + std::to_string(position);
}

int validSet(int buttonSet) { return buttonSet >= 0 && buttonSet <= 5 ? buttonSet : 0; }

}  // namespace

std::vector<std::string> messageBoxButtonTexts(int buttonSet) {
  switch (validSet(buttonSet)) {
    case 1:
      return {"取消", "确认"};
    case 2:
      return {"忽略", "重试", "放弃"};
    case 3:
      return {"取消", "否(&N)", "是(&Y)"};
    case 4:
      return {"否(&N)", "是(&Y)"};
    case 5:
      return {"取消", "重试"};
    default:
      return {"确认"};
  }
}

std::vector<int> messageBoxButtonIds(int buttonSet) {
  switch (validSet(buttonSet)) {
    case 1:
      return {kMessageBoxCancel, kMessageBoxOk};
    case 2:
      return {kMessageBoxIgnore, kMessageBoxRetry, kMessageBoxAbort};
    case 3:
      return {kMessageBoxCancel, kMessageBoxNo, kMessageBoxYes};
    case 4:
      return {kMessageBoxNo, kMessageBoxYes};
    case 5:
      return {kMessageBoxCancel, kMessageBoxRetry};
    default:
      return {kMessageBoxOk};
  }
}

int messageBoxButtonLeft(int boxWidth, int position) { return boxWidth - 75 * position - 10; }
int messageBoxButtonTop(int boxHeight) { return boxHeight - 36; }

int messageBoxIconCell(int iconType) {
  switch (iconType) {
    case 0:
      return -1;
    case kMessageBoxIconHand:
      return 0;
    case kMessageBoxIconExclamation:
      return 40;
    case kMessageBoxIconQuestion:
      return 80;
    case kMessageBoxIconAsterisk:
      return 120;
    case kMessageBoxIconSuccess:
      return 160;
    default:
      return 0;
  }
}

void paintMessageBox(HWND window, GpGraphics* graphics, int width, int height) {
  if (!graphics) return;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  {
    UiImage frame(toolkitPictures().messageBoxFrame);
    if (frame) {
      drawImagePart(graphics, frame.image(), makeRect(7, 7, w - 14, 96), makeRect(0, 0, 1, 96));
      // The 21 rows above row 97, upside down, stretched over the middle.
      // Flipped in a copy of their own rather than by a negative source
      // height, which GDI+ under Wine samples from the wrong end (a seam
      // below the top piece); drawn with the edges clamped (tile-flip), so
      // that the stretch does not fade its first and last rows.
      const fw::GdipBitmap middle = cloneImageArea(frame.image(), makeRect(0, 76, 1, 21));
      if (middle && GdipImageRotateFlip(middle.get(), Gdiplus::RotateNoneFlipY) == Gdiplus::Ok) {
        if (const auto clamped = fw::gdipMake<fw::GdipImageAttributes>(GdipCreateImageAttributes)) {
          GdipSetImageAttributesWrapMode(clamped.get(), Gdiplus::WrapModeTileFlipXY, 0, FALSE);
          drawImagePart(graphics, middle.get(), makeRect(7, 103, w - 14, h - 145), makeRect(0, 0, 1, 21),
                        clamped.get());
        }
      }
      drawImagePart(graphics, frame.image(), makeRect(7, h - 42, w - 14, 35), makeRect(0, 129, 1, 31));
    }
  }
  if (reinterpret_cast<INT_PTR>(GetPropA(window, kPopupKindProperty)) != kPopupKindMessageBox) return;
  const int iconType = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(window, kMessageBoxIconProperty)));
  const int cell = messageBoxIconCell(iconType);
  if (cell < 0) return;
  UiImage icons(toolkitPictures().messageBoxIcons);
  if (icons) {
    drawImagePart(graphics, icons.image(), makeRect(30, 40, 40, 40),
                  makeRect(static_cast<float>(cell), 0, 40, 40));
  }
}

void layoutMessageBoxButtons(HWND window, int width, int height) {
  for (UiHandle handle = nextElementOfType(window, 0, kTypeButton, true); handle;
       handle = nextElementOfType(window, handle, kTypeButton, true)) {
    UiElement* button = UiElement::fromHandle(handle);
    if (!button) break;
    const std::vector<std::string> parts = splitTag(button->tagText());
    long position = 0;
    if (parts.size() != 3 || !parseNumber(parts[2], position)) continue;
    button->move(messageBoxButtonLeft(width, static_cast<int>(position)), messageBoxButtonTop(height),
                 std::nullopt, std::nullopt, 0);
  }
}

void onMessageBoxButtonClicked(HWND window, UiHandle element, WPARAM, LPARAM, int typeId) {
  if (typeId != kTypeButton) return;
  if (UiElement* button = UiElement::fromHandle(element)) {
    const std::vector<std::string> parts = splitTag(button->tagText());
    long serial = 0;
    long id = 0;
    if (parts.size() == 3 && parseNumber(parts[0], serial) && parseNumber(parts[1], id)) {
      if (MessageBoxRecord* box = findBox(static_cast<unsigned>(serial), window)) {
        box->result = static_cast<int>(id);
      }
    }
  }
  PostMessageA(window, WM_CLOSE, 0, 0);
}

int showMessageBox(HWND owner, const std::string& text, const UiMessageBoxOptions& options) {
  const int buttonSet = validSet(options.buttonSet.value_or(0));
  const std::string caption = options.caption.value_or("提示：");
  const int iconType = options.iconType.value_or(0);
  const int beep = options.beep.value_or(1);
  const int captionStyle = options.captionStyle.value_or(kCaptionTitle | kCaptionClose);
  const int defaultButton = options.defaultButton.value_or(1);
  MessageBoxRecord record;
  record.serial = nextSerial++;

  // The box is centred over the owner when asked, else over the work area
  // (screen coordinates).
  float refLeft = 0, refTop = 0, refWidth = 0, refHeight = 0;
  RECT ownerRect{};
  if (options.centreOnOwner.value_or(0) != 0 && owner && IsWindow(owner) &&
      GetWindowRect(owner, &ownerRect)) {
    refLeft = static_cast<float>(ownerRect.left);
    refTop = static_cast<float>(ownerRect.top);
    refWidth = static_cast<float>(ownerRect.right - ownerRect.left);
    refHeight = static_cast<float>(ownerRect.bottom - ownerRect.top);
  } else {
    const UiWorkArea work = getWorkArea();
    refLeft = static_cast<float>(work.left);
    refTop = static_cast<float>(work.top);
    refWidth = static_cast<float>(work.width);
    refHeight = static_cast<float>(work.height);
  }
  const bool hasIcon = iconType != 0;
  UiRect box = makeRect(0, 0, kBoxWidth, kBoxHeight);
  UiRect textRect =
      makeRect(hasIcon ? 85.0f : 30.0f, 43, box.width - (hasIcon ? 120.0f : 60.0f), box.height - 100);
  box.left = refLeft + (refWidth - box.width) / 2;
  box.top = refTop + (refHeight - box.height) / 2;

  HWND window = createPopupWindow(owner, caption, static_cast<int>(box.left), static_cast<int>(box.top),
                                  static_cast<int>(box.width), static_cast<int>(box.height));
  if (!window) return kMessageBoxCancel;
  const UiHandle boxHandle = reinterpret_cast<UiHandle>(window);

  // The popup hook closes the window by its kind; the painter finds the
  // icon in its property.
  SetPropA(window, kPopupKindProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(kPopupKindMessageBox)));
  SetPropA(window, kMessageBoxIconProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(iconType)));

  // The host: with the owner's skin when the owner has one, so that the box
  // looks like the window it belongs to.
  auto host = std::make_unique<UiHost>();
  host->setOnPaintBackground(&paintMessageBox);
  UiAttachOptions attach;
  UiHost* ownerHost = owner ? UiHost::ofWindow(owner) : nullptr;
  if (options.ownHostSettings.value_or(0) != 0) {
    attach.backgroundImage = options.backgroundImage;
    attach.captionStyle = captionStyle;
    attach.backgroundAlpha = options.backgroundAlpha.value_or(-1);
    attach.backgroundMode = options.backgroundMode;
    attach.cornerStyle = options.cornerStyle;
    if (options.blurBehind) {
      attach.blurBehind = options.blurBehind;
    } else if (options.backgroundAlpha) {
      attach.blurBehind = osMajorVersion >= 6 ? 1 : 0;
    }
    attach.margins = options.margins;
    attach.resizable = 0;
  } else if (ownerHost && ownerHost->attached()) {
    attach.captionStyle = captionStyle;
    attach.backgroundAlpha = ownerHost->backgroundAlpha();
    attach.backgroundMode = ownerHost->backgroundMode();
    attach.cornerStyle = ownerHost->cornerStyle();
    attach.margins = ownerHost->margins();
    attach.animationsEnabled = ownerHost->animationsEnabled() ? 1 : 0;
    attach.blurBehind = ownerHost->blurBehind() ? 1 : 0;
    attach.resizable = 0;
    attach.dragByBackground = 1;
    attach.skinSourceWindow = owner;
  } else {
    attach.backgroundColour = static_cast<int>(RGB(0, 136, 255));
    attach.captionStyle = captionStyle;
    attach.backgroundAlpha = 210;
  }
  if (!host->attach(window, attach)) {
    DestroyWindow(window);
    return kMessageBoxCancel;
  }

  host->setOnWindowMessage(&popupWindowHookCallback);
  host->setOnResized(&layoutMessageBoxButtons);
  host->setOnClick(&onMessageBoxButtonClicked);
  record.window = window;
  LiveBox live(record);

  // A long or tall text makes the box wider or taller, centred again.
  const float marginWidth = box.width - textRect.width;
  const float marginHeight = box.height - textRect.height;
  RectF measured{};
  if (!measureString(host->backBuffer().graphics(), text, defaultFont, nullptr, RectF{}, &measured)) {
    measured = RectF{};
  }
  auto moveBox = [&] {
    MoveWindow(window, static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.width),
               static_cast<int>(box.height), FALSE);
  };
  // The label draws its text kLabelInset pixels inside its rectangle: a
  // text that fits the rectangle but not that inner part grows the box too,
  // or its last characters or its last line would be cut.  The box never
  // shrinks below its default size.
  if (measured.Width - (textRect.width - 2 * kLabelInset) > kTolerance) {
    box.width = std::max(box.width, measured.Width + marginWidth);
    box.left = refLeft + (refWidth - box.width) / 2;
    moveBox();
    textRect.width = measured.Width + 10;
  }
  if (measured.Height - (textRect.height - 2 * kLabelInset) > kTolerance) {
    box.height = std::max(box.height, measured.Height + marginHeight);
    box.top = refTop + (refHeight - box.height) / 2;
    moveBox();
    textRect.height = measured.Height + 5;
  }
  if (30 - measured.Height > kTolerance) textRect.top += 4;

  // The buttons, rightmost first; a text beyond the set's ids returns its
  // position from the right minus one.
  std::vector<std::string> texts =
      options.buttonTexts ? *options.buttonTexts : messageBoxButtonTexts(buttonSet);
  if (options.buttonTextsUsed) *options.buttonTextsUsed = texts;
  const std::vector<int> ids = messageBoxButtonIds(buttonSet);
  const int boxWidth = static_cast<int>(box.width);
  const int boxHeight = static_cast<int>(box.height);
  std::vector<std::unique_ptr<UiButton>> buttons;
  for (std::size_t i = 1; i <= texts.size(); ++i) {
    const int position = static_cast<int>(i);
    auto button = std::make_unique<UiButton>();
    button->create(boxHandle, messageBoxButtonLeft(boxWidth, position), messageBoxButtonTop(boxHeight),
                   kButtonWidth, kButtonHeight, texts[i - 1]);
    const int id = i <= ids.size() ? ids[i - 1] : position - 1;
    button->tagText(buttonTag(record.serial, id, position));
    buttons.push_back(std::move(button));
  }

  // The default button has the focus, so Enter and Space press it.
  if (defaultButton >= 1 && defaultButton <= static_cast<int>(buttons.size())) {
    host->setFocus(buttons[defaultButton - 1]->handle(), false);
  }

  auto label = std::make_unique<UiLabel>();
  UiLabelOptions labelOptions;
  labelOptions.text = text;
  labelOptions.wordWrap = 1;
  labelOptions.hAlign = 0;
  label->create(boxHandle, static_cast<int>(textRect.left), static_cast<int>(textRect.top),
                static_cast<int>(textRect.width), static_cast<int>(textRect.height), labelOptions);

  // The owner loses its hover before the box comes up over it.
  if (options.onBuilt) options.onBuilt(window, boxWidth, boxHeight);
  if (beep != 0 && iconType != 0) MessageBeep(static_cast<UINT>(iconType));
  if (owner) SendMessageA(owner, WM_MOUSELEAVE, 0, 0);
  host->show(options.openAnimation.value_or(0));
  if (options.closeAnimation) host->setCloseAnimation(*options.closeAnimation);
  SetForegroundWindow(window);
  setTopmost(window);
  if (owner) PostMessageA(owner, WM_MOUSELEAVE, 0, 0);

  // The modal loop, until the window is gone.
  const std::optional<int> quit = runPopupModalLoop(window);

  // The window goes first (its host gives it back on WM_DESTROY),
  // then the host, then the elements.
  if (IsWindow(window)) DestroyWindow(window);
  host.reset();
  label.reset();
  buttons.clear();
  const int result = record.result;
  if (quit) PostQuitMessage(*quit);
  return result;
}

}  // namespace toolkit
