# Shared by the MinGW-w64 toolchain files: the cross compilers of Debian's
# g++-mingw-w64 packages, with the POSIX thread model (std::thread and
# std::this_thread work), and programs linked statically so that they run
# without the compiler's DLLs beside them.
#
# The including file sets ZVIT_MINGW_TRIPLE and ZVIT_MINGW_PROCESSOR.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ZVIT_MINGW_PROCESSOR})

set(CMAKE_C_COMPILER ${ZVIT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZVIT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZVIT_MINGW_TRIPLE}-windres)

# Libraries and headers only from the target's own tree, never the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${ZVIT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config likewise: the host's .pc files describe Linux libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${ZVIT_MINGW_TRIPLE}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
