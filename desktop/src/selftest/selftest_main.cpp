// moasem-desktop-test: the host with the window test pages embedded.
//   moasem-desktop-test --self-test RESULTS.json --screenshot WINDOW.png
// moasem-desktop-app-test: the same with the product's front end embedded;
// the test passes once the page shows every --wait-for text.
//   moasem-desktop-app-test --self-test RESULTS.json --screenshot WINDOW.png --wait-for TEXT... [--single-instance ID] [FILE...]
#include <cstring>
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
    else rest.push_back(argv[i]);
  }
  rest.push_back(nullptr);
  const moasem::AssetTable& assets = moasem::embeddedAssetTable();
  // A later start that only hands its files to the running test window.
  if (options.resultPath.empty()) {
    moasem::HostExtension handOver;
    handOver.singleInstanceId = options.singleInstanceId;
    return moasem::runHost(int(rest.size() - 1), rest.data(), assets, handOver);
  }
  if (!options.waitForTexts.empty()) options.timeoutSeconds = 75;
  if (options.screenshotPath.empty()) options.screenshotPath = options.resultPath + ".png";
  return moasem::runHost(int(rest.size() - 1), rest.data(), assets, moasem::selfTestExtension(options));
}
