// A second pass over text the parser has accepted, walking the document alongside: each key or
// element met in the text is looked up in the parsed tree, and the node found takes the position.
// It runs only when a position is first asked for, which is when there is an error to report.
// A key repeated in one object maps to the value the parser kept, its last one.
#include "engine/core/JsonPositions.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace engine {

using json = nlohmann::json;

namespace {

using Positions = std::unordered_map<const json*, TextPosition>;

class JsonScanner {
  public:
    JsonScanner(std::string_view text, Positions& out) : text_(text), out_(out) {
        if (text_.starts_with("\xEF\xBB\xBF")) i_ = 3;
    }

    // Where the document starts; with `root`, every value of it is placed too.
    TextPosition Document(const json* root) {
        SkipSpace();
        const TextPosition start = Here();
        if (root) Value(root);
        return start;
    }
    TextPosition SkipTo(std::size_t offset) {
        while (i_ < offset && !AtEnd()) Advance();
        return Here();
    }

  private:
    bool AtEnd() const { return i_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[i_]; }
    TextPosition Here() const { return {line_, column_}; }

    void Advance() {
        if (AtEnd()) return;
        const auto byte = static_cast<unsigned char>(text_[i_++]);
        if (byte == '\n') {
            ++line_;
            column_ = 1;
        } else if ((byte & 0xC0) != 0x80) {
            // UTF-8 continuation bytes belong to the character before them.
            ++column_;
        }
    }
    void SkipSpace() {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') Advance();
    }

    void Value(const json* node) {
        SkipSpace();
        switch (Peek()) {
            case '{':
                return Object(node);
            case '[':
                return Array(node);
            case '"':
                ReadString();
                return;
            default:
                while (!AtEnd() && std::string_view(",]} \t\r\n").find(Peek()) == std::string_view::npos)
                    Advance();
        }
    }

    void Object(const json* node) {
        Advance();
        for (;;) {
            SkipSpace();
            if (AtEnd()) return;
            if (Peek() == '}') return Advance();
            if (Peek() == ',') {
                Advance();
                continue;
            }
            const TextPosition keyAt = Here();
            const std::string key = ReadString();
            SkipSpace();
            if (Peek() == ':') Advance();
            const json* child = nullptr;
            if (node && node->is_object()) {
                if (const auto it = node->find(key); it != node->end()) child = &*it;
            }
            if (child) out_[child] = keyAt;
            Value(child);
        }
    }

    void Array(const json* node) {
        Advance();
        std::size_t index = 0;
        for (;;) {
            SkipSpace();
            if (AtEnd()) return;
            if (Peek() == ']') return Advance();
            if (Peek() == ',') {
                Advance();
                continue;
            }
            const json* child = node && node->is_array() && index < node->size() ? &(*node)[index] : nullptr;
            ++index;
            if (child) out_[child] = Here();
            Value(child);
        }
    }

    // The string at the cursor, unescaped, with the cursor moved past its closing quote.
    std::string ReadString() {
        const std::size_t start = i_;
        Advance();
        bool escaped = false;
        while (!AtEnd() && Peek() != '"') {
            if (Peek() == '\\') {
                escaped = true;
                Advance();
            }
            Advance();
        }
        Advance();
        const std::string_view quoted = text_.substr(start, i_ - start);
        if (!escaped) return std::string(quoted.substr(1, quoted.size() >= 2 ? quoted.size() - 2 : 0));
        const json decoded = json::parse(quoted, nullptr, false);
        return decoded.is_string() ? decoded.get<std::string>() : std::string();
    }

    std::string_view text_;
    Positions& out_;
    std::size_t i_ = 0;
    int line_ = 1;
    int column_ = 1;
};

}  // namespace

JsonPositions::JsonPositions(std::string text) : text_(std::move(text)) {
    root_ = JsonScanner(text_, at_).Document(nullptr);
}

JsonPositions::JsonPositions(std::string_view text, std::size_t offset) {
    root_ = JsonScanner(text, at_).SkipTo(offset);
}

TextPosition JsonPositions::Of(const json& document, const json* node) const {
    if (!scanned_) {
        scanned_ = true;
        JsonScanner(text_, at_).Document(&document);
    }
    const auto it = at_.find(node);
    return it == at_.end() ? TextPosition{} : it->second;
}

}  // namespace engine
