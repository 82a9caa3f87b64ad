/*
 * Turns server text and request failures into log-ready strings; both public text functions go
 * through Escaped with different settings.
 */
#include "game/online/OnlineLog.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// `limit` counts input bytes, so the result can be longer: one control byte 0x07 becomes the four
// characters \x07. A text of 250 bytes with limit 200 yields its first 200 bytes, then "...".
std::string Escaped(std::string_view text, bool keepLines, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit));
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and pass
    // for control characters.
    for (unsigned char c : text.substr(0, limit)) {
        const bool control = c < 0x20 || c == 0x7f;
        if (control && !(keepLines && (c == '\n' || c == '\t'))) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > limit) out += "...";
    return out;
}

}  // namespace

std::string Printable(std::string_view text) {
    return Escaped(text, false, 200);
}

std::string LoggableBody(std::string_view body) {
    // With npos as the limit, the body is never cut.
    return Escaped(body, true, std::string_view::npos);
}

std::string DescribeFailure(const engine::WebRequest& request) {
    const engine::WebResult& r = request.Result();
    if (r.IsHttpError()) {
        return fmt::format("GET {} failed with HTTP error {}: {}", Printable(request.Url()), r.statusCode,
                           Printable(r.errorText));
    }
    return fmt::format("GET {} failed with a network error: {}", Printable(request.Url()),
                       Printable(r.errorText));
}
