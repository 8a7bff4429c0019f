# Cross build of the Windows deliverables with posix threads, fully static so
# that no runtime DLL has to sit beside a program in a prefix. 64-bit: the
# machines this runs on cannot execute 32-bit Linux code, which 32-bit Wine
# needs, so the device and the PC are 64-bit Wine prefixes. Records that
# cross a process or the wire use fixed-width fields, so their layout does
# not depend on the pointer size.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MV_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MV_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MV_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${MV_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MV_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
# Tests run in the build's own Wine prefixes (cmake/googletest.cmake).
set(CMAKE_CROSSCOMPILING_EMULATOR
  env MV_WINE_DIR=${CMAKE_BINARY_DIR}/wine ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run.sh)
