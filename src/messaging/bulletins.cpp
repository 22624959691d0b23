// Bulletins. Every bulletin heard, and every own bulletin the sending pass looks at, goes through
// RecordBulletin into one list kept in ascending text order, where a newer version of a bulletin
// (same sender and address) replaces the older one in place. This file owns the bulletin list,
// the new-bulletin flag, the QST cue's timing, the page's separator counter and the operator's
// bulletin groups; it adds LOG lines
// and hands radiogram records to the radiogram form.
#include "messaging/bulletins.h"

#include <algorithm>

#include "core/error_handler.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/waiting.h"
#include "decode/objects_status_queries.h"
#include "messaging/incoming_messages.h"
#include "messaging/nts_traffic.h"
#include "transmit/morse.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"

namespace messaging {

namespace {

using core::InStr;
using core::Left;
using core::Mid;
using core::Right;
using core::StartsWith;
using core::TrimRight;

constexpr int kPrintsBulletins = 1;
constexpr int kScratchLine = ListCapacity + 1;
// "QST" sounds at most once in this many seconds, however many bulletins arrive.
constexpr float kQstSeconds = 10;
// With more lines than this (separators included) the page leaves the separators out, unless
// it has 43 rows.
constexpr int kRoomWithSeparators = 22;

BulletinLine& Bulletin(Program& p, int i) {
    return p.messaging.BulletinList[static_cast<std::size_t>(i)];
}

void PrintBulletin(Program& p, const BulletinLine& line) {
    core::Fault fault = p.platform.printer.PrintLine(line.Trimmed());
    if (fault != core::Fault::None) core::ReportFault(p, fault);
}

void SoundQst(Program& p) {
    auto& m = p.messaging;
    float now = p.Now();
    if (m.QstSounded && core::Elapsed(now, m.LastQstTime) < kQstSeconds) return;
    m.QstSounded = true;
    m.LastQstTime = now;
    transmit::SendMorse(p, "QST");
}

}  // namespace

std::string BulletinHeader(std::string_view sender, std::string_view address) {
    std::string_view call = Left(TrimRight(sender), 9);
    int length = static_cast<int>(call.size());
    std::string header(call);
    header += '>';
    if (address.size() > 4) {
        // A group bulletin keeps its identifier and group name whole.
        header.append(Mid(address, 4));
    } else {
        // A long call leaves room for less of the address; "B" still tells it is a bulletin.
        header += length > 6 ? 'B' : ' ';
        header.append(Right(address, 10 - length));
    }
    return core::PadRight(header, BulletinHeaderField.Width());
}

void UseBulletinGroups(Program& p, std::string_view groups) {
    p.messaging.BulletinGroups = groups;
}

bool BulletinWanted(std::string_view groups, std::string_view address) {
    if (address.size() <= 4) return true;
    std::string_view group = Mid(address, 5);
    // An empty list is one empty entry, which every group begins with; so is an empty entry
    // between two commas.
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = groups.find(',', start);
        std::string_view entry = groups.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (StartsWith(group, entry)) return true;
        if (comma == std::string_view::npos) return false;
        start = comma + 1;
    }
}

void RecordBulletin(Program& p, std::string_view line, int dataPos, std::string_view sender,
                    std::string_view address) {
    auto& m = p.messaging;
    if (!BulletinWanted(m.BulletinGroups, address)) return;

    // The text runs from the ":" after the address field up to the message number.
    int brace = InStr(dataPos + 10, line, "{");
    std::string_view text =
        brace > 0 ? Mid(line, dataPos + 10, brace - dataPos - 10) : Mid(line, dataPos + 10);
    BulletinLine fresh(BulletinHeader(sender, address));
    fresh.Put(BulletinHeaderField.last + 1, text);

    int insertAt = 1;
    int replaced = 0;
    for (int i = 1; i <= m.BulletinCount; ++i) {
        const BulletinLine& old = Bulletin(p, i);
        if (old == fresh) return;
        if (old.View() < fresh.View()) insertAt = i + 1;
        if (old.GetView(BulletinHeaderField) == fresh.GetView(BulletinHeaderField)) {
            replaced = i;
            break;
        }
    }

    m.NewBulletinFlag = true;
    std::string logLine = fresh.Get(BulletinHeaderField) + "     ";
    logLine.append(TrimRight(Mid(fresh.View(), BulletinHeaderField.last + 1)));
    decode::AddLogLine(p, logLine);

    int at = replaced;
    if (replaced == 0) {
        // A full list loses its last line; a bulletin sorting after all of them is kept on the
        // scratch line only.
        m.BulletinCount = std::min(m.BulletinCount + 1, ListCapacity);
        for (int i = m.BulletinCount; i > insertAt; --i) Bulletin(p, i) = Bulletin(p, i - 1);
        at = std::min(insertAt, kScratchLine);
        SoundQst(p);
    }
    Bulletin(p, at) = fresh;
    if (replaced == 0 && StartsWith(text, ":NS\\") && !p.core.TextScreenOn) {
        ShowRadiogram(p, RadiogramSource::Bulletins, std::min(at, m.BulletinCount));
    }
    if ((p.ui.PrintMode & kPrintsBulletins) != 0) PrintBulletin(p, fresh);
}

bool BulletinPageShown(const Program& p) {
    return StartsWith(p.core.DisplayMode, "BLTN");
}

void ShowBulletins(Program& p) {
    auto& m = p.messaging;
    bool separators =
        m.BulletinCount + m.BulletinSeparators <= kRoomWithSeparators || p.core.TextRows == 43;
    if (separators) m.BulletinSeparators = 0;

    ui::ShowTopMessage(p, "", Colour::Black);
    bool subscribed = !m.BulletinGroups.empty();
    int colour = subscribed ? 6 : 2;
    ui::OpenListPage(p, "BLTN", colour, colour);
    int ink = p.ui.ForegroundColour;
    std::string title = subscribed ? "BULLETINS ONLY TO " + m.BulletinGroups
                                   : std::string(" BULLETINS OF GENERAL INTEREST  ");
    p.screen.Print(2, 3, title, ink, colour);
    p.screen.Print(2, 47, " alt-E to ERASE, N for NTS ", ink, colour);

    int row = 4;
    for (int i = 1; i <= m.BulletinCount; ++i) {
        std::string_view line = Bulletin(p, i).View();
        if (separators && i > 1 && Left(line, 4) != Left(Bulletin(p, i - 1).View(), 4)) {
            row += 1;
            m.BulletinSeparators += 1;
        }
        p.screen.Print(row++, 1, Left(line, 80), ink);
    }

    m.NewBulletinFlag = false;
    ui::ShowBottomLine(p, "Use INPUT-MY-BLNgrps to enter what Bulletin Groups you want to receive",
                       Colour::Brown);
}

void EraseBulletins(Program& p) {
    auto& m = p.messaging;
    for (int i = 1; i <= m.BulletinCount; ++i) Bulletin(p, i).Clear();
    m.BulletinCount = 0;
    ShowBulletins(p);
}

void EraseBulletinsKey(Program& p) {
    if (BulletinPageShown(p)) {
        EraseBulletins(p);
        return;
    }
    ui::ShowPromptLine(p, " Alt-E erases the bulletins while the bulletin page (B) is shown",
                       Colour::Yellow);
}

void AnnouncementsKey(Program& p) {
    if (BulletinPageShown(p)) {
        ShowRadiogram(p, RadiogramSource::Bulletins, p.messaging.BulletinCount);
    } else if (MessagePageShown(p)) {
        ShowRadiogram(p, RadiogramSource::Messages, p.messaging.IncomingCount);
    } else {
        ShowBulletins(p);
    }
}

}  // namespace messaging
