#pragma once
// Text from outside (a server, a script, a URL) on its way to a terminal or a log file: control
// characters are escaped as \xNN so it cannot forge log lines or drive the terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `text` on one line, cut after `limit` characters with "..." (URLs and values are cut at 200).
std::string Printable(std::string_view text, std::size_t limit = 200);
// `text` whole, its line breaks and tabs kept (a response body logged for debugging).
std::string PrintableLines(std::string_view text);

}  // namespace engine
