/*
 * Checks the installed compression service through its interface, first with round trips and then
 * with streams that have to throw. The services must be installed before the tests run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/services.h"

namespace moasem {
namespace {

// Gives 23,330 bytes: 2000 entries of 8 fixed bytes plus 7,330 digits, so a reader that starts
// small must enlarge its output repeatedly.
Bytes sample() {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "후원 " + std::to_string(i) + ",";
  return Bytes(text.begin(), text.end());
}

TEST(Compression, InflatesWhatItDeflates) {
  const Compression& zip = *services().compression;
  for (const Bytes& data : {Bytes{}, Bytes{'a'}, sample()}) {
    const Bytes packed = zip.deflateRaw(data);
    // The limit equals the output size here, so an exact fit has to pass, even 0 for empty data.
    EXPECT_EQ(zip.inflateRaw(packed, data.size(), data.size()), data);
    EXPECT_EQ(zip.inflateRaw(packed, 0, data.size() + 100), data);  // the declared size is only a hint
  }
}

TEST(Compression, RejectsBrokenTruncatedAndOversizedStreams) {
  const Compression& zip = *services().compression;
  const Bytes data = sample();
  const Bytes packed = zip.deflateRaw(data);
  const Bytes truncated(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
  EXPECT_THROW(zip.inflateRaw(truncated, data.size(), data.size()), std::runtime_error);
  // No input at all is a truncated stream, unlike the packed form of empty data.
  EXPECT_THROW(zip.inflateRaw(Bytes{}, 0, 100), std::runtime_error);
  EXPECT_THROW(zip.inflateRaw(Bytes{0xFF, 0xFF, 0xFF}, 10, 100), std::runtime_error);
  EXPECT_THROW(zip.inflateRaw(packed, data.size(), data.size() - 1), std::runtime_error);
  EXPECT_THROW(zip.inflateRaw(packed, 10, data.size() - 1), std::runtime_error);
  EXPECT_THROW(zip.inflateRaw(zip.deflateRaw(Bytes{'a'}), 1, 0), std::runtime_error);
}

}  // namespace
}  // namespace moasem
