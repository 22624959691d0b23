// NTS radiograms. A radiogram travels as ordinary messages to one addressee: the preamble
// ("N#\"), the address ("NA\"), the telephone ("NP\"), up to seven text lines ("NT\") and the
// signature ("NS\"), each tagged at the start of its text and numbered with the radiogram
// counter in front of the message number. Because the lines to one addressee go out one at a
// time, the records arrive in order. This file owns the radiogram counter and the form; it adds
// outgoing lines through the outgoing list's operations and the receipt line to the incoming list.
#include "messaging/nts_traffic.h"

#include <array>
#include <string>

#include "core/number_text.h"
#include "core/program.h"
#include "messaging/incoming_messages.h"
#include "messaging/outgoing_messages.h"
#include "transmit/morse.h"
#include "ui/help_print.h"
#include "ui/message_areas.h"
#include "ui/prompts.h"

namespace messaging {

namespace {

using core::InStr;
using core::Left;
using core::Mid;
using core::PadRight;
using core::Right;
using core::StartsWith;
using core::TrimRight;

// clang-format off
constexpr std::array<std::string_view, 8> kPreambleFields = {
    "Number", "Precedence", "Hndlng", "Origin-Stn", "Check", "Place-of-Origin", "Time", "Date"};
constexpr std::array<int, 8> kPreambleColumns = {2, 9, 20, 27, 38, 44, 66, 72};
constexpr std::size_t kCheckField = 4;
constexpr int kPreambleRow = 5;
constexpr int kAddressRow = 7;       // four lines, rows 7-10
constexpr int kPhoneRow = 11;
constexpr int kFirstTextRow = 13;
constexpr int kSignatureRow = 19;
constexpr int kReceiptRow = 21;
constexpr int kValueColumn = 9;
constexpr int kNumberColumn = 76;
constexpr std::array<int, 4> kReceiptColumns = {10, 27, 50, 65};
constexpr int kMostTextLines = 7;
// clang-format on

constexpr int kBrightWhite = Colour::White;

// The check is right-aligned in five characters; a longer one is kept whole.
std::string RightAligned(std::string_view check) {
    std::string out(check);
    if (out.size() < 5) out.insert(0, 5 - out.size(), ' ');
    return out;
}

// A line through the middle of a blank text row, where printing never reaches it.
int MidRow(const Program& p, int row) {
    return ui::RowTop(p, row) + p.screen.CellHeight() / 2;
}

void Frame(Program& p, int firstBlankRow, int lastBlankRow) {
    p.screen.Box(4, MidRow(p, firstBlankRow), 635, MidRow(p, lastBlankRow), kBrightWhite);
}

// The divider between the addressee's side and the own side of a section.
void Divider(Program& p, int firstBlankRow, int lastBlankRow) {
    int x = 42 * 8 + 4;
    p.screen.Line(x, MidRow(p, firstBlankRow), x, MidRow(p, lastBlankRow), kBrightWhite);
}

// The empty form: headings, labels, the own station's time and details, and the boxes.
void DrawForm(Program& p) {
    ui::ClearTextPage(p);
    p.core.DisplayMode = "NTS";
    int ink = p.ui.ForegroundColour;
    p.screen.Print(2, 4, " ARRL/ZOLT ", ink);
    p.screen.Print(2, 32, " R A D I O G R A M ", ink);
    p.screen.Print(2, 66, " ARRL/ZOLT ", ink);
    p.screen.Print(
        4, 2, "Number Precedence Hndlng Origin-Stn Check Place-of-Origin       Time  Date", ink);
    p.screen.Print(kAddressRow, 2, "Addr:", ink);
    p.screen.Print(kPhoneRow, 2, "Phone:", ink);
    p.screen.Print(kAddressRow, 44, "Time:  " + p.core.ZuluStamp, ink);
    // The operator's details are a record like a radiogram's: a tag, then fields.
    std::string_view owner = p.ui.OwnerInfo;
    int position = 1, length = 2;
    for (int row = kAddressRow + 1; row <= kPhoneRow; ++row) {
        p.screen.Print(row, 44, NextField(owner, position, length), ink);
    }
    p.screen.Print(kFirstTextRow, 2, "BT", ink);
    p.screen.Print(kSignatureRow, 2, "Signature:", ink);
    p.screen.Print(kReceiptRow, 2, "Recvd:", ink);
    p.screen.Print(kReceiptRow, 44, "Sent:", ink);

    Frame(p, 1, 3);
    Frame(p, 3, 6);
    Frame(p, 6, 12);
    Frame(p, 12, 20);
    Frame(p, 20, 22);
    Divider(p, 6, 12);
    Divider(p, 20, 22);
}

void ShowPreamble(Program& p, const std::array<std::string, 8>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        p.screen.Print(kPreambleRow, kPreambleColumns[i], values[i], p.ui.ForegroundColour);
    }
}

std::string PreambleRecord(const std::array<std::string, 8>& values) {
    std::string record = "N#\\";
    for (const std::string& value : values) record += value + "\\";
    return record;
}

void BufferFull(Program& p) {
    transmit::SoundCue(p, 1);
    ui::ShowPromptLine(p, " *** SEND/RCV buffer full!   ", Colour::LightRed);
}

// Asks one field of the form; the answer is taken in capitals, as radiograms are written.
std::string Ask(Program& p, std::string_view question, std::string_view proposal = "") {
    return ui::AskText(p, proposal, question).result;
}

// The fields of one record drawn from a column on consecutive rows (rows == 1: one field).
void DrawFields(Program& p, std::string_view text, int count, int row, int column) {
    int position = 1, length = 2;
    for (int i = 0; i < count; ++i) {
        p.screen.Print(row + i, column, NextField(text, position, length), p.ui.ForegroundColour);
    }
}

}  // namespace

std::string_view NextField(std::string_view text, int& position, int& length) {
    int start = position + length + 1;
    int end = InStr(start, text, "\\");
    std::string_view field = end > 0 ? Mid(text, start, end - start) : Mid(text, start);
    position = start;
    length = static_cast<int>(field.size());
    return field;
}

int WordCount(std::string_view line) {
    int words = 1;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == ' ' && line[i + 1] != ' ') words += 1;
    }
    return words;
}

void SendRadiogram(Program& p) {
    auto& m = p.messaging;
    m.MsgNumber = 10;
    m.RadiogramCount += 1;
    std::string numberPrefix = core::ZeroPadded(static_cast<float>(m.RadiogramCount), 2);

    int erased = 0;
    EraseOutgoing(p, erased);
    if (m.OutgoingCount + m.IncomingCount > p.core.TextRows - 9) {
        BufferFull(p);
        return;
    }
    std::string call = Ask(p, "Send NTS traffic to whom");
    if (call.empty()) return;
    // "CALL/XX" sends the records on the saved path XX.
    std::string selector = "To ";
    if (call.size() >= 3 && call[call.size() - 3] == '/') {
        selector = call.substr(call.size() - 2) + " ";
        call.erase(call.size() - 3);
    }
    std::string head = selector + PadRight(call, 9) + ":";
    // Every record is an outgoing line; a page that fills up ends the dialog.
    auto store = [&](std::string_view record) {
        int slot = AddOutgoingLine(p, head, record, numberPrefix);
        if (slot == 0) BufferFull(p);
        return slot;
    };
    int ink = p.ui.ForegroundColour;
    DrawForm(p);

    std::array<std::string, 8> preamble;
    for (std::size_t i = 0; i < preamble.size(); ++i) {
        preamble[i] = Ask(p, kPreambleFields[i]);
        if (i == kCheckField) preamble[i] = RightAligned(preamble[i]);
        ShowPreamble(p, preamble);
    }
    int preambleSlot = store(PreambleRecord(preamble));
    if (preambleSlot == 0) return;

    std::string address = "NA\\";
    for (int n = 1; n <= 4; ++n) {
        std::string line = Ask(p, "TO Address (line" + core::Str(n) + ")");
        p.screen.Print(kAddressRow + n - 1, kValueColumn, line, ink);
        address += line + "\\";
    }
    if (store(address) == 0) return;

    std::string phone = Ask(p, "Phone");
    p.screen.Print(kPhoneRow, kValueColumn, phone, ink);
    if (!phone.empty() && store("NP\\" + phone) == 0) return;

    int words = 0;
    for (int n = 1; n <= kMostTextLines; ++n) {
        std::string text = Ask(p, "Enter Text Lines");
        if (text.empty()) break;
        p.screen.Print(kFirstTextRow + n - 1, kValueColumn, text, ink);
        if (store("NT\\" + text) == 0) return;
        words += WordCount(text);
    }

    std::string signature = Ask(p, "Signature block:");
    p.screen.Print(kSignatureRow, 13, signature, ink);
    if (store("NS\\" + signature) == 0) return;

    // The operator's own note of the radiogram, kept on the page and never sent.
    std::string from = Ask(p, "Received From:");
    p.screen.Print(kReceiptRow, 13, from, ink);
    std::string received = Ask(p, "Received Time and Date:");
    p.screen.Print(kReceiptRow, 27, received, ink);
    std::string receipt = "NR\\" + from + "\\" + received + "\\" + head + "\\" + p.core.ZuluStamp;
    if (AddOutgoingLine(p, "To LOG      :", receipt, numberPrefix) == 0) {
        BufferFull(p);
        return;
    }

    preamble[kCheckField] =
        RightAligned(Ask(p, "Confirm CHECKsum", core::NumberText(static_cast<double>(words))));
    std::string& line = m.OutgoingLines[static_cast<std::size_t>(preambleSlot)];
    std::string number = line.substr(line.rfind('{') + 1);
    line = FinishedLine(head, PreambleRecord(preamble), number);
    p.screen.Print(kPreambleRow, kPreambleColumns[kCheckField], preamble[kCheckField], ink);
}

void ShowRadiogram(Program& p, RadiogramSource source, int count) {
    const auto& m = p.messaging;
    DrawForm(p);
    int ink = p.ui.ForegroundColour;
    int textRow = kFirstTextRow;
    bool preambleShown = false;
    std::string key;
    for (int i = 1; i <= count && i <= ListCapacity; ++i) {
        auto k = static_cast<std::size_t>(i);
        std::string_view text, lineKey, number;
        if (source == RadiogramSource::Bulletins) {
            std::string_view line = m.BulletinList[k].View();
            text = TrimRight(Mid(line, 14));
            lineKey = Mid(line, 4, 9);
        } else {
            std::string_view line = m.IncomingLines[k];
            text = Mid(line, 11);
            int brace = InStr(static_cast<int>(line.size()) - 5, line, "{");
            if (brace > 10) {
                number = Mid(line, brace + 1);
                text = Mid(line, 11, brace - 11);
            }
            text = TrimRight(text);
            lineKey = Left(line, 9);
        }
        if (preambleShown && lineKey != key) continue;
        std::string_view tag = Left(text, 3);
        if (tag == "N#\\") {
            if (preambleShown) break;
            int position = 1, length = 2;
            for (int column : kPreambleColumns) {
                p.screen.Print(kPreambleRow, column, NextField(text, position, length), ink);
            }
            preambleShown = true;
            key = lineKey;
        } else if (tag == "NA\\") {
            DrawFields(p, text, 4, kAddressRow, kValueColumn);
        } else if (tag == "NP\\") {
            DrawFields(p, text, 1, kPhoneRow, kValueColumn);
        } else if (tag == "NT\\") {
            DrawFields(p, text, 1, textRow, kValueColumn);
            p.screen.Print(textRow, kNumberColumn, number, ink);
            textRow += 1;
        } else if (tag == "NS\\") {
            DrawFields(p, text, 1, kSignatureRow, 14);
        } else if (tag == "NR\\") {
            int position = 1, length = 2;
            for (int column : kReceiptColumns) {
                p.screen.Print(kReceiptRow, column, NextField(text, position, length), ink);
            }
            break;
        }
    }
}

void RadiogramReceived(Program& p, int index) {
    auto& m = p.messaging;
    if (index < 1 || index > m.IncomingCount) return;
    // The receipt: who it came from (the sender of the newest LOG line, this record's) and when.
    if (m.IncomingCount + m.OutgoingCount < ListCapacity) {
        const auto& d = p.decode;
        std::string receipt(Left(m.IncomingLines[static_cast<std::size_t>(index)], 10));
        receipt += "NR\\";
        receipt.append(d.LogList[static_cast<std::size_t>(d.LogCount)].GetView(core::CallField));
        receipt += "\\" + p.core.ZuluStamp;
        m.IncomingCount += 1;
        m.IncomingLines[static_cast<std::size_t>(m.IncomingCount)] = receipt;
        m.DupCount[static_cast<std::size_t>(m.IncomingCount)] = 0;
    }
    ShowRadiogram(p, RadiogramSource::Messages, m.IncomingCount);
}

}  // namespace messaging
