// Expansion of compressed positions. Not decoded yet: the line is left as it is, so the report
// fails the position checks and is kept as a text entry.
#include "decode/compressed_position.h"

namespace decode {

void ExpandCompressed(Program& p, std::string& line, int c) {
    (void)p;
    (void)line;
    (void)c;
}

}  // namespace decode
