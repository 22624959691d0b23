// Objects, texts and queries. The two small control forms (the weather query and the CQ cue) are
// in place; objects, items, the text lists, query answers and the net-minimize command are not
// decoded yet: those packets end with the tag the dispatcher gave them and change nothing.
#include "decode/objects_status_queries.h"

#include "core/program.h"
#include "core/waiting.h"
#include "transmit/morse.h"

namespace decode {

void AnswerQuery(Program& p, std::string_view line, int c, std::string_view source, int spread) {
    (void)p;
    (void)line;
    (void)c;
    (void)source;
    (void)spread;
}

void AnswerWeatherQuery(Program& p) {
    p.transmit.NextPositionTime = p.Now() + p.random.Next() * 30;
}

bool NetMinimize(Program& p, std::string_view line, int c) {
    (void)p;
    (void)line;
    (void)c;
    return false;
}

bool CqCue(Program& p) {
    float now = p.Now();
    if (core::Elapsed(now, p.decode.LastCqCueTime) <= 10) return false;
    p.decode.LastCqCueTime = now;
    transmit::SendMorse(p, "CQ");
    return true;
}

bool RewriteItem(Program& p, std::string& line, int c) {
    (void)p;
    (void)line;
    (void)c;
    return false;
}

int DecodeObject(Program& p, std::string& line, int s, int c, std::string_view source,
                 ObjectForm form) {
    (void)p;
    (void)line;
    (void)s;
    (void)c;
    (void)source;
    (void)form;
    return 0;
}

void RecordText(Program& p, std::string_view source, std::string_view text) {
    (void)p;
    (void)source;
    (void)text;
}

}  // namespace decode
