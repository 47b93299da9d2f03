#pragma once
#include <string>

#include "desktop/src/app/run_host.h"

namespace moasem {

struct SelfTestOptions {
  std::string resultPath;
  std::string screenshotPath;
  int timeoutSeconds = 30;
};

// The window test: the test pages report their checks through the
// selftest_report command; the host saves a screenshot and the results and
// ends with status 0 only when every check passed. /tampered.html serves
// /tamper.html with its inline script altered after the digests were taken.
HostExtension selfTestExtension(const SelfTestOptions& options);

}  // namespace moasem
