# Cross-compiles tavrin for 64-bit Raspberry Pi OS and other arm64 Linux
# with Debian's g++-aarch64-linux-gnu, statically linked as the x86 Linux
# program:
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
# Names the .tar.gz: tavrin-VERSION-linux-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_OBJCOPY aarch64-linux-gnu-objcopy CACHE FILEPATH "")
set(CMAKE_STRIP aarch64-linux-gnu-strip CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Debian's name for the architecture, in the .deb's name and control file.
set(TAVRIN_DEB_ARCHITECTURE arm64)
set(TAVRIN_STATIC ON CACHE BOOL "" FORCE)
