#pragma once
#include <cstddef>
#include <cstdint>

// Reads the bytes as an input tape; what reads is delivered to a stage record by record, as the
// back end replays it. Needs the fake back end installed and scripted (InputTapeFuzz.cpp).
int fuzzInputTape(const uint8_t* data, std::size_t size);
