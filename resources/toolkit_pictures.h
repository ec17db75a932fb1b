#pragma once
// The embedded pictures the toolkit draws with, as its picture record: the
// program hands this to the toolkit's start-up, and so do the tests that run
// it.
#include "embedded.h"
#include "toolkit/core/pictures.h"

namespace res {

inline toolkit::UiPictures toolkitPictureRecord() {
  toolkit::UiPictures pictures;
  pictures.captionButtons = captionButtons();
  pictures.messageBoxFrame = messageBoxFrame();
  pictures.messageBoxIcons = messageBoxIcons();
  pictures.checkBox = checkBoxSprite();
  pictures.comboBody = comboBodySprite();
  pictures.comboArrow = comboArrowSprite();
  pictures.menuCheckMark = menuCheckIcon();
  return pictures;
}

}  // namespace res
