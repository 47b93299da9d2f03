#pragma once
// Donation files as the front end hands them over: each {name, text},
// {name, byteOffset, byteLength} (the bytes lying in the call's byte buffer)
// or {name} alone for a file that came with neither.

#include <vector>

#include "base/json.h"
#include "base/services.h"
#include "engine/import/import_types.h"

namespace moasem {

// Throws std::invalid_argument for an entry without a name or whose bytes lie
// outside the buffer.
std::vector<DonationFile> donationFilesFromJson(const Json& files, ByteView bytes);

}  // namespace moasem
