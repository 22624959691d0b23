#pragma once
// The operator's menus as tables: every one-line menu is a prompt and a list of items, one row
// per key, each naming the command it runs. A menu is asked with AskKey; the answered key picks
// the item, and a key that names no item does nothing. Items whose work is done elsewhere in the
// station call that work's operation; until it exists they call NotAvailable, which says so on
// the prompt row, so that no key shown to the operator is dead.
#include <span>
#include <string>
#include <string_view>

struct Program;

namespace ui {

using Command = void (*)(Program&);

struct MenuItem {
    char key;        // the item's capital letter (or digit) in the prompt
    Command action;  // what the item does
};

struct Menu {
    std::string_view prompt;
    std::span<const MenuItem> items;
};

// Asks the menu's question and runs the chosen item. Returns the key answered (upper-cased,
// empty after the 30 s limit or for ENTER).
std::string RunMenu(Program& p, const Menu& menu);
// The item of a menu for a key, or nullptr.
const MenuItem* FindItem(const Menu& menu, char key);

// The stand-in for a command that this version of the station does not have yet: "not available
// in this version" on the prompt row (shown again after the command's own redraws).
void NotAvailable(Program& p);

// The top-level menus the key table opens.
void ListMenu(Program& p);        // L
void FileMenu(Program& p);        // F
void InputMenu(Program& p);       // I
void OperationsMenu(Program& p);  // O
void ControlsMenu(Program& p);    // C without a selected station
void SetupMenu(Program& p);       // Alt-S
void FormatsMenu(Program& p);     // SETUP Formats

// Every menu of the tree, for checks over all of them.
std::span<const Menu* const> AllMenus();

}  // namespace ui
