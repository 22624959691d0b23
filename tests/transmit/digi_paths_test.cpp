// The saved digipeater paths and the OPS Digipath and OPS Unproto dialogs, against the
// simulated TNC.
#include <gtest/gtest.h>

#include "transmit/digi_paths.h"
#include "transmit/transmit_fixture.h"

namespace transmit::testing {
namespace {

// Checks the path dialogs by queuing a whole run of answers, each ended by a carriage return, and
// then calling the dialog, which reads them in turn. The results are read from the path table, the
// alternates, the TNC fields or the text rows. Tests that look at what reaches the TNC call Start
// first.
class Paths : public TransmitStation {
protected:
    std::string Entry(int i) const {
        return std::string(p.paths.PathTable[static_cast<std::size_t>(i)].Trimmed());
    }
};

TEST_F(Paths, TheMenuPromptNamesEveryEntry) {
    // Twelve entries in table order: 1 to 5 are free and show as a star, NO is 6, RW 7, W1 10 and
    // WW 12. The tests below count on these places.
    EXPECT_EQ(DigipathPrompt(p),
              "Enter/List/Save/Del/Alt, * , * , * , * , * , NO, RW, T3, TR, W1, W3, WW");
}

TEST_F(Paths, SavingReplacesANameOrTakesTheLastFreeEntry) {
    Start();
    // RW already has entry 7, so it is overwritten there, in capitals, and free entry 5 stays
    // free.
    Type("S\rrw via wide\r");
    DigipathMenu(p);
    EXPECT_EQ(Entry(7), "RW VIA WIDE");
    EXPECT_EQ(Entry(5), "*");

    // Frees entry 10, which is now the last free one, so the next new name lands there and not in
    // entry 5.
    Type("D\rw1\r");
    DigipathMenu(p);
    EXPECT_EQ(Entry(10), "*");
    Type("S\rHW VIA WIDE1-1\r");
    DigipathMenu(p);
    EXPECT_EQ(Entry(10), "HW VIA WIDE1-1") << "the last free entry";

    Type("S\rXY\r");
    DigipathMenu(p);
    EXPECT_EQ(DigipathPrompt(p).find("XY"), std::string::npos) << "four characters or fewer";

    // Fills the remaining free entries, so that QQ finds no star and replaces WW in entry 12.
    for (int i = 1; i <= 5; ++i) p.paths.PathTable[static_cast<std::size_t>(i)].Assign("ZZ VIA Z");
    Type("S\rQQ VIA WIDE2-2\r");
    DigipathMenu(p);
    EXPECT_EQ(Entry(12), "QQ VIA WIDE2-2") << "a full table gives up entry 12";
}

TEST_F(Paths, ANameSelectsTheNormalPathAndWritesItToTheTnc) {
    Start();
    Type("RW\r");
    DigipathMenu(p);
    EXPECT_EQ(p.tnc.DigiPath, " VIA RELAY,WIDE");
    EXPECT_EQ(p.tnc.TncPath, " VIA RELAY,WIDE");
    EXPECT_EQ(p.paths.Alternates[0].name, "RW");
    EXPECT_EQ(tnc->UnprotoText(), "ZOL844 VIA RELAY,WIDE");

    // An unknown name leaves the path as it was and only puts up a notice.
    Type("ZZ\r");
    DigipathMenu(p);
    EXPECT_EQ(p.tnc.DigiPath, " VIA RELAY,WIDE");
    EXPECT_EQ(Row(p.core.TextRows - 1).substr(0, 70),
              "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.");
}

TEST_F(Paths, AlternatesAreAskedInTurnAndCappedAtHalf) {
    // Answers in pairs of name and share: RW 30, then WW 70, which is cut to 50. The empty name at
    // the third slot ends the questions.
    Type("A\rRW\r30\rWW\r70\r\r");
    DigipathMenu(p);
    EXPECT_EQ(p.paths.Alternates[1].name, "RW");
    EXPECT_FLOAT_EQ(p.paths.Alternates[1].share, 30);
    EXPECT_EQ(p.paths.Alternates[2].name, "WW");
    EXPECT_FLOAT_EQ(p.paths.Alternates[2].share, 50);
    EXPECT_EQ(p.paths.Alternates[3].name, "");

    // N empties the first slot and every later one.
    Type("A\rN\r");
    DigipathMenu(p);
    EXPECT_EQ(p.paths.Alternates[1].name, "");
    EXPECT_EQ(p.paths.Alternates[2].name, "");
    EXPECT_FLOAT_EQ(p.paths.Alternates[2].share, 0);
}

TEST_F(Paths, TheListShowsEachAlternatesShare) {
    p.paths.Alternates[0].name = "W1";
    p.paths.Alternates[1] = {"RW", 30};
    p.paths.Alternates[2] = {"XX", 10};  // not in the table: never used, shown nowhere
    Type("L\r");
    DigipathMenu(p);
    EXPECT_EQ(p.core.DisplayMode, "DigiP");
    EXPECT_NE(Row(2).find(" DIGIPEATER PATHS SAVED "), std::string::npos);
    EXPECT_EQ(Row(2).substr(57, 19), " AltPATH Usage (%) ");
    EXPECT_EQ(Row(4).substr(0, 10), "*         ");
    // Entry n stands on row n + 3, so RW, entry 7, is on row 10 and W1, entry 10, on row 13.
    EXPECT_EQ(Row(10).substr(0, 20), "RW VIA RELAY,WIDE 30");
    EXPECT_EQ(Row(13).substr(0, 14), "W1 VIA WIDE 60");
    // The normal path gets what the alternates leave: 100 - 30 - 10 = 60. The 10 of XX is taken
    // off although XX is not in the table.
    EXPECT_FLOAT_EQ(p.paths.Alternates[0].share, 60);

    // On the list page, any other choice shows the list again afterwards.
    Type("D\rRW\r");
    DigipathMenu(p);
    EXPECT_EQ(Row(10).substr(0, 10), "*         ");
}

TEST_F(Paths, AnUnprotoPathIsReadBackFromTheTnc) {
    Start();
    // Typed without VIA and in small letters; the dialog adds the one and changes the other before
    // sending.
    Type("relay,wide\r");
    EnterUnprotoPath(p);
    auto sent = SentSinceStart();
    EXPECT_NE(std::find(sent.begin(), sent.end(), Cmd("UN ZOL844 VIA RELAY,WIDE")), sent.end());
    EXPECT_EQ(sent.back(), Cmd("conv"));
    EXPECT_EQ(p.tnc.DigiPath, " VIA RELAY,WIDE") << "as the TNC answers it";
    EXPECT_EQ(p.tnc.TncPath, " VIA WIDE") << "left for the next path choice to write again";
    EXPECT_FALSE(tnc->InCommandMode());

    // N takes the path away, leaving the call alone as the unproto text.
    Type("N\r");
    EnterUnprotoPath(p);
    EXPECT_EQ(tnc->UnprotoText(), "ZOL844");
    EXPECT_EQ(p.tnc.DigiPath, "");

    // A VIA that was typed is not doubled.
    Type(" VIA WIDE3-3\r");
    EnterUnprotoPath(p);
    EXPECT_EQ(p.tnc.DigiPath, " VIA WIDE3-3");
}

TEST_F(Paths, WithoutAlternatesOnlyAPendingChangeIsWritten) {
    Start();
    // With half the share, RW could be drawn if alternates were allowed; NotAllowed has to keep it
    // out.
    p.paths.Alternates[1] = {"RW", 50};
    std::size_t before = SentSinceStart().size();
    ChoosePath(p, Alternates::NotAllowed);
    EXPECT_EQ(SentSinceStart().size(), before) << "nothing drawn, nothing to change";
    // A name missing from the table returns false and sends nothing to the TNC.
    EXPECT_FALSE(ApplyNamedPath(p, "QQ"));
    EXPECT_EQ(SentSinceStart().size(), before);
}

}  // namespace
}  // namespace transmit::testing
