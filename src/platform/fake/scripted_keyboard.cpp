// The script player's cursor over key and shot steps, with each step's due time worked out
// once from the waits before it; and the keyboard that reads from it.
#include "platform/fake/scripted_keyboard.h"

#include "platform/clock.h"

namespace platform {

ScriptPlayer::ScriptPlayer(const std::vector<ScriptItem>& items, Clock& clock) : clock_(clock) {
    double due = RunningSeconds(clock_.Now());
    for (const ScriptItem& item : items) {
        if (item.action == ScriptAction::Wait) {
            due += item.seconds;
        } else if (item.action == ScriptAction::Shot || !item.keys.empty()) {
            steps_.push_back(Step{due, item.action, item.keys, item.file, item.shot});
        }
    }
}

const ScriptPlayer::Step* ScriptPlayer::DueStep(ScriptAction action) {
    if (Finished()) return nullptr;
    const Step& step = steps_[next_];
    // The clock is read only when the step is of the kind asked for: the displays ask for shots
    // at every present, the keyboard for keys at every poll.
    if (step.action != action || RunningSeconds(clock_.Now()) < step.dueSeconds) return nullptr;
    return &step;
}

std::optional<Key> ScriptPlayer::TakeKey() {
    const Step* step = DueStep(ScriptAction::Keys);
    if (!step) return std::nullopt;
    const Key key = step->keys[nextKey_++];
    if (nextKey_ >= step->keys.size()) {
        ++next_;
        nextKey_ = 0;
    }
    return key;
}

std::optional<ScriptPlayer::ShotRequest> ScriptPlayer::TakeShotRequest() {
    const Step* step = DueStep(ScriptAction::Shot);
    if (!step) return std::nullopt;
    ++next_;
    return ShotRequest{step->file, step->shot};
}

std::optional<std::string> ScriptPlayer::TakeShot() {
    std::optional<ShotRequest> request = TakeShotRequest();
    if (!request) return std::nullopt;
    return request->file;
}

void ScriptPlayer::PrepareWait(WakeSet& wake) {
    if (Finished()) return;
    const Step& step = steps_[next_];
    double left = step.dueSeconds - RunningSeconds(clock_.Now());
    if (left > 0) {
        wake.DueIn(left);
    } else if (step.action == ScriptAction::Keys) {
        wake.KeyWaiting();
    }
}

std::optional<Key> ScriptedKeyboard::PollKey() {
    if (std::optional<Key> key = player_.TakeKey()) return key;
    return typed_ ? typed_->PollKey() : std::nullopt;
}

void ScriptedKeyboard::PrepareWait(WakeSet& wake) {
    player_.PrepareWait(wake);
    if (typed_) typed_->PrepareWait(wake);
}

}  // namespace platform
