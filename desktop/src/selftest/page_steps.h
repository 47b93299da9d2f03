#pragma once
// Scripted steps in the product's page for the window test: find elements by
// role and accessible name (or visible text), click them, fill text boxes,
// wait for them. Each step is one JSON object:
//   {"do": "click" | "fill" | "wait" | "waitText" | "screenshot",
//    "role": "button", "name": "다음" | "nameMatches": "^팬더티비",
//    "level": 1, "within": {"role": "region", "nameMatches": "^이체 목록"},
//    "value": "3월 시즌", "text": "…" | "textMatches": "…", "file": "x.png",
//    "timeoutMs": 20000}
// The first visible match is used; "click" waits until it is enabled.
#include <string>

#include "desktop/src/lib/ipc.h"

namespace moasem {

// The body of an async page function that runs one step in the page and
// answers {ok, ms} or {ok: false, error}.
std::string pageStepScript(const IpcJson& step);

}  // namespace moasem
