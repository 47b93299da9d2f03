#pragma once
// Platform services the pure core needs but does not implement itself.
// Natively they come from ICU, iconv and zlib (base/native); in the WASM
// build from the JavaScript host (base/wasm): Intl, TextDecoder and a
// compression package. The program installs one set at start-up.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace moasem {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

enum class LegacyEncoding { Utf16Le, Utf16Be, Cp949 };

class TextServices {
 public:
  virtual ~TextServices() = default;
  // Inputs and outputs are UTF-8. Callers go through base/text.h, which
  // skips the call for text that is already stable (ASCII, precomposed Hangul).
  virtual std::string nfkc(std::string_view text) const = 0;
  virtual std::string nfc(std::string_view text) const = 0;
  virtual std::string lower(std::string_view text) const = 0;
  // Korean collation with numeric ordering: negative, zero or positive.
  virtual int collate(std::string_view a, std::string_view b) const = 0;
  // Indices of `texts` in collation order (stable). One call for a whole sort.
  virtual std::vector<std::size_t> collationOrder(const std::vector<std::string>& texts) const = 0;
  // Decodes bytes (without their byte-order mark) to UTF-8; undecodable
  // sequences become U+FFFD.
  virtual std::string decode(ByteView bytes, LegacyEncoding encoding) const = 0;
  // The UTF-8 byte lengths of the text's user-perceived characters
  // (extended grapheme clusters, Korean locale), in order.
  virtual std::vector<std::uint32_t> graphemeLengths(std::string_view text) const = 0;
};

class Compression {
 public:
  virtual ~Compression() = default;
  // Inflates a raw deflate stream (no zlib header). `expectedSize` is the size
  // the container declares; the output never grows past `limit` bytes: a
  // longer stream throws.
  virtual Bytes inflateRaw(ByteView data, std::size_t expectedSize, std::size_t limit) const = 0;
  virtual Bytes deflateRaw(ByteView data) const = 0;
};

// Synchronous cryptography: OpenSSL natively, node:crypto for the CLI under
// Node. The browser's WebCrypto is asynchronous, so browser code seals and
// opens with it around the pure layout functions instead of through here;
// there `crypto` is null.
class Crypto {
 public:
  virtual ~Crypto() = default;
  virtual Bytes randomBytes(std::size_t count) const = 0;
  virtual Bytes sha256(ByteView data) const = 0;
  virtual Bytes pbkdf2Sha256(std::string_view password, ByteView salt, std::uint32_t iterations, std::size_t keyBytes) const = 0;
  // Returns ciphertext followed by the 16-byte tag, as WebCrypto does.
  virtual Bytes aesGcmSeal(ByteView key, ByteView iv, ByteView plaintext) const = 0;
  // Throws std::runtime_error when the tag does not verify.
  virtual Bytes aesGcmOpen(ByteView key, ByteView iv, ByteView sealed) const = 0;
};

struct Services {
  const TextServices* text = nullptr;
  const Compression* compression = nullptr;
  const Crypto* crypto = nullptr;  // may be null (browser)
};

// The services installed by the program; throws std::logic_error when none were.
const Services& services();
void installServices(const Services& s);

// Installs the build's own implementation (ICU/iconv/zlib natively, the JS
// host in WASM). Defined once per target.
void installPlatformServices();

}  // namespace moasem
