#pragma once
// Owners of kernel and shell objects: kernel handles, global memory blocks
// and their locks, loaded modules, input-method contexts and COM
// interfaces.  Each gives its object back with the matching call when it
// goes (see owner.h); no other file pairs these makes with their releases.
#include <windows.h>
#include <imm.h>
#include <objidl.h>

#include "framework/owner.h"

namespace fw {

struct KernelHandleTraits {
  using Handle = HANDLE;
  static void close(HANDLE handle) { CloseHandle(handle); }
  // CreateFile and CreateToolhelp32Snapshot fail with this value, not null.
  static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
};
// A process, token, file, event or snapshot handle: CloseHandle.
using KernelHandle = Owner<KernelHandleTraits>;

struct GlobalMemoryTraits {
  using Handle = HGLOBAL;
  static void close(HGLOBAL memory) { GlobalFree(memory); }
};
// A block from GlobalAlloc: GlobalFree.  A block handed to the clipboard or
// to a stream that frees it is let go with release().
using GlobalMemory = Owner<GlobalMemoryTraits>;

struct LoadedModuleTraits {
  using Handle = HMODULE;
  static void close(HMODULE module) { FreeLibrary(module); }
};
// A module from LoadLibrary: FreeLibrary.
using LoadedModule = Owner<LoadedModuleTraits>;

template <typename Interface>
struct ComTraits {
  using Handle = Interface*;
  static void close(Interface* object) { object->Release(); }
};
// One reference to a COM object: Release.
template <typename Interface>
using ComPtr = Owner<ComTraits<Interface>>;
using ComStream = ComPtr<IStream>;

// A global memory block locked for reading or writing its bytes, unlocked
// when the lock goes.  An empty lock (GlobalLock failed) has no data.
class GlobalMemoryLock {
 public:
  explicit GlobalMemoryLock(HGLOBAL memory) : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
  ~GlobalMemoryLock() {
    if (data_) GlobalUnlock(memory_);
  }
  GlobalMemoryLock(const GlobalMemoryLock&) = delete;
  GlobalMemoryLock& operator=(const GlobalMemoryLock&) = delete;

  void* data() const { return data_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  HGLOBAL memory_;
  void* data_;
};

// The input-method context of a window (ImmGetContext), handed back with
// ImmReleaseContext when the owner goes.  Empty when the window has none.
class ImeContext {
 public:
  explicit ImeContext(HWND window) : window_(window), context_(ImmGetContext(window)) {}
  ~ImeContext() {
    if (context_) ImmReleaseContext(window_, context_);
  }
  ImeContext(const ImeContext&) = delete;
  ImeContext& operator=(const ImeContext&) = delete;

  HIMC get() const { return context_; }
  explicit operator bool() const { return context_ != nullptr; }

 private:
  HWND window_;
  HIMC context_;
};

}  // namespace fw
