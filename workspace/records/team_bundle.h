#pragma once
// A team's store in two parts: the team text every member opens, and the
// owner-only text (operating expenses, the company's season summaries and
// the company record) that only the owner and managers can open.

#include <optional>
#include <string>
#include <string_view>

namespace moasem {

struct TeamTexts {
  std::string team;   // a canonical WorkspaceBundle with the owner-only values removed
  std::string owner;  // {"v": 1 or 2, "states": {id: what was removed}, "company"?}
  bool operator==(const TeamTexts&) const = default;
};

inline constexpr std::string_view kTeamSplitMessage = "팀 내용은 작업공간 묶음(v2 · v3 · v4)만 나눌 수 있어요";
inline constexpr std::string_view kOwnerPartUnreadableMessage = "대표 전용 내용을 읽지 못했어요";

// Throws UserError(kTeamSplitMessage) for anything but a bundle of version 2, 3 or 4.
TeamTexts splitTeamBundle(std::string_view storeText);

// The store a member works on. Without an owner-only text (staff) it is the
// team text with no company record. The team text is read strictly (the
// bundle's two messages); an owner-only text that is not `v` 1 or 2 with an
// object `states` throws UserError(kOwnerPartUnreadableMessage).
std::string mergeTeamBundle(std::string_view teamText, std::optional<std::string_view> ownerText);

}  // namespace moasem
