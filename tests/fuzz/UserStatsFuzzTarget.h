#pragma once
#include <cstddef>
#include <cstdint>

// Reads the bytes as the offline store's user-stats file; what reads is written again and must
// read back the same.
int fuzzUserStats(const uint8_t* data, std::size_t size);
