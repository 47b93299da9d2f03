/*
 * Builds Recipient values for tests from a name, a transfer in won and an optional account text;
 * agency() starts from person() and overwrites the kind, so fields neither sets keep their
 * defaults.
 */
#pragma once
// Small builders for the season-record tests.

#include <string>
#include <vector>

#include "engine/payout/payout_types.h"

namespace moasem::testing {

inline Recipient person(std::string name, std::int64_t transferKrw, std::string account = {}) {
  Recipient r;
  r.name = std::move(name);
  r.kind = "individual";
  r.transferKrw = transferKrw;
  r.account = std::move(account);
  return r;
}

inline Recipient agency(std::string name, std::int64_t transferKrw, std::string account = {}) {
  Recipient r = person(std::move(name), transferKrw, std::move(account));
  r.kind = "agency";
  return r;
}

}  // namespace moasem::testing
