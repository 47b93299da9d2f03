/*
 * Random bytes, SHA-256, PBKDF2 and AES-256-GCM on OpenSSL's EVP interface, with any failed call
 * turned into an exception. Sealing and opening share one context setup and one layout: the
 * ciphertext followed by a 16-byte tag. The IV is not part of that result, so the caller keeps it
 * and passes the same one to open. No additional authenticated data is used.
 */
#include "base/native/openssl_crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace moasem {
namespace {

constexpr std::size_t kTagBytes = 16;
constexpr std::size_t kAes256KeyBytes = 32;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

void require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// OpenSSL takes these lengths as int; a larger size would turn negative or be cut short in the
// cast.
int intSize(std::size_t n) {
  require(n <= static_cast<std::size_t>(INT_MAX), "input too large for AES-GCM");
  return static_cast<int>(n);
}

// Key and IV are checked here so that a wrong length fails loudly instead of
// OpenSSL reading past a short buffer.
CipherContext gcmContext(ByteView key, ByteView iv, bool encrypt) {
  require(key.size() == kAes256KeyBytes, "AES-256-GCM needs a 32-byte key");
  require(!iv.empty(), "AES-GCM needs an IV");
  CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  require(ctx != nullptr, "EVP_CIPHER_CTX_new failed");
  // The cipher is chosen first without key or IV, because the IV length has to be set before the
  // IV itself is read. Otherwise OpenSSL would take its default of 12 bytes.
  require(EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) == 1, "AES-GCM init failed");
  require(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, intSize(iv.size()), nullptr) == 1, "AES-GCM IV length refused");
  require(EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) == 1, "AES-GCM key setup failed");
  return ctx;
}

}  // namespace

Bytes OpenSslCrypto::randomBytes(std::size_t count) const {
  Bytes out(count);
  if (count > 0) require(RAND_bytes(out.data(), intSize(count)) == 1, "RAND_bytes failed");
  return out;
}

Bytes OpenSslCrypto::sha256(ByteView data) const {
  // Room for the largest digest OpenSSL has, cut below to the 32 bytes SHA-256 writes.
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  require(EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_sha256(), nullptr) == 1, "SHA-256 failed");
  out.resize(length);
  return out;
}

Bytes OpenSslCrypto::pbkdf2Sha256(std::string_view password, ByteView salt, std::uint32_t iterations, std::size_t keyBytes) const {
  require(iterations >= 1 && iterations <= static_cast<std::uint32_t>(INT_MAX), "PBKDF2 iteration count out of range");
  Bytes out(keyBytes);
  require(PKCS5_PBKDF2_HMAC(password.data(), intSize(password.size()), salt.data(), intSize(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                            intSize(keyBytes), out.data()) == 1,
          "PBKDF2 failed");
  return out;
}

// GCM adds no padding, so 100 bytes of plaintext give 116, and an empty plaintext gives the tag
// alone. An IV must not be used twice with the same key: GCM loses its protection if it is.
Bytes OpenSslCrypto::aesGcmSeal(ByteView key, ByteView iv, ByteView plaintext) const {
  CipherContext ctx = gcmContext(key, iv, true);
  Bytes out(plaintext.size() + kTagBytes);
  int written = 0;
  if (!plaintext.empty())
    require(EVP_EncryptUpdate(ctx.get(), out.data(), &written, plaintext.data(), intSize(plaintext.size())) == 1, "AES-GCM encryption failed");
  int finalBytes = 0;
  require(EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &finalBytes) == 1, "AES-GCM encryption failed");
  std::size_t cipherBytes = static_cast<std::size_t>(written + finalBytes);
  // The tag exists only once EVP_EncryptFinal_ex has run, and goes right behind the ciphertext.
  require(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), out.data() + cipherBytes) == 1, "AES-GCM tag failed");
  out.resize(cipherBytes + kTagBytes);
  return out;
}

Bytes OpenSslCrypto::aesGcmOpen(ByteView key, ByteView iv, ByteView sealed) const {
  // Without this the subtraction below would wrap around. Exactly 16 bytes is valid: an empty
  // plaintext.
  if (sealed.size() < kTagBytes) throw std::runtime_error("AES-GCM data shorter than its tag");
  CipherContext ctx = gcmContext(key, iv, false);
  std::size_t cipherBytes = sealed.size() - kTagBytes;
  // The extra block also keeps the buffer non-empty when there is no ciphertext.
  Bytes out(cipherBytes + EVP_MAX_BLOCK_LENGTH);
  int written = 0;
  if (cipherBytes > 0)
    require(EVP_DecryptUpdate(ctx.get(), out.data(), &written, sealed.data(), intSize(cipherBytes)) == 1, "AES-GCM decryption failed");
  // OpenSSL takes a non-const tag pointer but does not write through it.
  Bytes tag(sealed.begin() + static_cast<std::ptrdiff_t>(cipherBytes), sealed.end());
  require(EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) == 1, "AES-GCM tag refused");
  int finalBytes = 0;
  // The tag is compared here, so it has to be set before this call. Until it passes, `out` holds
  // unverified plaintext, which the throw discards.
  if (EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &finalBytes) != 1) throw std::runtime_error("AES-GCM tag does not verify");
  out.resize(static_cast<std::size_t>(written + finalBytes));
  return out;
}

}  // namespace moasem
