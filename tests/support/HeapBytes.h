// Bytes the process holds allocated now: under the address sanitizer its own count (which leaves
// out the freed blocks in its quarantine), otherwise the allocator's, with the blocks it maps on
// their own (surfaces, large buffers).
#pragma once

#include <malloc.h>

#include <cstddef>

// GLV_ADDRESS_SANITIZER: built with the address sanitizer (GCC says so with __SANITIZE_ADDRESS__,
// clang through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define GLV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLV_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(GLV_ADDRESS_SANITIZER)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace testing_support {

inline std::size_t liveHeapBytes() {
#if defined(GLV_ADDRESS_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#else
    const auto m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

}  // namespace testing_support
