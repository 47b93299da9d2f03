#pragma once
// Page lists as people type them ("1-3, 5, 8-") and the sizes of pictures
// placed on pages or scaled.

#include <cstdint>
#include <string_view>
#include <vector>

namespace moasem::file_tools {

// The sorted pages a list names, for a document of `pageCount` pages. Tokens
// are separated by commas (also "，") or white space; a token is a number or
// a range joined by "-" or "~" (a missing start means 1, a missing end the
// last page; a reversed range is swapped). Throws UserError with the
// sentence to show.
std::vector<int> parsePageList(std::string_view text, int pageCount);

struct PixelSize {
  std::int64_t width = 0, height = 0;
};

enum class FitMode { LongSide, Percent, Original };

// The size an image is scaled to: the longer side to `value` px, or `value`
// percent, or as it is; at most the original unless enlarging is allowed.
// An unusable factor counts as 1.
PixelSize fitSize(PixelSize image, FitMode mode, double value, bool enlarge);

struct PagePlacement {
  double pageWidth = 0, pageHeight = 0;  // points
  double x = 0, y = 0, width = 0, height = 0;
};

// An image on a page of its own: A4 (landscape when wider than tall), scaled
// to fit within a 28-point margin and centred; or a page of its pixel size.
PagePlacement photoPage(PixelSize image, bool a4);

}  // namespace moasem::file_tools
