/*
 * Locks a workspace bundle with a password into a JSON file and opens such a file again. Sealing
 * checks the bundle, derives a key with PBKDF2 from the password and a new salt, encrypts with
 * AES-GCM and lays the pieces out as text. Opening goes the other way: parseSettingsFile recovers
 * the salt, iteration count, iv and sealed bytes, the key is derived again, and the decrypted text
 * has to pass as a bundle.
 */
#include "workspace/records/settings_file.h"

#include <cmath>
#include <exception>

#include "base/base64.h"
#include "base/json.h"
#include "base/user_error.h"
#include "engine/common/json_clean.h"
#include "workspace/records/settings_file_texts.h"
#include "workspace/records/workspace_bundle.h"

namespace moasem {
namespace {

ByteView bytesOf(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

Bytes concat(ByteView a, ByteView b) {
  Bytes out(a.begin(), a.end());
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

// How a key-setting field is shown in the refusal.
std::string shownValue(const Json* value) {
  if (value == nullptr) return "?";
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number_integer()) return dumpJson(*value);
  if (value->is_number()) return formatShortestDouble(value->get<double>());
  return dumpJson(*value);
}

std::optional<std::uint32_t> acceptedIterations(const Json* value) {
  auto iter = jsonFiniteNumber(value);
  // Only a whole number within both limits passes, the limits included. A file asking for too high
  // a count is refused before any key is derived.
  if (!iter || *iter != std::trunc(*iter) || *iter < kSettingsMinIterations || *iter > kSettingsMaxIterations) return std::nullopt;
  return static_cast<std::uint32_t>(*iter);
}

// Never returns, so code after a refusing check can rely on what was checked, such as
// `*iterations` being set.
[[noreturn]] void refuse(std::string_view message) { throw UserError(std::string(message)); }

Bytes deriveKey(const Crypto& crypto, std::string_view password, ByteView salt, std::uint32_t iterations) {
  return crypto.pbkdf2Sha256(password, salt, iterations, kSettingsKeyBytes);
}

}  // namespace

std::string settingsFileName(std::string_view localDate) { return "정산설정_" + std::string(localDate) + ".json"; }

std::string settingsFileLayout(std::string_view saltB64, std::string_view ivB64, std::uint32_t iterations, std::string_view sealedB64,
                               std::string_view madeAt, std::int64_t workspaces) {
  auto iv = base64Decode(ivB64);
  auto sealed = base64Decode(sealedB64);
  if (!iv || !sealed) throw std::invalid_argument("settings file pieces are not Base64");
  Json kdf = Json::object();
  kdf["alg"] = kSettingsKdfAlg;
  kdf["iter"] = iterations;
  kdf["salt"] = saltB64;
  Json out = Json::object();
  out["app"] = "moasem";
  out["type"] = "settings";
  out["v"] = 1;
  out["madeAt"] = madeAt;
  out["workspaces"] = workspaces;
  out["kdf"] = std::move(kdf);
  // The iv goes in front of the sealed bytes in one Base64 text; parseSettingsFile splits it again
  // at kSettingsIvBytes.
  out["ciphertext"] = base64Encode(concat(*iv, *sealed));
  return dumpJsonPretty(out);
}

SettingsFileParams parseSettingsFile(std::string_view fileText) {
  Json value = parseJsonOrDiscard(fileText);
  const Json* kdf = jsonField(value, "kdf");
  const Json* ciphertext = jsonField(value, "ciphertext");
  if (cleanText(jsonField(value, "app")) != "moasem" || cleanText(jsonField(value, "type")) != "settings" || kdf == nullptr || !kdf->is_object() ||
      ciphertext == nullptr || !ciphertext->is_string())
    refuse(kNotSettingsFileMessage);

  auto iterations = acceptedIterations(jsonField(*kdf, "iter"));
  std::optional<Bytes> salt;
  // A salt that is not text or not Base64 stays unset and is refused below, like one of the wrong
  // length.
  if (auto saltText = cleanOptionalText(jsonField(*kdf, "salt"))) salt = base64Decode(*saltText);
  if (cleanText(jsonField(*kdf, "alg")) != kSettingsKdfAlg || !iterations || !salt || salt->size() != kSettingsSaltBytes)
    refuse(settingsFileReadFailure(keySettingsMessage(shownValue(jsonField(*kdf, "alg")), shownValue(jsonField(*kdf, "iter")))));

  // A damaged file is not a wrong password: say so instead.
  auto combined = base64Decode(ciphertext->get_ref<const std::string&>());
  // Even empty content needs an iv and a tag, so anything shorter has been cut off. The check also
  // guards the split below.
  if (!combined || combined->size() < kSettingsIvBytes + kSettingsTagBytes) refuse(settingsFileReadFailure("잠긴 내용이 잘렸거나 깨졌어요"));

  SettingsFileParams params;
  params.iterations = *iterations;
  params.salt = std::move(*salt);
  params.iv.assign(combined->begin(), combined->begin() + kSettingsIvBytes);
  params.sealed.assign(combined->begin() + kSettingsIvBytes, combined->end());
  return params;
}

std::string openedSettingsPayload(std::string_view plaintext) {
  try {
    // Called for its check alone; the text itself is returned unchanged.
    readWorkspaceBundle(plaintext);
  } catch (const UserError& e) {
    refuse(settingsFileReadFailure(e.what()));
  }
  return std::string(plaintext);
}

std::string sealSettingsFile(std::string_view bundleText, std::string_view password, const Crypto& crypto, std::string_view madeAt,
                             std::uint32_t iterations) {
  // Done first, so a bundle that cannot be read is not sealed; it also gives the count written
  // into the file.
  const auto workspaces = static_cast<std::int64_t>(readWorkspaceBundle(bundleText).list.size());
  // New for each file: the same password then gives another key, and GCM must not repeat an iv
  // under one key.
  Bytes salt = crypto.randomBytes(kSettingsSaltBytes);
  Bytes iv = crypto.randomBytes(kSettingsIvBytes);
  // `iterations` has to lie within the limits of acceptedIterations, or the file will not open
  // again.
  Bytes key = deriveKey(crypto, password, salt, iterations);
  Bytes sealed = crypto.aesGcmSeal(key, iv, bytesOf(bundleText));
  return settingsFileLayout(base64Encode(salt), base64Encode(iv), iterations, base64Encode(sealed), madeAt, workspaces);
}

std::string openSettingsFile(std::string_view fileText, std::string_view password, const Crypto& crypto) {
  SettingsFileParams params = parseSettingsFile(fileText);
  Bytes key = deriveKey(crypto, password, params.salt, params.iterations);
  Bytes plain;
  try {
    // GCM verifies the tag, so a wrong password throws here instead of yielding garbled text.
    plain = crypto.aesGcmOpen(key, params.iv, params.sealed);
  } catch (const std::exception&) {
    refuse(kWrongPasswordMessage);
  }
  return openedSettingsPayload(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
}

}  // namespace moasem
