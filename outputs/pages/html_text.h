#pragma once
// Text taken from data (names, memos, account texts) written into a page.

#include <string>
#include <string_view>

namespace moasem {

// & < > " ' become &amp; &lt; &gt; &quot; &#39;; control characters are
// dropped; everything else as it is.
std::string escapeHtml(std::string_view text);

}  // namespace moasem
