// Bytes the process holds allocated now: under the address sanitizer its own count (which leaves
// out the freed blocks in its quarantine), otherwise the allocator's, with the blocks it maps on
// their own (surfaces, large buffers).
#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace testing_support {

inline std::size_t liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const auto m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

}  // namespace testing_support
