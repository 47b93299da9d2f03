/*
 * Builds a one-colour PNG in memory, chunk by chunk, with compression from the shared services.
 */
#include "outputs/tests/tiny_png.h"

#include <string_view>

#include "base/zip_reader.h"

namespace moasem::testing {
namespace {

void put32(Bytes& out, std::uint32_t v) {
  // PNG stores numbers with the highest byte first.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(Bytes& png, std::string_view type, const Bytes& data) {
  put32(png, static_cast<std::uint32_t>(data.size()));
  // The checksum covers type and data but not the length, so those two are joined first.
  Bytes typed(type.begin(), type.end());
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  put32(png, crc32(typed));
}

std::uint32_t adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    // Reducing at each step keeps both sums far below 32 bits.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

}  // namespace

Bytes tinyPng(std::uint32_t width, std::uint32_t height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  put32(header, width);
  put32(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  chunk(png, "IHDR", header);
  Bytes raw;
  for (std::uint32_t y = 0; y < height; ++y) {
    // Each row starts with its own filter byte, so a row takes 1 + 3 × width bytes.
    raw.push_back(0);  // no filter
    for (std::uint32_t x = 0; x < width; ++x) raw.insert(raw.end(), {r, g, b});
  }
  // deflateRaw gives bare deflate data, while PNG needs the zlib wrapping: this two-byte header in
  // front and the Adler-32 of the uncompressed bytes behind.
  Bytes zlib = {0x78, 0x01};
  Bytes deflated = services().compression->deflateRaw(raw);
  zlib.insert(zlib.end(), deflated.begin(), deflated.end());
  put32(zlib, adler32(raw));
  chunk(png, "IDAT", zlib);
  chunk(png, "IEND", {});
  return png;
}

}  // namespace moasem::testing
