#pragma once
// Label/value line lists of the statement pages.

#include <cstdint>
#include <string>
#include <vector>

namespace moasem {

enum class LineTone { plain, sub, total };

struct PageLine {
  std::string label;
  std::string value;  // already a number text
  std::string note;   // empty: none
  LineTone tone = LineTone::plain;
};

// <ul class="lines">, labels and notes escaped here.
std::string renderLineList(const std::vector<PageLine>& lines);

// Whole won with thousands separators, "−" for negatives.
std::string pageAmount(std::int64_t krw);
// At most two decimals, trailing zeros dropped, then "%".
std::string pagePercent(double pct);

}  // namespace moasem
