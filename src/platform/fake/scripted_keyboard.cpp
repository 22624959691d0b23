// The script player's cursor over key and shot steps, with each step's due time worked out
// once from the waits before it; and the keyboard that reads from it.
#include "platform/fake/scripted_keyboard.h"

#include "platform/fake/program_time.h"

namespace platform {

ScriptPlayer::ScriptPlayer(const std::vector<ScriptItem>& items, Clock& clock) : clock_(clock) {
    double due = RunningSeconds(clock_.Now());
    for (const ScriptItem& item : items) {
        if (item.action == ScriptAction::Wait) {
            due += item.seconds;
        } else if (item.action == ScriptAction::Shot || !item.keys.empty()) {
            steps_.push_back(Step{due, item.action, item.keys, item.file});
        }
    }
}

const ScriptPlayer::Step* ScriptPlayer::DueStep() {
    if (Finished()) return nullptr;
    const Step& step = steps_[next_];
    if (RunningSeconds(clock_.Now()) < step.dueSeconds) return nullptr;
    return &step;
}

std::optional<Key> ScriptPlayer::TakeKey() {
    const Step* step = DueStep();
    if (!step || step->action != ScriptAction::Keys) return std::nullopt;
    const Key key = step->keys[nextKey_++];
    if (nextKey_ >= step->keys.size()) {
        ++next_;
        nextKey_ = 0;
    }
    return key;
}

std::optional<std::string> ScriptPlayer::TakeShot() {
    const Step* step = DueStep();
    if (!step || step->action != ScriptAction::Shot) return std::nullopt;
    ++next_;
    return step->file;
}

std::optional<Key> ScriptedKeyboard::PollKey() {
    if (std::optional<Key> key = player_.TakeKey()) return key;
    return typed_ ? typed_->PollKey() : std::nullopt;
}

}  // namespace platform
