# The shipped program's build: as mingw-i686.cmake, but with the win32 thread
# model. The program starts no thread of its own, so it links no thread
# run-time; only the tests (GoogleTest) need the posix one.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
