#pragma once
// The transmit scheduler: the decaying schedules of the own reports, the senders, the transmit
// steps of the duty cycle, the XMT menu and SendFrame, the one way a frame reaches the TNC.
#include <string>
#include <string_view>
#include <vector>

struct Program;

namespace transmit {

// SendFrame kinds.
constexpr int kPlainFrame = 1;  // CQ, query, delayed acknowledgement, meteor scatter, grid status
constexpr int kOwnReport = 2;   // status, position, object, message
constexpr int kReply = 3;       // replies and acknowledgements

// Writes one frame to the TNC in converse mode, with the status box, the warnings about
// dangerous paths (own reports only) and the second send of a dual-band TNC.
void SendFrame(Program& p, int kind, std::string_view text);
// The warning lines for the present path and band before an own report; none when the path
// is fit for the band.
std::vector<std::string_view> PathWarning(const Program& p);

// Hops of DigiPath (up to its first "/"): one plus its commas; 3 in VedEvi mode.
int HopCount(const Program& p);
// The ceiling of every decaying interval for the present path: 600 s for one hop, 450 s per hop
// otherwise, at most MaxPeriod.
float IntervalCeiling(const Program& p);
enum class Capping { Capped, Uncapped };
// The decay rule: the interval grows by (factor - 0.25 .. factor + 0.25) plus 2 s, is capped at
// the ceiling unless told not to be, and next becomes now + interval.
void ScheduleNext(Program& p, float& interval, float factor, float& next,
                  Capping capping = Capping::Capped);

// The own schedules as other subsystems move them: a report made due at a time (a query, a new
// DF bearing, a changed weather reading), or its decay started over from an interval.
void PositionDueAt(Program& p, float when);
void StatusDueAt(Program& p, float when);
void RestartPosition(Program& p, float interval, float when);
void RestartStatus(Program& p, float interval, float when);
// The own packet was heard digipeated, so everyone had it: both own reports wait the longest
// period from now.
void HoldBackOwnReports(Program& p, float now);

// Transmitting switched on and off: XMT toggled by the operator (true when it is on now),
// stopped (a net asked stations to keep quiet, or there is no TNC) and started again.
bool ToggleXmt(Program& p);
void StopTransmitting(Program& p);
void StartTransmitting(Program& p);
// Objects for other stations (uplinks) sent or not, every own report and reply sent twice (a
// dual-band TNC), and the VedEvi network (three hops, each frame written as a whole monitor
// line).
void ToggleUplinks(Program& p);
void ToggleDoubleSend(Program& p);
void ToggleVedEvi(Program& p);
// QRT on or off: while it is on, the own GPS reports say QRT in place of the speed.
void ToggleQrt(Program& p);
// The factor that stretches delays and spreads on HF (2, and 1 on VHF) follows the band in use.
void FollowBand(Program& p);

// The " M" countdown of the outgoing messages as their sending pass keeps it: started over with
// nothing waiting (the next look the longest period from now), a message waiting for its time
// (the countdown shows the earliest still ahead), a message sent and next due at a time.
void RestartMessageCountdown(Program& p, float now);
void NoteMessageWaiting(Program& p, float due, float now);
void MessageDueAt(Program& p, float when);

// The start of the duty cycle's transmit step: when the clock has passed midnight since the
// last pass, every schedule restarts counted from midnight (and the daily save runs).
void MidnightRebase(Program& p);
// Status, position, objects, then the outgoing messages and bulletins; forced while CommandKey
// is "X". Ends the command (ui::EndCommand).
void TransmitPass(Program& p);
void SendStatus(Program& p);
void SendPosition(Program& p);
void SendDueObjects(Program& p);
void SendObject(Program& p, int index);

// The two-character countdown to a time that is secondsLeft away.
std::string Countdown(float secondsLeft);
// The text of the status box: "ToGo:" or "OFF! " (with a TNC) and the countdowns.
std::string CountdownText(Program& p);
// The mode line's text at row 2, column 54; empty when there is nothing to say.
std::string ModeLineText(Program& p);
// The duty cycle's display and check steps: the countdown in the status box, the pending query,
// the clock, the device notice, the digipeat check and the mode line.
void PerPassChecks(Program& p);
// The mode note at row 2: shown while a mode has one; when none has any more, the note shown
// last is taken away (unless something was drawn over it since).
void ShowModeLine(Program& p);

// The other transmit steps of the duty cycle.
void ObjectCycleStep(Program& p);
// The vehicle beam heading expires after two hours (checked hourly).
void BeamHeadingTimeout(Program& p);
void DelayedFrameStep(Program& p);
// The last reply (an acknowledgement) as the message handling keeps it: sent now and kept for a
// repeat, its repeat armed (it goes out again some six duty passes later), dropped, or put back
// as it stood before (counter as read from DelayedFrameCounter).
void SendAndKeepReply(Program& p, std::string frame);
void RepeatReplyLater(Program& p);
void DropReplyRepeat(Program& p);
void RestoreReplyRepeat(Program& p, int counter);
// A query that goes out at the next duty pass (after the countdown step).
void QueueQuery(Program& p, std::string query);
// Every 15 s: the channel-load meter.
void ChannelLoadStep(Program& p);
// The Autospace restart of the status schedule when a watched station was heard.
void AutoSpaceStep(Program& p);
void MeteorScatterBurst(Program& p);

// The XMT command.
void XmtMenu(Program& p);
// Ctrl-N: the object cycle on (asking its period) or off.
void ToggleObjectCycle(Program& p);

}  // namespace transmit
