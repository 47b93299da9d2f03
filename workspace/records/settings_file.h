#pragma once
// The settings file "정산설정_{date}.json": every workspace sealed with a
// password, for moving them to another device.
//
// The work is split so that the browser, whose WebCrypto is asynchronous,
// can run the key derivation and the cipher itself around the same pure
// steps: settingsFileLayout writes the file from the sealed pieces,
// parseSettingsFile takes them out again, openedSettingsPayload checks the
// opened text. sealSettingsFile / openSettingsFile do the whole job over the
// synchronous Crypto service (native, and the CLI under Node).
//
// Format: {"app": "moasem", "type": "settings", "v": 1, "madeAt": ISO time,
// "workspaces": n, "kdf": {"alg": "PBKDF2-SHA256", "iter": 600000,
// "salt": Base64 of 16 bytes}, "ciphertext": Base64 of the 12-byte IV followed
// by the AES-256-GCM ciphertext and its 16-byte tag}. The key is PBKDF2-
// HMAC-SHA256 of the UTF-8 password, 32 bytes; the plaintext is the
// WorkspaceBundle text in UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/services.h"

namespace moasem {

inline constexpr std::uint32_t kSettingsFileIterations = 600000;
inline constexpr std::uint32_t kSettingsMinIterations = 1000;
inline constexpr std::uint32_t kSettingsMaxIterations = 10000000;
inline constexpr std::size_t kSettingsSaltBytes = 16;
inline constexpr std::size_t kSettingsIvBytes = 12;
inline constexpr std::size_t kSettingsKeyBytes = 32;
inline constexpr std::size_t kSettingsTagBytes = 16;
inline constexpr std::string_view kSettingsKdfAlg = "PBKDF2-SHA256";

// "정산설정_{YYYY-MM-DD}.json" for the local date.
std::string settingsFileName(std::string_view localDate);

// The file text (two-space indented JSON) from its pieces. `workspaces` is
// the number of workspaces in the sealed bundle.
std::string settingsFileLayout(std::string_view saltB64, std::string_view ivB64, std::uint32_t iterations, std::string_view sealedB64,
                               std::string_view madeAt, std::int64_t workspaces);

struct SettingsFileParams {
  std::uint32_t iterations = 0;
  Bytes salt;    // 16 bytes
  Bytes iv;      // 12 bytes
  Bytes sealed;  // ciphertext followed by the tag
};

// The pieces needed to open the file. Throws UserError with the message the
// import shows: "모아셈 설정 파일이 아니에요", or "파일을 읽지 못했어요.
// 원래 오류: …" for unusable key settings or a cut ciphertext.
SettingsFileParams parseSettingsFile(std::string_view fileText);

// The opened plaintext checked as a workspace bundle and returned as it is;
// a bundle error is thrown as "파일을 읽지 못했어요. 원래 오류: {error}".
std::string openedSettingsPayload(std::string_view plaintext);

// Seals a bundle text (checked first: its errors are thrown as they are).
// `madeAt` is the ISO time of the export. The iteration count is a parameter
// only so that tests need not pay for 600,000 rounds each time.
std::string sealSettingsFile(std::string_view bundleText, std::string_view password, const Crypto& crypto, std::string_view madeAt,
                             std::uint32_t iterations = kSettingsFileIterations);

// The bundle text of a settings file. Throws UserError: the messages of
// parseSettingsFile, "비밀번호가 맞지 않아요" when the tag does not verify,
// and those of openedSettingsPayload.
std::string openSettingsFile(std::string_view fileText, std::string_view password, const Crypto& crypto);

}  // namespace moasem
