// The handlers of the settlement screen's operations (operations.h); the
// work is in screen_calls.cpp.
#include "session/answers.h"
#include "session/operation_handlers.h"
#include "session/screen_calls.h"

namespace moasem::session {

// Answers with its own JSON, which already carries the state and the import, rather than the
// settlement text.
Json choosePlatformOperation(OperationCall& c) { return choosePlatformCall(needSession(c), c.args); }
Json applyDefaultRateOperation(OperationCall& c) {
  // needSession comes before c.session is dereferenced, and the change comes before the answer is
  // built, so the text shows the new settlement.
  applyDefaultRateCall(needSession(c), c.args);
  return answerAsText(c, settlementAnswerText(*c.session, true));
}
Json setSourceDeductionOperation(OperationCall& c) {
  setSourceDeductionCall(needSession(c), c.args);
  return answerAsText(c, settlementAnswerText(*c.session, true));
}
Json carryOverOperation(OperationCall& c) { return carryOverCall(needSession(c), c.args); }
Json clearForNewSeasonOperation(OperationCall& c) {
  clearForNewSeasonCall(needSession(c), c.args);
  return answerAsText(c, settlementAnswerText(*c.session, true));
}
Json screenFactsOperation(OperationCall& c) { return screenFactsCall(needSession(c), c.args); }
// Needs no session, unlike the other handlers here.
Json platformPresetsOperation(OperationCall& c) { return platformPresetsCall(c.args); }

}  // namespace moasem::session
