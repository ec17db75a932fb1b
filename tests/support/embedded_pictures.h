#pragma once
// The program's embedded pictures as the toolkit's picture record, for the
// tests that run the toolkit's start-up (they link `resources`).
#include "embedded.h"
#include "toolkit/core/pictures.h"

namespace testsupport {

inline toolkit::UiPictures embeddedPictures() {
  toolkit::UiPictures pictures;
  pictures.captionButtons = res::captionButtons();
  pictures.messageBoxFrame = res::messageBoxFrame();
  pictures.messageBoxIcons = res::messageBoxIcons();
  return pictures;
}

}  // namespace testsupport
