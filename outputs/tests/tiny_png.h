#pragma once
// A valid PNG of one colour, made on the spot, for picture tests.

#include <cstdint>

#include "base/services.h"

namespace moasem::testing {

Bytes tinyPng(std::uint32_t width, std::uint32_t height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace moasem::testing
