#include "Heap.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace runtime {

std::size_t Heap::bytesInUse() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    int read = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    long page = sysconf(_SC_PAGESIZE);
    if (read != 2 || page <= 0) return 0;
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(page);
}

void Heap::keepFreedMemory() {
#ifdef M_MMAP_THRESHOLD
    // Blocks below the threshold come from the heap, where a freed one is reused as it stands.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(MMAP_BYTES));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(TRIM_BYTES));
#endif
}

}  // namespace runtime
