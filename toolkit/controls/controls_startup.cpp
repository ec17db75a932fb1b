/*
 * Runs the core start-up with the given pictures, then registers the hosts' caption elements and
 * fills the shared edit-box context menu.
 */
#include "toolkit/controls/controls_startup.h"

#include "toolkit/controls/caption_elements.h"
#include "toolkit/controls/edit_context_menu.h"
#include "toolkit/core/toolkit_startup.h"

namespace toolkit {

int runToolkitStartup(const UiPictures& pictures) {
  // Runs first, because the caption elements and the menu below are registered with this core.
  toolkitStartup(pictures);
  registerCaptionElements();
  buildEditContextMenu(editContextMenu());
  return 0;
}

}  // namespace toolkit
