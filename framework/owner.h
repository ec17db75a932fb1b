#pragma once
// Owner<Traits>: the one owner of one system object.  The object is given
// back exactly once, by the call that matches how it was made, when its
// owner goes or is reset; moving an owner hands the object over and leaves
// the source empty.  The owner types of the program (handle_owners.h,
// gdi_owners.h, gdiplus_owners.h) are this template with their own traits,
// beside a few small classes for what needs more than a handle to give back
// (a window's DC, an object selected into a DC, a lock):
//
//   struct Traits {
//     using Handle = ...;                   // a pointer-like handle type
//     static void close(Handle handle);     // gives a held object back
//     static Handle invalid();              // optional: a second "none"
//   };
//
// A null handle means "none"; so does the traits' invalid() value where a
// call reports failure with another value (INVALID_HANDLE_VALUE).
#include <utility>

namespace fw {

template <typename Traits>
class Owner {
 public:
  using Handle = typename Traits::Handle;

  Owner() = default;
  explicit Owner(Handle handle) noexcept : handle_(adopted(handle)) {}
  ~Owner() { reset(); }
  Owner(Owner&& other) noexcept : handle_(other.release()) {}
  Owner& operator=(Owner&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;

  Handle get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != nullptr; }

  // Gives the held object back, then holds `handle`.
  void reset(Handle handle = nullptr) noexcept {
    const Handle old = std::exchange(handle_, adopted(handle));
    if (old) Traits::close(old);
  }
  // Lets go of the object without giving it back: whoever takes the handle
  // owns the object from here on.
  [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, nullptr); }

 private:
  static Handle adopted(Handle handle) noexcept {
    if constexpr (requires { Traits::invalid(); }) {
      if (handle == Traits::invalid()) return nullptr;
    }
    return handle;
  }

  Handle handle_ = nullptr;
};

}  // namespace fw
