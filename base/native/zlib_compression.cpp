/*
 * Converts between plain bytes and headerless deflate data with zlib's streaming calls. Each
 * conversion owns a guard object that starts a z_stream and ends it on destruction, so a throw
 * inside the loops still frees zlib's state. Both loops offer zlib a window of input and output,
 * work out from the drop in avail_in and avail_out how much was used, advance, and enlarge the
 * output once it is full. No state outlives a call.
 */
#include "base/native/zlib_compression.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace moasem {
namespace {

// A negative value selects raw deflate with a 32 KB window; both directions use it, since a zlib
// header on one side only would not be readable by the other.
constexpr int kRawWindowBits = -15;
// zlib counts available bytes in a uInt, so a longer buffer has to be offered in pieces.
constexpr std::size_t kMaxChunk = UINT_MAX;

class InflateStream {
 public:
  InflateStream() {
    if (inflateInit2(&stream, kRawWindowBits) != Z_OK) throw std::runtime_error("inflate: cannot start");
  }
  ~InflateStream() { inflateEnd(&stream); }
  // A copy would end the same zlib state twice.
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
  z_stream stream{};
};

class DeflateStream {
 public:
  DeflateStream() {
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::runtime_error("deflate: cannot start");
  }
  ~DeflateStream() { deflateEnd(&stream); }
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;
  z_stream stream{};
};

uInt chunk(std::size_t left) { return static_cast<uInt>(std::min(left, kMaxChunk)); }

}  // namespace

Bytes ZlibCompression::inflateRaw(ByteView data, std::size_t expectedSize, std::size_t limit) const {
  InflateStream inflater;
  z_stream& s = inflater.stream;
  const std::uint8_t* in = data.data();
  std::size_t inLeft = data.size();

  // The declared size is only a hint: never trust it beyond the limit.
  Bytes out(std::min(limit, std::max<std::size_t>(expectedSize, 64)));
  std::size_t produced = 0;
  for (;;) {
    if (produced == out.size()) {
      // With limit 100 and a hint of 10 the buffer goes 64, 100, then the probe. A limit of 0
      // starts with an empty buffer and probes at once.
      if (out.size() >= limit) {
        // Full at the limit: the stream must end here without one more byte.
        std::uint8_t probe = 0;
        s.next_in = const_cast<Bytef*>(in);
        s.avail_in = chunk(inLeft);
        s.next_out = &probe;
        s.avail_out = 1;
        // The last output byte can be written before zlib has read the end marker, so one more
        // call is needed to tell an exact fit from a longer stream.
        const int status = inflate(&s, Z_NO_FLUSH);
        if (s.avail_out == 0) throw std::runtime_error("inflate: output exceeds the size limit");
        if (status == Z_STREAM_END) break;
        throw std::runtime_error("inflate: broken or truncated stream");
      }
      out.resize(std::min(limit, std::max<std::size_t>(out.size() * 2, 64)));
    }
    s.next_in = const_cast<Bytef*>(in);
    s.avail_in = chunk(inLeft);
    s.next_out = out.data() + produced;
    s.avail_out = chunk(out.size() - produced);
    const uInt inBefore = s.avail_in;
    const uInt outBefore = s.avail_out;
    const int status = inflate(&s, Z_NO_FLUSH);
    in += inBefore - s.avail_in;
    inLeft -= inBefore - s.avail_in;
    produced += outBefore - s.avail_out;
    if (status == Z_STREAM_END) break;
    // Z_BUF_ERROR only means that no progress was possible, so the loop goes on to enlarge the
    // output or to report truncation.
    if (status != Z_OK && status != Z_BUF_ERROR) throw std::runtime_error("inflate: broken stream");
    // Output space left but no input to fill it: the stream was cut short.
    if (inLeft == 0 && s.avail_in == 0 && s.avail_out > 0) throw std::runtime_error("inflate: truncated stream");
  }
  out.resize(produced);
  return out;
}

Bytes ZlibCompression::deflateRaw(ByteView data) const {
  DeflateStream deflater;
  z_stream& s = deflater.stream;
  Bytes out(deflateBound(&s, static_cast<uLong>(data.size())) + 16);
  const std::uint8_t* in = data.data();
  std::size_t inLeft = data.size();
  std::size_t produced = 0;
  for (;;) {
    // Fallback for output that outgrows the bound computed up front; the extra 16 bytes keep the
    // size above zero, so doubling works.
    if (produced == out.size()) out.resize(out.size() * 2);
    s.next_in = const_cast<Bytef*>(in);
    s.avail_in = chunk(inLeft);
    s.next_out = out.data() + produced;
    s.avail_out = chunk(out.size() - produced);
    const uInt inBefore = s.avail_in;
    const uInt outBefore = s.avail_out;
    // Finish only when this piece holds all remaining input, or the stream would end early. Empty
    // input finishes on the first pass and still yields a valid stream.
    const int flush = inLeft == s.avail_in ? Z_FINISH : Z_NO_FLUSH;
    const int status = deflate(&s, flush);
    in += inBefore - s.avail_in;
    inLeft -= inBefore - s.avail_in;
    produced += outBefore - s.avail_out;
    if (status == Z_STREAM_END) break;
    if (status != Z_OK && status != Z_BUF_ERROR) throw std::runtime_error("deflate: failed");
  }
  out.resize(produced);
  return out;
}

}  // namespace moasem
