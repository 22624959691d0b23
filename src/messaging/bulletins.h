#pragma once
// Bulletins and announcements: the sorted list of bulletins heard on the air and of the
// operator's own, and the bulletin page.
#include <string_view>

struct Program;

namespace messaging {

// A bulletin heard (address = the upper-cased addressee) or one of the operator's own outgoing
// bulletin lines (dataPos 3, the own call as sender, address "BLN" + identifier). dataPos is the
// position of the ":" in front of the address field.
void RecordBulletin(Program& p, std::string_view line, int dataPos, std::string_view sender,
                    std::string_view address);

}  // namespace messaging
