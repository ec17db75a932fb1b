#pragma once
// Settings files, whole-file reading and the program's own location.
#include <string>
#include <string_view>

namespace fw {

// The value of `key` in `section` of the private-profile INI file `path`
// (ANSI code page); empty when the file, section or key is missing.
std::string iniRead(const std::string& path, const std::string& section, const std::string& key);

// Writes `value` under `key` in `section`, creating the file when needed.
// False when the file cannot be written.
bool iniWrite(const std::string& path, const std::string& section, const std::string& key,
              const std::string& value);

// True when `path` names an existing file (a folder does not count).
bool fileExists(const std::string& path);

// The bytes of the whole file; empty when it is missing or unreadable.
std::string readFileBytes(const std::string& path);

// The folder of this program's executable, without a trailing backslash
// (a drive root comes back as "C:").
std::string runDirectory();

// The file name of this program's executable, such as "Tallowick.exe".
std::string exeName();

}  // namespace fw
