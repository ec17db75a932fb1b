#pragma once
// The victims' command line: --name=value words (values without blanks,
// or the whole rest of the line for the last word).
#include <windows.h>

#include <cstdlib>
#include <string>

namespace victims {

// The value of --name= on the command line; `fallback` when absent.
inline std::string argument(const char* name, const std::string& fallback) {
  const std::string line = GetCommandLineA();
  const std::string key = std::string(" --") + name + "=";
  const size_t at = line.find(key);
  if (at == std::string::npos) return fallback;
  const size_t from = at + key.size();
  if (from < line.size() && line[from] == '"') {
    const size_t end = line.find('"', from + 1);
    return line.substr(from + 1, end == std::string::npos ? std::string::npos : end - from - 1);
  }
  const size_t end = line.find(' ', from);
  return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

inline unsigned long numberArgument(const char* name, unsigned long fallback, int base = 10) {
  const std::string text = argument(name, "");
  return text.empty() ? fallback : std::strtoul(text.c_str(), nullptr, base);
}

}  // namespace victims
