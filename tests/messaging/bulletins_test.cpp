// Bulletins and announcements: which bulletins the group list lets in, the headers they are
// listed under, the sorted list with its repeats, corrections and full-list rules, the cues and
// LOG lines a new bulletin gives, the bulletin page with its separators, erasing the list, the
// operator's own bulletins, and real bulletins from the corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "files/state_file.h"
#include "messaging/bulletins.h"
#include "messaging/message_station.h"
#include "messaging/outgoing_messages.h"

namespace messaging_test {
namespace {

using Strings = std::vector<std::string>;

class Bulletins : public MessageStation {
protected:
    // Every bulletin line listed, without trailing blanks.
    Strings Listed() {
        Strings out;
        const auto& m = p().messaging;
        for (int i = 1; i <= m.BulletinCount; ++i) {
            out.emplace_back(m.BulletinList[static_cast<std::size_t>(i)].Trimmed());
        }
        return out;
    }
    // A bulletin heard from a station: address (blank-padded by the sender) and text.
    void HearBulletin(std::string_view source, std::string_view address, std::string_view text) {
        Hear(source, ":" + core::PadRight(address, 9) + ":" + std::string(text));
    }
    // A text row of the screen without trailing blanks, and several of them.
    std::string Row(int row) { return std::string(core::TrimRight(s.TextRow(row))); }
    Strings Rows(int first, int last) {
        Strings out;
        for (int row = first; row <= last; ++row) out.push_back(Row(row));
        return out;
    }
};

TEST(BulletinHeaders, TheAddressIsSqueezedInAfterTheCall) {
    struct Case {
        const char* sender;
        const char* address;
        const char* header;
    };
    // clang-format off
    const Case cases[] = {
        {"W1A      ", "BLN1",      "W1A> BLN1   "},   // 3 characters: the whole address after a blank
        {"N0CALL   ", "BLN1",      "N0CALL> BLN1"},   // 6 characters: still the whole address
        {"W1AW-10  ", "BLN1",      "W1AW-10>BLN1"},   // 7: "B" and the last three characters
        {"KB1ABC-1 ", "BLNA",      "KB1ABC-1>BNA"},   // 8: "B" and the last two
        {"KB1ABC-12", "BLN1",      "KB1ABC-12>B1"},   // 9: only "B" and the identifier are left
        {"W1AW     ", "BLN1WX",    "W1AW>1WX    "},   // a group: identifier and group, not squeezed
        {"KB1ABC-12", "BLN1WX",    "KB1ABC-12>1W"},   // ... cut to twelve characters
        {"VE3ABC   ", "BLNPRMAIL", "VE3ABC>PRMAI"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sender) + " " + c.address);
        EXPECT_EQ(messaging::BulletinHeader(c.sender, c.address), c.header);
    }
}

TEST(BulletinGroups, TheGroupPartMustBeginWithAnEntryOfTheList) {
    struct Case {
        const char* groups;
        const char* address;
        bool wanted;
    };
    // clang-format off
    const Case cases[] = {
        {"WX,ARES", "BLN1WX",    true},
        {"WX,ARES", "BLN1WXNET", true},    // begins with WX
        {"WX,ARES", "BLN1ARES",  true},
        {"WX,ARES", "BLN1SPORT", false},
        {"WX,ARES", "BLN1AR",    false},   // shorter than the entry
        {"WX,ARES", "BLN1",      true},    // no group: always
        {"WX,ARES", "BLNA",      true},
        {"WX, ARES", "BLN1ARES", false},   // the entry is " ARES", blank included
        {"",        "BLN1SPORT", true},    // no subscriptions: everything
        {"WX,",     "BLN1SPORT", true},    // a trailing comma leaves an empty entry
        {"WX,,ARES", "BLN1SPORT", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.groups + "\" " + c.address);
        EXPECT_EQ(messaging::BulletinWanted(c.groups, c.address), c.wanted);
    }
}

TEST_F(Bulletins, OnlySubscribedGroupsAreListed) {
    p().messaging.BulletinGroups = "WX,ARES";
    HearBulletin("W1AW", "BLN1WX", "storm warning{12");
    HearBulletin("W1AW", "BLN1SPORT", "score 3:1");
    HearBulletin("W1AW", "BLN1", "net tonight");
    EXPECT_EQ(Listed(), (Strings{"W1AW> BLN1  :net tonight", "W1AW>1WX    :storm warning"}));

    testing_support::TestStation open;
    open.Hear("W1AW>ZOL,WIDE*::BLN1SPORT:score 3:1");
    EXPECT_EQ(open->messaging.BulletinCount, 1) << "no subscriptions let every group in";
}

TEST_F(Bulletins, ANewBulletinIsListedLoggedAndAnnounced) {
    Know("W1AW");
    HearBulletin("W1AW", "BLN1", "net tonight at 8 on 146.52{7");
    EXPECT_EQ(Listed(), Strings{"W1AW> BLN1  :net tonight at 8 on 146.52"});
    EXPECT_TRUE(p().messaging.NewBulletinFlag);
    EXPECT_EQ(NewestLog(), "W1AW> BLN1       :net tonight at 8 on 146.52");
    EXPECT_EQ(Morse(), MorseOf("QST"));
    EXPECT_EQ(Frames(), Strings{}) << "bulletins are not acknowledged";
    EXPECT_EQ(p().messaging.IncomingCount, 0);

    // Heard again (another copy through another digipeater): stored once, no second cue.
    int logCount = p().decode.LogCount;
    s.Advance(30);
    s.Hear("W1AW>ZOL,RELAY*,WIDE*::BLN1     :net tonight at 8 on 146.52{7");
    EXPECT_EQ(Listed().size(), 1u);
    EXPECT_EQ(p().decode.LogCount, logCount);
    EXPECT_EQ(Morse(), "");
}

TEST_F(Bulletins, ACorrectedBulletinReplacesItsLineWithoutQst) {
    Know("W1AW");
    Know("K1ABC");
    HearBulletin("W1AW", "BLN1", "net tonight at 8");
    HearBulletin("W1AW", "BLN2", "bring a chair");
    HearBulletin("K1ABC", "BLN1", "swapfest sunday");
    s.Advance(30);
    Morse();
    p().messaging.NewBulletinFlag = false;

    // Same sender and identifier: the line is replaced where it stands.
    HearBulletin("W1AW", "BLN1", "net tonight at 9, moved");
    EXPECT_EQ(Listed(),
              (Strings{"K1ABC> BLN1 :swapfest sunday", "W1AW> BLN1  :net tonight at 9, moved",
                       "W1AW> BLN2  :bring a chair"}));
    EXPECT_EQ(Morse(), "");
    EXPECT_TRUE(p().messaging.NewBulletinFlag);
    EXPECT_EQ(NewestLog(), "W1AW> BLN1       :net tonight at 9, moved");
}

TEST_F(Bulletins, TheReminderStandsUntilTheBulletinPageIsShown) {
    HearBulletin("W1AW", "BLN1", "net tonight");
    s.Advance(11);
    s.Type("\t");
    s.Advance(1);
    EXPECT_EQ(s.TextRow(1).substr(11, 23), "NEW BULLETIN! CK B-PAGE");

    s.Type("B");
    s.Advance(11);
    s.Type("\t");
    s.Advance(1);
    EXPECT_FALSE(p().messaging.NewBulletinFlag);
    EXPECT_EQ(s.TextRow(1).substr(11, 23), std::string(23, ' '));
}

TEST_F(Bulletins, QstSoundsAtMostOnceInTenSeconds) {
    Know("W1AW");
    HearBulletin("W1AW", "BLN1", "one");
    s.Advance(4);
    HearBulletin("W1AW", "BLN2", "two");
    EXPECT_EQ(Morse(), MorseOf("QST"));
    s.Advance(10);
    HearBulletin("W1AW", "BLN3", "three");
    EXPECT_EQ(Morse(), MorseOf("QST"));
    EXPECT_EQ(Listed().size(), 3u);
}

TEST_F(Bulletins, AFullListDropsItsLastLineAndLeavesOutWhatSortsAfterIt) {
    auto& m = p().messaging;
    // Forty bulletins from K10AB..K49AB, sorted by their senders.
    for (int i = 0; i < 40; ++i) {
        std::string call = "K" + std::to_string(10 + i) + "AB";
        HearBulletin(call, "BLN1", "line " + std::to_string(i));
    }
    ASSERT_EQ(m.BulletinCount, 40);
    EXPECT_TRUE(std::is_sorted(m.BulletinList.begin() + 1, m.BulletinList.begin() + 41,
                               [](const auto& a, const auto& b) { return a.View() < b.View(); }));
    std::string last(m.BulletinList[40].Trimmed());
    EXPECT_EQ(last, "K49AB> BLN1 :line 39");

    // Sorts after everything: not listed (the list is unchanged).
    HearBulletin("W1AW", "BLN1", "late news");
    EXPECT_EQ(m.BulletinCount, 40);
    EXPECT_EQ(m.BulletinList[40].Trimmed(), last);
    Strings listed = Listed();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "W1AW> BLN1  :late news"), listed.end());
    EXPECT_EQ(m.BulletinList[41].Trimmed(), "W1AW> BLN1  :late news") << "the scratch line";

    // Sorts before the last line: listed, and the last line drops off.
    HearBulletin("K10AA", "BLN1", "early news");
    EXPECT_EQ(m.BulletinCount, 40);
    EXPECT_EQ(m.BulletinList[1].Trimmed(), "K10AA> BLN1 :early news");
    EXPECT_EQ(m.BulletinList[2].Trimmed(), "K10AB> BLN1 :line 0");
    EXPECT_EQ(m.BulletinList[40].Trimmed(), "K48AB> BLN1 :line 38");
}

TEST_F(Bulletins, PrintingBulletinsPrintsEveryNewOrChangedLine) {
    p().ui.PrintMode = 1;
    HearBulletin("W1AW", "BLN1", "net tonight");
    HearBulletin("W1AW", "BLN1", "net tonight");
    HearBulletin("W1AW", "BLN1", "net at 9");
    EXPECT_EQ(s.printer().Lines(), (Strings{"W1AW> BLN1  :net tonight", "W1AW> BLN1  :net at 9"}));

    p().ui.PrintMode = 2;  // messages only: the LOG line of a bulletin is not printed
    HearBulletin("K1ABC", "BLN2", "swapfest");
    EXPECT_EQ(s.printer().Lines().size(), 2u);
}

TEST_F(Bulletins, ThePageSeparatesSendersWhenItHasRoom) {
    HearBulletin("W1AW", "BLN1", "net tonight");
    HearBulletin("W1AW", "BLN2", "bring a chair");
    HearBulletin("K1ABC", "BLNA", "swapfest sunday");
    s.Type("B");
    s.Advance(1);

    EXPECT_EQ(p().core.DisplayMode, "BLTN");
    EXPECT_EQ(s.TextRow(2).substr(2, 32), " BULLETINS OF GENERAL INTEREST  ");
    EXPECT_EQ(s.TextRow(2).substr(46, 27), " alt-E to ERASE, N for NTS ");
    EXPECT_EQ(Rows(4, 8), (Strings{"K1ABC> BLNA :swapfest sunday", "", "W1AW> BLN1  :net tonight",
                                   "W1AW> BLN2  :bring a chair", ""}));
    EXPECT_EQ(Row(43), "Use INPUT-MY-BLNgrps to enter what Bulletin Groups you want to receive");
    EXPECT_FALSE(p().messaging.NewBulletinFlag);

    p().messaging.BulletinGroups = "WX,ARES";
    messaging::ShowBulletins(p());
    EXPECT_EQ(std::string(core::TrimRight(s.TextRow(2).substr(2, 40))),
              "BULLETINS ONLY TO WX,ARES");
}

TEST_F(Bulletins, ACrowdedShortPageLeavesTheSeparatorsOut) {
    s->screen.SetMode(platform::ega::VideoMode::Colour640x350, 25);
    p().core.TextRows = 25;
    // Twenty bulletins from five senders: 20 lines fit with their 4 separators once; the next
    // drawing counts those separators and goes without.
    for (int i = 0; i < 20; ++i) {
        HearBulletin("K" + std::to_string(i / 4) + "AB", "BLN" + std::to_string(i % 4), "news");
    }
    messaging::ShowBulletins(p());
    EXPECT_EQ(Row(8), "");
    EXPECT_EQ(Row(9), "K1AB> BLN0  :news");
    EXPECT_EQ(p().messaging.BulletinSeparators, 4);

    messaging::ShowBulletins(p());
    EXPECT_EQ(Row(8), "K1AB> BLN0  :news");
    EXPECT_EQ(p().messaging.BulletinSeparators, 4) << "kept until a page has separators again";

    // On 43 rows the separators are always drawn.
    s->screen.SetMode(platform::ega::VideoMode::Colour640x350, 43);
    p().core.TextRows = 43;
    messaging::ShowBulletins(p());
    EXPECT_EQ(Row(8), "");
}

TEST_F(Bulletins, AltEErasesTheListOnlyFromItsPage) {
    HearBulletin("W1AW", "BLN1", "net tonight");
    s.Press("Alt-E");
    s.Advance(1);
    EXPECT_EQ(p().messaging.BulletinCount, 1) << "not on the bulletin page";

    s.Type("B");
    s.Advance(1);
    s.Press("Alt-E");
    s.Advance(1);
    EXPECT_EQ(p().messaging.BulletinCount, 0);
    EXPECT_EQ(p().core.DisplayMode, "BLTN");
    EXPECT_EQ(Row(4), "") << "the page is drawn again, empty";

    // The same bulletin heard again after the erase is new again.
    HearBulletin("W1AW", "BLN1", "net tonight");
    EXPECT_EQ(p().messaging.BulletinCount, 1);
}

TEST_F(Bulletins, TheListIsNeitherSavedNorClearedWithTheState) {
    HearBulletin("W1AW", "BLN1", "net tonight");
    s.files().AddDirectory("BAKS");
    ASSERT_TRUE(files::SaveState(p(), "BAKS\\TEST.BK"));
    p().messaging.BulletinCount = 0;
    ASSERT_EQ(files::LoadState(p(), "TEST", false), platform::Fault::None);
    EXPECT_GT(p().decode.LogCount, 0) << "the LOG came back";
    EXPECT_EQ(p().messaging.BulletinCount, 0) << "a loaded state brings no bulletins back";

    HearBulletin("W1AW", "BLN1", "net tonight");
    files::ClearState(p());
    EXPECT_EQ(Listed(), Strings{"W1AW> BLN1  :net tonight"});
}

TEST_F(Bulletins, OwnBulletinsAreListedOnceWhileTheyAreSent) {
    s.Type("SBLN1\rnet tonight at 8\r");
    s.Advance(1);
    EXPECT_EQ(Listed(), Strings{"N0CALL> BLN1:net tonight at 8"});
    EXPECT_EQ(Morse(), MorseOf("QST") + MorseOf("B"))
        << "the cue, then the key dispatcher's reminder of the new bulletin";
    s.Advance(600);
    EXPECT_EQ(Listed().size(), 1u);
    EXPECT_EQ(Morse(), "") << "the same line entered again is a repeat";

    // An announcement after it proposes the next identifier and is listed beside it.
    s.Type("S\rswapfest sunday\r");
    s.Advance(1);
    EXPECT_EQ(p().messaging.OutgoingLines[2].substr(0, 13), "To BLN2     :");
    EXPECT_EQ(Listed(), (Strings{"N0CALL> BLN1:net tonight at 8", "N0CALL> BLN2:swapfest sunday"}));
}

TEST_F(Bulletins, RealBulletinsFromTheCorpusAreListed) {
    std::string feed = testing_support::ReadCorpusFile("internet-feed.txt");
    if (feed.empty()) GTEST_SKIP() << "the corpus is not beside the source tree";
    std::set<std::string> headers;
    std::size_t start = 0;
    while (start < feed.size()) {
        std::size_t end = feed.find('\n', start);
        if (end == std::string::npos) end = feed.size();
        std::string line = feed.substr(start, end - start);
        start = end + 1;
        std::size_t data = line.find("::BLN");
        if (data == std::string::npos || line.size() < data + 12) continue;
        std::string sender = line.substr(0, line.find('>'));
        std::string address = core::UpperCase(line.substr(data + 2, 9));
        address = std::string(core::TrimRight(address.substr(0, address.find(' '))));
        headers.insert(messaging::BulletinHeader(core::PadRight(sender, 9), address));
        s.Hear(line);
    }
    ASSERT_GT(headers.size(), 10u) << "the feed holds real bulletins";
    const auto& m = p().messaging;
    EXPECT_EQ(m.BulletinCount, std::min<int>(40, static_cast<int>(headers.size())));
    std::set<std::string> listed;
    for (int i = 1; i <= m.BulletinCount; ++i) {
        const auto& line = m.BulletinList[static_cast<std::size_t>(i)];
        listed.insert(line.Get({1, 12}));
        EXPECT_EQ(line.At(13), ':') << line.Trimmed();
        EXPECT_EQ(std::string(line.Trimmed()).find('{'), std::string::npos) << line.Trimmed();
    }
    EXPECT_EQ(listed.size(), static_cast<std::size_t>(m.BulletinCount)) << "one line per header";
    for (const std::string& header : listed) EXPECT_TRUE(headers.count(header)) << header;
}

}  // namespace
}  // namespace messaging_test
