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

  // The target; setting it changes nothing on screen.  "" = none.
  std::string url() const { return url_; }
  std::string url(std::string text);
  // True: the target is opened as it is; false: "mailto:" is put in front
  // of it.  Setting counts only exactly 1 as true.
  bool isWebLink() const { return webLink_; }
  bool isWebLink(int flag);
  // Setting shows the colour at once, whatever the hover and visited state.
  Argb normalColour() const { return normalColour_; }
  Argb normalColour(Argb colour);
  // Setting only stores it: it shows at the next entry.
  Argb hoverColour() const { return hoverColour_; }
  Argb hoverColour(Argb colour);
  // Setting shows it at once on a visited link.
  Argb visitedColour() const { return visitedColour_; }
  Argb visitedColour(Argb colour);

  bool isVisited() const { return visited_; }

 protected:
  // Hover looks and the opening of the target; always -1, so the label
  // goes on with every message.
  LRESULT preHandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The link's defaults, once the label has measured its text: its colours,
  // one left-aligned line centred vertically, type id kTypeHyperlink, the
  // fade, and the focus by Tab.
  void onCreated() override;
  // The hover look while the pointer is over the link (underlined, in the
  // hover colour), else the plain one (visited or normal colour).
  void renderLook(int startAlpha) override;

 private:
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
