#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace moasem {

// "'sha256-<Base64 of SHA-256>'", the policy's hash-source form.
std::string sha256HashSource(std::string_view bytes);

// The texts of a page's inline scripts (script elements without a src
// attribute), as the browser hashes them: raw text between the tags, line
// breaks normalised to "\n" the way the HTML parser does.
std::vector<std::string> inlineScriptTexts(std::string_view html);

}  // namespace moasem
