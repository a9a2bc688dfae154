#pragma once
// Process-wide memory services. Objects are reference counted and freed when their last
// reference goes, so there is no collector: a full collection has nothing left to do, and the
// bytes in use are the process's resident memory.
#include <cstddef>

namespace runtime {

class Heap {
public:
    // Runs a full collection: unreachable objects are already freed, so this returns at once.
    static void collect() {}
    // Resident memory of the process in bytes (0 when the system does not tell).
    static std::size_t bytesInUse();
    // Keeps freed blocks, the large ones (pixel buffers) included, in the process for the next
    // allocations instead of handing them back to the system: a bitmap made after another was
    // freed reuses its pages rather than faulting fresh ones in. Freed memory at the top of the
    // heap is given back past TRIM_BYTES.
    static void keepFreedMemory();
    static constexpr std::size_t MMAP_BYTES = 32u << 20;
    static constexpr std::size_t TRIM_BYTES = 64u << 20;
};

}  // namespace runtime
