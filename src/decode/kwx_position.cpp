// Kwx positions. Only the kind is noted so far; the line is not rewritten, so the packet goes on
// as a text entry of its raw data.
#include "decode/kwx_position.h"

#include "core/program.h"

namespace decode {

std::string DecodeKwx(Program& p, std::string_view destination6, std::string& line, int c,
                      std::string_view kind) {
    (void)destination6;
    (void)line;
    (void)c;
    p.decode.StatusPrefix = kind;
    return {};
}

}  // namespace decode
