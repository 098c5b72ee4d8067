# Cross-compiles tavrin for 32-bit Raspberry Pi OS (ARMv7 and later) and
# other armhf Linux with Debian's g++-arm-linux-gnueabihf, statically
# linked as the x86 Linux program:
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_NAME Linux)
# Names the .tar.gz: tavrin-VERSION-linux-armhf.
set(CMAKE_SYSTEM_PROCESSOR armhf)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_OBJCOPY arm-linux-gnueabihf-objcopy CACHE FILEPATH "")
set(CMAKE_STRIP arm-linux-gnueabihf-strip CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Debian's name for the architecture, in the .deb's name and control file.
set(TAVRIN_DEB_ARCHITECTURE armhf)
set(TAVRIN_STATIC ON CACHE BOOL "" FORCE)
