#pragma once
// The PNG decoder, built into each test source that includes it (once in a unity batch).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
