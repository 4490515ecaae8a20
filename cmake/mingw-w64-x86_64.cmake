# Cross build for 64-bit Windows with Debian's mingw-w64 (packages
# g++-mingw-w64-x86-64-posix and mingw-w64-tools):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The -posix compilers, because std::thread and std::mutex need their
# threading model. Everything from the toolchain is linked in statically, so
# the programs run without any DLL beside them. Tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(gm_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${gm_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${gm_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${gm_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${gm_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest and gtest_discover_tests start the test programs through Wine
# (cmake/wine-run: a program Wine failed to start is started once more).
find_program(GM_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run)
