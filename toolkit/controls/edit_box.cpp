#include "toolkit/controls/edit_box.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "framework/events.h"
#include "toolkit/controls/ansi_text.h"
#include "toolkit/controls/ime_context.h"
#include "toolkit/core/compositing.h"
#include "toolkit/core/host.h"
#include "toolkit/core/host_input.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/support.h"

namespace toolkit {

namespace {

constexpr float kTolerance = 1e-7f;

// StringFormatFlags of the box's format: no font fallback, trailing spaces
// measured, no clipping; with wrapping lines also show only whole rows.
constexpr int kFormatFlags = 0x400 | 0x800 | 0x4000;
constexpr int kFormatLineLimit = 0x2000;

constexpr ULONG_PTR kIBeamCursor = 32513;  // IDC_IBEAM

const Argb kSelectionColour = colourToArgb(RGB(0x33, 0x99, 0xFF));  // Windows colour 0xFF9933
const Argb kSelectedTextColour = colourToArgb(RGB(0xFF, 0xFF, 0xFF));
const Argb kCaretColour = colourToArgb(RGB(0, 0, 0), 230);

int truncated(float value) { return static_cast<int>(value); }

bool nearZero(float value) { return std::fabs(value) <= kTolerance; }

bool isEmptyBox(const UiRect& box) { return nearZero(box.width) && nearZero(box.height); }

UiRect rectOf(const UiEditLineRect& r) { return UiRect{r.left, r.top, r.width, r.height}; }

}  // namespace

UiRect scrolledRect(const UiRect& base, const UiRect& rect, float dx, float dy) {
  return UiRect{dx + rect.left, dy + rect.top, base.width - dx, base.height - dy};
}

UiEditBox::UiEditBox() = default;

UiEditBox::~UiEditBox() {
  // A password box destroyed with the focus gives the input method back.
  if (imeDetached_ && IsWindow(hostWindow())) associateImeContext(hostWindow(), savedImeContext_);
}

// --- Life -------------------------------------------------------------------------

UiHandle UiEditBox::create(UiHandle parent, int left, int top, int width, int height,
                           const UiEditBoxOptions& options) {
  if (isLive(handle())) return handle();  // created already: nothing changes
  textPart_.createFont(options.fontName, options.fontSize, options.fontStyle);
  textPart_.colour = options.textColour.value_or(colourToArgb(RGB(0, 0, 0), 230));

  const bool multi = options.multiLine.value_or(0) != 0;
  editor_ = UiEditEditor(multi, options.mode.value_or(kEditNormal), options.passwordChar.value_or("*"));
  editor_.setText(options.text);

  backColour_ = options.backColour.value_or(colourToArgb(RGB(0xFF, 0xFF, 0xFF), 160));
  border_ = options.border.value_or(static_cast<int>(colourToArgb(RGB(0, 0, 0), 80)));
  scrollBars_ = options.scrollBars.value_or(multi ? kEditScrollHorizontal | kEditScrollVertical : 0);
  textPart_.createFormat(kFormatFlags | (wraps() ? kFormatLineLimit : 0), 0, 0, 0);

  vOffset_ = hOffset_ = 0;
  caretPhase_ = 0;
  const UiRect rect = makeRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                               static_cast<float>(height));
  return UiElement::create(parent, rect, kTypeEditBox, options.visible.value_or(1), 1, kIBeamCursor, 0);
}

// --- Text ---------------------------------------------------------------------------

std::string UiEditBox::text() const { return editor_.text(); }

std::string UiEditBox::text(std::string_view value, bool toEnd) {
  editor_.setText(value, toEnd);
  vOffset_ = hOffset_ = 0;
  // The host hands the message straight back: layout, scroll-bar ranges,
  // repaint and the change routine run before this returns.
  if (hostWindow() && handle())
    SendMessageA(hostWindow(), UIM_CONTENTCHANGED, 0, static_cast<LPARAM>(handle()));
  if (toEnd) {
    vOffset_ = offsetShowingTheEnd();
    placeCaretInView();
    // The content-changed paint showed the start of the text: show the
    // end the offsets now stand at.
    if (hOffset_ != 0 || vOffset_ != 0) paint(false);
  } else {
    caretRect_ = caretRect(0, 0, false);
  }
  if (!isFocused()) stopTimer();  // no caret blinks in a box without the focus
  return editor_.text();
}

void UiEditBox::setOnChange(UiEditChangeRoutine routine) { changeRoutine_ = std::move(routine); }

void UiEditBox::fireOnChange() {
  if (!changeRoutine_) return;
  const UiHandle owner = UiElement::fromHandle(parent()) ? parent() : 0;
  // A copy: the routine may set another routine or destroy the box.
  const UiEditChangeRoutine routine = changeRoutine_;
  routine(owner);
}

void UiEditBox::releaseFont() { textPart_.releaseFont(); }

std::string UiEditBox::selectedText() const { return editor_.selectedText(); }

int UiEditBox::byteOffset(int line, int character) const {
  return editor_.byteOffset(UiEditPoint{line, character});
}

UiEditMenuFacts UiEditBox::contextMenuFacts() const {
  return UiEditMenuFacts{
      .hasSelection = !selectedText().empty(),
      .readOnly = readOnly(),
      .clipboardHasText = !fw::clipboardText().empty(),
      .hasText = model().byteLength() > 0,
  };
}

UiEditMenuStates UiEditBox::contextMenuStates() const { return editMenuStates(contextMenuFacts()); }

void UiEditBox::openContextMenu() {
  if (passwordMode()) return;
  UiPopupMenu& menu = editContextMenu();
  setEditMenuStates(menu, contextMenuFacts());
  // The chosen item comes back as WM_COMMAND through the host to the
  // focused element: the box under the cursor, which the menu focuses.
  menu.popup(hostWindow());
}

// --- Editing --------------------------------------------------------------------------

LRESULT UiEditBox::handleKey(unsigned key, LPARAM, bool fromCommand) {
  const UiEditModifiers modifiers{GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0};
  const UiEditOutcome outcome = editor_.handleKey(key, modifiers, fromCommand);
  follow(outcome);
  return outcome.consumed ? 0 : -1;
}

void UiEditBox::insertText(std::string_view text) { follow(editor_.insertText(text)); }

bool UiEditBox::deleteSelection(bool silent) {
  if (readOnly()) return true;
  const UiEditOutcome outcome = editor_.deleteSelection();
  if (outcome.step == UiEditStep::kNone) return false;
  showDeletion(!silent);
  return true;
}

void UiEditBox::follow(const UiEditOutcome& outcome) {
  // Cut puts the text on the clipboard before its change routine runs.
  if (outcome.copied) fw::setClipboardText(*outcome.copied);
  switch (outcome.step) {
    case UiEditStep::kNone:
      break;
    case UiEditStep::kCaretMoved:
      showMovedCaret();
      break;
    case UiEditStep::kSelectedAll:
      showSelectAll();
      break;
    case UiEditStep::kTextInserted:
      showInsertion(outcome.inserted);
      break;
    case UiEditStep::kTextDeleted:
      showDeletion(true);
      break;
  }
  if (outcome.pasteRequested) {
    const std::string pasted = fw::clipboardText();
    if (!pasted.empty()) insertText(pasted);
  }
}

void UiEditBox::placeCaretInView(int extraDown) {
  const UiEditPoint at = caret();
  caretRect_ = caretRect(at.line, at.character, true, extraDown);
  shownCaretRect_ = caretRect_;
}

int UiEditBox::offsetShowingTheEnd() const {
  // Never above 0: a positive offset would move a line's layout rectangle
  // down past the bottom of its own text, and GDI+ (under Wine) then lays
  // out nothing to measure the caret by.  Every offset ends at 0 or below
  // anyway.
  return std::min(
      0, truncated(textArea_.top - (static_cast<float>(model().contentHeight()) - textArea_.height)));
}

void UiEditBox::showMovedCaret() {
  placeCaretInView();
  layoutScrollBars(false, true);
  paint(false);
  drawCaret(isFocused(), true);
}

void UiEditBox::showSelectAll() {
  vOffset_ = offsetShowingTheEnd();
  placeCaretInView();
  paint(false);
}

void UiEditBox::showInsertion(const std::string& inserted) {
  // A multi-line box scrolls down by the height of what came in as well.
  int extraDown = 0;
  if (multiLine()) {
    UiGdiplusTextMeasurer measuring = measurer();
    const std::optional<UiTextExtent> size =
        measuring.measure(inserted, UiEditTextModel::wrapWidth(textArea_.width, scrollBars_));
    extraDown = size ? truncated(size->height) : model().lineHeight();
  }
  relayout();
  if (caret().line == model().lineCount()) vOffset_ = offsetShowingTheEnd();
  placeCaretInView(extraDown);
  layoutScrollBars(false, true);
  paint(false);
  drawCaret(isFocused(), true);
  fireOnChange();
}

void UiEditBox::showDeletion(bool notify) {
  relayout();
  placeCaretInView();
  layoutScrollBars(false, true);
  paint(false);
  drawCaret(isFocused(), true);
  if (notify) fireOnChange();
}

// --- Mouse ------------------------------------------------------------------------------

void UiEditBox::onPress(WPARAM wParam, LPARAM lParam) {
  const bool doubleClick = wParam == kDoubleClickMarker;
  std::optional<UiEditPoint> hit;
  // The second press of a double click selects around the caret the first
  // one placed; a password box takes it as a plain press.
  if (!doubleClick || passwordMode()) {
    const float x = static_cast<float>(GET_X_LPARAM(lParam));
    const float y = static_cast<float>(GET_Y_LPARAM(lParam));
    // A press on the frame, outside the text area, moves nothing.
    if (rectContainsPoint(textArea_, x - rect().left, y - rect().top)) {
      int line = 0;
      const int character = hitTest(x, y, line);
      hit = UiEditPoint{line, character};
    }
  }
  editor_.press(hit, doubleClick, GetTickCount());
  placeCaretInView();
  paint(false);
  drawCaret(true, true);
}

void UiEditBox::onDrag(LPARAM lParam) {
  const float x = static_cast<float>(GET_X_LPARAM(lParam));
  // A single-line box always hits its one line, wherever the pointer is.
  const float y = multiLine() ? static_cast<float>(GET_Y_LPARAM(lParam)) : rect().top + textArea_.top + 2;
  const int hBefore = hOffset_;
  const int vBefore = vOffset_;
  // Left of the box the view scrolls back toward the line start.
  const float outside = x - rect().left;
  if (outside < 0 && hOffset_ < 0) hOffset_ = std::min(0, truncated(static_cast<float>(hOffset_) - outside));
  int line = 0;
  const int character = hitTest(x, y, line);
  const UiEditOutcome outcome = editor_.drag(UiEditPoint{line, character});
  caretRect_ = caretRect(caret().line, caret().character, true);
  // A caret dragged back onto the anchor empties the selection, which has
  // to disappear from the screen too.
  if (outcome.step != UiEditStep::kNone || hOffset_ != hBefore || vOffset_ != vBefore) paint(false);
}

void UiEditBox::onWheel(WPARAM wParam) {
  if (!multiLine() || verticalBar_.maximum() <= 0) return;
  const int step = 3 * model().lineHeight();
  const short delta = GET_WHEEL_DELTA_WPARAM(wParam);
  vOffset_ += delta > 0 ? step : -step;
  if (vOffset_ > 0) vOffset_ = 0;
  const float lowest = -(static_cast<float>(model().contentHeight()) - textArea_.height);
  if (static_cast<float>(vOffset_) < lowest) vOffset_ = truncated(lowest);
  caretRect_ = caretRect(caret().line, caret().character, false);
  paint(false);
}

// --- Geometry ---------------------------------------------------------------------------

UiGdiplusTextMeasurer UiEditBox::measurer() const {
  return UiGdiplusTextMeasurer(graphics(), textPart_.font(), textPart_.format());
}

void UiEditBox::relayout() {
  UiGdiplusTextMeasurer measuring = measurer();
  editor_.model().layout(measuring, textArea_.width, scrollBars_);
}

UiRect UiEditBox::lineLayout(int line) const {
  const UiRect lineRect = rectOf(model().lineRect(line));
  // A wrapping box lays every line out in the whole text area's width.
  const UiRect& base = wraps() ? textArea_ : lineRect;
  return scrolledRect(base, lineRect, static_cast<float>(hOffset_), static_cast<float>(vOffset_));
}

std::string UiEditBox::shownLine(int line) const {
  std::string shown = model().lineText(line, true);
  if (shown.empty()) shown.push_back(' ');
  return shown;
}

int UiEditBox::lineAtY(float y) const { return model().lineAtY(y); }

int UiEditBox::hitTest(float x, float y, int& line) {
  // Text-area coordinates.
  float px = static_cast<float>(truncated(x - rect().left - textArea_.left));
  const float py = static_cast<float>(truncated(y - rect().top - textArea_.top));
  line = lineAtY(py - static_cast<float>(vOffset_));
  if (px < 0) px = 0;
  if (line == 0) return 0;

  const UiRect layout = lineLayout(line);
  const std::string shown = shownLine(line);
  const UiGdiplusTextMeasurer measuring = measurer();
  // Beside the text on its row, the point counts as at the row's first or
  // last character.
  for (const UiRect& row : measuring.rangeRects(shown, 0, characterCount(shown), layout)) {
    if (py >= row.top - kTolerance && py <= row.top + row.height + kTolerance) {
      if (px < row.left) px = row.left;
      if (px > row.left + row.width) px = row.left + row.width;
      break;
    }
  }
  return measuring.charIndexAtX(shown, layout, px, py);
}

UiRect UiEditBox::caretRect(int line, int character, bool scroll, int extraDown) {
  const UiGdiplusTextMeasurer measuring = measurer();
  const UiRect layout = lineLayout(line);
  const std::string shown = model().lineText(line, true);
  const int count = characterCount(shown);

  // The caret stands at the right edge of the character in front of it.
  int before = character - 1;
  if (before >= count) --before;
  std::optional<UiRect> box;
  if (before >= 0) {
    box = measuring.rangeBounds(shown, before, 1, layout);
    if (box && isEmptyBox(*box)) {
      // A character without a box of its own: measured with a space
      // behind it, half a character further left.
      box = measuring.rangeBounds(shown + " ", before, 1, layout);
      if (box) box->left -= static_cast<float>(model().sampleCharWidth()) / 2;
    }
    if (box && isEmptyBox(*box) && before + 1 < count) {
      // Still none (the space where a wrapped line breaks): the caret
      // stands at the left edge of the character behind it.
      box = measuring.rangeBounds(shown, before + 1, 1, layout);
      if (box) box->width = 0;
    }
  }
  UiRect c;
  if (!box) {
    c = layout;
    c.left += 1;
  } else {
    c = *box;
    c.left += box->width;
  }
  // Element coordinates.
  c.left += textArea_.left;
  c.top += textArea_.top - 2;
  c.height = static_cast<float>(model().lineHeight() + (multiLine() ? 1 : 0));
  c.width = 1;

  if (scroll) {
    const float areaBottom = textArea_.top + textArea_.height;
    if (textArea_.top - 2 - c.top > kTolerance)
      vOffset_ = truncated(static_cast<float>(vOffset_) - c.top + c.height);
    const float below = c.top + c.height - (areaBottom - 2);
    if (below > kTolerance) {
      // At least the whole caret line comes into view, however far below
      // the view the caret stood.
      const float down = std::max(std::ceil(below), c.height + static_cast<float>(extraDown));
      vOffset_ = truncated(static_cast<float>(vOffset_) - down);
    }
    if (c.left - (textArea_.left + textArea_.width) > kTolerance)
      hOffset_ = truncated(static_cast<float>(hOffset_) - (c.left - textArea_.width));
    // Scrolling back left shows a fifth of the area more than needed.
    if (c.left < textArea_.left)
      hOffset_ = truncated(static_cast<float>(hOffset_) + textArea_.left - c.left + textArea_.width / 5);
  }

  // The view never leaves the content.
  const float contentHeight = static_cast<float>(model().contentHeight());
  const float contentWidth = static_cast<float>(model().contentWidth());
  if (static_cast<float>(-vOffset_) - (contentHeight - textArea_.height) > kTolerance)
    vOffset_ = truncated(textArea_.height - contentHeight);
  if (static_cast<float>(-hOffset_) - (contentWidth - textArea_.width) > kTolerance)
    hOffset_ = truncated(textArea_.width - contentWidth + 1);
  if (hOffset_ > 0) hOffset_ = 0;
  if (vOffset_ > 0) vOffset_ = 0;
  if (multiLine()) {
    if (scrollBars_ & kEditScrollHorizontal) horizontalBar_.position(-hOffset_);
    if (scrollBars_ & kEditScrollVertical) verticalBar_.position(-vOffset_);
  }

  // With scrolling, the rectangle where the caret now stands.
  if (scroll) return caretRect(line, character, false);
  return c;
}

void UiEditBox::layoutScrollBars(bool place, bool ranges) {
  const bool vertical = (scrollBars_ & kEditScrollVertical) != 0;
  const bool horizontal = (scrollBars_ & kEditScrollHorizontal) != 0;
  if (place) {
    // Host client coordinates for the bars.
    const UiRect& r = rect();
    if (vertical) {
      textArea_.width -= kScrollBarThickness;
      verticalBar_.move(truncated(r.left + textArea_.left + textArea_.width),
                        truncated(r.top + textArea_.top), kScrollBarThickness,
                        truncated(textArea_.height - (horizontal ? kScrollBarThickness : 0)), 0);
    }
    if (horizontal) {
      textArea_.height -= kScrollBarThickness;
      horizontalBar_.move(truncated(r.left + textArea_.left),
                          truncated(r.top + textArea_.top + textArea_.height), truncated(textArea_.width),
                          kScrollBarThickness, 0);
    }
  }
  if (ranges) {
    if (vertical) {
      verticalBar_.maximum(truncated(static_cast<float>(model().contentHeight()) - textArea_.height));
      verticalBar_.lineStep(model().lineHeight());
    }
    if (horizontal)
      horizontalBar_.maximum(truncated(static_cast<float>(model().contentWidth()) - textArea_.width));
  }
}

void UiEditBox::onVerticalScroll(int position) {
  const int old = vOffset_;
  vOffset_ = -position;
  caretRect_.top += static_cast<float>(vOffset_ - old);  // the caret moves with the text
  paint(false);
}

void UiEditBox::onHorizontalScroll(int position) {
  const int old = hOffset_;
  hOffset_ = -position;
  caretRect_.left += static_cast<float>(hOffset_ - old);
  paint(false);
}

// --- Painting -----------------------------------------------------------------------------

void UiEditBox::paint(bool full) {
  UiPaintContext context;
  if (!beginElementPaint(*this, context, {}, false, true)) return;
  GpGraphics* g = context.graphics;
  const UiRect r = context.rect;
  fillRect(g, r, backColour_);
  drawFrame(g, r, static_cast<uint32_t>(border_));

  if (full) {
    if (multiLine()) {
      frameArea_ = makeRect(r.left + kTextInset, r.top + kTextInset, r.width - 2 * kTextInset,
                            r.height - 2 * kTextInset);
    } else {
      // One line, centred.
      const float lineHeight = static_cast<float>(truncated(queryFontHeight(g, textPart_.font()) + 3));
      frameArea_ = makeRect(r.left + kTextInset,
                            r.top + static_cast<float>(truncated((r.height - lineHeight) / 2) + 1),
                            r.width - 2 * kTextInset, lineHeight);
    }
    textArea_ = frameArea_;
  }
  if (full) {
    layoutScrollBars(true, false);
    relayout();
    layoutScrollBars(false, true);
  }

  drawVisibleLines(context);
  if (hasKeyboardFocus()) drawFrame(g, frameArea_, kFrameDashed);
  endElementPaint(*this, context);
}

void UiEditBox::drawVisibleLines(UiPaintContext& context) {
  const float viewTop = static_cast<float>(-vOffset_);
  for (int line = std::max(1, lineAtY(viewTop)); line <= model().lineCount(); ++line) {
    const UiEditLineRect lineRect = model().lineRect(line);
    drawTextLine(line, lineRect, context);
    // The first line that reaches below the view is the last one drawn.
    if (lineRect.top + lineRect.height - (viewTop + textArea_.height) > kTolerance) break;
  }
}

void UiEditBox::drawTextLine(int line, const UiEditLineRect& lineRect, UiPaintContext& context) {
  GpGraphics* g = context.graphics;
  UiRect layout = lineLayout(line);
  adjustRect(textArea_.left, textArea_.top, 0, 0, layout);  // element coordinates
  const std::string shown = shownLine(line);

  setClipRect(g, textArea_, Gdiplus::CombineModeReplace);
  textPart_.draw(g, layout, shown, *this);

  if (const std::optional<UiEditCharRange> range = editor_.selectedRangeOnLine(line)) {
    if (const auto selected = fw::gdipMake<fw::GdipRegion>(GdipCreateRegion)) {
      GdipSetEmpty(selected.get());
      const bool wrappedLine = lineRect.height > static_cast<float>(model().lineHeight() + 3);
      for (UiRect row : measurer().rangeRects(shown, range->first, range->count, layout)) {
        row.top -= multiLine() ? 2 : 3;
        row.height += wrappedLine ? 3 : 4;
        fillRect(g, row, kSelectionColour);
        drawFrame(g, row, kSelectionColour);
        const RectF area(row.left, row.top, row.width, row.height);
        GdipCombineRegionRect(selected.get(), &area, Gdiplus::CombineModeUnion);
      }
      // The selected characters again, white, inside the blue alone.
      GdipSetClipRegion(g, selected.get(), Gdiplus::CombineModeIntersect);
      drawText(g, layout, ansiToWide(shown), textPart_.font(), kSelectedTextColour, textPart_.format(), 0);
    }
  }
  resetClip(g);
}

void UiEditBox::drawCaret(bool show, bool save) {
  // Only a caret inside the text area is drawn, and only then does the
  // blink count.
  const bool inArea =
      rectContainsPoint(textArea_, static_cast<float>(truncated(caretRect_.left)),
                        static_cast<float>(truncated(caretRect_.top + 2))) &&
      caretRect_.top + shownCaretRect_.height <= textArea_.top + textArea_.height + kTolerance;
  if (!inArea) return;
  UiHost* host = UiHost::fromHostHandle(hostHandle());
  // Nothing is drawn into the back buffer while a window animation uses it.
  if (!host || !host->attached() || host->isAnimating()) return;

  // Host client coordinates.
  const int x = truncated(rect().left + caretRect_.left);
  const float y = rect().top + caretRect_.top;
  const float height = caretRect_.height;
  if (save && show) caretPhase_ = 1;
  if (show) {
    SetCaretPos(x, truncated(y));  // input-method windows follow the system caret
    ++caretPhase_;
  } else {
    --caretPhase_;
  }

  if (!host->isLayered()) {
    HDC windowDc = host->windowDC();
    if (show) {
      MoveToEx(windowDc, x, truncated(y + 1), nullptr);
      LineTo(windowDc, x, truncated(y + height));
    } else {
      BitBlt(windowDc, x, truncated(y), 1, truncated(height), host->backBuffer().dc(), x, truncated(y),
             SRCCOPY);
    }
    return;
  }
  if (show) {
    const float fx = static_cast<float>(x);
    drawLine(host->backBuffer().graphics(), kCaretColour, fx, y + 1, fx, y + height - 1);
    host->backBuffer().flush();
    SendMessageA(hostWindow(), UIM_PUSHLAYERED, 0, 0);
  } else {
    // The element tree drawn again over the column takes the caret away.
    compositeRect(host->compositeTarget(), makeRect(static_cast<float>(x), y, 1, height), true);
  }
}

// --- Messages -----------------------------------------------------------------------------------

LRESULT UiEditBox::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (multiLine()) {
        UiScrollBarOptions vertical;
        vertical.orientation = 2;
        vertical.visible = (scrollBars_ & kEditScrollVertical) ? 1 : 0;
        verticalBar_.create(handle(), 0, 0, 0, 0, vertical);
        verticalBar_.setOnScroll([this](UiHandle, int position) { onVerticalScroll(position); });
        UiScrollBarOptions horizontal;
        horizontal.orientation = 1;
        horizontal.visible = (scrollBars_ & kEditScrollHorizontal) ? 1 : 0;
        horizontalBar_.create(handle(), 0, 0, 0, 0, horizontal);
        horizontalBar_.setOnScroll([this](UiHandle, int position) { onHorizontalScroll(position); });
      }
      paint(true);
      CreateCaret(hostWindow(), nullptr, 1, truncated(queryFontHeight(graphics(), textPart_.font()) + 3));
      caretRect_ = caretRect(0, 0, false);
      break;
    }
    case WM_DESTROY:
      if (imeDetached_) {
        associateImeContext(hostWindow(), savedImeContext_);
        imeDetached_ = false;
        savedImeContext_ = nullptr;
      }
      editor_.setText("");
      textPart_.release();
      vOffset_ = hOffset_ = 0;
      DestroyCaret();
      break;
    case WM_TIMER:
      // & 1: the counter may have gone below zero by hides.
      drawCaret((caretPhase_ & 1) != 0, false);
      break;
    case UIM_SETFOCUS:
      stopTimer();
      startTimer(kCaretBlinkMs);
      paint(false);
      if (passwordMode() && !imeDetached_) {
        // No input method shows a password's characters.
        savedImeContext_ = detachImeContext(hostWindow());
        imeDetached_ = true;
      }
      break;
    case UIM_KILLFOCUS:
      if (imeDetached_) {
        associateImeContext(hostWindow(), savedImeContext_);
        imeDetached_ = false;
        savedImeContext_ = nullptr;
      }
      stopTimer();
      editor_.dropSelection();
      drawCaret(false, false);
      paint(false);
      break;
    case WM_MOUSEWHEEL:
      onWheel(wParam);
      break;
    case WM_MOUSEMOVE:
      // Only while the box holds the press (the host then passes the
      // box's own handle).
      if (handle() != 0 && wParam == static_cast<WPARAM>(handle()) && !passwordMode()) onDrag(lParam);
      break;
    case WM_LBUTTONDOWN:
      onPress(wParam, lParam);
      break;
    case WM_LBUTTONUP:
      if (hasFocus()) drawCaret(true, true);
      break;
    case WM_RBUTTONUP:
      openContextMenu();
      break;
    case WM_COMMAND:
      return handleKey(LOWORD(wParam), lParam, true);
    case WM_KEYDOWN:
      return handleKey(static_cast<unsigned>(wParam), lParam, false);
    case WM_CHAR:
      follow(editor_.typeCharacter(static_cast<unsigned>(wParam)));
      break;
    case WM_IME_COMPOSITION:
      if (lParam & GCS_RESULTSTR) {
        const std::optional<std::string> result = imeResultString(hostWindow());
        if (!result) break;  // nothing readable: left to the window
        insertText(*result);
        return 0;
      }
      break;
    case UIM_RESIZED:
      paint(true);
      break;
    case UIM_CONTENTCHANGED:
      relayout();
      layoutScrollBars(false, true);
      paint(false);
      fireOnChange();
      break;
    case UIM_OPACITYCHANGED:
      if (multiLine()) {
        if (scrollBars_ & kEditScrollVertical) verticalBar_.opacity(static_cast<int>(lParam));
        if (scrollBars_ & kEditScrollHorizontal) horizontalBar_.opacity(static_cast<int>(lParam));
      }
      break;
    default:
      break;
  }
  return -1;
}

}  // namespace toolkit
