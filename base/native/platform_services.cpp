#include <malloc.h>

#include "base/native/icu_text_services.h"
#include "base/native/openssl_crypto.h"
#include "base/native/zlib_compression.h"
#include "base/services.h"

namespace moasem {

namespace {

// glibc's own thresholds move with each large block freed: depending on the
// order of frees a recompute's tables were handed back to the system and
// faulted in again page by page (a third of a 100,000-line recompute). Blocks
// below 32 MiB come from the heap, and freed memory is kept for reuse until
// 256 MiB of it lies unused at the top; larger blocks are mapped and given
// back as before.
void settleAllocator() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace

void installPlatformServices() {
  static const IcuTextServices text;
  static const ZlibCompression compression;
  static const OpenSslCrypto crypto;
  static const bool settled = (settleAllocator(), true);
  (void)settled;
  installServices({&text, &compression, &crypto});
}

}  // namespace moasem
