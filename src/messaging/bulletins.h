#pragma once
// Bulletins and announcements: the sorted list of bulletins heard on the air and of the
// operator's own, the bulletin page, and the keys that work on it.
#include <string>
#include <string_view>

struct Program;

namespace messaging {

// A bulletin heard (address = the upper-cased addressee) or one of the operator's own outgoing
// bulletin lines (dataPos 3, the own call as sender, address "BLN" + identifier). dataPos is the
// position of the ":" in front of the address field.
void RecordBulletin(Program& p, std::string_view line, int dataPos, std::string_view sender,
                    std::string_view address);
// The 12-character header of a bulletin line: the sender, ">" and the address squeezed in (a
// group bulletin's address from its identifier on).
std::string BulletinHeader(std::string_view sender, std::string_view address);
// Whether the operator's group list lets a bulletin to this address in.
bool BulletinWanted(std::string_view groups, std::string_view address);

// The operator's group list (comma-separated): bulletins to these groups are let in.
void UseBulletinGroups(Program& p, std::string_view groups);

// The bulletin page (key B).
void ShowBulletins(Program& p);
// Empties the bulletin list and draws the page again.
void EraseBulletins(Program& p);
bool BulletinPageShown(const Program& p);
// Alt-E: erases the bulletins while their page is shown.
void EraseBulletinsKey(Program& p);
// N: the radiogram among the bulletins on the bulletin page, among the messages on the message
// page; elsewhere the bulletin and announcement page.
void AnnouncementsKey(Program& p);

}  // namespace messaging
