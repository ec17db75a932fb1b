#pragma once
// The caption elements of every host: a UiLabel showing the window title
// and the UiCaptionButton objects.  registerCaptionElements hands them to
// the core (caption_factory.h); the toolkit start-up calls it.
namespace toolkit {

void registerCaptionElements();

}  // namespace toolkit
