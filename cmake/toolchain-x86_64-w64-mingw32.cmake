# 64-bit Windows, cross-built with MinGW-w64; the tests run under wine64.
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64-w64-mingw32.cmake
set(ZVIT_MINGW_TRIPLE x86_64-w64-mingw32)
set(ZVIT_MINGW_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
