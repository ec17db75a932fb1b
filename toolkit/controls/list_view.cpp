/*
 * Draws a list control with GDI+ from three layers: a background bitmap, a header bitmap and a
 * content bitmap holding the visible row slots, composed onto the element by paint. UiListModel
 * holds the columns, rows, current row and selection; its state operations return a ListUpdate,
 * which applyUpdate turns into slot redraws or a whole row render. UiListLayout is rebuilt from
 * layoutInput on every call and gives the geometry, visible rows, bar ranges and clamped offsets.
 * Changes are deferred through host messages (UIM_CONTENTCHANGED, UIM_ROWCHANGED) that
 * handleMessage dispatches. Cells written without redraw wait in staleCells_ until a repaint or
 * scroll brings them into view.
 */
#include "toolkit/controls/list_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "toolkit/core/frame_drawing.h"
#include "toolkit/core/host.h"
#include "toolkit/core/paint.h"
#include "toolkit/core/paint_context.h"
#include "toolkit/core/support.h"

namespace toolkit {

namespace {

// Header titles; grid lines, header separators and the header's bottom line.
const Argb kHeaderTextColour = colourToArgb(RGB(0, 0, 0), 210);
const Argb kLineColour = colourToArgb(RGB(0, 0, 0), 51);

// Thickness of the member bars, and the line step of the horizontal one.
constexpr int kBarThickness = 10;
// Used only as the horizontal bar's line step at WM_CREATE; the vertical bar's step is the row
// height, set in layoutMetrics.
constexpr int kHorizontalLineStep = 5;

// StringFormatFlags: one line (report view), or lines cut at the layout's
// bottom (icon view with the icon beside the text).
constexpr int kFormatNoWrap = 0x1000;
constexpr int kFormatLineLimit = 0x2000;
constexpr int kTrimmingEllipsisCharacter = 3;

// Copies the four fields one for one; both rects are float left, top, width, height.
UiRect toUiRect(const ListRect& r) { return UiRect{r.left, r.top, r.width, r.height}; }

// Cuts toward zero rather than rounding: 12.7 gives 12 and -0.5 gives 0. Column edges are
// accumulated through it in the header, the rows and cellArea alike, so separators and grid lines
// fall on the same pixels.
int truncated(float value) { return static_cast<int>(value); }

// The smallest rect holding both.
ListRect unite(const ListRect& a, const ListRect& b) {
  const float left = std::min(a.left, b.left);
  const float top = std::min(a.top, b.top);
  const float right = std::max(a.left + a.width, b.left + b.width);
  const float bottom = std::max(a.top + a.height, b.top + b.height);
  return ListRect{left, top, right - left, bottom - top};
}

// Whether the two overlap (on both axes, by more than an edge).
bool overlaps(const UiRect& a, const ListRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// The part of `a` inside `b`; empty (width or height 0 or less) when they
// do not overlap.
ListRect intersect(const ListRect& a, const ListRect& b) {
  const float left = std::max(a.left, b.left);
  const float top = std::max(a.top, b.top);
  const float right = std::min(a.left + a.width, b.left + b.width);
  const float bottom = std::min(a.top + a.height, b.top + b.height);
  return ListRect{left, top, right - left, bottom - top};
}

// Places an image at its own size with its top-left corner at (x, y), in the coordinates of
// `graphics`.
void drawLayer(GpGraphics* graphics, GpImage* image, float x, float y) {
  drawImageUnscaled(graphics, image, UiRect{x, y, 0, 0}, false);
}

}  // namespace

// --- Free helpers ------------------------------------------------------------------

ListIconSize imageListIconSize(HIMAGELIST list) {
  // Without a list the size stays as ListIconSize starts it.
  ListIconSize size;
  if (list) ImageList_GetIconSize(list, &size.cx, &size.cy);
  return size;
}

// Makes a GDI+ bitmap from the list's whole bitmap, clones the image's rectangle out of it, then
// copies those pixels into an ARGB bitmap so the alpha byte counts. A null list, a negative index
// or any failed step gives an empty bitmap.
fw::GdipBitmap iconFromImageList(HIMAGELIST list, int index) {
  if (!list || index < 0) return {};
  IMAGEINFO info{};
  if (!ImageList_GetImageInfo(list, index, &info) || !info.hbmImage) return {};
  const auto whole = fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromHBITMAP, info.hbmImage, nullptr);
  if (!whole) return {};
  // The image's size comes from its rectangle in the list's bitmap; an empty or inverted rectangle
  // gives no icon.
  const int w = info.rcImage.right - info.rcImage.left;
  const int h = info.rcImage.bottom - info.rcImage.top;
  if (w <= 0 || h <= 0) return {};
  Gdiplus::PixelFormat format = PixelFormat32bppRGB;
  // The result is not checked: when the call fails the format stays PixelFormat32bppRGB.
  GdipGetImagePixelFormat(whole.get(), &format);
  fw::GdipBitmap image = fw::gdipMake<fw::GdipBitmap>(GdipCloneBitmapAreaI, info.rcImage.left,
                                                      info.rcImage.top, w, h, format, whole.get());
  if (!image) return {};

  // The image list keeps an icon's alpha in the fourth byte of its 32-bit
  // pixels, which GDI+ takes for unused in its 32-bit RGB format: read those
  // bytes as they are.  Every other format is converted to ARGB by GDI+, so
  // the bits read are always 32 bits a pixel, whatever the list holds.
  const Gdiplus::PixelFormat readFormat =
      format == PixelFormat32bppRGB ? PixelFormat32bppRGB : PixelFormat32bppARGB;
  const Gdiplus::Rect area(0, 0, w, h);
  Gdiplus::BitmapData source{};
  // When the pixels cannot be read the clone is returned as it is, its alpha byte not counted.
  if (GdipBitmapLockBits(image.get(), &area, Gdiplus::ImageLockModeRead, readFormat, &source) != Gdiplus::Ok)
    return image;

  // A bitmap that owns its pixels: the copy outlives the lock.
  fw::GdipBitmap argb =
      fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, w, h, 0, PixelFormat32bppARGB, nullptr);
  // Set when any pixel's alpha lies strictly between 0 and 255; fully opaque and fully transparent
  // pixels leave it false.
  bool partialAlpha = false;
  if (argb) {
    Gdiplus::BitmapData target{};
    if (GdipBitmapLockBits(argb.get(), &area, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &target) ==
        Gdiplus::Ok) {
      for (int y = 0; y < h; ++y) {
        const auto* from =
            static_cast<const uint8_t*>(source.Scan0) + static_cast<ptrdiff_t>(y) * source.Stride;
        auto* to = static_cast<uint8_t*>(target.Scan0) + static_cast<ptrdiff_t>(y) * target.Stride;
        // Both locks are 32 bits a pixel, so a row is w * 4 bytes; the strides may differ, which
        // is why rows are copied one by one.
        std::memcpy(to, from, static_cast<size_t>(w) * 4);
        for (int x = 0; x < w; ++x) {
          const uint8_t alpha = from[x * 4 + 3];
          if (alpha >= 1 && alpha <= 254) partialAlpha = true;
        }
      }
      GdipBitmapUnlockBits(argb.get(), &target);
    } else {
      // A failed write lock drops the copy, and the clone is returned below.
      argb.reset();
    }
  }
  // The source stays locked until the copy is done, since every `from` pointer reads the locked
  // bits.
  GdipBitmapUnlockBits(image.get(), &source);
  if (!argb) return image;
  // Before Windows 6 image lists rarely carry alpha: an image without
  // partial alpha is taken without its alpha channel, or it would vanish.
  if (osMajorVersion > 5 || partialAlpha) return argb;
  return image;
}

// --- Layers ----------------------------------------------------------------------------

bool UiListView::Layer::make(int w, int h) {
  // Resets first, so a failure leaves an empty layer: no bitmap, no graphics, size 0. Width and
  // height are stored only on success, after the layer is cleared to transparent.
  reset();
  if (w <= 0 || h <= 0) return false;
  bitmap = fw::gdipMake<fw::GdipBitmap>(GdipCreateBitmapFromScan0, w, h, 0, PixelFormat32bppARGB, nullptr);
  if (!bitmap) return false;
  ownedGraphics = fw::gdipMake<fw::GdipGraphics>(GdipGetImageGraphicsContext, bitmap.get());
  if (!ownedGraphics) {
    bitmap.reset();
    return false;
  }
  // A plain pointer for the drawing code; the layer owns both the graphics and its bitmap.
  graphics = ownedGraphics.get();
  GdipGraphicsClear(graphics, 0);
  width = w;
  height = h;
  return true;
}

void UiListView::Layer::reset() {
  // The graphics goes before the bitmap it draws on.
  graphics = nullptr;
  ownedGraphics.reset();
  bitmap.reset();
  width = height = 0;
}

// --- Life ---------------------------------------------------------------------------------

UiListView::UiListView() = default;

UiListView::~UiListView() = default;

UiHandle UiListView::create(UiHandle parent, int left, int top, int width, int height,
                            const UiListViewOptions& options) {
  if (isLive(handle())) return handle();  // created already: nothing changes
  // Any view mode other than kListIcon becomes kListReport.
  viewMode_ = options.viewMode.value_or(kListReport) == kListIcon ? kListIcon : kListReport;
  iconLayout_ = options.iconLayout.value_or(2);
  // The icon view never shows the header, whatever the option says.
  headerHidden_ = options.headerHidden.value_or(0) != 0 || viewMode_ == kListIcon;
  // By default a report view gets both grid lines and an icon view none.
  gridLines_ = options.gridLines.value_or(viewMode_ == kListReport ? kGridHorizontal | kGridVertical : 0);
  model_.setSingleSelection(options.singleSelection.value_or(1) != 0);
  textColour_ = options.textColour.value_or(colourToArgb(RGB(0, 0, 0), 210));
  // A colour of 0 here means none given: rowTextColour and rowFill then fall back to the text
  // colour or a shade of the skin colour.
  hotTextColour_ = options.hotTextColour.value_or(0);
  selectedTextColour_ = options.selectedTextColour.value_or(0);
  hotBackColour_ = options.hotBackColour.value_or(0);
  selectedBackColour_ = options.selectedBackColour.value_or(0);
  backColour_ = options.backColour.value_or(colourToArgb(RGB(255, 255, 255), 210));
  borderColour_ = options.borderColour.value_or(colourToArgb(RGB(0, 0, 0), 80));
  // View state starts afresh; WM_DESTROY resets the same fields, so a list created again after
  // destruction does not inherit them.
  hOffset_ = vOffset_ = 0;
  movedRowsFrom_ = 0;
  focusCueShown_ = false;
  needsFullRender_ = true;

  // Font and format exist before UiElement::create; the WM_CREATE case measures the line height
  // with them.
  textPart_.createFont(options.fontName, options.fontSize, options.fontStyle);
  textPart_.createFormat(kFormatNoWrap, kAlignNear, kTrimmingEllipsisCharacter, 0);

  const UiRect rect = makeRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                               static_cast<float>(height));
  return UiElement::create(parent, rect, kTypeListView, options.visible.value_or(1), 1, std::nullopt, 0);
}

// --- Geometry ---------------------------------------------------------------------------------

ListLayoutInput UiListView::layoutInput() const {
  ListLayoutInput in;
  in.width = rect().width;
  in.height = rect().height;
  in.viewMode = viewMode_;
  in.iconLayout = iconLayout_;
  in.headerHidden = headerHidden();
  in.fontHeight = fontHeight_;
  in.headerIcons = imageListIconSize(headerImageList_);
  in.rowIcons = imageListIconSize(rowImageList_);
  in.columnWidths = model_.columnWidths();
  in.rowCount = model_.rowCount();
  in.hOffset = hOffset_;
  in.vOffset = vOffset_;
  return in;
}

UiListLayout UiListView::layout() const { return UiListLayout(layoutInput()); }

// x and y are host client coordinates. withColumn asks for the column too: pointer moves need it
// for the tooltip, presses do not.
ListHit UiListView::hitTest(int x, int y, bool withColumn) const {
  // Host client coordinates to element coordinates.
  const UiRect& at = rect();
  return layout().hitTest(static_cast<float>(x) - at.left, static_cast<float>(y) - at.top, withColumn);
}

// The bar's rect is snapped to whole pixels, and the bar is moved only when that rect differs from
// where it is.
void UiListView::placeBar(UiScrollBar& bar, const ListRect& rect) {
  // Element coordinates to host client coordinates.
  const UiRect& at = UiElement::rect();
  const UiRect wanted{static_cast<float>(truncated(at.left + rect.left)),
                      static_cast<float>(truncated(at.top + rect.top)),
                      static_cast<float>(truncated(rect.width)), static_cast<float>(truncated(rect.height))};
  if (!isLive(bar.handle()) || bar.rect() == wanted) return;
  bar.move(truncated(wanted.left), truncated(wanted.top), truncated(wanted.width), truncated(wanted.height),
           0);
}

// The font height is measured before the layout is built, since row and header heights come from
// it. One vertical line step is one row.
void UiListView::layoutMetrics() {
  fontHeight_ = textPart_.lineHeight(graphics());
  const UiListLayout now = layout();
  placeBar(hScrollBar_, now.hBarRect());
  placeBar(vScrollBar_, now.vBarRect());
  if (isLive(vScrollBar_.handle())) vScrollBar_.lineStep(now.rowHeight());
}

// Shows or hides each bar as the layout asks, sets its maximum, and takes the layout's clamped
// offsets. Returns which offsets changed so the caller can paint. Showing or hiding a bar changes
// the rows area's width, hence the full render it requests.
UiListView::OffsetsChanged UiListView::syncScrollBars() {
  OffsetsChanged changed;
  if (!isLive(handle())) return changed;
  const UiListLayout now = layout();
  auto showBar = [this](UiScrollBar& bar, bool show, int maximum) {
    if (!isLive(bar.handle())) return;
    if (show) {
      if (!bar.visible()) {
        bar.visible(1);
        needsFullRender_ = true;
        repaint();  // the rows area is narrower now
      }
      bar.maximum(maximum);
    } else if (bar.visible()) {
      bar.visible(0);
      // A hidden bar goes back to position 0, matching its offset of 0.
      bar.position(0);
      needsFullRender_ = true;
      repaint();  // the rows area is wider now
    }
  };
  // Only the report view has a horizontal bar.
  if (viewMode_ == kListReport) showBar(hScrollBar_, now.showsHBar(), now.hBarMaximum());
  showBar(vScrollBar_, now.showsVBar(), now.vBarMaximum());

  // The layout keeps the offsets in the bars' ranges: a hidden bar's offset
  // is 0, and a maximum that shrank below the offset takes it along, so no
  // row is left out of reach.
  if (now.hOffset() != hOffset_) {
    hOffset_ = now.hOffset();
    changed.horizontal = true;
  }
  if (now.vOffset() != vOffset_) {
    vOffset_ = now.vOffset();
    changed.vertical = true;
  }
  // Bar positions are the offsets negated: a bar at position 40 stands for an offset of -40.
  if (isLive(hScrollBar_.handle())) hScrollBar_.position(-hOffset_);
  if (isLive(vScrollBar_.handle())) vScrollBar_.position(-vOffset_);
  return changed;
}

// A vertical change moves the range of visible rows, so rows are rendered again. A horizontal
// change only slides the content layer (contentOrigin adds hOffset), so that layer is drawn again
// as it is.
void UiListView::updateScrollBars() {
  const OffsetsChanged changed = syncScrollBars();
  if (changed.vertical)
    paint(false, false, true);
  else if (changed.horizontal)
    paint(false, false, false);
}

// --- Rendering ------------------------------------------------------------------------------

Argb UiListView::skinColour() const {
  // Without a host the value is -1 cast to Argb, all bits set. onRepaint compares it with
  // renderedSkin_, so a change of skin colour brings a full render.
  const UiHost* host = UiHost::fromHostHandle(hostHandle());
  return static_cast<Argb>(host ? host->frame().backgroundColour() : -1);
}

// An explicit colour wins; otherwise the skin colour is used, with a different second argument for
// hot and selected. Any other state, including values stored through rowState, gets no fill: the
// cleared slot lets the background show.
Argb UiListView::rowFill(int state) const {
  if (state == kRowHot) return hotBackColour_ ? hotBackColour_ : colourToArgb(skinColour(), 51);
  if (state == kRowSelected)
    return selectedBackColour_ ? selectedBackColour_ : colourToArgb(skinColour(), 102);
  return 0;
}

// Falls back to textColour_ for every state whose own colour is 0, and for any other state value.
Argb UiListView::rowTextColour(int state) const {
  if (state == kRowHot && hotTextColour_) return hotTextColour_;
  if (state == kRowSelected && selectedTextColour_) return selectedTextColour_;
  return textColour_;
}

// The layer takes the element's size cut to whole pixels; when it cannot be made, the background
// layer stays empty and paint draws nothing from it.
void UiListView::renderBackground() {
  const int w = truncated(rect().width);
  const int h = truncated(rect().height);
  if (!background_.make(w, h)) return;
  GpGraphics* g = background_.graphics;
  const UiRect whole{0, 0, static_cast<float>(w), static_cast<float>(h)};
  if (backColour_ != 0) fillRect(g, whole, backColour_);
  if (borderColour_ != 0) {
    drawFrame(g, whole, borderColour_);
    // A border of a colour (not one of the frame kinds) gets a light inner
    // line.
    if (borderColour_ > kFrameDashed)
      drawFrame(g, UiRect{1, 1, static_cast<float>(w - 2), static_cast<float>(h - 2)},
                colourToArgb(RGB(255, 255, 255), 51));
  }
}

// The clip becomes the icon's rect, cut down to `within` when given, so an icon never spills
// outside its rect or outside a partial redraw. The clip is left set: callers replace or reset it
// afterwards.
void UiListView::drawCellIcon(GpGraphics* g, HIMAGELIST list, int index, const UiRect& at,
                              const std::optional<ListRect>& within) {
  const fw::GdipBitmap icon = iconFromImageList(list, index);
  if (!icon) return;
  setClipRect(g, at, Gdiplus::CombineModeReplace);
  if (within) setClipRect(g, toUiRect(*within), Gdiplus::CombineModeIntersect);
  drawLayer(g, icon.get(), at.left, at.top);
}

// With render false the header layer keeps what it last drew. A column with an empty title or a
// width of 0 or less gets neither text nor separator, yet still advances x by its width.
void UiListView::renderHeader(bool render) {
  if (!render) return;
  const UiListLayout now = layout();
  const int height = now.headerHeight();
  if (!header_.make(now.contentWidth(), height)) return;
  GpGraphics* g = header_.graphics;
  GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintAntiAliasGridFit);
  const UiRect whole{0, 0, static_cast<float>(header_.width), static_cast<float>(height)};
  const float fh = static_cast<float>(truncated(fontHeight_));
  fillGradient(g, whole, colourToArgb(RGB(255, 255, 255), 204), colourToArgb(RGB(255, 255, 255), 153), 1);

  const ListIconSize icons = imageListIconSize(headerImageList_);
  float x = 0;
  for (int c = 1; c <= model_.columnCount(); ++c) {
    const ListColumnRecord* column = model_.column(c);
    const UiRect cell{x, 0, static_cast<float>(column->width), whole.height};
    if (!column->title.empty() && column->width > 0) {
      UiRect text{cell.left + 2, cell.top + 2, cell.width - 4, cell.height - 6};
      // The icon is centred vertically and then raised 2 pixels: in a 24-pixel cell a 16-pixel
      // icon sits at top 2.
      if (headerImageList_ && column->icon != -1) {
        text.left += icons.cx + 2;
        text.width -= icons.cx + 2;
        drawCellIcon(g, headerImageList_, column->icon,
                     UiRect{cell.left + 2, cell.top + (cell.height - icons.cy) / 2 - 2,
                            static_cast<float>(icons.cx), static_cast<float>(icons.cy)});
      }
      // The text box shrinks to one line height centred in the box: a box 18 high with a 14-pixel
      // font moves down 2.
      text.top += (text.height - fh) / 2;
      text.height = fh;
      setClipRect(g, text, Gdiplus::CombineModeReplace);
      textPart_.setAlignment(column->alignment);
      drawText(g, text, ansiToWide(column->title), textPart_.font(), kHeaderTextColour, textPart_.format(),
               1);
      resetClip(g);
      const float edge = cell.left + cell.width - 1;
      drawLine(g, kLineColour, edge, cell.top + 2, edge, cell.top + cell.height - 4);
    }
    x = static_cast<float>(truncated(x + static_cast<float>(column->width)));
  }
  // The header's bottom line runs across the whole layer, 2 pixels above its bottom edge.
  drawLine(g, kLineColour, 0, whole.height - 2, whole.width, whole.height - 2);
}

// Draws one slot of the content layer in this order: clear it to transparent, fill the slot less
// its gaps, draw the focus cue on the whole slot, draw the cells, draw the grid lines. Clearing
// first means a slot beyond the last row, or a shorter text, leaves nothing stale behind.
void UiListView::drawRowSlot(GpGraphics* g, const UiListLayout& now, int row, bool mayShowFocusCue,
                             const std::optional<ListRect>& within) {
  // Every step draws as it does for the whole slot, its clip cut down to
  // `within`: the pixels there come out as a whole slot's would.
  auto clipTo = [&](const UiRect& r) {
    setClipRect(g, r, Gdiplus::CombineModeReplace);
    if (within) setClipRect(g, toUiRect(*within), Gdiplus::CombineModeIntersect);
  };
  auto clipToWithin = [&] {
    if (within)
      setClipRect(g, toUiRect(*within), Gdiplus::CombineModeReplace);
    else
      resetClip(g);
  };
  ListRect m = now.rowRect(row);
  clipTo(toUiRect(m));
  GdipGraphicsClear(g, 0);
  const ListRowRecord* record = model_.row(row);
  if (!record) {
    // A slot beyond the last row stays empty: no stale row is left in it.
    resetClip(g);
    return;
  }

  const ListRect slot = m;
  // The gaps come off the right and bottom, and fill and grid lines stay inside what remains: with
  // gaps of 2 and 1, a 100 by 20 slot fills 98 by 19 and the background shows in the gap.
  m.width -= static_cast<float>(now.cellGapX());
  m.height -= static_cast<float>(now.cellGapY());
  clipTo(toUiRect(m));
  const Argb fill = rowFill(record->state);
  const Argb colour = rowTextColour(record->state);
  // Clear replaces the pixels inside the clip with the fill, without blending.
  if (fill != 0) GdipGraphicsClear(g, fill);

  // The focus cue shows once after the list got the focus by keyboard.
  if (focusCueDue(row, mayShowFocusCue)) {
    drawFrame(g, toUiRect(slot), kFrameDashed);
    // Once shown, the cue is drawn in no other slot until UIM_SETFOCUS clears this flag.
    focusCueShown_ = true;
  }

  const float fh = static_cast<float>(truncated(fontHeight_));
  const ListIconSize icons = imageListIconSize(rowImageList_);
  if (viewMode_ == kListReport) {
    // Only top and height of this inset are kept; the loop sets left and width for each column.
    UiRect d{slot.left + 2, slot.top + 2, slot.width - 4, slot.height - 5};
    float x = 0;
    for (int c = 1; c <= model_.columnCount(); ++c) {
      const ListColumnRecord* column = model_.column(c);
      // Each cell starts 1 pixel after its column edge and is 3 narrower than the column; edges
      // accumulate as in the header.
      d.left = x + 1;
      x = static_cast<float>(truncated(x + static_cast<float>(column->width)));
      d.width = static_cast<float>(column->width - 3);
      if (c == 1) {
        // Only the first cell is indented, by indent times the row icon width: an indent of 2 with
        // 16-pixel icons moves it 32 pixels.
        d.left += static_cast<float>(record->indent * icons.cx);
        d.width -= static_cast<float>(record->indent * icons.cx);
      }
      UiRect text = d;
      // The model keeps one icon and one text per column in every row, so index c - 1 is in range.
      const int icon = record->icons[static_cast<size_t>(c - 1)];
      if (rowImageList_ && icon != -1) {
        text.left += icons.cx + 2;
        text.width -= icons.cx + 2;
        const UiRect at{d.left + 1, d.top + (d.height - icons.cy) / 2, static_cast<float>(icons.cx),
                        static_cast<float>(icons.cy)};
        // In a partial redraw an icon wholly outside `within` is skipped.
        if (!within || overlaps(at, *within)) drawCellIcon(g, rowImageList_, icon, at, within);
      }
      text.top += (text.height - fh) / 2;
      text.height = fh;
      // A text wholly outside `within` changes nothing there.
      if (within && !overlaps(text, *within)) continue;
      clipTo(text);
      textPart_.setAlignment(column->alignment);
      drawText(g, text, ansiToWide(record->texts[static_cast<size_t>(c - 1)]), textPart_.font(), colour,
               textPart_.format(), 1);
    }
  } else if (rowImageList_) {
    // Icon view: the icon and the first cell's text.  Without a row image
    // list a cell shows its fill alone.
    const UiRect d = toUiRect(slot);
    UiRect iconRect;
    UiRect text = d;
    const float cx = static_cast<float>(icons.cx);
    const float cy = static_cast<float>(icons.cy);
    // Layout 2 puts the icon centred at the top with the text centred below it; any other value
    // puts the icon at the left with the text beside it.
    if (iconLayout_ == 2) {
      iconRect = UiRect{d.left + (d.width - cx) / 2, d.top + 2, cx, cy};
      adjustRect(2, cy + 4, -4, -cy - 6, text);
      textPart_.setAlignment(kAlignCentre);
    } else {
      iconRect = UiRect{d.left + 2, d.top + 2, cx, cy};
      adjustRect(cx + 4, 4, -cx - 6, -8, text);
      textPart_.setAlignment(model_.column(1) ? model_.column(1)->alignment : kAlignNear);
      // Beside the icon the text may take several lines.
      if (textPart_.format()) GdipSetStringFormatFlags(textPart_.format(), kFormatLineLimit);
    }
    // A row left without columns by removeColumn has no icon or text to show.
    if (!record->icons.empty()) drawCellIcon(g, rowImageList_, record->icons[0], iconRect, within);
    clipTo(text);
    if (!record->texts.empty())
      drawText(g, text, ansiToWide(record->texts[0]), textPart_.font(), colour, textPart_.format(), 1);
  }
  // The grid lines below draw under the clip of `within` only, or with no clip.
  clipToWithin();

  if (viewMode_ == kListReport) {
    if (gridLines_ & kGridVertical) {
      float x = 0;
      for (int width : model_.columnWidths()) {
        x = static_cast<float>(truncated(x + static_cast<float>(width)));
        // A line of one pixel (smoothed) reaches no further than the pixel
        // beside it: one farther from `within` leaves it as it is.
        if (within && (x - 1 + 2 <= within->left || x - 1 - 2 >= within->left + within->width)) continue;
        drawLine(g, kLineColour, x - 1, m.top, x - 1, m.top + m.height);
      }
    }
    if (gridLines_ & kGridHorizontal) {
      // The horizontal line sits on the last pixel row of the gap-reduced rect.
      const float bottom = m.top + m.height - 1;
      drawLine(g, kLineColour, m.left, bottom, m.left + m.width, bottom);
    }
  }
  if (within) resetClip(g);
}

// True only when drawing may show the cue, the row exists, is the current row and is selected, the
// list has keyboard focus, and the cue was not yet shown since the last UIM_SETFOCUS.
bool UiListView::focusCueDue(int row, bool mayShowFocusCue) const {
  const ListRowRecord* record = model_.row(row);
  return mayShowFocusCue && record && row == model_.currentRow() && record->state == kRowSelected &&
         hasKeyboardFocus() && !focusCueShown_;
}

// Column edges accumulate as when drawing: with widths 50 and 80, column 3 starts 130 pixels into
// the slot. A column out of range, or the icon view, gives the whole slot.
ListRect UiListView::cellArea(const UiListLayout& now, const StaleCell& cell) const {
  const ListRect slot = now.rowRect(cell.row);
  // The icon view shows a slot as one cell.
  if (cell.column < 1 || cell.column > model_.columnCount() || viewMode_ != kListReport) return slot;
  float x = 0;
  for (int c = 1; c < cell.column; ++c)
    x = static_cast<float>(truncated(x + static_cast<float>(model_.column(c)->width)));
  return ListRect{slot.left + x, slot.top, static_cast<float>(model_.column(cell.column)->width),
                  slot.height};
}

// Where the content layer's top-left corner lands in the element: the content rect's left moved by
// the horizontal offset, then cut to whole pixels; a left of 1 with hOffset -30 gives -29.
PointF UiListView::contentOrigin(const UiListLayout& now) const {
  const ListRect cr = now.contentRect();
  return PointF(static_cast<float>(truncated(cr.left + static_cast<float>(now.hOffset()))),
                static_cast<float>(truncated(cr.top)));
}

// Turns an area of the content layer into element coordinates and keeps the part inside the rows
// rect; it is empty when none of it shows now.
ListRect UiListView::shownPart(const UiListLayout& now, const ListRect& area) const {
  const PointF origin = contentOrigin(now);
  return intersect(ListRect{area.left + origin.X, area.top + origin.Y, area.width, area.height},
                   now.rowsRect());
}

// Column 0 stands for the whole slot.
ListRect UiListView::staleArea(const UiListLayout& now, const StaleCell& cell) const {
  // A slot that shows the focus cue is drawn whole, cue and all.
  if (cell.column == 0 || focusCueDue(cell.row, true)) return now.rowRect(cell.row);
  return cellArea(now, cell);
}

// Returns the queued cells that show now and removes them from the queue; the rest wait for a
// later scroll to bring them into view.
std::vector<UiListView::StaleCell> UiListView::takeStaleCellsInView(const UiListLayout& now) {
  std::vector<StaleCell> inView;
  std::vector<StaleCell> later;
  for (const StaleCell& cell : staleCells_) {
    const ListRect shown = shownPart(now, staleArea(now, cell));
    (shown.width > 0 && shown.height > 0 ? inView : later).push_back(cell);
  }
  staleCells_.swap(later);
  return inView;
}

// Paints only the target part of the element, in the same order as paint (clear, background layer,
// content layer at its origin), so the pixels match a full paint.
void UiListView::presentContent(const UiListLayout& now, const ListRect& area) {
  if (!content_.bitmap) return;
  const ListRect shown = shownPart(now, area);
  if (shown.width <= 0 || shown.height <= 0) return;
  const UiRect target = toUiRect(shown);
  UiPaintContext context;
  if (!beginElementPaint(*this, context, target, true, false)) return;
  GpGraphics* g = context.graphics;
  setClipRect(g, toUiRect(now.rowsRect()), Gdiplus::CombineModeReplace);
  setClipRect(g, target, Gdiplus::CombineModeIntersect);
  // The area shows the background under the rows, as a full render does.
  GdipGraphicsClear(g, 0);
  drawLayer(g, background_.bitmap.get(), 0, 0);
  const PointF origin = contentOrigin(now);
  drawLayer(g, content_.bitmap.get(), origin.X, origin.Y);
  resetClip(g);
  endElementPaint(*this, context);
}

// Draws one slot when it is within the visible range. direct lets the focus cue show and puts the
// slot on screen at once; otherwise it is drawn into the layer only.
void UiListView::renderRow(int row, bool direct) {
  if (row < firstVisibleRow_ || row > lastVisibleRow_ || !content_.graphics) return;
  const UiListLayout now = layout();
  drawRowSlot(content_.graphics, now, row, direct);
  if (direct) presentContent(now, now.rowRect(row));
}

// Each row becomes a stale cell of column 0, its whole slot.
void UiListView::redrawRows(const std::vector<int>& rows) {
  std::vector<StaleCell> slots;
  for (int row : rows) slots.push_back(StaleCell{row, 0});
  redrawCells(slots);
}

void UiListView::redrawCells(const std::vector<StaleCell>& cells) {
  const UiListLayout now = layout();
  if (const std::optional<ListRect> area = drawCells(now, cells)) presentContent(now, *area);
}

// Draws each listed cell that lies in the visible range and returns the union of their areas in
// layer coordinates, or nullopt when nothing was drawn. A cell whose area is its whole slot draws
// without `within`.
std::optional<ListRect> UiListView::drawCells(const UiListLayout& now, const std::vector<StaleCell>& cells) {
  if (!content_.graphics) return std::nullopt;
  std::optional<ListRect> area;
  for (const StaleCell& cell : cells) {
    if (cell.row < firstVisibleRow_ || cell.row > lastVisibleRow_) continue;
    const ListRect changed = staleArea(now, cell);
    if (changed.width <= 0 || changed.height <= 0) continue;
    const bool whole = changed == now.rowRect(cell.row);
    drawRowSlot(content_.graphics, now, cell.row, true,
                whole ? std::nullopt : std::optional<ListRect>(changed));
    area = area ? unite(*area, changed) : changed;
  }
  return area;
}

// Redraws every slot from `from` (or the first visible one) to the last visible one and presents
// them together; used when rows shift after an insertion or removal. Slots past the last row come
// out empty.
void UiListView::renderRowsFrom(int from) {
  if (!content_.graphics) return;
  const int first = std::max(from, firstVisibleRow_);
  if (first > lastVisibleRow_) return;
  const UiListLayout now = layout();
  ListRect area = now.rowRect(first);
  for (int row = first; row <= lastVisibleRow_; ++row) {
    drawRowSlot(content_.graphics, now, row, false);
    area = unite(area, now.rowRect(row));
  }
  presentContent(now, area);
}

// Keeps the content layer at the layout's size; with recreate and an unchanged size it is cleared
// instead. Only a render records the visible range, which bounds what noteStale, renderRow and
// drawCells act on. rowRenderCount_ lets removeRow tell whether a full render already happened; a
// full render also covers any pending moved rows, hence movedRowsFrom_ cleared.
void UiListView::renderRows(bool recreate, bool render) {
  const UiListLayout now = layout();
  const int width = now.contentLayerWidth();
  const int height = truncated(now.contentRect().height);
  if (!content_.bitmap || content_.width != width || content_.height != height)
    content_.make(width, height);
  else if (recreate)
    GdipGraphicsClear(content_.graphics, 0);  // as good as a new layer, without making one
  if (!render) return;
  const ListRowRange range = now.visibleRows();
  firstVisibleRow_ = range.first;
  lastVisibleRow_ = range.last;
  movedRowsFrom_ = 0;
  ++rowRenderCount_;
  // When the layer could not be made, the range is recorded but nothing is drawn.
  if (!content_.graphics) return;
  GpGraphics* g = content_.graphics;
  GdipSetSmoothingMode(g, Gdiplus::SmoothingModeAntiAlias);
  GdipSetTextRenderingHint(g, Gdiplus::TextRenderingHintAntiAliasGridFit);
  for (int row = range.first; row <= range.last; ++row) drawRowSlot(g, now, row, false);
}

// Composes the element: header layer, background layer, then the content layer inside the rows
// rect. relayout measures again and places the bars; renderHeaderToo renders the header layer and,
// with rows, clears the content layer before rendering them.
void UiListView::paint(bool relayout, bool renderHeaderToo, bool renderRowsToo) {
  UiPaintContext context;
  if (!beginElementPaint(*this, context, {}, false, true)) return;
  if (relayout) layoutMetrics();
  const UiListLayout now = layout();
  GpGraphics* g = context.graphics;
  const float offsetX = static_cast<float>(now.hOffset());

  if (!headerHidden()) {
    renderHeader(renderHeaderToo);
    const ListRect hr = now.headerRect();
    setClipRect(g, UiRect{hr.left, hr.top, hr.width - 1, hr.height - 1}, Gdiplus::CombineModeReplace);
    // The header layer moves with the horizontal offset, so titles stay above their columns.
    drawLayer(g, header_.bitmap.get(), hr.left + offsetX, hr.top);
    // Everything but the header stays drawable.
    GdipSetClipRect(g, 0, 0, rect().width, rect().height, Gdiplus::CombineModeXor);
  }
  drawLayer(g, background_.bitmap.get(), 0, 0);

  setClipRect(g, toUiRect(now.rowsRect()), Gdiplus::CombineModeReplace);
  if (renderRowsToo) {
    renderRows(renderHeaderToo, true);
    staleCells_.clear();  // every row in view is drawn anew
  } else {
    // Cells written while out of view, now in view (a horizontal scroll).
    drawCells(now, takeStaleCellsInView(now));
  }
  const PointF origin = contentOrigin(now);
  drawLayer(g, content_.bitmap.get(), origin.X, origin.Y);
  resetClip(g);
  endElementPaint(*this, context);
}

// --- Scrolling ----------------------------------------------------------------------------------

void UiListView::onHorizontalScroll(int position) {
  // Offsets are bar positions negated. The content layer only slides; queued cells that now come
  // into view are drawn by paint.
  hOffset_ = -position;
  paint(false, false, false);
}

void UiListView::onVerticalScroll(int position) {
  // The range of visible rows changes, so every visible slot is rendered.
  vOffset_ = -position;
  paint(false, false, true);
}

// The layout turns the wheel delta into a new offset; the bar is moved to match before the rows
// are rendered.
void UiListView::onWheel(WPARAM wParam) {
  const std::optional<int> offset = layout().wheelOffset(GET_WHEEL_DELTA_WPARAM(wParam));
  if (!offset) return;  // the vertical bar is hidden
  vOffset_ = *offset;
  vScrollBar_.position(-vOffset_);
  paint(false, false, true);
}

// False when the layout gives no offset for the row. The offset is applied and rendered first,
// then the bar takes the matching position.
bool UiListView::ensureVisible(int row) {
  const UiListLayout now = layout();
  const std::optional<int> offset = now.ensureVisibleOffset(row);
  if (!offset) return false;
  if (*offset == now.vOffset()) return true;  // in view already
  onVerticalScroll(-*offset);
  vScrollBar_.position(-*offset);
  return true;
}

// --- Notifications -----------------------------------------------------------------------------

void UiListView::notifyHost(UINT message, WPARAM detail, bool post) {
  // The host window receives the detail as wParam and the element's handle as lParam. A post runs
  // when the message is dispatched, a send before the call returns; without a host window or
  // handle nothing is sent.
  HWND window = hostWindow();
  if (!window || !handle()) return;
  if (post)
    PostMessageA(window, message, detail, static_cast<LPARAM>(handle()));
  else
    SendMessageA(window, message, detail, static_cast<LPARAM>(handle()));
}

// Sent, not posted, so the row is redrawn before the caller goes on.
void UiListView::sendRowChanged(int row) { notifyHost(UIM_ROWCHANGED, static_cast<WPARAM>(row), false); }

// Rows outside the visible range are skipped: a full row render draws them when they come into
// view. A cell already queued, or covered by its whole row, is not queued twice; a whole row
// replaces the row's queued cells, so {3,2} and {3,4} become {3,0}.
void UiListView::noteStale(int row, int column) {
  if (row < firstVisibleRow_ || row > lastVisibleRow_) return;  // rendered when it comes into view
  const auto covered = [&](const StaleCell& s) {
    return s.row == row && (s.column == 0 || s.column == column);
  };
  if (std::any_of(staleCells_.begin(), staleCells_.end(), covered)) return;
  // The whole row takes the place of its cells.
  if (column == 0)
    staleCells_.erase(std::remove_if(staleCells_.begin(), staleCells_.end(),
                                     [row](const StaleCell& s) { return s.row == row; }),
                      staleCells_.end());
  staleCells_.push_back(StaleCell{row, column});
}

// The bars are synced first, since their offsets decide what shows.
void UiListView::onRepaint() {
  syncScrollBars();
  if (needsFullRender_ || renderedSkin_ != skinColour()) {
    // Cleared first: a bar that the new layout shows or hides asks for
    // another full render.
    needsFullRender_ = false;
    renderedSkin_ = skinColour();
    paint(true, true, true);
    updateScrollBars();
  } else {
    // The countdown rewrites the status cell of every row and repaints
    // once: the cells the view shows are drawn, each once, and shown
    // together; the others wait until a scroll brings them into view.
    redrawCells(takeStaleCellsInView(layout()));
  }
}

// wholeList renders every visible row; otherwise only the listed rows are redrawn, each as a whole
// slot.
void UiListView::applyUpdate(const ListUpdate& update) {
  if (update.wholeList)
    paint(false, false, true);
  else
    redrawRows(update.rows);
}

// True when there was nothing to call, or the list still exists after the call; false tells the
// caller the routine destroyed the list and nothing more may be done with it.
bool UiListView::callRoutine(const ListRowRoutine& routine, int row) {
  if (!routine) return true;
  // A copy: the routine may set another one.
  const ListRowRoutine call = routine;
  call(handle(), row);
  return isLive(handle());
}

// --- Columns -------------------------------------------------------------------------------------

int UiListView::insertColumn(std::optional<int> position, std::string_view title, std::optional<int> width,
                             std::optional<int> alignment, std::optional<int> icon) {
  // A new column changes every row and the header, so a full render is asked for.
  const int at = model_.insertColumn(position, title, width, alignment, icon);
  if (at != 0) {
    needsFullRender_ = true;
    repaint();
  }
  return at;
}

bool UiListView::removeColumn(int column) {
  if (!model_.removeColumn(column)) return false;
  needsFullRender_ = true;
  repaint();
  return true;
}

std::string UiListView::columnTitle(int column) const { return model_.columnTitle(column); }

void UiListView::setColumnTitle(int column, std::string_view title) {
  // A title change renders the header alone.
  if (model_.setColumnTitle(column, title)) notifyHost(UIM_CONTENTCHANGED, kContentHeader, false);
}

int UiListView::columnWidth(int column) const { return model_.columnWidth(column); }

bool UiListView::setColumnWidth(int column, int width) {
  if (!model_.setColumnWidth(column, width)) return false;
  // A width moves every cell after it, so a full render is asked for.
  needsFullRender_ = true;
  repaint();
  return true;
}

int UiListView::columnIcon(int column) const { return model_.columnIcon(column); }

bool UiListView::setColumnIcon(int column, int icon) {
  if (!model_.setColumnIcon(column, icon)) return false;
  notifyHost(UIM_CONTENTCHANGED, kContentHeader, false);
  return true;
}

int UiListView::columnCount() const { return model_.columnCount(); }

// --- Rows and cells -------------------------------------------------------------------------------

int UiListView::insertRow(std::optional<int> position, std::string_view firstCellText,
                          std::optional<int> icon, int data, int indent, bool redraw) {
  // The scroll bars follow through a posted message. A row inserted after the last visible one
  // shifts no slot in view. With redraw false the shifted slots wait for the full render
  // needsFullRender_ asks for.
  const int row = model_.insertRow(position, firstCellText, icon, data, indent);
  if (row == 0) return 0;
  needsFullRender_ = true;
  notifyHost(UIM_CONTENTCHANGED, kContentScrollBars, true);
  // Every slot from the new row on now shows another row.  One message
  // serves all insertions made before it is dispatched.
  if (redraw && row <= lastVisibleRow_) {
    const bool pending = movedRowsFrom_ != 0;
    // The lowest pending row wins: inserting at 5 and then at 3 before dispatch renders from 3,
    // with one message.
    movedRowsFrom_ = pending ? std::min(movedRowsFrom_, row) : row;
    if (!pending) notifyHost(UIM_CONTENTCHANGED, kContentMovedRows, true);
  }
  return row;
}

bool UiListView::removeRow(int row) {
  if (!model_.removeRow(row)) return false;
  needsFullRender_ = true;
  // The notification is sent: if bringing the offset back into range renders all rows,
  // rowRenderCount_ changes and renderRowsFrom is skipped.
  const int renders = rowRenderCount_;
  notifyHost(UIM_CONTENTCHANGED, kContentScrollBars, false);
  // Every slot from the removed row on now shows another row (or none),
  // unless bringing the offset back into range rendered them all.
  if (rowRenderCount_ == renders && row <= lastVisibleRow_) renderRowsFrom(row);
  return true;
}

void UiListView::clearRows() {
  // The visible range goes to 0 so that noteStale, renderRow and drawCells act on no row until the
  // next full render.
  model_.clearRows();
  needsFullRender_ = true;
  staleCells_.clear();
  firstVisibleRow_ = lastVisibleRow_ = 0;
  hOffset_ = vOffset_ = 0;
  movedRowsFrom_ = 0;
  notifyHost(UIM_CONTENTCHANGED, kContentScrollBars, false);
  repaint();
}

void UiListView::setCellText(int row, int column, std::string_view text, bool redraw) {
  // With redraw the row is rendered now; without it the cell is queued and drawn at the next
  // repaint, or when a scroll brings it into view.
  if (!model_.setCellText(row, column, text)) return;
  if (redraw)
    sendRowChanged(row);
  else
    noteStale(row, column);
}

std::string UiListView::cellText(int row, int column) const { return model_.cellText(row, column); }

bool UiListView::setRowData(int row, int value) { return model_.setRowData(row, value); }

int UiListView::rowData(int row) const { return model_.rowData(row); }

int UiListView::rowCount() const { return model_.rowCount(); }

uint32_t UiListView::rowKey(int row) const { return model_.rowKey(row); }

int UiListView::rowOfKey(uint32_t key, int hint) const { return model_.rowOfKey(key, hint); }

// Sets the state only when one is given, queuing the whole row for the next repaint; returns the
// state the row has afterwards (0 out of range).
int UiListView::rowState(int row, std::optional<int> state) {
  if (state && model_.setRowState(row, *state)) noteStale(row, 0);
  return model_.rowState(row);
}

bool UiListView::isValidCell(std::optional<int> row, std::optional<int> column) const {
  return model_.isValidCell(row, column);
}

bool UiListView::setCellIcon(int row, int column, int icon) {
  if (!model_.setCellIcon(row, column, icon)) return false;
  sendRowChanged(row);
  return true;
}

int UiListView::cellIcon(int row, int column) const { return model_.cellIcon(row, column); }

// --- Lookup, current row, selection ---------------------------------------------------------------

int UiListView::findRow(std::string_view text, int startRow, bool exactMatch, int column) const {
  // The icon view shows the first cell alone.
  if (viewMode_ == kListIcon && column == kAnyColumn) column = 1;
  return model_.findRow(text, startRow, exactMatch, column);
}

int UiListView::findRowByData(int startRow, int data) const { return model_.findRowByData(startRow, data); }

// Sets the current row only when one is given; each row whose look changed is redrawn at once.
int UiListView::currentRow(std::optional<int> row) {
  if (row) {
    const ListUpdate update = model_.setCurrentRow(*row);
    for (int changed : update.rows) sendRowChanged(changed);
  }
  return model_.currentRow();
}

bool UiListView::singleSelection(std::optional<bool> value) {
  if (value) model_.setSingleSelection(*value);
  return model_.singleSelection();
}

bool UiListView::hoverSelects(std::optional<bool> value) {
  if (value) model_.setHoverSelects(*value);
  return model_.hoverSelects();
}

bool UiListView::selectRow(int row) {
  const ListUpdate update = model_.selectRow(row);
  for (int changed : update.rows) sendRowChanged(changed);
  return update.result == 1;
}

std::vector<int> UiListView::selectedRows() const { return model_.selectedRows(); }

bool UiListView::deselectRow(int row) {
  const ListUpdate update = model_.deselectRow(row);
  for (int changed : update.rows) sendRowChanged(changed);
  return update.result == 1;
}

int UiListView::selectedCount() const { return model_.selectedCount(); }

bool UiListView::isSelected(int row) const { return model_.isSelected(row); }

int UiListView::findInSelection(int row) const { return model_.findInSelection(row); }

// Only the lists given are replaced. A full render is flagged but not requested: it happens at the
// next repaint.
void UiListView::setImageLists(std::optional<HIMAGELIST> headerImages, std::optional<HIMAGELIST> rowImages) {
  if (headerImages) headerImageList_ = *headerImages;
  if (rowImages) rowImageList_ = *rowImages;
  needsFullRender_ = true;
}

// Each routine is called through callRoutine with the element's handle and a row.
void UiListView::setOnClick(ListRowRoutine routine) { onClick_ = std::move(routine); }
void UiListView::setOnRightClick(ListRowRoutine routine) { onRightClick_ = std::move(routine); }
void UiListView::setOnPress(ListRowRoutine routine) { onPress_ = std::move(routine); }

// --- Mouse --------------------------------------------------------------------------------------------

void UiListView::onPointerMove(LPARAM lParam) {
  const ListHit hit = hitTest(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), true);
  int row = hit.row;
  if (model_.moveRaisesPress(row)) {
    const uint32_t key = model_.rowKey(row);
    if (!callRoutine(onPress_, row)) return;
    row = model_.rowOfKey(key, row);  // 0 when the routine removed it
  }
  const ListPointerUpdate update = model_.pointerMove(row, hit.column);
  // The tooltip is applied before the rows are redrawn.
  if (update.tooltip) applyTooltip(*update.tooltip);
  applyUpdate(update);
}

void UiListView::onPress(bool rightButton, LPARAM lParam) {
  // A press over no row calls no routine and changes nothing.
  const ListHit hit = hitTest(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), false);
  if (hit.row == 0) return;
  const uint32_t key = model_.rowKey(hit.row);
  if (!callRoutine(onPress_, hit.row)) return;
  // The routine may have removed rows: the pressed row is found again, and
  // nothing is selected when it has gone.
  const int row = model_.rowOfKey(key, hit.row);
  if (row == 0) return;
  ListPress how;
  how.rightButton = rightButton;
  // The keys are read when the message is handled.
  how.ctrl = GetKeyState(VK_CONTROL) < 0;
  how.shift = GetKeyState(VK_SHIFT) < 0;
  applyUpdate(model_.press(row, how));
}

void UiListView::onRelease(bool rightButton, LPARAM lParam) {
  // Only a left release is checked against the host's press; a right release always goes on.
  if (!rightButton) {
    // A left press the host ended without a release (another window took
    // the capture, the window was deactivated) clicks nothing.
    const UiHost* host = UiHost::fromHostHandle(hostHandle());
    if (host && !(host->input().isPressing() && host->input().pressedElement() == handle())) return;
  }
  const ListHit hit = hitTest(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), false);
  // The routine gets the current row, or none, as releaseClickRow decides.
  const std::optional<int> row = model_.releaseClickRow(hit.row);
  if (row) callRoutine(rightButton ? onRightClick_ : onClick_, *row);
}

// --- Messages ------------------------------------------------------------------------------------------

LRESULT UiListView::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Every message, handled or not, returns -1.
  switch (message) {
    case WM_CREATE: {
      // Both bars start hidden and 10 by 10 at the corner; layoutMetrics places them. Orientation
      // 1 is the horizontal bar, 2 the vertical one.
      UiScrollBarOptions bar;
      bar.visible = 0;
      bar.lineStep = kHorizontalLineStep;
      bar.orientation = 1;
      hScrollBar_.create(handle(), 0, 0, kBarThickness, kBarThickness, bar);
      hScrollBar_.setOnScroll([this](UiHandle, int position) { onHorizontalScroll(position); });
      bar.orientation = 2;
      vScrollBar_.create(handle(), 0, 0, kBarThickness, kBarThickness, bar);
      vScrollBar_.setOnScroll([this](UiHandle, int position) { onVerticalScroll(position); });
      // Until the first full render the visible range is row 1 alone.
      firstVisibleRow_ = lastVisibleRow_ = 1;
      fontHeight_ = textPart_.lineHeight(graphics());
      renderBackground();
      break;
    }
    case WM_DESTROY: {
      textPart_.release();
      firstVisibleRow_ = lastVisibleRow_ = 0;
      hOffset_ = vOffset_ = 0;
      movedRowsFrom_ = 0;
      background_.reset();
      header_.reset();
      content_.reset();
      needsFullRender_ = true;
      staleCells_.clear();
      // The model is replaced by an empty one; only its single-selection and hover flags are
      // carried over.
      const bool single = model_.singleSelection();
      const bool hover = model_.hoverSelects();
      model_ = UiListModel();
      model_.setSingleSelection(single);
      model_.setHoverSelects(hover);
      break;
    }
    case WM_PAINT:
      onRepaint();
      break;
    case WM_MOUSEMOVE:
      onPointerMove(lParam);
      break;
    case UIM_MOUSELEAVE:
      applyUpdate(model_.mouseLeave());
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      onPress(message == WM_RBUTTONDOWN, lParam);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      onRelease(message == WM_RBUTTONUP, lParam);
      break;
    case WM_MOUSEWHEEL:
      onWheel(wParam);
      break;
    case UIM_SETFOCUS:
      // Cleared so the current row can show the focus cue again; direct lets it draw the cue.
      focusCueShown_ = false;
      renderRow(model_.currentRow(), true);
      break;
    case UIM_KILLFOCUS:
      // Losing the focus redraws the current row, and its cleared slot loses the cue, as
      // hasKeyboardFocus is now false.
      renderRow(model_.currentRow(), true);
      break;
    case UIM_RESIZED:
      // The next repaint renders everything; bars and background follow the new size now.
      needsFullRender_ = true;
      layoutMetrics();
      renderBackground();
      break;
    case UIM_CONTENTCHANGED:
      switch (lParam) {
        case kContentHeader:
          paint(false, true, false);
          break;
        case kContentScrollBars:
          updateScrollBars();
          break;
        case kContentMovedRows: {
          // Taken and cleared first; 0 means a full render has already covered the moved rows.
          const int from = movedRowsFrom_;
          movedRowsFrom_ = 0;
          if (from != 0) renderRowsFrom(from);
          break;
        }
        default:
          break;
      }
      break;
    case UIM_ROWCHANGED:
      renderRow(static_cast<int>(lParam), true);
      break;
    case UIM_OPACITYCHANGED:
      // The bars fade with the list.
      if (isLive(hScrollBar_.handle())) hScrollBar_.opacity(static_cast<int>(lParam));
      if (isLive(vScrollBar_.handle())) vScrollBar_.opacity(static_cast<int>(lParam));
      break;
    case UIM_RERENDER:
      // In single selection only the current row can look selected, so it alone is drawn;
      // otherwise every visible row is rendered.
      if (model_.singleSelection())
        renderRow(model_.currentRow(), true);
      else
        paint(false, false, true);
      break;
    default:
      break;
  }
  return -1;
}

}  // namespace toolkit
