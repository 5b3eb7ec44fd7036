# 32-bit Windows, the product's own architecture, cross-built with MinGW-w64.
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake
set(ZVIT_MINGW_TRIPLE i686-w64-mingw32)
set(ZVIT_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
