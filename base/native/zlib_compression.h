#pragma once
// Raw deflate and inflate over zlib.

#include "base/services.h"

namespace moasem {

class ZlibCompression final : public Compression {
 public:
  // Throws std::runtime_error for a broken or truncated stream and for one
  // whose output would pass `limit` bytes.
  Bytes inflateRaw(ByteView data, std::size_t expectedSize, std::size_t limit) const override;
  Bytes deflateRaw(ByteView data) const override;
};

}  // namespace moasem
