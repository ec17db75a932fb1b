/*
 * Keeps one process-wide factory pointer: setCaptionFactory overwrites it, captionFactory returns
 * it, null until set.
 */
#include "toolkit/core/caption_factory.h"

namespace toolkit {

namespace {
UiCaptionFactory* g_captionFactory = nullptr;
}  // namespace

void setCaptionFactory(UiCaptionFactory* factory) { g_captionFactory = factory; }

UiCaptionFactory* captionFactory() { return g_captionFactory; }

}  // namespace toolkit
