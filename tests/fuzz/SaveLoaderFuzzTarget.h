#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Prepares the data model for the save loaders, with the saves in folder (made empty first).
void setUpSaveLoaderFuzz(const std::string& folder);
// The first byte chooses the entry the rest is written as (the settings, slot 0 named by good
// settings, or the legacy entry alone); the game's start-up loads the saves, and every value it
// took must lie in its range, with no unreadable file left in place.
int fuzzSaveLoaders(const uint8_t* data, std::size_t size);
