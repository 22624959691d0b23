// The key-script parser: splits lines, recognises the five item words and checks each item's
// argument (a known key name, a time that is a plain non-negative number, a file name). Pure:
// text in, items or an error out.
#include "platform/fake/key_script.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/ascii.h"
#include "platform/key_names.h"
#include "platform/pc_charset.h"

namespace platform {
namespace {

// Longest single wait: a day and a bit, well past anything a script needs, short of overflow.
constexpr double kMaxWaitSeconds = 100000;

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string LineError(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// Parses one non-empty, non-comment line into item; an error text when it is not an item.
std::string ParseLine(std::string_view line, int lineNumber, ScriptItem& item) {
    std::size_t wordEnd = 0;
    while (wordEnd < line.size() && !IsBlank(line[wordEnd])) ++wordEnd;
    const std::string word = Lower(line.substr(0, wordEnd));
    // The argument of "text" keeps every character after the one blank that ends the word.
    const std::string_view rest = wordEnd < line.size() ? line.substr(wordEnd + 1) : "";
    const std::string_view argument = TrimBlanks(rest);
    item.line = lineNumber;

    if (word == "text") {
        std::string codes;
        if (!AppendUtf8AsPc(rest, codes)) {
            return LineError(lineNumber, "text holds a character the PC character set lacks");
        }
        item.action = ScriptAction::Keys;
        for (char c : codes) item.keys.push_back(Key::Char(c));
        return "";
    }
    if (word == "key") {
        const std::optional<Key> key = KeyFromName(argument);
        if (!key)
            return LineError(lineNumber, "unknown key name \"" + std::string(argument) + "\"");
        item.action = ScriptAction::Keys;
        item.keys.push_back(*key);
        return "";
    }
    if (word == "wait") {
        double seconds = -1;
        const char* end = argument.data() + argument.size();
        const auto [stop, fault] = std::from_chars(argument.data(), end, seconds);
        if (argument.empty() || fault != std::errc{} || stop != end || !std::isfinite(seconds) ||
            seconds < 0 || seconds > kMaxWaitSeconds) {
            return LineError(lineNumber, "wait needs a number of seconds, not \"" +
                                             std::string(argument) + "\"");
        }
        item.action = ScriptAction::Wait;
        item.seconds = seconds;
        return "";
    }
    if (word == "shot" || word == "textshot") {
        if (argument.empty()) return LineError(lineNumber, word + " needs a file name");
        item.action = ScriptAction::Shot;
        item.shot = word == "shot" ? ShotKind::Picture : ShotKind::Text;
        item.file = std::string(argument);
        return "";
    }
    return LineError(lineNumber, "unknown item \"" + std::string(line.substr(0, wordEnd)) +
                                     "\" (text, key, wait, shot or textshot)");
}

}  // namespace

ParsedScript ParseKeyScript(std::string_view text) {
    ParsedScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;

        ScriptItem item;
        std::string error = ParseLine(line, lineNumber, item);
        if (!error.empty()) {
            script.items.clear();
            script.error = std::move(error);
            return script;
        }
        script.items.push_back(std::move(item));
    }
    return script;
}

}  // namespace platform
