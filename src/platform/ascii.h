#pragma once
// Character tests and changes on plain ASCII, written once for the whole station: monitor lines,
// data files and key scripts are ASCII texts, whatever other bytes they may carry.

namespace platform {

// The capital of a lower-case ASCII letter; any other byte as it is.
constexpr char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A blank or a tab, the separators between the fields of data files and key scripts.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace platform
