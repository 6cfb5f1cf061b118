# Cross-compiles for Windows x64 with Debian's mingw-w64 compiler. The posix flavour is the one
# whose C++ library has std::thread and std::mutex, which the counter's workers need.
# Usage: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/MingwToolchain.cmake -DCMAKE_PREFIX_PATH=<Qt for Windows>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUENLARK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUENLARK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUENLARK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUENLARK_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${QUENLARK_MINGW_TRIPLE})
# Programs run on the build machine; libraries and headers must be the target's. Packages are
# looked for in both, so that a Qt for Windows named by CMAKE_PREFIX_PATH is found wherever it is.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
