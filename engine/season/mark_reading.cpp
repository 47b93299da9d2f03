/*
 * Finds the mark that speaks for a recipient and turns it into a transfer status. An agency looks
 * under its own key first and falls back to an un-keyed mark under its bare name; a person uses
 * the bare name but gives up an un-keyed mark whose amount points to the agency.
 */
#include "engine/season/mark_reading.h"

#include "engine/season/paid_marks_key.h"

namespace moasem {

namespace {

const Recipient* findOfKind(const std::vector<Recipient>& recipients, std::string_view name, std::string_view kind) {
  for (const auto& r : recipients)
    if (r.kind == kind && r.name == name) return &r;
  return nullptr;
}

}  // namespace

MarkOwner bareMarkOwner(std::string_view name, std::int64_t amount, const std::vector<Recipient>& recipients) {
  const Recipient* agency = findOfKind(recipients, name, "agency");
  const Recipient* person = findOfKind(recipients, name, "individual");
  // Without an agency of that name the mark goes to the person, even if no such person is paid
  // now.
  if (agency == nullptr) return MarkOwner::person;
  if (person == nullptr) return MarkOwner::agency;
  // With the agency at 500 and the person at 300, a mark of 500 is the agency's, 300 the person's
  // and 700 belongs to both. If both are at 500, a mark of 500 goes to the person.
  bool agencyAmount = amount == agency->transferKrw;
  bool personAmount = amount == person->transferKrw;
  if (agencyAmount && !personAmount) return MarkOwner::agency;
  if (personAmount) return MarkOwner::person;
  return MarkOwner::both;
}

std::optional<PaidMark> markForRecipient(const RecipientMarks& marks, const Recipient& recipient, const std::vector<Recipient>& recipients) {
  if (recipient.kind == "agency") {
    if (const PaidMark* own = marks.find(agencyRecipientKey(recipient.name))) return *own;
    const PaidMark* bare = marks.find(recipient.name);
    if (bare != nullptr && !bare->keyed && bareMarkOwner(recipient.name, bare->amount, recipients) != MarkOwner::person) return *bare;
    return std::nullopt;
  }
  const PaidMark* own = marks.find(recipient.name);
  if (own == nullptr) return std::nullopt;
  if (!own->keyed && bareMarkOwner(recipient.name, own->amount, recipients) == MarkOwner::agency) return std::nullopt;
  return *own;
}

TransferStatus transferStatusOf(const std::optional<PaidMark>& mark, std::int64_t transferKrw) {
  if (!mark) return TransferStatus::none;
  // A return outranks the amount, so a returned mark never reads as done.
  if (mark->returned) return TransferStatus::returned;
  return mark->amount == transferKrw ? TransferStatus::done : TransferStatus::changed;
}

TransferStatus transferStatusFor(const RecipientMarks& marks, const Recipient& recipient, const std::vector<Recipient>& recipients) {
  return transferStatusOf(markForRecipient(marks, recipient, recipients), recipient.transferKrw);
}

}  // namespace moasem
