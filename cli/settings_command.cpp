// moasem settings seal|open: the password-sealed settings file that moves
// every workspace to another device. The password is read from standard input.
#include <stdexcept>

#include "base/services.h"
#include "base/user_error.h"
#include "cli/args.h"
#include "cli/clock.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/io.h"
#include "workspace/records/settings_file.h"
#include "workspace/records/settings_file_texts.h"
#include "workspace/records/workspace_bundle.h"

namespace moasem::cli {
namespace {

std::string passwordFromStdin() {
  std::string text = readStdin();
  auto end = text.find_first_of("\r\n");
  return end == std::string::npos ? text : text.substr(0, end);
}

const Crypto& requireCrypto() {
  const Crypto* crypto = services().crypto;
  if (!crypto) throw std::runtime_error("no cryptography service on this build");
  return *crypto;
}

int seal(const Args& args) {
  auto bundlePath = args.value("--bundle");
  if (!bundlePath) throw UsageError("--bundle BUNDLE.json 옵션이 필요해요");
  Bytes bundle = readFileBytes(*bundlePath);
  std::string password = passwordFromStdin();
  // The rule of the export form, whose button stays off until the password is
  // long enough; an empty password (or a closed input) is no exception.
  if (!settingsPasswordReady(password, password)) throw UserError(std::to_string(kSettingsPasswordMinLength) + "자 이상으로 정해 주세요");
  auto givenToday = args.value("--today");
  std::string today = givenToday.value_or(localDateToday());
  std::string madeAt = givenToday ? today + "T00:00:00.000Z" : utcIsoTimeNow();
  std::string fileName = settingsFileName(today);
  std::string path = args.value("-o").value_or(fileName);
  std::string text = sealSettingsFile(std::string(bundle.begin(), bundle.end()), password, requireCrypto(), madeAt);
  writeFileBytes(path, ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  writeStdout(settingsExportSavedMessage(fileName) + "\n");
  return 0;
}

int open(const Args& args) {
  if (args.positional.size() != 1) throw UsageError("명령 형식이 맞지 않아요. 쓰는 법: moasem settings open FILE");
  Bytes file = readFileBytes(args.positional[0]);
  std::string password = passwordFromStdin();
  writeStdout(openSettingsFile(std::string(file.begin(), file.end()), password, requireCrypto()) + "\n");
  return 0;
}

}  // namespace

int runSettings(const std::vector<std::string>& argv) {
  if (argv.empty()) throw UsageError("명령 형식이 맞지 않아요. 쓰는 법: moasem settings seal|open ...");
  std::vector<std::string> rest(argv.begin() + 1, argv.end());
  Args args = parseArgs(rest, {"--bundle", "--today", "-o"}, {});
  if (argv[0] == "seal") return seal(args);
  if (argv[0] == "open") return open(args);
  throw UsageError("명령 형식이 맞지 않아요. 쓰는 법: moasem settings seal|open ...");
}

}  // namespace moasem::cli
