#include "toolkit/controls/controls_startup.h"

#include "toolkit/controls/caption_elements.h"
#include "toolkit/core/toolkit_startup.h"

namespace toolkit {

int runToolkitStartup(const UiPictures& pictures) {
  toolkitStartup(pictures);
  registerCaptionElements();
  return 0;
}

}  // namespace toolkit
