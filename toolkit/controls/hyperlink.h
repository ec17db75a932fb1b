#pragma once
// UiHyperlink: a clickable text made from the label.  It keeps the label's
// creation, text, font and painting, and adds a target that a click (or
// Enter or Space while it has the focus) opens through the shell, an
// underline and a hover colour while the pointer is over it, and a visited
// colour after it was opened.  Entering and leaving cross-fade.
//
// Only web and mail addresses are opened: a target that is a path, a
// program or a share is refused, and the link then stays as it was.
//
// Create it with UiLabel::create through a hyperlink object.
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/controls/label.h"
#include "toolkit/core/ui_types.h"

namespace toolkit {

class UiHyperlink : public UiLabel {
 public:
  UiHyperlink();
  ~UiHyperlink() override = default;

  // Hover looks and the opening of the target; always -1, so the label
  // goes on with every message.
  LRESULT preHandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The link's defaults, once the label has measured its text: its colours,
  // one left-aligned line centred vertically, type id kTypeHyperlink, the
  // fade, and the focus by Tab.
  void onCreated() override;

  // The target; setting it changes nothing on screen.  "" = none.
  virtual std::string url(std::optional<std::string> text = std::nullopt);
  // 1: the target is opened as it is; 0: "mailto:" is put in front of it.
  // Setting stores 1 only for exactly 1.
  virtual int isWebLink(std::optional<int> flag = std::nullopt);
  // Setting shows the colour at once, whatever the hover and visited state.
  virtual Argb normalColour(std::optional<Argb> colour = std::nullopt);
  // Setting only stores it: it shows at the next entry.
  virtual Argb hoverColour(std::optional<Argb> colour = std::nullopt);
  // Setting shows it at once on a visited link.
  virtual Argb visitedColour(std::optional<Argb> colour = std::nullopt);

  bool isVisited() const { return visited_; }

 private:
  // The hover look on or off: underline and colour, painted once, fading in
  // from the start alpha of `message`.
  void showHover(UINT message, bool hovered);
  void open();

  std::string url_;
  Argb normalColour_ = 0;
  Argb hoverColour_ = 0;
  Argb visitedColour_ = 0;
  bool visited_ = false;
  bool webLink_ = true;
};

// True for a target a link may open: an address of the http:, https: or
// mailto: scheme (any case) without double quotes, blanks or control
// characters.  Anything else, including a path, a program or a share, is
// refused.
bool isOpenableLinkTarget(std::string_view target);

}  // namespace toolkit
