#pragma once
// Playing a key script against program time. ScriptPlayer walks the items: each key is due at
// the script's start plus the waits before it; a screen shot is due once every key before it
// has been taken and its time has come, and the keys after a shot wait until it is taken, so
// the picture shows what those keys left on the screen. ScriptedKeyboard is the keyboard that
// delivers the player's keys, optionally ahead of another keyboard's (the window's).
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/fake/key_script.h"
#include "platform/keyboard.h"

namespace platform {

class ScriptPlayer {
public:
    // The script starts at the clock's present time.
    ScriptPlayer(const std::vector<ScriptItem>& items, Clock& clock);

    // The next key when it is due; one key of a text per call.
    std::optional<Key> TakeKey();
    struct ShotRequest {
        std::string file;
        ShotKind kind = ShotKind::Picture;
    };
    // The next screen shot when it is due.
    std::optional<ShotRequest> TakeShotRequest();
    // The file of the next screen shot when it is due.
    std::optional<std::string> TakeShot();
    // Every key has been delivered and every shot taken.
    bool Finished() const { return next_ >= steps_.size(); }
    // Tells a wait of a key due now, or the time until the next key or shot is due (a due shot
    // is taken at the next present).
    void PrepareWait(WakeSet& wake);

private:
    struct Step {
        double dueSeconds;  // running seconds (RunningSeconds)
        ScriptAction action;
        std::vector<Key> keys;
        std::string file;
        ShotKind shot;
    };
    // The step at the cursor when it is of that kind and its time has come.
    const Step* DueStep(ScriptAction action);

    Clock& clock_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::size_t nextKey_ = 0;  // within a step's keys
};

class ScriptedKeyboard : public Keyboard {
public:
    // Script keys when due, then those of typed (when given).
    explicit ScriptedKeyboard(ScriptPlayer& player, Keyboard* typed = nullptr)
        : player_(player), typed_(typed) {}
    std::optional<Key> PollKey() override;
    void PrepareWait(WakeSet& wake) override;

private:
    ScriptPlayer& player_;
    Keyboard* typed_;
};

}  // namespace platform
