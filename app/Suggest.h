#pragma once
// "Did you mean ...?" for a mistyped word on the command line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The name among `names` closest to `word` by edits (insert, delete, replace, swap of neighbours),
// when it is close enough to be the one meant: at most two edits, and fewer than half the word.
std::optional<std::string> ClosestName(std::string_view word, const std::vector<std::string>& names);

}  // namespace app
