#include "toolkit/core/string_format.h"

namespace toolkit {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

UiStringFormat::~UiStringFormat() {
  destroy();
  // Without autoDelete the format belongs to whoever took its handle.
  (void)format_.release();
}

void UiStringFormat::deleteFormat() {
  // The owner keeps no deleted handle: a later create, destroy or getter
  // cannot use or delete it a second time.
  format_.reset();
}

bool UiStringFormat::create(int flags, LANGID language, bool autoDelete) {
  autoDelete_ = autoDelete;
  if (autoDelete_) deleteFormat();
  // Without autoDelete the previous format still belongs to whoever took
  // its handle; a failed create leaves no format behind.
  (void)format_.release();
  format_ = fw::gdipMake<fw::GdipStringFormat>(GdipCreateStringFormat, flags, language);
  return static_cast<bool>(format_);
}

int UiStringFormat::alignment(int value, bool given) {
  if (given) {
    GdipSetStringFormatAlign(format_.get(), static_cast<StringAlignment>(value));
    return value;
  }
  StringAlignment current = StringAlignmentNear;
  GdipGetStringFormatAlign(format_.get(), &current);
  return static_cast<int>(current);
}

int UiStringFormat::trimming(int value, bool given) {
  if (given) {
    GdipSetStringFormatTrimming(format_.get(), static_cast<StringTrimming>(value));
    return value;
  }
  StringTrimming current = StringTrimmingNone;
  GdipGetStringFormatTrimming(format_.get(), &current);
  return static_cast<int>(current);
}

int UiStringFormat::hotkeyPrefix(int value, bool given) {
  if (given) {
    GdipSetStringFormatHotkeyPrefix(format_.get(), value);
    return value;
  }
  INT current = 0;
  GdipGetStringFormatHotkeyPrefix(format_.get(), &current);
  return current;
}

int UiStringFormat::formatFlags(int value, bool given) {
  if (given) {
    GdipSetStringFormatFlags(format_.get(), value);
    return value;
  }
  INT current = 0;
  GdipGetStringFormatFlags(format_.get(), &current);
  return current;
}

GpStringFormat* UiStringFormat::handle() const { return format_.get(); }

void UiStringFormat::destroy() {
  if (autoDelete_) deleteFormat();
}

}  // namespace toolkit
