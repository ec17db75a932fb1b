#include "toolkit/core/host_base.h"

#include <unordered_set>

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

void UiHostBase::setTooltip(UiHandle, const std::string&) {}

}  // namespace toolkit
