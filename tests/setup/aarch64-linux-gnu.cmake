# CMake toolchain of the arm64 build that run-arm64.sh makes: Debian's cross compiler against the
# arm64 packages installed beside the host's (multiarch), the programs the build runs (the asset
# generator, the suites' listing) and the tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The programs load the arm64 packages' own loader and C library (/lib/ld-linux-aarch64.so.1); the
# cross compiler's copy under /usr/aarch64-linux-gnu (qemu's -L) is of another build, and threads
# hang at their start when the two are mixed.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# pkg-config reads the arm64 packages' files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
