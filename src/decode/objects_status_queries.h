#pragma once
// Objects and items, status and beacon texts, the LOG, and the queries and control forms other
// stations send: everything the packet dispatcher hands on that is not a plain position, a
// message or a device report.
#include <string>
#include <string_view>

struct Program;

namespace decode {

// The two layouts an object arrives in: ";" + name (9) + flag, or the older name (9) + flag.
enum class ObjectForm { New, Older };

// A general ("?ZOLT?", spread 1) or directed (spread 0) query; c is the data colon (for a
// directed query the colon in front of the addressee), source the querier's call. Directed
// D, H and T queries are answered at once; the others bring the own transmissions forward when
// the own position lies in the area the query names.
void AnswerQuery(Program& p, std::string_view line, int c, std::string_view source, int spread);
// "?WX?" while the own station is a weather station: the own report is made due within 30 s.
void AnswerWeatherQuery(Program& p);
// The net-minimize command; true when it was valid and taken (no further decoding).
bool NetMinimize(Program& p, std::string_view line, int c);
// The "Ping! " / "?CQ?" cue: true when it was sounded (at most once per 10 s), in which case the
// packet is not decoded further.
bool CqCue(Program& p);
// An item (")" + name + "!"): rewritten in place into the new object form. True when rewritten.
bool RewriteItem(Program& p, std::string& line, int c);
// An object: finds or adds the named entry (CurrentStation), rewrites the line so that the name
// stands where the source was, and sets TextListFlag. Returns the new data colon, or 0 when no
// position is to be decoded from the line (a killed object that is not in the table, or an
// older-form object without a hemisphere letter, which is left to the other decoders).
int DecodeObject(Program& p, std::string& line, int s, int c, std::string_view source,
                 ObjectForm form);
// The text entry of a packet that gave no position: OtherList, LogList and the beacon, status
// and identification handling.
void RecordText(Program& p, std::string_view source, std::string_view text);
// Appends a line to the LOG, dropping the oldest when full (and asking for a LOG save when the
// dropped lines have not been saved); prints it when the print mode asks for its kind and
// sounds a "%" word of it in Morse.
void AddLogLine(Program& p, std::string_view line);
// The LOG was saved up to its newest line: that line marks where the next save starts.
void MarkLogSaved(Program& p);
// Reads the newest LOG line out in Morse when the CW read-out is on.
void CwReadout(Program& p);

}  // namespace decode
