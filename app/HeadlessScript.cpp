// Script lines are split into words by a small tokenizer: blanks separate words, a double-quoted
// word may hold blanks, `\"` and `\\`, and `#` outside quotes ends the line. Each command then checks
// its own word count and values, so a message can say exactly what the line should have held.
#include "app/HeadlessScript.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/PrintableText.h"

namespace app::script {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The words have their quotes and escapes resolved and go to ParseAction; text keeps the line as
// written, less its comment and outer blanks, and is stored with the command.
struct Line {
    std::vector<std::string> words;
    std::string text;
};

// Splits one line; nullopt with `error` on an unterminated quote or a bad escape.
std::optional<Line> Tokenize(std::string_view line, std::string& error) {
    Line out;
    std::size_t i = 0;
    std::size_t end = line.size();
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached at the start of a word or right after one, so `frames 3#x` gives the words
        // frames and 3.
        if (c == '#') {
            end = i;
            break;
        }
        std::string word;
        // A quote opens a quoted word only as its first character; inside a plain word it is an
        // ordinary character, so ab"c is one word. A quoted word may be empty: "" still adds a
        // word, which lets expect-text name an empty text.
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        error = "only \\\" and \\\\ may follow a backslash in a quoted word";
                        return std::nullopt;
                    }
                    word.push_back(line[i++]);
                    continue;
                }
                word.push_back(q);
            }
            if (!closed) {
                error = "a quoted word is not closed";
                return std::nullopt;
            }
        } else {
            // c is neither a blank nor #, so at least one character is taken and the outer loop
            // moves on.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#') {
                word.push_back(line[i++]);
            }
        }
        out.words.push_back(std::move(word));
    }
    std::string_view text = line.substr(0, end);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    out.text = std::string(text);
    return out;
}

// from_chars stops at the first character it cannot use, so ptr must have reached the end: 12x
// stops at x and is refused. An empty word or a number too large for 64 bits sets ec; 0 is
// accepted.
std::optional<std::int64_t> ParseCount(const std::string& word) {
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size() || value < 0) return std::nullopt;
    return value;
}

// from_chars also reads inf and nan, and neither is below zero, so it is the finite test that
// refuses them. Zero is allowed here; ReadTimeout refuses it itself.
std::optional<double> ParseSeconds(const std::string& word) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Any finite number, negative allowed (slider values, move axes).
std::optional<double> ParseNumber(const std::string& word) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads the optional TIMEOUT word at w[index] into `timeout`; says what is wrong with it, if anything.
std::optional<std::string> ReadTimeout(const std::vector<std::string>& w, std::size_t index,
                                       double& timeout) {
    // Without the word the command keeps the time-out it already holds. Here nullopt is the good
    // result, unlike in the Parse functions above.
    if (index >= w.size()) return std::nullopt;
    auto s = ParseSeconds(w[index]);
    if (!s || *s <= 0) return fmt::format("{}: expected a time-out in seconds, found '{}'", w[0], w[index]);
    timeout = *s;
    return std::nullopt;
}

// Builds the action of one tokenized line, or says what the line should have held.
std::variant<Action, std::string> ParseAction(const std::vector<std::string>& w) {
    // w must hold at least one word; ParseScript skips wordless lines before calling. args leaves
    // out the command name.
    const std::string& name = w[0];
    const std::size_t args = w.size() - 1;
    if (name == "frames") {
        if (args != 1) return std::string("expected: frames N");
        auto n = ParseCount(w[1]);
        if (!n) return fmt::format("frames: expected a whole number of frames, found '{}'", w[1]);
        return Frames{*n};
    }
    if (name == "wait") {
        if (args != 1) return std::string("expected: wait SECONDS");
        auto s = ParseSeconds(w[1]);
        if (!s) return fmt::format("wait: expected a number of seconds, found '{}'", w[1]);
        return Wait{*s};
    }
    if (name == "wait-scene") {
        if (args < 1 || args > 2) return std::string("expected: wait-scene NAME [TIMEOUT]");
        // The scene name is required, so the time-out sits at index 2; wait-online has no name and
        // reads it at index 1.
        WaitScene cmd{w[1]};
        if (auto error = ReadTimeout(w, 2, cmd.timeout)) return *error;
        return cmd;
    }
    if (name == "wait-online") {
        if (args > 1) return std::string("expected: wait-online [TIMEOUT]");
        WaitOnline cmd;
        if (auto error = ReadTimeout(w, 1, cmd.timeout)) return *error;
        return cmd;
    }
    if (name == "expect-prefs") {
        if (args != 2) return std::string("expected: expect-prefs KEY VALUE");
        return ExpectPrefs{w[1], w[2]};
    }
    if (name == "click") {
        if (args != 1) return std::string("expected: click \"PATH\"");
        return Click{w[1]};
    }
    if (name == "dialog-reply") {
        if (args < 1 || args > 2) return std::string("expected: dialog-reply \"LABEL\" [\"TEXT\"]");
        // A missing TEXT leaves text unset, while `dialog-reply "OK" ""` sets it to an empty
        // string, so the two can be told apart.
        DialogReply cmd{w[1], std::nullopt};
        if (args == 2) cmd.text = w[2];
        return cmd;
    }
    if (name == "reachability") {
        if (args != 1 || (w[1] != "on" && w[1] != "off")) return std::string("expected: reachability on|off");
        return SetReachability{w[1] == "on"};
    }
    if (name == "ad-close") {
        if (args != 0) return std::string("expected: ad-close");
        return AdClose{};
    }
    if (name == "expect-banners") {
        if (args != 1) return std::string("expected: expect-banners N");
        auto n = ParseCount(w[1]);
        if (!n) return fmt::format("expect-banners: expected a whole number of banners, found '{}'", w[1]);
        return ExpectBanners{*n};
    }
    if (name == "slide") {
        if (args != 2) return std::string("expected: slide \"PATH\" VALUE");
        // No range is checked here, so -1 is accepted; the number is read as a double and narrowed
        // to float.
        auto v = ParseNumber(w[2]);
        if (!v) return fmt::format("slide: expected a number, found '{}'", w[2]);
        return Slide{w[1], static_cast<float>(*v)};
    }
    if (name == "toggle") {
        if (args != 2 || (w[2] != "on" && w[2] != "off"))
            return std::string("expected: toggle \"PATH\" on|off");
        return SetToggle{w[1], w[2] == "on"};
    }
    if (name == "wait-screen") {
        if (args < 1 || args > 2) return std::string("expected: wait-screen STATE [TIMEOUT]");
        WaitScreen cmd{w[1]};
        if (auto error = ReadTimeout(w, 2, cmd.timeout)) return *error;
        return cmd;
    }
    if (name == "expect-screen") {
        if (args != 1) return std::string("expected: expect-screen STATE");
        return ExpectScreen{w[1]};
    }
    if (name == "expect-text") {
        if (args != 2) return std::string("expected: expect-text \"PATH\" \"TEXT\"");
        return ExpectText{w[1], w[2]};
    }
    if (name == "expect-active") {
        if (args != 2 || (w[2] != "true" && w[2] != "false"))
            return std::string("expected: expect-active \"PATH\" true|false");
        return ExpectActive{w[1], w[2] == "true"};
    }
    if (name == "input") {
        const std::string usage = "expected: input move X Z SECONDS | input interact | input fire";
        if (args == 1 && w[1] == "interact") return InputInteract{};
        if (args == 1 && w[1] == "fire") return InputFire{};
        // The two short forms have returned by now, so what is left must be move and three values:
        // `input move 0 1 2.5` is X 0 and Z 1 for 2.5 seconds.
        if (args != 4 || w[1] != "move") return usage;
        auto x = ParseNumber(w[2]);
        auto z = ParseNumber(w[3]);
        auto s = ParseSeconds(w[4]);
        // Testing !x and !z first keeps the dereferences valid. A word that is no number and one
        // out of range, such as 2, get the same message.
        if (!x || !z || std::abs(*x) > 1 || std::abs(*z) > 1)
            return fmt::format("input move: expected axes from -1 to 1, found '{}' '{}'", w[2], w[3]);
        if (!s) return fmt::format("input move: expected a number of seconds, found '{}'", w[4]);
        return InputMove{static_cast<float>(*x), static_cast<float>(*z), *s};
    }
    if (name == "key") {
        if (args != 1 || w[1].empty()) return std::string("expected: key BUTTON");
        return KeyPress{w[1]};
    }
    if (name == "goto") {
        // A name with blanks needs quotes: in `goto Cell 2` the 2 is taken as the time-out, and
        // `goto Guard Room` fails because Room is not a number.
        if (args < 1 || args > 2) return std::string("expected: goto \"OBJECT NAME\" [TIMEOUT]");
        Goto cmd{w[1]};
        if (auto error = ReadTimeout(w, 2, cmd.timeout)) return *error;
        return cmd;
    }
    if (name == "screenshot") {
        if (args != 1) return std::string("expected: screenshot NAME");
        return Screenshot{w[1]};
    }
    if (name == "draw-list") {
        if (args != 1) return std::string("expected: draw-list \"FILE\"");
        return DrawListDump{w[1]};
    }
    // Names are matched exactly, so `Frames 3` ends up here.
    return fmt::format("unknown command '{}'", name);
}

}  // namespace

// A bad line is reported and skipped, so one pass gathers the errors of the whole text. The script
// returned then holds just the lines that parsed, and a caller must check errors before running
// it.
Script ParseScript(std::string_view text, std::string file, std::vector<std::string>& errors) {
    Script script;
    script.file = std::move(file);
    int lineNumber = 0;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    std::size_t pos = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    // On the last line eol is the text's size, so pos becomes size + 1 and the loop ends. A text
    // ending in a newline gives one more, empty line, which is skipped as wordless.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view raw = text.substr(pos, eol - pos);
        pos = eol + 1;
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++lineNumber;
        std::string error;
        auto line = Tokenize(raw, error);
        if (!line) {
            errors.push_back(LineMessage(script.file, lineNumber, error));
            continue;
        }
        if (line->words.empty()) continue;
        auto action = ParseAction(line->words);
        if (auto* message = std::get_if<std::string>(&action)) {
            errors.push_back(LineMessage(script.file, lineNumber, *message));
            continue;
        }
        script.commands.push_back({lineNumber, std::move(line->text), std::get<Action>(std::move(action))});
    }
    return script;
}

// Binary mode keeps the bytes as they are, and Tokenize treats the \r of a Windows line end as a
// blank. A file that cannot be opened gives one error and a script with no commands.
Script LoadScript(const std::filesystem::path& path, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(fmt::format("{}: cannot read the script", path.string()));
        return Script{path.string(), {}};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseScript(ss.str(), path.string(), errors);
}

// Builds lines such as run.txt:3: unknown command 'x'. The finished line goes through Printable as
// a whole, since the message may quote words from the script.
std::string LineMessage(std::string_view file, int line, std::string_view message) {
    return engine::Printable(fmt::format("{}:{}: {}", file, line, message), std::string_view::npos);
}

}  // namespace app::script
