#include "toolkit/core/string_format.h"

namespace toolkit {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

UiStringFormat::~UiStringFormat() { destroy(); }

void UiStringFormat::deleteFormat() {
  if (format_) {
    GdipDeleteStringFormat(format_);
    // Never keep a deleted handle: a later create, destroy or getter
    // would otherwise use or delete it a second time.
    format_ = nullptr;
  }
}

bool UiStringFormat::create(int flags, LANGID language, bool autoDelete) {
  autoDelete_ = autoDelete;
  if (autoDelete_) deleteFormat();
  GpStringFormat* created = nullptr;
  const GpStatus status = GdipCreateStringFormat(flags, language, &created);
  if (status != Ok) {
    // A failed create leaves no format behind (without autoDelete the
    // previous one still belongs to whoever took its handle).
    format_ = nullptr;
    return false;
  }
  format_ = created;
  return true;
}

int UiStringFormat::alignment(int value, bool given) {
  if (given) {
    GdipSetStringFormatAlign(format_, static_cast<StringAlignment>(value));
    return value;
  }
  StringAlignment current = StringAlignmentNear;
  GdipGetStringFormatAlign(format_, &current);
  return static_cast<int>(current);
}

int UiStringFormat::trimming(int value, bool given) {
  if (given) {
    GdipSetStringFormatTrimming(format_, static_cast<StringTrimming>(value));
    return value;
  }
  StringTrimming current = StringTrimmingNone;
  GdipGetStringFormatTrimming(format_, &current);
  return static_cast<int>(current);
}

int UiStringFormat::hotkeyPrefix(int value, bool given) {
  if (given) {
    GdipSetStringFormatHotkeyPrefix(format_, value);
    return value;
  }
  INT current = 0;
  GdipGetStringFormatHotkeyPrefix(format_, &current);
  return current;
}

int UiStringFormat::formatFlags(int value, bool given) {
  if (given) {
    GdipSetStringFormatFlags(format_, value);
    return value;
  }
  INT current = 0;
  GdipGetStringFormatFlags(format_, &current);
  return current;
}

GpStringFormat* UiStringFormat::handle() const { return format_; }

void UiStringFormat::destroy() {
  if (autoDelete_) deleteFormat();
}

}  // namespace toolkit
