# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (package
# g++-mingw-w64-x86-64). The programs are linked statically, so they need
# no DLL beyond those of the system.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELL_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${VELL_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${VELL_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VELL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Lets CTest start the cross-built programs.
find_program(VELL_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VELL_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELL_WINE64})
endif()
