// The roster's account operations (roster_operations.h): the bank table and
// account texts read by engine/bank for the account editors.
#include "engine/bank/account_form.h"
#include "engine/bank/account_text.h"
#include "engine/bank/bank_table.h"
#include "session/operation_call.h"
#include "session/operation_handlers.h"

namespace moasem::session {
namespace {

// Answers the account editors' calls without touching the session: the bank list, the display
// forms of account texts, and the text and hint for fields being edited. Account fields cross the
// JSON boundary through fieldsJson on the way out and fieldsOf on the way in. Parsing and
// formatting are left to engine/bank, so these functions check argument shapes and assemble
// answers.
Json fieldsJson(const AccountFields& f) { return Json{{"bank", f.bank}, {"number", f.number}, {"holder", f.holder}}; }

AccountFields fieldsOf(const Json& value) {
  if (!value.is_object()) badArgument("fields must be an object");
  return {textField(value, "bank"), textField(value, "number"), textField(value, "holder")};
}

}  // namespace

Json bankTableOperation(OperationCall&) {
  Json banks = Json::array();
  for (const Bank& bank : BANKS) banks.push_back(Json{{"name", std::string(bank.name)}, {"code", std::string(bank.code)}});
  return Json{{"banks", banks}};
}

Json accountFormsOperation(OperationCall& call) {
  // Starting from an explicit array keeps the answer a list when there are no texts; a default
  // Json would be null.
  Json forms = Json::array();
  for (const std::string& text : textList(field(call.args, "texts"), "texts")) {
    AccountForm form = accountForm(text);
    forms.push_back(Json{
        {"text", text}, {"fields", fieldsJson(form.fields)}, {"oldOneLine", form.oldOneLine}, {"short", form.shortForm}, {"full", form.fullForm}});
  }
  return Json{{"forms", forms}};
}

Json accountEditorOperation(OperationCall& call) {
  AccountFields fields = fieldsOf(field(call.args, "fields"));
  const Json& left = field(call.args, "numberLeft");
  if (!left.is_boolean()) badArgument("numberLeft must be true or false");
  std::optional<AccountHint> hint = accountEditorHint(textField(call.args, "stored"), fields, left.get<bool>());
  // The text is formatted from the edited fields alone, while the stored text matters just to the
  // hint. No hint is answered as null, so the key is present either way.
  return Json{{"text", formatAccount(fields.bank, fields.number, fields.holder)},
              {"hint", hint ? Json{{"text", hint->text}, {"warning", hint->warning}} : Json()}};
}

}  // namespace moasem::session
