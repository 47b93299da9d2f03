#include "base/native/icu_text_services.h"
#include "base/native/openssl_crypto.h"
#include "base/native/zlib_compression.h"
#include "base/services.h"

namespace moasem {

void installPlatformServices() {
  static const IcuTextServices text;
  static const ZlibCompression compression;
  static const OpenSslCrypto crypto;
  installServices({&text, &compression, &crypto});
}

}  // namespace moasem
