#pragma once
// The window's keys as the station's key codes: one table from an SDL key code and the class of
// modifiers held (none, Shift, Ctrl, Alt, or Num Lock for the keypad) to the PC key, with US
// layout punctuation. Keys typed on other layouts reach the station through the window's text
// events; KeyEventMerger sees to it that such a key counts once.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/keyboard.h"

namespace platform {

enum class KeyClass { None, Shift, Ctrl, Alt, NumLock };

// The key for an SDL key code with SDL modifier bits (KMOD_...), or nothing for a key the
// station does not use. Alt wins over Ctrl, Ctrl over Shift; Caps Lock swaps the case of
// letters; on the keypad Num Lock (reversed by Shift) chooses digits over cursor keys.
std::optional<Key> TranslateKey(int sdlKeycode, int modifiers);

// Keys waiting to be read: a ring of fixed size; keys typed while it is full are dropped.
class KeyRing {
public:
    static constexpr std::size_t kCapacity = 64;
    bool Push(const Key& key);
    std::optional<Key> Pop();
    std::size_t Size() const { return count_; }

private:
    std::array<Key, kCapacity> keys_{};
    std::size_t first_ = 0, count_ = 0;
};

// Turns key-down and text events into keys, each typed key once. A key pressed without Ctrl
// or Alt is held back until the next event: when its text event follows, the text is taken
// instead (so a layout's own characters arrive as shown on the key); otherwise the table's key
// is. With Ctrl or Alt held the table's key is taken at once and the text that comes with it
// is dropped.
class KeyEventMerger {
public:
    explicit KeyEventMerger(KeyRing& ring) : ring_(ring) {}
    void KeyDown(int sdlKeycode, int modifiers);
    void Text(std::string_view utf8);
    // Ends the current key: called for every other event and after each batch of events.
    void Flush();

private:
    enum class TextFollows { Unexpected, Replaces, Dropped };
    KeyRing& ring_;
    std::optional<Key> held_;
    TextFollows follows_ = TextFollows::Unexpected;
};

}  // namespace platform
