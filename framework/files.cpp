/*
 * Wraps ANSI Win32 calls for private-profile INI files, file tests, whole-file reads and the
 * executable's own path. Buffers grow until a result fits. runDirectory and exeName both split the
 * path that modulePath returns.
 */
#include "framework/files.h"

#include <windows.h>

#include <vector>

#include "framework/handle_owners.h"

namespace fw {

namespace {

std::string modulePath() {
  std::vector<char> buf(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return std::string();
    // A result equal to buf.size() means the path was cut, so the buffer doubles and the call
    // repeats. A result of 0 means the call failed.
    if (n < buf.size()) return std::string(buf.data(), n);
    buf.resize(buf.size() * 2);
  }
}

}  // namespace

std::string iniRead(const std::string& path, const std::string& section, const std::string& key) {
  std::vector<char> buf(256);
  for (;;) {
    const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buf.data(),
                                             static_cast<DWORD>(buf.size()), path.c_str());
    // n == size - 1 means the value was cut: read again with more room.
    if (n + 1 < buf.size() || buf.size() >= (1u << 20)) return std::string(buf.data(), n);
    // The buffer grows 256, 1024, 4096 and so on up to 1 MiB. Once it reaches 1 MiB, a value that
    // is still cut is returned as read, so the growth has an end.
    buf.resize(buf.size() * 4);
  }
}

bool iniWrite(const std::string& path, const std::string& section, const std::string& key,
              const std::string& value) {
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != 0;
}

bool fileExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attrs = GetFileAttributesA(path.c_str());
  return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

std::string readFileBytes(const std::string& path) {
  const KernelHandle f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f) return std::string();
  std::string bytes;
  char buf[64 * 1024];
  // Reading stops at end of file, where got is 0, or at the first failed read, and keeps whatever
  // was read up to then.
  DWORD got = 0;
  while (ReadFile(f.get(), buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
  return bytes;
}

std::string runDirectory() {
  const std::string path = modulePath();
  // Either separator counts, and a path with neither gives an empty folder.
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string exeName() {
  const std::string path = modulePath();
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace fw
