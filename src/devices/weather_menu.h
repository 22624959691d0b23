#pragma once
// The operator's weather commands: the WX menu (key W) with its sub-menus, the weather alarm
// limits screen, the map label formats, weather entered by hand, and the wind field over the
// map.
#include <span>

struct Program;

namespace ui {
struct Menu;
}

namespace devices {

// Key W: the WX menu; while the message area is shown, the countdowns of the outgoing message
// lines instead.
void WxMenu(Program& p);
// WX A: the five alarm limits, changed one at a time; also clears the alarm or restarts the
// rain history.
void WeatherAlarmsScreen(Program& p);
// WX D.
void WxDisplaysMenu(Program& p);
// WX C (also the map menu's label formats): what the station labels on the map show.
void CallsignFormatsMenu(Program& p);
// WX E: the own weather entered by hand, then the own status text; the own reports restart.
void EnterWeather(Program& p);
// The two-character countdowns to the outgoing message lines, printed beside the message area.
void ShowOutgoingCountdowns(Program& p);

// WX DISPLAYS W: arrows of the wind interpolated over the map from the stations reporting wind.
void WindField(Program& p);

// The weather menus, for checks over all of them.
std::span<const ui::Menu* const> WeatherMenus();

}  // namespace devices
