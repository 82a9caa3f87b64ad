#pragma once
// Where each value of a parsed JSON document sits in its text, so content errors can say line:column
// as editors and compilers do.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A 1-based line and column (in characters); line 0 stands for "not known".
struct TextPosition {
    int line = 0;
    int column = 0;
};

// The positions of one document's values, by node: an object member at its key, an array element at
// its first character. It keeps the text a document was parsed from and works the positions out on
// the first question, so clean content pays nothing for them. Nodes keep their addresses while the
// document lives, though the root moves with it, so each question names the document too. For text
// that is not JSON, Root() is where it stops being JSON.
class JsonPositions {
  public:
    JsonPositions() = default;
    // The text a document parsed from.
    explicit JsonPositions(std::string text);
    // Text that is not JSON, from byte `offset` on.
    JsonPositions(std::string_view text, std::size_t offset);

    // Where `node`, a value of `document`, is written; line 0 when it is not.
    TextPosition Of(const nlohmann::json& document, const nlohmann::json* node) const;
    // The document's first character.
    TextPosition Root() const { return root_; }

  private:
    std::string text_;
    TextPosition root_;
    mutable bool scanned_ = false;
    mutable std::unordered_map<const nlohmann::json*, TextPosition> at_;
};

}  // namespace engine
