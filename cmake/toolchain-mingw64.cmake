# Cross-compile to 64-bit Windows with MinGW-w64 (posix thread model).
# Tallowick ships as a 32-bit program; this build exists only to run the
# tests on machines whose kernel cannot execute 32-bit code, which 32-bit
# Wine needs.  The code is kept 32/64-bit clean for it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${TOOLCHAIN_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOOLCHAIN_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  ${TOOLCHAIN_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests run under Wine; the test script exports WINEPREFIX, DISPLAY and friends.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
