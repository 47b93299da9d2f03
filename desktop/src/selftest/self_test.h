#pragma once
#include <string>
#include <vector>

#include "desktop/src/app/run_host.h"
#include "desktop/src/lib/ipc.h"

namespace moasem {

struct SelfTestOptions {
  std::string resultPath;
  std::string screenshotPath;
  int timeoutSeconds = 30;
  // With the product's front end embedded: the test passes once the page
  // shows every one of these texts (no report from the page is awaited).
  std::vector<std::string> waitForTexts;
  // The application id of the single window; empty: every start its own.
  std::string singleInstanceId;
  // Once the awaited texts are shown: steps run in the page one after
  // another (see page_steps.h); the test passes when every one succeeds.
  IpcJson steps = IpcJson::array();
  // Non-empty: every save dialog answers the suggested name in this folder.
  std::string saveFolder;
};

// The window test: the test pages report their checks through the
// selftest_report command; the host saves a screenshot and the results and
// ends with status 0 only when every check passed. With `waitForTexts` the
// host instead watches the product's page until it shows those texts. /tampered.html serves
// /tamper.html with its inline script altered after the digests were taken.
HostExtension selfTestExtension(const SelfTestOptions& options);

}  // namespace moasem
