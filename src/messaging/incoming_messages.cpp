// Incoming messages. The packet dispatcher hands every message packet to HandleMessage, which
// decides by the addressee whether it is for this station, one of the operator's groups, a
// bulletin or traffic between others. It owns the incoming lines, their repeat counts, the
// traffic ring and the operator's message groups, writes the acknowledgement marks into the
// outgoing lines, and hands the acknowledgement the duty cycle repeats to the scheduler.
#include "messaging/incoming_messages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/station_table.h"
#include "decode/objects_status_queries.h"
#include "messaging/bulletins.h"
#include "messaging/nts_traffic.h"
#include "messaging/outgoing_messages.h"
#include "transmit/morse.h"
#include "transmit/transmit_scheduler.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"

namespace messaging {

namespace {

using core::CharAt;
using core::InStr;
using core::Left;
using core::Mid;
using core::PadRight;
using core::Right;
using core::StartsWith;
using core::TrimRight;
using core::UpperCase;

// Each severity keyword follows the character that marks it in the traffic ring.
constexpr std::string_view kSeverityTags = "!WARN ?WATCH+ADVIS*DRILL-CANCL=TEST ";
// The query keyword; its first three characters mark a query addressed to this station.
constexpr std::string_view kQueryKeyword = "?ZOLT?";
constexpr std::string_view kPageTitle = " MESSAGES TO/FROM YOU and MSGgroups ";
constexpr int kPrintsMessages = 2;
constexpr int kPrintsTraffic = 16;

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Whether a blank-padded field, trimmed, is text (which ends in no blank): the text and then
// only blanks. Every traffic packet tests the whole ring this way, and most lines differ at once.
bool HoldsTrimmed(std::string_view field, std::string_view text) {
    if (field.size() < text.size()) return false;
    // Texts of eight characters or more are told apart by their first eight as one word:
    // many messages begin with the same character.
    if (text.size() >= 8) {
        std::uint64_t a, b;
        std::memcpy(&a, field.data(), sizeof a);
        std::memcpy(&b, text.data(), sizeof b);
        if (a != b) return false;
    } else if (!text.empty() && field[0] != text[0]) {
        return false;
    }
    return field.substr(0, text.size()) == text &&
           core::TrimmedLength(field.data() + text.size(), field.size() - text.size()) == 0;
}

// Whether text, in capitals, is upper (given in capitals).
bool UpperEquals(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i]) return false;
    }
    return true;
}

// The text shown for a stored line: the line up to a "{" among its last five characters.
std::string_view WithoutNumber(std::string_view line) {
    int brace = InStr(static_cast<int>(line.size()) - 4, line, "{");
    return brace > 0 ? Left(line, brace - 1) : line;
}

// Writes text into a line from column on, never past the line's end.
void WriteColumns(std::string& line, int column, std::string_view text) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        std::size_t at = static_cast<std::size_t>(column - 1) + k;
        if (at < line.size()) line[at] = text[k];
    }
}

void PrintLine(Program& p, std::string_view text) {
    core::Fault fault = p.platform.printer.PrintLine(text);
    if (fault != core::Fault::None) core::ReportFault(p, fault);
}

// The first outgoing line to sender that is not yet acknowledged and ends with number is marked
// acknowledged; the next line to the same addressee then goes out at once.
void AcknowledgeOwnLine(Program& p, std::string_view sender, std::string_view number) {
    auto& m = p.messaging;
    for (int i = 1; i <= m.OutgoingCount; ++i) {
        std::string& line = m.OutgoingLines[static_cast<std::size_t>(i)];
        if (Mid(line, Addressee.first, Addressee.Width()) != sender) continue;
        if (Mid(line, AckMark.first, AckMark.Width()) == "*ACK* ") continue;
        if (Right(line, static_cast<int>(number.size())) != number) continue;
        WriteColumns(line, AckMark.first, "*ACK* ");
        if (!p.core.TextScreenOn && MessageAreaShown(p)) ShowMessages(p);
        transmit::SendMorse(p, "R");
        for (int k = i + 1; k <= m.OutgoingCount; ++k) {
            const std::string& later = m.OutgoingLines[static_cast<std::size_t>(k)];
            if (Mid(later, Addressee.first, Addressee.Width()) != sender) continue;
            if (Mid(later, AckMark.first, AckMark.Width()) == "*ACK* ") continue;
            m.MsgNextTime[static_cast<std::size_t>(k)] = p.Now() - 1;
            m.MsgInterval[static_cast<std::size_t>(k)] = 8;
            break;
        }
        SendDueMessages(p);
        return;
    }
}

// A message to this station (toMe) or to another SSID of its call.
void TakeMessage(Program& p, std::string_view line, int dataPos, const std::string& sender,
                 const std::string& text, bool toMe) {
    auto& m = p.messaging;
    if ((p.ui.PrintMode & kPrintsMessages) != 0 && toMe && m.OutgoingCount + m.IncomingCount > 20 &&
        !MessageAreaShown(p)) {
        DropOldestIncoming(p);
    }
    int pendingRepeat = p.transmit.DelayedFrameCounter;
    std::string reply = StoreIncoming(p, line, text, sender);
    std::string colon = CharAt(line, dataPos - 1) == ':' ? ":" : "";
    if (reply.size() > 4 && toMe) {
        transmit::SendAndKeepReply(p, colon + sender + reply);
        const std::string& first = m.OutgoingLines[1];
        if (m.OutgoingCount >= 1 && Mid(first, Addressee.first, 5) == "REPLY") {
            std::string answer =
                ":" + sender + ":AA:" + std::string(Mid(first, OutgoingTextColumn));
            transmit::SendFrame(p, transmit::kReply, answer);
        }
    } else {
        // Nothing was acknowledged, so a repeat of this message must not bring back an older
        // acknowledgement half a minute later.
        transmit::RestoreReplyRepeat(p, pendingRepeat);
    }
}

}  // namespace

bool MessageAreaShown(const Program& p) {
    return EndsWith(p.core.DisplayMode, "READ");
}

// The page keeps DisplayMode as it was, so its title is what tells it from the message area
// that pops up over the map when a message arrives.
bool MessagePageShown(const Program& p) {
    return MessageAreaShown(p) && p.screen.TextRow(2).substr(2, kPageTitle.size()) == kPageTitle;
}

void HandleMessage(Program& p, std::string& line, int dataPos) {
    auto& d = p.decode;
    d.StatusPrefix = "Msg:";
    std::string sender(d.SourceCall.View());

    // The addressee ends before its first blank; one of nine characters fills the field.
    int blank = InStr(dataPos + 3, line, " ");
    int end = blank == 0 || blank > dataPos + 9 ? dataPos + 9 : blank - 1;
    // At most nine characters: put in capitals in place, as every message packet does.
    std::string_view field = Mid(line, dataPos + 1, end - dataPos);
    std::array<char, 9> upper{};
    std::size_t length = std::min(field.size(), upper.size());
    for (std::size_t i = 0; i < length; ++i) {
        char c = field[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    std::string_view addressee(upper.data(), length);
    int dash = InStr(dataPos + 3, line, "-");
    int baseEnd = dash == 0 || dash > dataPos + 6 ? dataPos + 6 : dash - 1;
    std::string_view base = Left(addressee, baseEnd - dataPos);

    std::string_view ownLine = p.stations.lines[0].View();
    std::string_view ownCall = TrimRight(ownLine.substr(0, 9));
    bool toMe = addressee == ownCall;
    bool baseMatch = !base.empty() && base == Left(ownLine, static_cast<int>(base.size()));

    if (toMe || baseMatch) {
        std::string kind = UpperCase(Mid(line, dataPos + 11, 3));
        if (kind == kQueryKeyword.substr(0, 3)) {
            decode::AnswerQuery(p, line, dataPos, d.Source.View(), 0);
        } else if (kind == "ACK") {
            AcknowledgeOwnLine(p, sender, Mid(line, dataPos + 14));
        } else if (kind == "REJ") {
            transmit::SendMorse(p, "NAK");
        } else {
            std::string text = sender + std::string(Mid(line, dataPos + 10, 68));
            TakeMessage(p, line, dataPos, sender, text, toMe);
        }
        return;
    }

    if (StartsWith(addressee, "BLN")) {
        RecordBulletin(p, line, dataPos, sender, addressee);
    } else if (!addressee.empty() && InStr(p.messaging.MessageGroups, addressee) > 0) {
        std::string groupText =
            std::string(addressee) + ":" + sender + std::string(Mid(line, dataPos + 10, 64));
        StoreIncoming(p, line, groupText, sender);
        transmit::DropReplyRepeat(p);
    } else {
        RecordTraffic(p, line, dataPos, sender, addressee);
    }
    if (!StartsWith(p.core.DisplayMode, "VIEW")) {
        int row = p.core.TextRows - 1;
        ui::OutlineRows(p, row, row, Colour::Magenta);
    }
}

std::string StoreIncoming(Program& p, std::string_view line, std::string_view text,
                          std::string_view sender) {
    auto& m = p.messaging;
    int repeat = 0;
    for (int i = m.IncomingCount; i >= 1; --i) {
        if (m.IncomingLines[static_cast<std::size_t>(i)] == text) {
            repeat = i;
            break;
        }
    }
    int brace = InStr(static_cast<int>(line.size()) - 5, line, "{");
    std::string number = brace > 0 ? std::string(Mid(line, brace + 1)) : std::string();
    std::string reply = ":ack" + number;

    if (repeat > 0) {
        int& count = m.DupCount[static_cast<std::size_t>(repeat)];
        count += 1;
        std::string tag = "DUPE[" + core::NumberText(count) + "] ";
        tag.append(Left(line, 70));
        p.decode.StatusPrefix = tag;
        transmit::RepeatReplyLater(p);
        if (count > 3 && !p.tnc.MeteorScatter) {
            ui::ShowPromptLine(p,
                               " Your ACKS to " + std::string(TrimRight(sender)) +
                                   " may not be routed correctly.  Check your digipeater path",
                               Colour::LightRed);
            transmit::SendMorse(p, "?");
        }
        return reply;
    }

    if (m.IncomingCount + 1 > ListCapacity - (1 + m.OutgoingCount)) {
        reply = ":rej" + number;
    } else {
        m.IncomingCount += 1;
        auto index = static_cast<std::size_t>(m.IncomingCount);
        m.IncomingLines[index].assign(text);
        m.DupCount[index] = 0;
        std::string logLine = PadRight(sender, 9) + " " + p.core.LocalStamp;
        logLine.append(Mid(text, 10, static_cast<int>(text.size()) - 13));
        decode::AddLogLine(p, logLine);
        if (!p.core.TextScreenOn) {
            if (Mid(text, 11, 3) == "NS\\") {
                RadiogramReceived(p, m.IncomingCount);
            } else {
                ShowMessages(p);
            }
        }
        decode::CwReadout(p);
    }
    transmit::SendMorse(p, "K");
    return reply;
}

void RecordTraffic(Program& p, std::string_view line, int dataPos, std::string_view sender,
                   std::string_view addressee) {
    if (UpperEquals(Mid(line, dataPos + 10, 4), ":ACK")) return;
    auto& m = p.messaging;
    std::string_view text = TrimRight(Mid(line, dataPos + 11, 68));
    for (int i = 1; i <= ListCapacity; ++i) {
        if (HoldsTrimmed(m.TrafficRing[static_cast<std::size_t>(i)].GetView({13, 80}), text))
            return;
    }
    m.TrafficNext = m.TrafficNext >= ListCapacity ? 1 : m.TrafficNext + 1;

    // The header squeezes sender and addressee into 11 characters.
    std::string_view call = TrimRight(sender);
    int callLength = std::min(static_cast<int>(call.size()), 9);
    core::ShortText<11> header = call;
    header += ">";
    header += Right(addressee, 10 - callLength);
    TrafficLine& entry = m.TrafficRing[static_cast<std::size_t>(m.TrafficNext)];
    entry.Assign(header.View());
    entry.PutAt(12, ':');
    entry.Put(13, Mid(line, dataPos + 11, 71));

    // The keyword is the addressee's fifth to ninth characters, blank where it is shorter.
    char keyword[5];
    for (std::size_t k = 0; k < sizeof keyword; ++k) {
        keyword[k] = k + 4 < addressee.size() ? addressee[k + 4] : ' ';
    }
    int found = InStr(kSeverityTags, std::string_view(keyword, sizeof keyword));
    if (found > 1) entry.PutAt(12, kSeverityTags[static_cast<std::size_t>(found - 2)]);

    if (StartsWith(p.core.DisplayMode, "TRAF") && !p.core.TextScreenOn) {
        p.screen.Print(p.core.TextRows, 1, entry.View(), p.ui.ForegroundColour);
    }
    if ((p.ui.PrintMode & kPrintsTraffic) != 0) PrintLine(p, entry.Trimmed());
}

void RecordTraffic(Program& p, std::string_view line, std::string_view addressee, int dataPos) {
    RecordTraffic(p, line, dataPos, p.decode.SourceCall.View(), addressee);
}

void UseMessageGroups(Program& p, std::string_view groups) {
    p.messaging.MessageGroups = groups;
}

void ShowMessages(Program& p) {
    auto& m = p.messaging;
    p.core.ProcessingStep = "READ";
    if (!MessageAreaShown(p)) p.core.DisplayMode += "READ";
    int colour = p.ui.ForegroundColour;
    int first = std::max(1, p.core.TextRows - 2 - m.IncomingCount - m.OutgoingCount);
    int row = first;
    for (int i = 1; i <= m.OutgoingCount; ++i) {
        std::string_view line = m.OutgoingLines[static_cast<std::size_t>(i)];
        p.screen.Print(row++, 1, PadRight(WithoutNumber(line), 80), colour);
    }
    for (int i = 1; i <= m.IncomingCount; ++i) {
        std::string_view line = m.IncomingLines[static_cast<std::size_t>(i)];
        std::string shown = PadRight("Fm " + std::string(WithoutNumber(line)), 76);
        shown.append(Right(line, 1));
        p.screen.Print(row++, 1, shown, colour);
    }
    if (m.OutgoingCount > 0)
        ui::OutlineRows(p, first, first + m.OutgoingCount - 1, Colour::Magenta);
    if (row > first) ui::OutlineRows(p, first, row - 1, Colour::Magenta);
}

void ShowMessagePage(Program& p) {
    // clang-format off
    static constexpr std::string_view kHelp[] = {
        "ZOLT has one page for FROM/TO messages.  More msgs will be rejected.   Use S to",
        "send a msg, E to erase your own lines, K to kill old msgs, F2 to reply to the",
        "last msg.  Add /XX after the call to send on saved path XX.  A line number as",
        "the text copies that line for editing.  Send to BLN# for bulletins, BLNA for",
        "announcements, BLN#GRP for a group.  Msgs are saved to the LOG; lines to LOG",
        "or MSG are only kept as notes.  A first line to REPLY is sent back as the answer",
        "to every msg that reaches you.  Hit W to see when each line is transmitted next.",
    };
    // clang-format on
    ui::OpenListPage(p, "", Colour::LightMagenta, Colour::Magenta);
    int colour = p.ui.ForegroundColour;
    p.screen.Print(2, 3, std::string(kPageTitle) + p.messaging.MessageGroups, colour,
                   Colour::Magenta);
    int row = 4;
    for (std::string_view help : kHelp) p.screen.Print(row++, 1, help, colour);
    p.screen.Print(row + 1, 1, "Hit N to see NTS traffic and ALT-N to send NTS traffic.", colour);
    ui::ShowListHints(p, Colour::Black);
}

void DropOldestIncoming(Program& p) {
    auto& m = p.messaging;
    if (m.IncomingCount > 0) {
        int unused = p.core.TextRows - 2 - m.IncomingCount - m.OutgoingCount;
        for (int i = 1; i < m.IncomingCount; ++i) {
            auto k = static_cast<std::size_t>(i);
            m.IncomingLines[k] = m.IncomingLines[k + 1];
            m.DupCount[k] = m.DupCount[k + 1];
        }
        m.IncomingLines[static_cast<std::size_t>(m.IncomingCount)].clear();
        m.IncomingCount -= 1;
        if (unused >= 1) p.screen.Print(unused, 1, PadRight("", 80), p.ui.ForegroundColour);
    }
    ShowMessages(p);
}

void TimeTick(Program& p) {
    auto& m = p.messaging;
    auto& ring = m.TrafficRing;
    int cursor = m.TrafficNext;
    int before = cursor <= 1 ? ListCapacity : cursor - 1;
    bool bothTicks = cursor >= 1 && ring[static_cast<std::size_t>(cursor)].At(6) == '*' &&
                     ring[static_cast<std::size_t>(before)].At(6) == '*';
    if (!bothTicks) cursor = cursor >= ListCapacity ? 1 : cursor + 1;
    m.TrafficNext = cursor;
    platform::DateTime now = p.platform.clock.Now();
    ring[static_cast<std::size_t>(cursor)].Assign("TIME * TICK:" + platform::DateText(now) + " " +
                                                  platform::TimeText(now));
}

}  // namespace messaging
