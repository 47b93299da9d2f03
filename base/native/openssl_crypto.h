/*
 * Crypto over OpenSSL with no state between calls; aesGcmOpen takes what aesGcmSeal returns, given
 * the same key and IV.
 */
#pragma once
#include "base/services.h"

namespace moasem {

class OpenSslCrypto final : public Crypto {
 public:
  Bytes randomBytes(std::size_t count) const override;
  Bytes sha256(ByteView data) const override;
  Bytes pbkdf2Sha256(std::string_view password, ByteView salt, std::uint32_t iterations, std::size_t keyBytes) const override;
  Bytes aesGcmSeal(ByteView key, ByteView iv, ByteView plaintext) const override;
  Bytes aesGcmOpen(ByteView key, ByteView iv, ByteView sealed) const override;
};

}  // namespace moasem
