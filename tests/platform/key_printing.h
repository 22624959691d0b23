#pragma once
// Keys in test failure messages by their names ("Alt-X", "F8", "q").
#include <ostream>

#include "platform/key_names.h"

namespace platform {

inline void PrintTo(const Key& key, std::ostream* out) {
    *out << KeyName(key);
}

}  // namespace platform
