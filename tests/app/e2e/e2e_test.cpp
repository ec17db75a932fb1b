// Starts the real Tallowick.exe and drives it from outside, as a user would.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/program_driver.h"

namespace {

using e2e::kMainTitle;

// The names of the DLLs a PE file imports, upper case, read from the file
// itself (32- or 64-bit).
std::vector<std::string> importedDlls(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Reads the whole file into memory; a file that cannot be opened leaves bytes empty and the size
  // check below returns no names.
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> names;
  // Reading past the end yields 0 instead of touching memory beyond the buffer, so a truncated
  // header makes offsets 0 and the walk stops early.
  auto read32 = [&](size_t at) -> DWORD {
    DWORD value = 0;
    if (at + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + at, 4);
    return value;
  };
  if (bytes.size() < sizeof(IMAGE_DOS_HEADER)) return names;
  const size_t nt = read32(offsetof(IMAGE_DOS_HEADER, e_lfanew));
  // The NT headers start at e_lfanew with a four-byte signature, so the file header follows four
  // bytes later.
  const size_t fileHeader = nt + 4;
  IMAGE_FILE_HEADER header{};
  if (fileHeader + sizeof(header) > bytes.size()) return names;
  std::memcpy(&header, bytes.data() + fileHeader, sizeof(header));
  const size_t optional = fileHeader + sizeof(header);
  WORD magic = 0;
  std::memcpy(&magic, bytes.data() + optional, 2);
  // The data directory array sits at a different offset in the 64-bit optional header, chosen by
  // the magic value.
  const size_t directories =
      optional + (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC ? offsetof(IMAGE_OPTIONAL_HEADER64, DataDirectory)
                                                         : offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory));
  const DWORD importRva = read32(directories + IMAGE_DIRECTORY_ENTRY_IMPORT * sizeof(IMAGE_DATA_DIRECTORY));
  // The section table begins right after the optional header, whose length the file header
  // records.
  const size_t sections = optional + header.SizeOfOptionalHeader;
  // A relative virtual address as an offset in the file, through the section table.
  auto offsetOf = [&](DWORD rva) -> size_t {
    for (WORD i = 0; i < header.NumberOfSections; ++i) {
      IMAGE_SECTION_HEADER section{};
      const size_t at = sections + i * sizeof(section);
      if (at + sizeof(section) > bytes.size()) break;
      std::memcpy(&section, bytes.data() + at, sizeof(section));
      // For example, an RVA of 0x2050 in a section at virtual address 0x2000 with raw data at
      // 0x800 maps to file offset 0x850; an RVA outside every section yields 0, which ends the
      // import walk.
      if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.Misc.VirtualSize) {
        return rva - section.VirtualAddress + section.PointerToRawData;
      }
    }
    return 0;
  };
  for (size_t at = offsetOf(importRva); at && at + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= bytes.size();
       at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR descriptor{};
    std::memcpy(&descriptor, bytes.data() + at, sizeof(descriptor));
    // The import descriptor table ends with an entry whose name field is zero.
    if (descriptor.Name == 0) break;
    const size_t name = offsetOf(descriptor.Name);
    if (!name || name >= bytes.size()) break;
    // The name runs to its terminating NUL; c_str guarantees one at the buffer's end.
    std::string dll(bytes.c_str() + name);
    // Names are upper-cased so the lookups below match however the linker spelled them.
    std::transform(dll.begin(), dll.end(), dll.begin(), [](unsigned char c) { return std::toupper(c); });
    names.push_back(dll);
  }
  return names;
}

// The program imports comctl32 itself: the tooltip window class must not
// depend on another DLL happening to load it.
TEST(EndToEnd, TheProgramImportsComctl32) {
  const std::vector<std::string> dlls = importedDlls(e2e::builtProgram());
  ASSERT_FALSE(dlls.empty()) << e2e::builtProgram();
  EXPECT_NE(std::find(dlls.begin(), dlls.end(), "COMCTL32.DLL"), dlls.end());
  EXPECT_NE(std::find(dlls.begin(), dlls.end(), "USER32.DLL"), dlls.end());
}

TEST(EndToEnd, StartWindowShowsAndClosingEndsWithZero) {
  e2e::RunningProgram program;
  ASSERT_TRUE(program.start()) << e2e::builtProgram();
  HWND main = program.waitForMainWindow(20000);
  ASSERT_NE(main, nullptr) << "no window titled " << kMainTitle;

  RECT r{};
  ASSERT_TRUE(GetWindowRect(main, &r));
  // The program places its window at (50, 50) with an outer size of 472 × 402 pixels.
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 472);
  EXPECT_EQ(r.bottom - r.top, 402);
  // The window class must take double clicks.
  EXPECT_NE(GetClassLongPtrA(main, GCL_STYLE) & CS_DBLCLKS, 0u);

  PostMessageA(main, WM_CLOSE, 0, 0);
  // Closing the window must end the process with exit code 0 within 20 seconds and destroy the
  // window.
  EXPECT_EQ(program.waitForExit(20000), 0);
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
