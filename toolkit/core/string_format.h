#pragma once
// UiStringFormat: a thin owner of one GDI+ string format.  The element
// classes build one on the stack, set it up, keep only the handle and delete
// the format themselves when they are destroyed (autoDelete false).
#include "framework/gdiplus_flat.h"
#include "framework/gdiplus_owners.h"

namespace toolkit {

class UiStringFormat {
 public:
  UiStringFormat() = default;
  UiStringFormat(const UiStringFormat&) = delete;
  UiStringFormat& operator=(const UiStringFormat&) = delete;

  // Runs destroy().
  virtual ~UiStringFormat();

  // Deletes the held format (if any); the wrapper then holds none.
  virtual void deleteFormat();

  // Creates a new format with the StringFormatFlags `flags` and the
  // language.  With autoDelete the format held so far is deleted first and
  // the new one is deleted when replaced or when the wrapper goes away.
  // True when GDI+ answered Ok.
  virtual bool create(int flags, LANGID language, bool autoDelete = true);

  // Property operations: with `given` they set the value and return it,
  // without they return what GDI+ reports for the held format.
  // StringAlignment: 0 near, 1 centre, 2 far.
  virtual int alignment(int value = 0, bool given = false);
  // StringTrimming: 0 none, 1 character, 2 word, 3 ellipsis character,
  // 4 ellipsis word, 5 ellipsis path.
  virtual int trimming(int value = 0, bool given = false);
  // HotkeyPrefix: 0 none, 1 show, 2 hide.
  virtual int hotkeyPrefix(int value = 0, bool given = false);
  // StringFormatFlags bits (0x400 no font fallback, 0x800 measure trailing
  // spaces, 0x1000 no wrap, 0x2000 line limit, 0x4000 no clip).
  virtual int formatFlags(int value = 0, bool given = false);

  // The GDI+ format handle, nullptr when none is held.
  virtual GpStringFormat* handle() const;

  // Deletes the format when the wrapper owns it (autoDelete).
  void destroy();

  bool autoDelete() const { return autoDelete_; }

 private:
  // Without autoDelete the owner lets go of the format instead of deleting
  // it: the format belongs to whoever took its handle.
  fw::GdipStringFormat format_;
  bool autoDelete_ = false;
};

}  // namespace toolkit
