/*
 * Keeps one process-wide picture record in a function-local static; setting it copies the views,
 * not the bytes.
 */
#include "toolkit/core/pictures.h"

namespace toolkit {

namespace {
UiPictures& storedPictures() {
  static UiPictures pictures;
  return pictures;
}
}  // namespace

void setToolkitPictures(const UiPictures& pictures) { storedPictures() = pictures; }

const UiPictures& toolkitPictures() { return storedPictures(); }

}  // namespace toolkit
