// moasem-desktop-test: the host with the window test pages embedded.
//   moasem-desktop-test --self-test RESULTS.json --screenshot WINDOW.png
// moasem-desktop-app-test: the same with the product's front end embedded;
// the test passes once the page shows every --wait-for text.
//   moasem-desktop-app-test --self-test RESULTS.json --screenshot WINDOW.png --wait-for TEXT... [--single-instance ID] [FILE...]
// and then, once the texts are shown, the steps of a JSON file (an array,
// see page_steps.h), with every save dialog answering inside SAVE_DIR:
//   ... --steps STEPS.json --save-dir SAVE_DIR
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "desktop/src/selftest/self_test.h"

int main(int argc, char** argv) {
  moasem::SelfTestOptions options;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--self-test") == 0 && i + 1 < argc) options.resultPath = argv[++i];
    else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) options.screenshotPath = argv[++i];
    else if (std::strcmp(argv[i], "--single-instance") == 0 && i + 1 < argc) options.singleInstanceId = argv[++i];
    else if (std::strcmp(argv[i], "--wait-for") == 0 && i + 1 < argc) options.waitForTexts.push_back(argv[++i]);
    else if (std::strcmp(argv[i], "--save-dir") == 0 && i + 1 < argc) options.saveFolder = argv[++i];
    else if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc) {
      std::ifstream in(argv[++i], std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      options.steps = moasem::IpcJson::parse(text, nullptr, false);
      if (!in || !options.steps.is_array()) {
        std::fprintf(stderr, "moasem-desktop-app-test: %s is not a JSON array of steps\n", argv[i]);
        return 2;
      }
    } else rest.push_back(argv[i]);
  }
  rest.push_back(nullptr);
  const moasem::AssetTable& assets = moasem::embeddedAssetTable();
  // A later start that only hands its files to the running test window.
  if (options.resultPath.empty()) {
    moasem::HostExtension handOver;
    handOver.singleInstanceId = options.singleInstanceId;
    return moasem::runHost(int(rest.size() - 1), rest.data(), assets, handOver);
  }
  if (!options.waitForTexts.empty()) options.timeoutSeconds = options.steps.empty() ? 75 : 240;
  if (options.screenshotPath.empty()) options.screenshotPath = options.resultPath + ".png";
  return moasem::runHost(int(rest.size() - 1), rest.data(), assets, moasem::selfTestExtension(options));
}
