// Platform services of the WASM build, answered by the JavaScript host:
// Intl.Collator, String.prototype.normalize, TextDecoder and fflate, and under
// Node the synchronous node:crypto (the browser has none: crypto stays null).
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "base/cp949_index_decoder.h"
#include "base/services.h"

// Each call passes UTF-8 or raw bytes as (pointer, length) and returns a
// buffer malloc'ed by the JS side, its length written to *outLen. A JS
// exception comes back as a null pointer with the message in the buffer
// written to *errLen instead; running out of memory (the heap or the JS
// engine's own limits) as a null pointer with *failed set to 2.
// JavaScript bodies: laid out as JavaScript, not as C++.
// clang-format off
EM_JS(std::uint8_t*, moasem_js_call, (int op, const std::uint8_t* a, int aLen, const std::uint8_t* b, int bLen, int arg1, int arg2, int* outLen, int* failed), {
  const host = Module.moasemHost;
  const view = (p, n) => HEAPU8.slice(p, p + n);
  const text = (p, n) => host.utf8.decode(HEAPU8.subarray(p, p + n));
  const give = (bytes) => {
    const ptr = _malloc(Math.max(1, bytes.length));
    if (!ptr) throw new RangeError('out of memory');
    HEAPU8.set(bytes, ptr);
    HEAP32[outLen >> 2] = bytes.length;
    return ptr;
  };
  try {
    let result;
    switch (op) {
      case 0: result = host.utf8.encode(host.normalize(text(a, aLen), 'NFKC')); break;
      case 1: result = host.utf8.encode(host.normalize(text(a, aLen), 'NFC')); break;
      case 2: result = host.utf8.encode(host.lower(text(a, aLen))); break;
      case 3: {
        const r = host.collate(text(a, aLen), text(b, bLen));
        HEAP32[outLen >> 2] = r < 0 ? -1 : r > 0 ? 1 : 0;
        return 0;
      }
      case 4: {
        // a: concatenated UTF-8 texts, b: Int32 lengths.
        const lengths = new Int32Array(HEAPU8.slice(b, b + bLen).buffer);
        const texts = [];
        let p = a;
        for (const n of lengths) { texts.push(text(p, n)); p += n; }
        const order = Int32Array.from(host.collationOrder(texts));
        result = new Uint8Array(order.buffer);
        break;
      }
      case 6: result = host.inflateRaw(view(a, aLen), arg1 >>> 0, arg2 >>> 0); break;
      case 7: result = host.deflateRaw(view(a, aLen)); break;
      case 8: result = host.crypto.randomBytes(arg1 >>> 0); break;
      case 9: result = host.crypto.sha256(view(a, aLen)); break;
      // a: password (UTF-8), b: salt, arg1: iterations, arg2: key bytes.
      case 10: result = host.crypto.pbkdf2Sha256(view(a, aLen), view(b, bLen), arg1 >>> 0, arg2 >>> 0); break;
      // a: key followed by IV, arg1: key bytes, b: plaintext or ciphertext with its tag.
      case 11: result = host.crypto.aesGcmSeal(view(a, arg1), view(a + arg1, aLen - arg1), view(b, bLen)); break;
      case 12: result = host.crypto.aesGcmOpen(view(a, arg1), view(a + arg1, aLen - arg1), view(b, bLen)); break;
      // UTF-8 byte lengths of the grapheme clusters, as Uint32.
      case 13: result = new Uint8Array(Uint32Array.from(host.graphemeLengths(text(a, aLen))).buffer); break;
      default: throw new Error('unknown host operation ' + op);
    }
    return give(result);
  } catch (e) {
    // What the heap or the engine's limits refuse (a text or buffer too long).
    if (e instanceof RangeError && /out of memory|string length|allocation failed|array length/i.test(e.message)) {
      HEAP32[failed >> 2] = 2;
      return 0;
    }
    HEAP32[failed >> 2] = 1;
    return give(host.utf8.encode(String(e && e.message || e)));
  }
});

// Decoding in two steps, so the text is written once, straight into a buffer
// of the C++ side: the first decodes and keeps the text, answering its length
// in UTF-16 units (or -1 with the message kept instead); the second writes the
// kept text as UTF-8 into a buffer of at least 3 bytes per unit and answers
// the bytes written.
EM_JS(int, moasem_js_decode, (const std::uint8_t* a, int aLen, int encoding), {
  const host = Module.moasemHost;
  try {
    Module.moasemDecoded = host.decode(HEAPU8.subarray(a, a + aLen), ['utf-16le', 'utf-16be', 'euc-kr'][encoding]);
    return Module.moasemDecoded.length;
  } catch (e) {
    Module.moasemDecoded = String(e && e.message || e);
    const outOfMemory = e instanceof RangeError && /out of memory|string length|allocation failed|array length/i.test(e.message);
    return outOfMemory ? -2 : -1;
  }
});

EM_JS(int, moasem_js_take_decoded, (std::uint8_t* out, int capacity), {
  const text = Module.moasemDecoded;
  Module.moasemDecoded = undefined;
  return Module.moasemHost.utf8.encodeInto(text, HEAPU8.subarray(out, out + capacity));
});

EM_JS(int, moasem_js_has_crypto, (), { return Module.moasemHost && Module.moasemHost.crypto ? 1 : 0; });

// The host may hand over the CP949 index (`cp949Index()`: a Uint16Array of
// leads by trails): it is copied into `into` once, and the core decodes with
// it instead of asking the host for each file. Answers 1 when it did.
EM_JS(int, moasem_js_cp949_index, (std::uint16_t* into, int count), {
  const host = Module.moasemHost;
  const index = host && typeof host.cp949Index === 'function' ? host.cp949Index() : null;
  if (!index || index.length !== count) return 0;
  HEAPU16.set(index, into >> 1);
  return 1;
});
// clang-format on

namespace moasem {
namespace {

// The host's CP949 index, asked for once; null when it offers none.
const std::uint16_t* cp949Index() {
  static const std::vector<std::uint16_t> index = [] {
    std::vector<std::uint16_t> table(kCp949IndexSize);
    if (!moasem_js_cp949_index(table.data(), static_cast<int>(table.size()))) table.clear();
    return table;
  }();
  return index.empty() ? nullptr : index.data();
}

std::string callText(int op, std::string_view a, std::string_view b = {}, int arg1 = 0, int arg2 = 0) {
  int outLen = 0, failed = 0;
  auto* out = moasem_js_call(op, reinterpret_cast<const std::uint8_t*>(a.data()), static_cast<int>(a.size()),
                             reinterpret_cast<const std::uint8_t*>(b.data()), static_cast<int>(b.size()), arg1, arg2, &outLen, &failed);
  std::string result;
  if (out) {
    result.assign(reinterpret_cast<const char*>(out), static_cast<std::size_t>(outLen));
    std::free(out);
  }
  if (failed == 2) throw std::bad_alloc();
  if (failed) throw std::runtime_error(result);
  return result;
}

Bytes callBytes(int op, ByteView a, int arg1 = 0, int arg2 = 0) {
  std::string r = callText(op, std::string_view(reinterpret_cast<const char*>(a.data()), a.size()), {}, arg1, arg2);
  return Bytes(r.begin(), r.end());
}

class JsTextServices final : public TextServices {
 public:
  std::string nfkc(std::string_view t) const override { return callText(0, t); }
  std::string nfc(std::string_view t) const override { return callText(1, t); }
  std::string lower(std::string_view t) const override { return callText(2, t); }
  int collate(std::string_view a, std::string_view b) const override {
    int outLen = 0, failed = 0;
    moasem_js_call(3, reinterpret_cast<const std::uint8_t*>(a.data()), static_cast<int>(a.size()), reinterpret_cast<const std::uint8_t*>(b.data()),
                   static_cast<int>(b.size()), 0, 0, &outLen, &failed);
    return outLen;
  }
  std::vector<std::size_t> collationOrder(const std::vector<std::string>& texts) const override {
    std::string joined;
    std::vector<std::int32_t> lengths;
    lengths.reserve(texts.size());
    for (const auto& t : texts) {
      joined += t;
      lengths.push_back(static_cast<std::int32_t>(t.size()));
    }
    std::string_view lengthBytes(reinterpret_cast<const char*>(lengths.data()), lengths.size() * sizeof(std::int32_t));
    std::string r = callText(4, joined, lengthBytes);
    std::vector<std::size_t> order(r.size() / sizeof(std::int32_t));
    for (std::size_t i = 0; i < order.size(); ++i) {
      std::int32_t v;
      std::memcpy(&v, r.data() + i * sizeof(v), sizeof(v));
      order[i] = static_cast<std::size_t>(v);
    }
    return order;
  }
  std::string decode(ByteView bytes, LegacyEncoding encoding) const override {
    if (encoding == LegacyEncoding::Cp949)
      if (const std::uint16_t* index = cp949Index()) return decodeCp949WithIndex(bytes, index);
    const int units = moasem_js_decode(bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(encoding));
    std::string text;
    if (units == -2) {
      moasem_js_take_decoded(nullptr, 0);
      throw std::bad_alloc();
    }
    if (units < 0) {
      // The message is short: a UTF-16 unit is at most 3 bytes of UTF-8.
      text.resize(1024);
      text.resize(static_cast<std::size_t>(moasem_js_take_decoded(reinterpret_cast<std::uint8_t*>(text.data()), 1024)));
      throw std::runtime_error(text);
    }
    const std::size_t capacity = static_cast<std::size_t>(units) * 3;
    text.resize(capacity);
    const int written = moasem_js_take_decoded(reinterpret_cast<std::uint8_t*>(text.data()), static_cast<int>(capacity));
    text.resize(static_cast<std::size_t>(written));
    text.shrink_to_fit();
    return text;
  }
  std::vector<std::uint32_t> graphemeLengths(std::string_view t) const override {
    std::string r = callText(13, t);
    std::vector<std::uint32_t> lengths(r.size() / sizeof(std::uint32_t));
    if (!lengths.empty()) std::memcpy(lengths.data(), r.data(), lengths.size() * sizeof(std::uint32_t));
    return lengths;
  }
};

class JsCompression final : public Compression {
 public:
  Bytes inflateRaw(ByteView data, std::size_t expectedSize, std::size_t limit) const override {
    return callBytes(6, data, static_cast<int>(expectedSize), static_cast<int>(limit));
  }
  Bytes deflateRaw(ByteView data) const override { return callBytes(7, data); }
};

std::string_view asText(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

Bytes toBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

class JsCrypto final : public Crypto {
 public:
  Bytes randomBytes(std::size_t count) const override { return toBytes(callText(8, {}, {}, static_cast<int>(count))); }
  Bytes sha256(ByteView data) const override { return callBytes(9, data); }
  Bytes pbkdf2Sha256(std::string_view password, ByteView salt, std::uint32_t iterations, std::size_t keyBytes) const override {
    return toBytes(callText(10, password, asText(salt), static_cast<int>(iterations), static_cast<int>(keyBytes)));
  }
  Bytes aesGcmSeal(ByteView key, ByteView iv, ByteView plaintext) const override { return cipher(11, key, iv, plaintext); }
  Bytes aesGcmOpen(ByteView key, ByteView iv, ByteView sealed) const override { return cipher(12, key, iv, sealed); }

 private:
  static Bytes cipher(int op, ByteView key, ByteView iv, ByteView data) {
    std::string keyAndIv(asText(key));
    keyAndIv += asText(iv);
    return toBytes(callText(op, keyAndIv, asText(data), static_cast<int>(key.size())));
  }
};

}  // namespace

void installPlatformServices() {
  static JsTextServices text;
  static JsCompression compression;
  static JsCrypto crypto;
  installServices(Services{&text, &compression, moasem_js_has_crypto() ? &crypto : nullptr});
}

}  // namespace moasem
