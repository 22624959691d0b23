// Start-up, in its fixed order: screen mode, rows and pages chosen by what the display accepts,
// the mouse, the defaults, the configuration or the first-run questions, the map list, the
// saved state, the ports, and the first drawing of the map.
#include "core/startup.h"

#include "core/clock_texts.h"
#include "core/number_text.h"
#include "core/program.h"
#include "core/waiting.h"
#include "display/glyph_language.h"
#include "files/config_file.h"
#include "files/file_writes.h"
#include "files/settings_table.h"
#include "files/state_file.h"
#include "maps/map_lists.h"
#include "maps/map_view.h"
#include "transmit/tnc_control.h"
#include "ui/list_pages.h"
#include "ui/message_areas.h"

namespace core {

using platform::ega::VideoMode;

void ApplyScreenGeometry(Program& p) {
    bool tall = p.core.ScreenMode == 9;
    p.core.screenCentreY = tall ? 175.0f : 100.0f;
    p.core.vertFactor = tall ? 1.0f : 0.5714f;
    float cell = (p.core.TextRows == 43 ? 8.0f : 14.0f) * p.core.vertFactor;
    p.core.cellHeight = static_cast<int>(cell + 0.5f);
}

void UseTextRows(Program& p, int rows) {
    p.core.TextRows = rows;
    ApplyScreenGeometry(p);
}

void UseTextModeRows(Program& p) {
    p.core.TextRows = 25;
}

void BeginTextScreen(Program& p) {
    p.core.TextScreenOn = true;
}

void EndTextScreen(Program& p) {
    p.core.TextScreenOn = false;
}

namespace {

void ChooseScreen(Program& p) {
    auto& display = p.platform.display;
    p.core.TextRows = 43;
    p.core.ScreenMode = 9;
    VideoMode mode = VideoMode::Colour640x350;
    if (!display.AcceptsMode(mode)) {
        p.core.ScreenMode = 8;
        mode = VideoMode::Colour640x200;
        if (!display.AcceptsMode(mode)) {
            p.core.ScreenMode = 2;
            mode = VideoMode::Mono640x200;
        }
    }
    // Rows: 43 where the adapter and the mode allow them, else 25.
    if (!display.AcceptsRows(43) || !p.screen.SetMode(mode, 43)) {
        p.core.TextRows = 25;
        p.screen.SetMode(mode, 25);
    }
    p.core.ConfiguredTextRows = p.core.TextRows;
    ApplyScreenGeometry(p);
    // Pages: try drawing and showing page 1, then come back to page 0.
    p.core.TwoPages = display.AcceptsTwoPages();
    if (p.core.TwoPages) {
        p.screen.SetDrawPage(1);
        p.screen.SetShownPage(1);
        p.screen.SetShownPage(0);
    }
    p.screen.SetDrawPage(0);
    p.screen.SetShownPage(0);
}

}  // namespace

void StartUp(Program& p) {
    RunSeconds(p);  // the run's time starts here
    p.screen.Clear();
    p.core.DisplayMode = "OTHR";
    ChooseScreen(p);
    p.core.MousePresent = p.platform.mouse.Reset();
    maps::SetUpMapWindow(p);

    files::ApplyDefaults(p);
    files::ApplyCommandLine(p, p.options.commandLine);
    ui::ShowBottomLine(
        p, " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |**",
        Colour::LightRed);
    display::LoadOverlayGlyphs(p);

    files::ConfigDamage damage;
    if (!files::LoadConfiguration(p, &damage)) {
        if (damage.line != 0) files::SetAsideDamagedConfiguration(p, damage);
        p.core.FirstRun = true;
        files::NewUserSetup(p);
    }
    UpdateClockTexts(p);
    // A save that a crash interrupted left a temporary file beside the old one.
    files::RemoveCrashLeftovers(p);
    // A first run has no map centre yet; the map list's home view gives it one below, which
    // must not make the saved state of some earlier station load.
    const auto& view = p.maps.view;
    bool centreKnown = view.centreLat != 0 || view.centreLon != 0;
    maps::ReadMapList(p);
    if (p.core.EndRequested) return;

    if (centreKnown && !p.files.SkipStateLoad) {
        files::LoadState(p, "BACKUP.BK", false, files::OnFailure::ShowOnly);
    }
    p.core.StateInPlace = true;

    auto own = p.stations.lines[0];
    if (p.devices.WxStationKind != devices::kWxNone) own.Put(CommentText.first, "No WX data");
    if (p.devices.SinglePortMode != devices::kSinglePortOff || p.devices.GpsEnabled) {
        own.Put(LatText.first, "0000.00");
        own.Put(LonText.first, "00000.00");
        ui::ShowPositionList(p);
    } else if (p.core.DisplayMode != "READ") {
        maps::RedrawMap(p);
    }

    p.stations.SelectedStation = -1;
    // The dial-up notice covers the map when it is shown, which is while it has not been
    // declined for good before this start.
    bool noticeShown = !p.tnc.TelNoticeSeen;
    transmit::OpenPorts(p);
    if (p.tnc.TncPresent) transmit::FlushTncInput(p);
    if (noticeShown) maps::RedrawMap(p);

    p.core.KeyIdleTime = p.Now();
    files::StartNetworkPeriod(p);
    p.core.CurrentFileName = "COMM";
    // Said once the screen is the map's, so that the drawing does not wipe it out.
    if (!p.maps.mapListNotice.empty())
        ui::ShowPromptLine(p, " " + p.maps.mapListNotice, Colour::LightRed);
}

}  // namespace core
