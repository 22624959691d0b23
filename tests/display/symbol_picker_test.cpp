// The symbol names and the picker: reading the names file (items, quotes, the 145 limit), finding
// a symbol by the first letter of its name, the overlay question for overlayable symbols, and
// the ways out without a choice.
#include <gtest/gtest.h>

#include <string>

#include "core/waiting.h"
#include "display/display_station.h"
#include "display/symbol_table.h"

namespace display_test {
namespace {

// Types scripted keys into a simulated station and checks which two-character symbol code the
// picker leaves. The fixture supplies the names file before each test, and the picker loads it at
// its first use, so a test that wants other names must replace or remove the file before picking.
// An unchanged code means that nothing was chosen.
constexpr const char* kNames =
    "/#Digipeater\r\n"
    "\\#Digi with overlay,/>Car\r\n"
    "  \"/,Scouts, boys\" , /-House\r\n"
    "\\nTriangle\r\n";

class Picker : public ::testing::Test {
protected:
    DisplayStation station;
    Program& p = station.program();

    void SetUp() override { station.files().AddFile("SYSTEM/SYMBOLS.145", kNames); }
    // The keys are queued before the call because the picker reads them while it runs. It changes
    // its argument in place, so the local copy is what comes back.
    std::string Pick(std::string_view typed, std::string code = "/>") {
        station.Type(typed);
        display::PickSymbol(p, code);
        return code;
    }
};

TEST_F(Picker, NamesAreItemsOfTheFile) {
    ASSERT_TRUE(display::LoadSymbolNames(p));
    const auto& names = p.display.names;
    // Entry 0 is the built-in "//None" and is not counted, so the file's six items are entries 1
    // to 6.
    EXPECT_EQ(names.count, 6);
    EXPECT_EQ(names.entries[0], "//None");
    EXPECT_EQ(names.entries[2], "\\#Digi with overlay");
    EXPECT_EQ(names.entries[3], "/>Car");
    EXPECT_EQ(names.entries[4], "/,Scouts, boys") << "a quoted item keeps its comma";
    EXPECT_EQ(names.entries[5], "/-House");

    // Numbering starts at 0, so entry 1 is "Car 0" and entry 145 is "Car 144". The second load
    // replaces the first one's names.
    std::string many;
    for (int i = 0; i < 150; ++i) many += "/>Car " + std::to_string(i) + ",";
    station.files().AddFile("SYSTEM/SYMBOLS.145", many);
    ASSERT_TRUE(display::LoadSymbolNames(p));
    EXPECT_EQ(names.count, 145);
    EXPECT_EQ(names.entries[145], "/>Car 144");
}

TEST_F(Picker, ChoosesByFirstLetterAndNumber) {
    // Choices are numbered within a letter in file order: D offers 1 Digipeater and 2 Digi with
    // overlay. In the out-of-range case 3 is refused, T then 1 takes "\n", and overlay 5 replaces
    // the backslash, giving "5n".
    struct Case {
        const char* legend;
        const char* typed;
        const char* code;
    } cases[] = {
        {"the primary digipeater", "d\r1\r", "/#"},
        {"the alternate star with overlay 5", "D\r2\r5\r", "5#"},
        {"a capital letter as overlay", "d\r2\rK\r", "K#"},
        {"a lower-case overlay keeps the backslash", "d\r2\rk\r", "\\#"},
        {"no overlay given", "d\r2\r\r", "\\#"},
        {"a letter at the choice starts over with it", "d\rh\r1\r", "/-"},
        {"a number before any letter asks again", "1\rc\r1\r", "/>"},
        {"a number out of range asks for the letter again", "d\r3\rt\r1\r5\r", "5n"},
        {"a letter with no names offers nothing to choose", "x\r1\rc\r1\r", "/>"},
        {"ENTER at the choice leaves the code", "d\r\r", "/a"},
        {"ENTER at the first letter leaves the code", "\r", "/a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        EXPECT_EQ(Pick(c.typed, "/a"), c.code);
    }
    EXPECT_TRUE(p.display.names.loaded) << "read once, at the first use";
}

TEST_F(Picker, WithoutTheNamesFileNothingIsChosen) {
    station.files().Remove("SYSTEM\\SYMBOLS.145");
    EXPECT_EQ(Pick("d\r1\r", "/>"), "/>");
    EXPECT_FALSE(p.display.names.loaded);
    EXPECT_EQ(p.core.ProcessingStep, "Cant find new file SYSTEM\\SYMBOLS.145");
}

TEST_F(Picker, AListLongerThanTheRowIsShownWholeWithTheTypedNumber) {
    // Nine choices of 10 characters and three of 12 make 126, more than an 80-column row holds.
    std::string names;
    for (int i = 1; i <= 12; ++i) names += "/>Cabin " + std::to_string(i) + ",";
    station.files().AddFile("SYSTEM/SYMBOLS.145", names);
    p.options.runForSeconds = 60;  // the unanswered choice ends the run
    station.Type("c\r11");
    std::string code = "/a";
    EXPECT_THROW(display::PickSymbol(p, code), core::ProgramEnd);

    int prompt = p.core.TextRows - 1;
    std::string shown;
    // Rows are joined without a separator so that a choice split across two rows is still found.
    for (int row = 1; row < prompt; ++row) shown += station.TextRow(row);
    for (int i = 1; i <= 12; ++i) {
        // The leading space keeps choice 1 from matching inside "11.Cabin 11".
        std::string choice = " " + std::to_string(i) + ".Cabin " + std::to_string(i);
        EXPECT_NE(shown.find(choice), std::string::npos) << choice;
    }
    EXPECT_NE(station.TextRow(prompt).find("Select: [] 11"), std::string::npos)
        << station.TextRow(prompt);
    EXPECT_EQ(station.TextRow(p.core.TextRows), std::string(80, ' '))
        << "the loading notice is gone once the names are read";
}

}  // namespace
}  // namespace display_test
