// Approach: before pugixml sees the text, a small scanner walks it outside comments, CDATA sections and
// processing instructions and refuses any "<!" declaration (DOCTYPE, ENTITY) and any '&' that does not
// start one of the five predefined entities or a valid character reference. pugixml never expands
// entities itself, but it would pass an undeclared reference through as literal text; refusing both
// keeps every document either read exactly or rejected. pugixml then checks well-formedness.
#include "engine/net/XmlRecord.h"

#include <fmt/format.h>

#include <array>
#include <limits>

namespace engine::xml_detail {

namespace {

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsXmlChar(std::uint64_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

std::string Excerpt(std::string_view text) {
    constexpr std::size_t kMax = 40;
    return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

// Checks the reference starting at `xml[at] == '&'`; sets `end` past its ';'.
std::string CheckReference(std::string_view xml, std::size_t at, std::size_t& end) {
    const std::size_t semi = xml.find(';', at + 1);
    // Longest legal reference is "&#x10FFFF;"; anything much longer is not a reference.
    if (semi == std::string_view::npos || semi - at > 32) {
        return fmt::format("a bare '&' at offset {} (write &amp;)", at);
    }
    const std::string_view body = xml.substr(at + 1, semi - at - 1);
    end = semi + 1;
    if (body.starts_with('#')) {
        const bool hex = body.size() > 1 && body[1] == 'x';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        std::uint64_t value = 0;
        bool ok = !digits.empty();
        for (char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0 || value > 0x10FFFF) {
                ok = false;
                break;
            }
            value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
        }
        if (!ok || !IsXmlChar(value))
            return fmt::format("an invalid character reference '&{};' at offset {}", body, at);
        return {};
    }
    static constexpr std::array<std::string_view, 5> kPredefined = {"lt", "gt", "amp", "apos", "quot"};
    for (auto name : kPredefined) {
        if (body == name) return {};
    }
    return fmt::format("a reference to the undeclared entity '&{};' at offset {}", Excerpt(body), at);
}

std::string Screen(std::string_view xml) {
    std::size_t i = 0;
    auto skipPast = [&](std::string_view close, std::size_t from) {
        const std::size_t end = xml.find(close, from);
        return end == std::string_view::npos ? xml.size() : end + close.size();
    };
    while (i < xml.size()) {
        const std::string_view rest = xml.substr(i);
        if (rest.starts_with("<!--")) {
            i = skipPast("-->", i + 4);
        } else if (rest.starts_with("<![CDATA[")) {
            i = skipPast("]]>", i + 9);
        } else if (rest.starts_with("<!")) {
            return fmt::format(
                "a declaration ('{}') at offset {}; DOCTYPE and entity declarations are not allowed",
                Excerpt(rest.substr(0, rest.find_first_of(" \t\r\n>"))), i);
        } else if (rest.starts_with("<?")) {
            i = skipPast("?>", i + 2);
        } else if (rest.front() == '&') {
            std::size_t end = i + 1;
            if (auto err = CheckReference(xml, i, end); !err.empty()) return err;
            i = end;
        } else {
            ++i;
        }
    }
    return {};
}

}  // namespace

std::string LoadDocument(std::string_view xml, std::size_t maxBytes, pugi::xml_document& doc) {
    if (xml.size() > maxBytes) {
        return fmt::format("the document is {} bytes, over the limit of {}", xml.size(), maxBytes);
    }
    if (auto err = Screen(xml); !err.empty()) return "malformed XML: " + err;
    // Keep a whitespace-only text, so <Name> </Name> reads as the space it holds. As a fragment, text
    // outside the root is kept rather than dropped, so it can be refused below.
    const unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), flags, pugi::encoding_auto);
    if (!parsed) {
        return fmt::format("malformed XML at offset {}: {}", parsed.offset, parsed.description());
    }
    std::size_t roots = 0;
    for (pugi::xml_node node : doc.children()) {
        if (node.type() == pugi::node_element) ++roots;
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            std::string_view text = node.value();
            for (char c : text) {
                if (!IsXmlSpace(c)) return "malformed XML: text outside the root element";
            }
        }
    }
    if (roots == 0) return "malformed XML: no root element";
    if (roots > 1) return "malformed XML: more than one root element";
    return {};
}

std::string ReadText(pugi::xml_node element, const std::string& path, std::string& out) {
    std::string text;
    for (pugi::xml_node child : element.children()) {
        switch (child.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata:
                text += child.value();
                break;
            case pugi::node_element:
                return fmt::format("{}: holds child elements, expected text only", path);
            default:
                break;  // comments and processing instructions are not content
        }
    }
    out = std::move(text);
    return {};
}

std::string ParseInt32(std::string_view text, const std::string& path, std::int32_t& out) {
    std::string_view t = text;
    while (!t.empty() && IsXmlSpace(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsXmlSpace(t.back())) t.remove_suffix(1);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return fmt::format("{}: '{}' is not an integer", path, Excerpt(text));
    // Magnitude up to 2^31 fits the negative end; anything past it is out of range however long.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (char c : t) {
        if (c < '0' || c > '9') return fmt::format("{}: '{}' is not an integer", path, Excerpt(text));
        if (!overflow) {
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
            overflow = magnitude > kLimit;
        }
    }
    if (overflow || (!negative && magnitude == kLimit)) {
        return fmt::format("{}: '{}' is out of the 32-bit integer range", path, Excerpt(text));
    }
    out = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                   : static_cast<std::int32_t>(magnitude);
    return {};
}

}  // namespace engine::xml_detail
