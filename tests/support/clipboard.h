#pragma once
// The clipboard's CF_TEXT, read and written as a user's copy and paste
// would leave it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "framework/handle_owners.h"

namespace testsupport {

// Puts text on the clipboard as CF_TEXT, or empties it.
inline void setClipboardText(const std::string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  if (!text.empty()) {
    fw::GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    bool copied = false;
    if (const fw::GlobalMemoryLock lock(memory.get()); lock) {
      std::memcpy(lock.data(), text.c_str(), text.size() + 1);
      copied = true;
    }
    EXPECT_TRUE(copied);
    if (copied && SetClipboardData(CF_TEXT, memory.get())) (void)memory.release();  // the clipboard's now
  }
  CloseClipboard();
}

// The clipboard's CF_TEXT; empty when there is none.
inline std::string clipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const fw::GlobalMemoryLock lock(data); lock) text = static_cast<const char*>(lock.data());
  }
  CloseClipboard();
  return text;
}

}  // namespace testsupport
