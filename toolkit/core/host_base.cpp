#include "toolkit/core/host_base.h"

#include <unordered_set>

#include "toolkit/core/element.h"
#include "toolkit/core/paint.h"

namespace toolkit {

namespace {
std::unordered_set<UiHandle>& liveHosts() {
  // Never destroyed: objects with static storage use it while they end.
  static auto* hosts = new std::unordered_set<UiHandle>;
  return *hosts;
}
}  // namespace

UiHostBase::UiHostBase() { liveHosts().insert(hostHandle()); }

UiHostBase::~UiHostBase() { liveHosts().erase(hostHandle()); }

UiHostBase* UiHostBase::fromHandle(UiHandle handle) {
  if (!handle || !liveHosts().count(handle)) return nullptr;
  return reinterpret_cast<UiHostBase*>(handle);
}

UiElement* UiHostBase::ownElement(UiHandle handle) const {
  UiElement* element = UiElement::fromHandle(handle);
  return element && element->hostHandle() == hostHandle() ? element : nullptr;
}

void UiHostBase::releaseFocus(UiHandle element) {
  if (!element) return;
  if (focus_ == element) focus_ = 0;
  // The focus cue goes with the focus, or it would come back on the next
  // paint of the element once it is enabled again.
  if (keyboardFocus_ == element) keyboardFocus_ = 0;
}

void UiHostBase::forgetElement(UiHandle element) { releaseFocus(element); }

bool UiHostBase::isBackgroundDark(const UiRect& rect) const {
  if (!skinSurface_) return false;
  const float fractions[3] = {0.2f, 0.5f, 0.8f};
  int dark = 0;
  for (float fy : fractions) {
    for (float fx : fractions) {
      const int x = static_cast<int>(rect.left + fx * rect.width);
      const int y = static_cast<int>(rect.top + fy * rect.height);
      if (isDarkColour(colourToArgb(GetPixel(skinSurface_.dc(), x, y)))) ++dark;
    }
  }
  return dark > 4;
}

void UiHostBase::setTooltip(UiHandle, const std::string&) {}

void UiHostBase::gatherInvalidation(const UiRect& rect) {
  if (gathered_) gathered_->push_back(rect);
}

LPARAM UiHostBase::keepInvalidation(const UiRect& rect) {
  // Never 0, and never a ticket still waiting (after the count wrapped).
  LPARAM ticket = 0;
  do {
    ticket = static_cast<LPARAM>(++lastTicket_);
  } while (ticket == 0 || invalidations_.count(ticket));
  invalidations_.emplace(ticket, rect);
  return ticket;
}

std::optional<UiRect> UiHostBase::takeInvalidation(LPARAM ticket) {
  const auto it = invalidations_.find(ticket);
  if (it == invalidations_.end()) return std::nullopt;
  const UiRect rect = it->second;
  invalidations_.erase(it);
  return rect;
}

void UiHostBase::createSurfaces(UiSize size) {
  surfaceLife_ = std::make_shared<char>();
  backBuffer_.create(windowDC_.get(), size.width, size.height, UiSurface::Graphics::Attached);
  skinSurface_.create(windowDC_.get(), size.width, size.height);
  // New surfaces of a new size: the next push sends them whole.
  pendingPush_.addAll();
}

void UiHostBase::releaseSurfaces() {
  surfaceLife_.reset();
  backBuffer_.reset();
  skinSurface_.reset();
  pendingPush_.clear();
}

}  // namespace toolkit
