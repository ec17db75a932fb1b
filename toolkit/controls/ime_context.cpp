/*
 * Wraps the input method manager for one window. The result string is read in two calls, one that
 * sizes and one that copies. A window's input context can be detached and reattached.
 */
#include "toolkit/controls/ime_context.h"

#include <algorithm>

#include "framework/handle_owners.h"

namespace toolkit {

std::optional<std::string> imeResultString(HWND window) {
  const fw::ImeContext context(window);
  if (!context) return std::nullopt;
  std::optional<std::string> result;
  // Called first without a buffer to learn the result's size in bytes. A negative answer leaves
  // the result as nullopt.
  const LONG size = ImmGetCompositionStringA(context.get(), GCS_RESULTSTR, nullptr, 0);
  if (size == 0) {
    result = std::string();
  } else if (size > 0) {
    std::string bytes(static_cast<size_t>(size), '\0');
    const LONG copied = ImmGetCompositionStringA(context.get(), GCS_RESULTSTR, bytes.data(), size);
    // Only the bytes the call says it copied belong to the result.
    if (copied >= 0) {
      bytes.resize(static_cast<size_t>(std::min(copied, size)));
      result = std::move(bytes);
    }
  }
  return result;
}

// Returns the context that was associated before; reattach it later with associateImeContext.
HIMC detachImeContext(HWND window) { return ImmAssociateContext(window, nullptr); }

void associateImeContext(HWND window, HIMC context) { ImmAssociateContext(window, context); }

}  // namespace toolkit
