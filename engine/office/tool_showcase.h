#pragma once
// The small example cards of the free tools the landing page shows: each
// tool's own arithmetic on a fixed example, written out as the card's lines.

#include <optional>
#include <string>
#include <vector>

namespace moasem {

struct ShowcaseLine {
  std::string label;
  std::string value;
};

struct ShowcaseCard {
  std::string id;       // the tool's id
  std::string example;  // what the card is an example of, beginning "예시: "
  std::vector<ShowcaseLine> lines;
  std::optional<std::string> stamp;  // the quote's "직인"
};

// Net, target, tax, quote, PDF and Korean amount, in that order.
std::vector<ShowcaseCard> toolShowcase();

}  // namespace moasem
