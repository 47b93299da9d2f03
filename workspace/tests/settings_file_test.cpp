/*
 * Seals a small workspace bundle into a password-locked settings file and opens it again, checking
 * both the JSON written and the messages raised on failure. Sealing derives a key from the
 * password with PBKDF2 and encrypts the bundle text with AES-GCM. Opening has three stages that
 * are also tested alone: the file is parsed, its content decrypted, and the opened text checked to
 * be a readable bundle. The remaining tests cover a file assembled from pieces sealed separately,
 * and the Korean sentences shown by the export and import forms. Most tests share one password,
 * one bundle and a low iteration count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/base64.h"
#include "base/json.h"
#include "base/services.h"
#include "base/user_error.h"
#include "workspace/records/settings_file.h"
#include "workspace/records/settings_file_texts.h"
#include "workspace/records/workspace_bundle.h"

namespace moasem {
namespace {

// The lowest count the reader accepts, so that most tests derive keys quickly.
constexpr std::uint32_t kFastIterations = 1000;
const std::string kPassword = "열 글자 넘는 비밀번호";
// Two workspaces, of which only `a` has a state. The count 2 in the sealed file and the names "A팀,
// B팀" in the import question both come from this text. A state is JSON kept as a string inside the
// JSON, hence the escaped quotes.
const std::string kBundle = R"({"v":2,"active":"a","list":[{"id":"a","name":"A팀"},{"id":"b","name":"B팀"}],"states":{"a":"{\"v\":2}"}})";

// Looked up at each call instead of in a static initialiser, so the services need to be in place
// only when a test runs.
const Crypto& crypto() { return *services().crypto; }

// Turns a refusal into a comparable string. An empty result means that nothing was thrown, so a
// table row expecting "" expects success. Exceptions other than UserError pass through and fail
// the test.
std::string userErrorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const UserError& e) {
    return e.what();
  }
  return "";
}

// The timestamp is fixed but the salt and IV are not, so two calls give different files. A test
// that compares against a file has to keep the one it got.
std::string sealedFast() { return sealSettingsFile(kBundle, kPassword, crypto(), "2026-03-07T01:02:03.000Z", kFastIterations); }

TEST(SettingsFile, SealsAndOpensTheBundleTextAsItIs) {
  std::string file = sealedFast();
  Json json = Json::parse(file);
  EXPECT_EQ(json["app"], "moasem");
  EXPECT_EQ(json["type"], "settings");
  EXPECT_EQ(json["v"], 1);
  EXPECT_EQ(json["madeAt"], "2026-03-07T01:02:03.000Z");
  EXPECT_EQ(json["workspaces"], 2);
  EXPECT_EQ(json["kdf"]["alg"], "PBKDF2-SHA256");
  EXPECT_EQ(json["kdf"]["iter"], kFastIterations);
  EXPECT_EQ(base64Decode(json["kdf"]["salt"].get<std::string>())->size(), 16u);
  // IV, then the ciphertext (as long as the text) and the tag.
  EXPECT_EQ(base64Decode(json["ciphertext"].get<std::string>())->size(), 12 + kBundle.size() + 16);
  // Compares the order of the keys as well as their presence. A Json type that sorted its keys
  // would put `ciphertext` second and fail here.
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"app", "type", "v", "madeAt", "workspaces", "kdf", "ciphertext"}));

  EXPECT_EQ(openSettingsFile(file, kPassword, crypto()), kBundle);
  // Fresh salt and IV each time.
  EXPECT_NE(Json::parse(sealedFast())["ciphertext"], json["ciphertext"]);
}

// Leaves out the iteration argument to pin the default of 600000. Opening is given no count, so it
// has to take it from the file. Both calls derive a key at full cost, which makes this test slower
// than the others.
TEST(SettingsFile, RealIterationCountIsWrittenAndOpened) {
  std::string file = sealSettingsFile(kBundle, kPassword, crypto(), "2026-03-07T00:00:00.000Z");
  EXPECT_EQ(Json::parse(file)["kdf"]["iter"], 600000);
  EXPECT_EQ(openSettingsFile(file, kPassword, crypto()), kBundle);
}

TEST(SettingsFile, WrongPasswordOrTamperedContent) {
  std::string file = sealedFast();
  EXPECT_EQ(userErrorOf([&] { openSettingsFile(file, kPassword + "!", crypto()); }), "비밀번호가 맞지 않아요");
  Json json = Json::parse(file);
  Bytes combined = *base64Decode(json["ciphertext"].get<std::string>());
  // The first 12 bytes are the IV, so index 20 is the ninth byte of the encrypted text. Flipping
  // one bit leaves the Base64 and the length valid, and only the GCM tag check can notice. The
  // message is the same as for a wrong password, because a failed tag does not tell the two apart.
  combined[20] ^= 1;
  json["ciphertext"] = base64Encode(combined);
  EXPECT_EQ(userErrorOf([&] { openSettingsFile(dumpJson(json), kPassword, crypto()); }), "비밀번호가 맞지 않아요");
}

TEST(SettingsFile, ReaderMessages) {
  const std::string notSettings = "모아셈 설정 파일이 아니에요";
  const std::string readFailure = "파일을 읽지 못했어요. 원래 오류: ";
  const Json valid = Json::parse(sealedFast());
  // Edits a copy, so each row differs from the valid file by its own change alone.
  auto with = [&](const std::function<void(Json&)>& change) {
    Json j = valid;
    change(j);
    return dumpJson(j);
  };
  struct Case {
    const char* label;
    std::string file;
    std::string error;
  };
  // Refusals come in two kinds. If the app, type or basic shape is wrong, the text is not a
  // settings file at all. If the shape fits but a value is unusable, the message starts with the
  // read failure and adds a reason. The key-settings reason quotes the algorithm and count as
  // found, even when the salt is at fault, and shows "?" for a missing count. The last row uses 27
  // bytes, one less than the 12-byte IV and 16-byte tag need together.
  const std::vector<Case> cases = {
      {"not JSON", "{app", notSettings},
      {"another app", with([](Json& j) { j["app"] = "other"; }), notSettings},
      {"another type", with([](Json& j) { j["type"] = "vault"; }), notSettings},
      {"no kdf", with([](Json& j) { j.erase("kdf"); }), notSettings},
      {"kdf not an object", with([](Json& j) { j["kdf"] = "PBKDF2-SHA256"; }), notSettings},
      {"ciphertext not text", with([](Json& j) { j["ciphertext"] = 5; }), notSettings},
      {"other algorithm", with([](Json& j) { j["kdf"]["alg"] = "scrypt"; }), readFailure + "보관함 형식이 맞지 않아요 (열쇠 설정 scrypt · 1000회)"},
      {"too few iterations", with([](Json& j) { j["kdf"]["iter"] = 999; }),
       readFailure + "보관함 형식이 맞지 않아요 (열쇠 설정 PBKDF2-SHA256 · 999회)"},
      {"too many iterations", with([](Json& j) { j["kdf"]["iter"] = 10000001; }),
       readFailure + "보관함 형식이 맞지 않아요 (열쇠 설정 PBKDF2-SHA256 · 10000001회)"},
      {"fractional iterations", with([](Json& j) { j["kdf"]["iter"] = 1000.5; }),
       readFailure + "보관함 형식이 맞지 않아요 (열쇠 설정 PBKDF2-SHA256 · 1000.5회)"},
      {"iterations as text", with([](Json& j) { j["kdf"]["iter"] = "600000"; }),
       readFailure + "보관함 형식이 맞지 않아요 (열쇠 설정 PBKDF2-SHA256 · 600000회)"},
      {"no iterations", with([](Json& j) { j["kdf"].erase("iter"); }), readFailure + "보관함 형식이 맞지 않아요 (열쇠 설정 PBKDF2-SHA256 · ?회)"},
      {"15-byte salt", with([](Json& j) { j["kdf"]["salt"] = base64Encode(Bytes(15, 7)); }),
       readFailure + "보관함 형식이 맞지 않아요 (열쇠 설정 PBKDF2-SHA256 · 1000회)"},
      {"salt not Base64", with([](Json& j) { j["kdf"]["salt"] = "***"; }),
       readFailure + "보관함 형식이 맞지 않아요 (열쇠 설정 PBKDF2-SHA256 · 1000회)"},
      {"ciphertext not Base64", with([](Json& j) { j["ciphertext"] = "%%%%"; }), readFailure + "잠긴 내용이 잘렸거나 깨졌어요"},
      {"ciphertext shorter than IV and tag", with([](Json& j) { j["ciphertext"] = base64Encode(Bytes(27, 1)); }),
       readFailure + "잠긴 내용이 잘렸거나 깨졌어요"},
  };
  // No password is passed: these checks all come before any key is derived.
  for (const auto& c : cases) EXPECT_EQ(userErrorOf([&] { parseSettingsFile(c.file); }), c.error) << c.label;
  // The unchanged file goes through the same dump and must parse, which shows that the rows fail
  // because of their edits. It also shows that 1000 is accepted where 999 is not.
  EXPECT_EQ(parseSettingsFile(dumpJson(valid)).iterations, kFastIterations);
}

// Decrypting correctly is not enough, since the opened text must also be a bundle this version
// reads. Version 1 with a payout text still passes, so its expected error is empty.
TEST(SettingsFile, OpenedTextMustBeABundle) {
  struct Case {
    const char* plaintext;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"not a bundle", "파일을 읽지 못했어요. 원래 오류: 보관함 내용을 읽지 못했어요"},
      {R"({"v":9})", "파일을 읽지 못했어요. 원래 오류: 이 버전이 읽지 못하는 보관함 내용이에요 (v9). 앱을 새 버전으로 바꿔 주세요"},
      {R"({"v":1,"payout":"{}"})", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(userErrorOf([&] { openedSettingsPayload(c.plaintext); }), c.error) << c.plaintext;
  // A bundle that cannot be read back is never sealed.
  EXPECT_EQ(userErrorOf([&] { sealSettingsFile("{}", kPassword, crypto(), "", kFastIterations); }),
            "이 버전이 읽지 못하는 보관함 내용이에요 (v?). 앱을 새 버전으로 바꿔 주세요");
}

TEST(SettingsFile, LayoutOfPiecesSealedElsewhere) {
  // What the browser does: WebCrypto seals, the layout writes the file.
  Bytes salt(16, 1), iv(12, 2);
  Bytes key = crypto().pbkdf2Sha256(kPassword, salt, kFastIterations, 32);
  std::string plain = R"({"v":1,"payout":"{}"})";
  // The view only borrows the bytes of `plain`, which therefore has to stay alive and unchanged
  // during the call. The result carries the 16-byte tag after the ciphertext.
  Bytes sealed = crypto().aesGcmSeal(key, iv, ByteView(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
  // IV and sealed bytes go in as separate Base64 strings, while the file holds them joined in one
  // field. Parsing has to cut them apart again after 12 bytes, which the comparisons below
  // confirm.
  std::string file = settingsFileLayout(base64Encode(salt), base64Encode(iv), kFastIterations, base64Encode(sealed), "2026-03-07T00:00:00.000Z", 1);
  SettingsFileParams params = parseSettingsFile(file);
  EXPECT_EQ(params.salt, salt);
  EXPECT_EQ(params.iv, iv);
  EXPECT_EQ(params.sealed, sealed);
  EXPECT_EQ(openSettingsFile(file, kPassword, crypto()), plain);
  EXPECT_EQ(settingsFileName("2026-03-07"), "정산설정_2026-03-07.json");
}

TEST(SettingsFileTexts, FormAndImportTexts) {
  EXPECT_EQ(settingsExportLead(3), "작업공간 3개의 요율 · 계좌 · 엔터를 비밀번호로 잠가 파일 하나로 저장해요.");
  EXPECT_EQ(settingsPasswordLabel(), "파일 비밀번호 (10자 이상)");
  EXPECT_EQ(settingsExportSavedMessage("정산설정_2026-03-07.json"),
            "정산설정_2026-03-07.json 을(를) 저장했어요. 다른 기기에서 「파일에서 가져오기」로 열어요");
  EXPECT_EQ(settingsImportDoneText(2), "작업공간 2개를 가져왔어요");
  EXPECT_EQ(settingsImportConfirmText(1, readWorkspaceBundle(kBundle)),
            "지금 작업공간 1개를 이 파일의 작업공간 2개(A팀, B팀)로 바꿔요. 지금 설정은 남지 않아요.");
  EXPECT_EQ(settingsFileReadFailure("x", true), "파일을 읽지 못했어요. 인터넷에 연결되지 않았어요. 연결을 확인하고 다시 해 주세요. 원래 오류: x");

  struct PasswordCase {
    const char* password;
    const char* again;
    std::optional<std::string> warning;
    bool ready;
  };
  // Length is counted in characters, not bytes: "짧은비번" takes 12 bytes in UTF-8 but has 4
  // characters and is refused. While the second field is empty there is no mismatch warning, yet
  // the form is not ready either. A missing warning therefore does not mean that the password can
  // be used.
  const std::vector<PasswordCase> passwords = {
      {"", "", std::nullopt, false},
      {"짧은비번", "", "10자 이상으로 정해 주세요", false},
      {"가나다라마바사아자차", "", std::nullopt, false},  // ten Hangul characters are enough
      {"가나다라마바사아자차", "가나다", "두 비밀번호가 달라요", false},
      {"가나다라마바사아자차", "가나다라마바사아자차", std::nullopt, true},
  };
  for (const auto& p : passwords) {
    EXPECT_EQ(settingsPasswordWarning(p.password, p.again), p.warning) << p.password << "/" << p.again;
    EXPECT_EQ(settingsPasswordReady(p.password, p.again), p.ready) << p.password << "/" << p.again;
  }

  struct PickCase {
    const char* text;
    bool ok;
    std::string label;
  };
  // The label shown for a picked file needs only the app name and a numeric workspace count. The
  // accepted row has no kdf or ciphertext, so a good pick does not promise that the file will
  // parse or open. A count given as text is refused.
  const std::vector<PickCase> picks = {
      {R"({"app":"moasem","workspaces":3})", true, "a.json · 작업공간 3개"},
      {R"({"app":"moasem","workspaces":"3"})", false, "a.json: 모아셈 설정 파일이 아니에요"},
      {R"({"app":"other","workspaces":3})", false, "a.json: 모아셈 설정 파일이 아니에요"},
      {"not json", false, "a.json: 모아셈 설정 파일이 아니에요"},
  };
  for (const auto& p : picks) {
    SettingsFilePick pick = settingsFilePick("a.json", p.text);
    EXPECT_EQ(pick.ok, p.ok) << p.text;
    EXPECT_EQ(pick.label, p.label) << p.text;
  }
}

}  // namespace
}  // namespace moasem
