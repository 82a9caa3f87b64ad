#pragma once
// Where each value of a parsed JSON document sits in its text, so content errors can say line:column
// as editors and compilers do.
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <unordered_map>

namespace engine {

// A 1-based line and column (in characters); line 0 stands for "not known".
struct TextPosition {
    int line = 0;
    int column = 0;
};

// The positions of one document's values, by node: an object member at its key, an array element at
// its first character. Built after a successful parse; nodes keep their addresses while the document
// lives, except the root, which moves with the document and is asked for with Root(). For text that
// is not JSON, Root() is where it stops being JSON.
class JsonPositions {
  public:
    JsonPositions() = default;
    JsonPositions(std::string_view text, const nlohmann::json& document);
    // No values; Root() is the character at byte `offset` of `text`.
    JsonPositions(std::string_view text, std::size_t offset);

    TextPosition Of(const nlohmann::json* node) const;
    TextPosition Root() const { return root_; }

  private:
    friend class JsonScanner;
    TextPosition root_;
    std::unordered_map<const nlohmann::json*, TextPosition> at_;
};

}  // namespace engine
