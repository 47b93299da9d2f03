#pragma once
// CP949 ("euc-kr" of the Encoding Standard) to UTF-8 through the standard's
// index, as browsers decode it: the index comes from the platform (the WASM
// host hands it over once), this is only the loop over the bytes.

#include <cstdint>
#include <string>

#include "base/services.h"

namespace moasem {

// Leads 0x81–0xFE by trails 0x41–0xFE: the code point of each pair (all in
// the Basic Multilingual Plane), 0 where the pair has none.
inline constexpr std::size_t kCp949IndexLeads = 126;
inline constexpr std::size_t kCp949IndexTrails = 190;
inline constexpr std::size_t kCp949IndexSize = kCp949IndexLeads * kCp949IndexTrails;

// A byte below 0x80 is itself; a lead with a trail the index knows is that
// code point; anything else is one U+FFFD, and a trail below 0x80 after an
// unreadable lead is read again on its own.
std::string decodeCp949WithIndex(ByteView bytes, const std::uint16_t* index);

}  // namespace moasem
