# Cross-compile to 64-bit Windows with MinGW-w64 (posix thread model).
# Tallowick ships as a 32-bit program; this build exists only to run the
# tests on machines whose kernel cannot execute 32-bit code, which 32-bit
# Wine needs.  The code is kept 32/64-bit clean for it.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
set(TALLOWICK_WINE_LOADER /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
