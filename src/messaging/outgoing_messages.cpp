// Outgoing messages. The operator's lines wait on one page and are retransmitted on their own
// decaying schedules until acknowledged; of the lines to one addressee only the oldest pending
// one is on the air, while weather bulletins ("NWS-") go out independently. This file owns the
// outgoing lines, their schedules and the message number, and keeps the scheduler's " M"
// countdown up to date, through its operations, with every sending pass.
#include "messaging/outgoing_messages.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "decode/objects_status_queries.h"
#include "messaging/bulletins.h"
#include "messaging/incoming_messages.h"
#include "transmit/digi_paths.h"
#include "transmit/morse.h"
#include "transmit/transmit_scheduler.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace messaging {

namespace {

using core::CharAt;
using core::InStr;
using core::Left;
using core::Mid;
using core::PadRight;
using core::StartsWith;
using core::TrimRight;
using core::UpperCase;

// Handed to ScheduleNext together with the line's interval after a send that is not forced; larger
// values thin out the retries faster.
constexpr float kMessageDecay = 1.6f;
constexpr float kFirstInterval = 8;
// Message numbers keep two digits, 10 to 99. EnterMessage counts on this when it cuts "{" and the
// number, three characters, off a line it copies.
constexpr int kLastNumber = 99;
constexpr int kFirstNumber = 10;

// The result is a view into line, not a copy, so a caller that keeps it must leave the line where
// it is.
std::string_view AddresseeOf(std::string_view line) {
    return Mid(line, Addressee.first, Addressee.Width());
}

// Case does not matter, but the blank after the mark has to match too.
bool Acknowledged(std::string_view line) {
    return UpperCase(Mid(line, AckMark.first, AckMark.Width())) == "*ACK* ";
}

// Notes ("MSG", "LOG") and the automatic answer ("REPLY") stay on the page unsent.
bool NeverSent(std::string_view line) {
    return InStr("MSG,LOG,REP", Mid(line, Addressee.first, 3)) > 0;
}

// The area grows upwards, outgoing lines above incoming ones. With 25 text rows, 3 incoming and 2
// outgoing lines it starts at 25 - 2 - 3 - 2 = 18. The result can fall below 1 on a small screen,
// so callers check or clamp it.
int FirstAreaRow(const Program& p) {
    const auto& m = p.messaging;
    return p.core.TextRows - 2 - m.IncomingCount - m.OutgoingCount;
}

// A new line goes out at once and retries from the starting interval.
void StartSchedule(Program& p, int slot) {
    auto k = static_cast<std::size_t>(slot);
    // The due test is a strict "next time < now", so the time has to lie before now for a pass at
    // the same clock reading to send the line.
    p.messaging.MsgNextTime[k] = p.Now() - 1;
    p.messaging.MsgInterval[k] = kFirstInterval;
}

// Moves 98 to 99 and 99 back to 10.
void NextMsgNumber(Program& p) {
    int& number = p.messaging.MsgNumber;
    number = number >= kLastNumber ? kFirstNumber : number + 1;
}

void BufferFull(Program& p) {
    transmit::SoundCue(p, 1);
    ui::ShowPromptLine(p, " *** MESSAGE buffer full!   ", Colour::LightRed);
}

// Places a line read back from a saved state at the end of one of the two lists; a list with no
// room left takes it over its last line.
bool RestoreInto(std::array<std::string, ListCapacity + 1>& lines, int& count, int otherCount,
                 std::string_view line) {
    // Both lists share one budget, and slots count from 1. If the other list leaves 4 places, the
    // fifth line and those after it all land in slot 4; if it leaves none, the index drops below 1
    // and the line is refused.
    int index = std::min(count + 1, ListCapacity - otherCount);
    if (index < 1) return false;
    count = index;
    lines[static_cast<std::size_t>(index)].assign(line);
    return true;
}

}  // namespace

void SendDueMessages(Program& p, SkipKind skip) {
    auto& m = p.messaging;
    // The XMT command sends in spite of a disabled transmitter and of times not yet reached, but
    // still just the oldest pending line of an addressee.
    bool forced = p.ui.CommandKey == "X";
    if (!forced && !p.transmit.XmtEnabled) return;
    float now = p.Now();
    // The countdown is built anew on every pass, so it is restarted before the loop reports the
    // waiting lines to it.
    transmit::RestartMessageCountdown(p, now);
    // The addressees whose oldest pending line this pass has looked at. It has room for every
    // line of the page, so the rule holds however many addressees are waiting.
    std::array<std::string_view, ListCapacity + 1> handled;
    int handledCount = 0;
    std::string ownCall(p.stations.lines[0].GetView(core::CallField));

    for (int i = 1; i <= m.OutgoingCount; ++i) {
        auto k = static_cast<std::size_t>(i);
        const std::string& line = m.OutgoingLines[k];
        // Skipped before the addressee is noted, so an acknowledged line or a note does not hold
        // back the next line to the same addressee.
        if (Acknowledged(line) || NeverSent(line)) continue;
        std::string_view addressee = AddresseeOf(line);
        auto seen = handled.begin() + handledCount;
        if (std::find(handled.begin(), seen, addressee) != seen) continue;

        transmit::NoteMessageWaiting(p, m.MsgNextTime[k], now);
        bool due = m.MsgNextTime[k] < now || forced;
        transmit::Capping capping = transmit::Capping::Capped;
        if (StartsWith(addressee, "BLN")) {
            if (skip == SkipKind::Bulletins) due = false;
            // Numbered bulletins keep slowing down; announcements stop at the ceiling.
            char id = CharAt(line, 7);
            // The identifier follows the three-character selector and "BLN", hence column 7.
            // "BLN3" sorts below 'A' and is uncapped, "BLNB" is capped.
            if (id < 'A') capping = transmit::Capping::Uncapped;
            // Done whether or not the bulletin is due, so one that is merely waiting is recorded
            // too.
            RecordBulletin(p, line, 3, ownCall, "BLN" + std::string(1, id));
        } else if (skip == SkipKind::Messages) {
            // Whatever does not begin with "BLN" counts as a message here, "NWS-" lines included.
            due = false;
        }
        if (due) {
            // The selector "To " leaves the choice of path to ChoosePath; another one such as "W2
            // " names the path by its first two characters. The path has to be set before
            // SendFrame.
            if (Mid(line, PathSelector.first, PathSelector.Width()) != "To ") {
                transmit::ApplyNamedPath(p, Left(line, 2));
            } else {
                transmit::ChoosePath(p, transmit::Alternates::Allowed);
            }
            // The selector stays behind: "To W1ABC    :hello" goes out as ":W1ABC    :hello".
            transmit::SendFrame(p, transmit::kOwnReport,
                                ":" + std::string(Mid(line, Addressee.first)));
            // A forced send leaves interval and next time as they were, so it does not slow down
            // the regular retries.
            if (!forced) {
                transmit::ScheduleNext(p, m.MsgInterval[k], kMessageDecay, m.MsgNextTime[k],
                                       capping);
                transmit::MessageDueAt(p, m.MsgNextTime[k]);
            }
        }
        // Noted whether sent or not. "NWS-" lines are left out, so several to one addressee run
        // side by side on their own schedules.
        if (!StartsWith(addressee, "NWS-")) {
            handled[static_cast<std::size_t>(handledCount++)] = addressee;
        }
    }
}

void EnterMessage(Program& p) {
    auto& m = p.messaging;
    if (m.OutgoingCount + m.IncomingCount >= 22) {
        // EraseOutgoing writes result only when it removes a line without asking, so it has to
        // start at something other than 99.
        int result = 0;
        EraseOutgoing(p, result);
        if (result != 99) {
            BufferFull(p);
            return;
        }
    }
    // One freed line may not be enough: 23 lines become 22, which is still more than 21.
    if (m.OutgoingCount + m.IncomingCount > 21) {
        BufferFull(p);
        return;
    }
    // The slot is taken before the text is known, so that ShowMessages makes room for the entry
    // row; an empty text gives it back below.
    m.OutgoingCount += 1;
    int slot = m.OutgoingCount;
    auto k = static_cast<std::size_t>(slot);
    m.OutgoingLines[k].clear();
    ShowMessages(p);

    // The proposed addressee: the station chosen with Send, the previous line's addressee for a
    // follow-up, else the sender of the newest message (not a group's).
    std::string selector = "To ";
    std::string addressee;
    bool sendKey = p.ui.CommandKey == "S";
    if (m.SendToStation >= 0) {
        // An index beyond the table leaves the addressee empty, and the operator is then asked for
        // it.
        if (m.SendToStation <= p.stations.StationCount) {
            addressee =
                p.stations.lines[static_cast<std::size_t>(m.SendToStation)].Get(core::CallField);
        }
        // The choice holds for one message; -1 means no station is chosen.
        m.SendToStation = -1;
    } else if (sendKey && slot > 1) {
        const std::string& previous = m.OutgoingLines[k - 1];
        addressee = PadRight(AddresseeOf(previous), 9);
        // A follow-up inherits the path as well as the addressee.
        selector = PadRight(Mid(previous, PathSelector.first, PathSelector.Width()), 3);
    } else if (m.IncomingCount > 0) {
        std::string_view newest = m.IncomingLines[static_cast<std::size_t>(m.IncomingCount)];
        if (InStr(Left(newest, 9), ":") == 0) addressee = PadRight(Left(newest, 9), 9);
    }
    if (StartsWith(addressee, "BLN")) addressee = NextBulletinId(addressee);

    int colour = p.ui.ForegroundColour;
    // The row of the last outgoing line, just above the incoming ones. With 25 text rows, 3
    // incoming and 2 outgoing lines this is 19, and the outgoing rows are 18 and 19.
    int row = p.core.TextRows - 3 - m.IncomingCount;
    p.screen.Print(row, 1, PadRight("To:" + addressee, 80), colour);
    ui::OutlineRows(p, std::max(1, FirstAreaRow(p)), row, Colour::White);
    ui::OutlineRows(p, row, row, Colour::Yellow);
    transmit::SoundCue(p, 2);
    // The Send key lets the operator change a proposal, and an empty answer keeps it. Otherwise a
    // known addressee leads straight to the text.
    if (sendKey || TrimRight(addressee).empty()) {
        std::string answer = ui::ReadLine(p, row, 4);
        if (!answer.empty() && answer[0] == ' ') answer.erase(0, 1);
        int slash = InStr(answer, "/");
        // "w1abc/w2" gives the selector "W2 " and the addressee "W1ABC". The selector is filled to
        // three characters so that the addressee column stays fixed.
        if (slash > 0) selector = PadRight(UpperCase(Mid(answer, slash + 1, 2)), 2) + " ";
        if (!answer.empty()) {
            addressee = PadRight(UpperCase(slash > 0 ? Left(answer, slash - 1) : answer), 9);
        }
    }
    addressee = PadRight(addressee, 9);

    p.screen.Print(row, 1, "Entr MsgText:           ", colour);
    std::string text = ui::ReadLine(p, row, OutgoingTextColumn);
    // A line number alone copies that (unacknowledged) line's text for editing.
    if (text.size() == 1) {
        int n = static_cast<int>(core::Val(text));
        // The line is picked before n is checked, so a negative number is raised to slot 0, which
        // holds no message.
        const std::string& source = m.OutgoingLines[static_cast<std::size_t>(std::max(n, 0))];
        // If the digit names no earlier line, the single character stays as the message text.
        if (n >= 1 && n < slot && Mid(source, OutgoingTextColumn, 3) != "ACK") {
            // The last three characters, "{" and two digits, are dropped, since the new line gets
            // its own number: "good morning{12" yields "good morning".
            std::string copied(Mid(source, OutgoingTextColumn,
                                   static_cast<int>(source.size()) - OutgoingTextColumn + 1 - 3));
            p.screen.Print(row, OutgoingTextColumn, copied, colour);
            // What the operator types is appended to the copy; the source line itself stays on the
            // page.
            text =
                copied + ui::ReadLine(p, row, OutgoingTextColumn + static_cast<int>(copied.size()));
        }
    }

    if (text.empty()) {
        DeleteOutgoing(p, slot);
    } else {
        std::string line =
            FinishedLine(selector + addressee + ":", text, core::NumberText(m.MsgNumber));
        // Schedule and line have to be in place before SendDueMessages below, which sends the new
        // line at once unless an older one to the same addressee is pending or transmitting is
        // disabled.
        StartSchedule(p, slot);
        m.OutgoingLines[k] = line;
        decode::AddLogLine(p, ">" + addressee + p.core.LocalStamp + std::string(Mid(line, 13)));
        NextMsgNumber(p);
        if (CharAt(addressee, 4) == '-') RecordTraffic(p, line, 3, "MY-WX", TrimRight(addressee));
        SendDueMessages(p);
        if (m.OutgoingCount > 1 && Mid(m.OutgoingLines[1], Addressee.first, 5) == "REPLY") {
            DeleteOutgoing(p, 1);
        }
    }
    ShowMessages(p);
}

// The second test has to be an "else": after the first assignment a separate test would match b
// and undo the change.
void FollowSwappedStations(Program& p, int a, int b) {
    int& to = p.messaging.SendToStation;
    if (to == a) {
        to = b;
    } else if (to == b) {
        to = a;
    }
}

void StartMessageTo(Program& p, int index) {
    p.messaging.SendToStation = index;
    EnterMessage(p);
}

// Removes at most one line a call. The first acknowledged or LOG line goes without a question;
// failing that, the operator is asked, except under the Send key. A number outside the list erases
// nothing.
void EraseOutgoing(Program& p, int& result) {
    auto& m = p.messaging;
    bool sendKey = p.ui.CommandKey == "S";
    if (!MessageAreaShown(p) && !sendKey) return;
    bool deleted = false;
    for (int i = 1; i <= m.OutgoingCount; ++i) {
        const std::string& line = m.OutgoingLines[static_cast<std::size_t>(i)];
        if (Acknowledged(line) || Mid(line, Addressee.first, 3) == "LOG") {
            DeleteOutgoing(p, i);
            result = 99;
            deleted = true;
            break;
        }
    }
    if (!deleted && m.OutgoingCount >= 1 && !sendKey) {
        ui::TextAnswer answer = ui::AskText(p, "", "Erase which OUTGOING line number");
        int n = static_cast<int>(core::Val(answer.result));
        if (n >= 1 && n <= m.OutgoingCount) {
            DeleteOutgoing(p, n);
            // The erased line may have held back a later one to the same addressee, which can now
            // take its turn.
            SendDueMessages(p);
        }
    }
    ShowMessages(p);
}

void DeleteOutgoing(Program& p, int index) {
    auto& m = p.messaging;
    if (index < 1 || index > m.OutgoingCount) return;
    // Taken before the count falls: this is the top row of the old area, which the shorter list no
    // longer covers and which is blanked at the end.
    int unused = FirstAreaRow(p);
    for (int i = index; i < m.OutgoingCount; ++i) {
        auto k = static_cast<std::size_t>(i);
        // Text, next time and interval share one index and have to move together, or a line would
        // continue on its neighbour's schedule.
        m.OutgoingLines[k] = m.OutgoingLines[k + 1];
        m.MsgNextTime[k] = m.MsgNextTime[k + 1];
        m.MsgInterval[k] = m.MsgInterval[k + 1];
    }
    m.OutgoingLines[static_cast<std::size_t>(m.OutgoingCount)].clear();
    m.OutgoingCount -= 1;
    if (unused >= 1) p.screen.Print(unused, 1, PadRight("", 80), p.ui.ForegroundColour);
}

std::string FinishedLine(std::string_view head, std::string_view text, std::string_view number) {
    std::string line(head);
    line.append(Left(text, 67));
    // A short line gets four blanks, however short it is: a 13-character head with "ok" makes 15,
    // then 19, and "{" follows in column 20.
    if (line.size() < 20) line += "    ";
    line += '{';
    line.append(number);
    return line;
}

int AddOutgoingLine(Program& p, std::string_view head, std::string_view text,
                    std::string_view numberPrefix) {
    auto& m = p.messaging;
    // Checked before anything changes, so a refused line uses up no number. The line is stored,
    // not sent; a later sending pass picks it up.
    if (m.OutgoingCount + m.IncomingCount >= ListCapacity) return 0;
    m.OutgoingCount += 1;
    int slot = m.OutgoingCount;
    std::string number(numberPrefix);
    number += core::NumberText(m.MsgNumber);
    m.OutgoingLines[static_cast<std::size_t>(slot)] = FinishedLine(head, text, number);
    StartSchedule(p, slot);
    NextMsgNumber(p);
    return slot;
}

// "BLN1" becomes "BLN2" and "BLNZ" becomes "BLN0"; characters after the identifier stay. Anything
// else, or a text of fewer than four characters, comes back unchanged.
std::string NextBulletinId(std::string_view addressee) {
    std::string next(addressee);
    if (!StartsWith(next, "BLN") || next.size() < 4) return next;
    char id = static_cast<char>(next[3] + 1);
    next[3] = id > 'Z' ? '0' : id;
    return next;
}

void MakeLineDue(Program& p, int index) {
    if (index >= 1 && index <= p.messaging.OutgoingCount) {
        p.messaging.MsgNextTime[static_cast<std::size_t>(index)] = p.Now();
    }
}

void RebaseMessageTimes(Program& p) {
    auto& m = p.messaging;
    for (int i = 1; i <= m.OutgoingCount; ++i) {
        auto k = static_cast<std::size_t>(i);
        // The clock starts again from zero, so times from the old day would lie far ahead. An
        // interval of 120 now means 120 seconds after midnight.
        m.MsgNextTime[k] = m.MsgInterval[k];
    }
}

void BringMessagesForward(Program& p, float dueFrom) {
    auto& m = p.messaging;
    for (int i = 1; i <= m.OutgoingCount; ++i) {
        float& next = m.MsgNextTime[static_cast<std::size_t>(i)];
        if (next > dueFrom) next = static_cast<float>(i) + dueFrom;
    }
}

bool RestoreOutgoing(Program& p, std::string_view line) {
    auto& m = p.messaging;
    if (!RestoreInto(m.OutgoingLines, m.OutgoingCount, m.IncomingCount, line)) return false;
    auto k = static_cast<std::size_t>(m.OutgoingCount);
    // The random delay keeps restored lines from all going out in the same pass.
    m.MsgNextTime[k] = p.Now() + p.random.Next() * 60;
    m.MsgInterval[k] = 120;
    return true;
}

bool RestoreIncoming(Program& p, std::string_view line) {
    auto& m = p.messaging;
    if (!RestoreInto(m.IncomingLines, m.IncomingCount, m.OutgoingCount, line)) return false;
    // The slot may still carry the count of a line that was there before.
    m.DupCount[static_cast<std::size_t>(m.IncomingCount)] = 0;
    return true;
}

void RestoreTraffic(Program& p, std::string_view line) {
    auto& m = p.messaging;
    // Once the ring is full, further lines overwrite its last entry.
    m.TrafficNext = std::min(m.TrafficNext + 1, ListCapacity);
    m.TrafficRing[static_cast<std::size_t>(m.TrafficNext)].Assign(line);
}

void ClearMessages(Program& p) {
    auto& m = p.messaging;
    for (auto& line : m.TrafficRing) line.Clear();
    m.TrafficNext = 0;
    // The counts bound these loops, so they are zeroed afterwards. Schedules may stay, because a
    // slot gets a new one when it is next filled.
    for (int i = 1; i <= m.IncomingCount; ++i) m.IncomingLines[static_cast<std::size_t>(i)].clear();
    for (int i = 1; i <= m.OutgoingCount; ++i) m.OutgoingLines[static_cast<std::size_t>(i)].clear();
    m.IncomingCount = 0;
    m.OutgoingCount = 0;
}

}  // namespace messaging
