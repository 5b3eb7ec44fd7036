# 32-bit Windows, the product's own architecture, cross-built with MinGW-w64.
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake
set(ZVIT_MINGW_TRIPLE i686-w64-mingw32)
set(ZVIT_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# SSE2 arithmetic for every object, as Qt compiles its GUI module for x86
# anyway: objects of both kinds would otherwise lay out the same inline
# statics differently (the link warns of duplicate sections of different
# size), and the x87 unit's extended precision would round the figures
# otherwise than the 64-bit build whose tests run.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
