# Cross-compile to 64-bit Windows with MinGW-w64 (posix thread model).
# Tallowick ships as a 32-bit program; this build runs the tests at native
# speed on machines whose kernel executes only 64-bit code, where the 32-bit
# build's tests run emulated.  The code is kept 32/64-bit clean for it.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
