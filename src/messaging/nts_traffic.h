#pragma once
// NTS radiogram traffic: radiograms entered on a radiogram form and sent as a series of
// messages to one addressee, each message text beginning with its record tag, and received
// radiograms drawn on the same form.
#include <string_view>

struct Program;

namespace messaging {

// Where a radiogram shown on the form is read from.
enum class RadiogramSource { Bulletins, Messages };

// The radiogram dialog (Alt-N): the form is filled in field by field and every record becomes
// an outgoing line.
void SendRadiogram(Program& p);
// Draws the first radiogram found among lines 1..count of the source on the form.
void ShowRadiogram(Program& p, RadiogramSource source, int count);
// The field after the previous one of a record: position and length give the previous field
// (start with the tag: position 1, length 2); the next field runs from the character after the
// "\" that ends it to before the next "\" or to the end. Both are set to the field returned.
std::string_view NextField(std::string_view text, int& position, int& length);
// The word count a radiogram's check gives one text line: 1 plus the blanks followed by a
// non-blank.
int WordCount(std::string_view line);

// The last record of a radiogram (a text beginning "NS\") was stored as incoming line index:
// the receipt line and the radiogram form follow.
void RadiogramReceived(Program& p, int index);

}  // namespace messaging
