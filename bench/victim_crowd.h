#pragma once
// A crowd of windowless victim programs of our own, so that the system
// lists as many processes as a busy desktop does.  The victims are ended
// when the crowd goes.
#include <windows.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "support/child_process.h"

namespace bench {

// The number of processes the system lists now (0 when it cannot say).
std::size_t runningProcessCount();

class VictimCrowd {
 public:
  // Starts quiet victims (living `lifetimeMs` at most) until the system
  // lists `processes` in all, and at least `atLeast` of them; waits until
  // it lists them.  False when a victim did not start or the system did
  // not list them within two minutes.
  bool gather(std::size_t processes, std::size_t atLeast, DWORD lifetimeMs = 600000);

  std::size_t size() const { return victims_.size(); }
  const testsupport::Victim& operator[](std::size_t i) const { return *victims_[i]; }

 private:
  std::vector<std::unique_ptr<testsupport::Victim>> victims_;
};

}  // namespace bench
