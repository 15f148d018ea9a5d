// Sequence timelines of the sequence tween system: laying out appended tweens, intervals and
// callbacks, driving them from the sequence's clock in the tween phase, and playing out the
// rest at once when a sequence is completed. Leans on tween.cpp for stepping single tweens.
#include <algorithm>

#include "platform/tween/detail/tween_record.h"

namespace platform {

using detail::kNoSlot;
using detail::SequenceStep;
using detail::TweenRecord;

using detail::kTimeEpsilon;

void TweenSystem::Impl::Layout(TweenRecord& s) {
    // Append starts a step where everything before it has ended; Join starts it with the step
    // before. A tween's slot covers its delay and all its cycles.
    double end = 0, lastStart = 0;
    for (SequenceStep& step : s.steps) {
        step.span = step.interval;
        if (step.child != kNoSlot) {
            const TweenRecord* c = slots.Find(step.child, step.childGeneration);
            step.span = c != nullptr ? c->delay + detail::TotalLength(detail::CyclesOf(*c)) : 0;
        }
        step.at = step.joined ? lastStart : end;
        lastStart = step.at;
        end = std::max(end, step.at + step.span);
    }
    s.duration = end;
}

bool TweenSystem::Impl::DriveChild(SequenceStep& step, double localTime) {
    TweenRecord* c = slots.Find(step.child, step.childGeneration);
    if (c == nullptr) {  // killed through its own handle: nothing left to play
        step.done = true;
        return true;
    }
    const double bodyTime = localTime - c->delay;
    if (bodyTime < -kTimeEpsilon)
        return false;
    c->stepped = true;
    const bool finished = Seek(*c, std::max(0.0, bodyTime));
    if (!StillLive(step.child, step.childGeneration)) {
        step.done = true;
    } else if (finished) {
        step.done = true;
        Finish(step.child);
    }
    return step.done;
}

void TweenSystem::Impl::StepSequence(std::uint32_t slot) {
    // Inputs: the sequence's clock after this frame. Every step whose start has been reached
    // runs, in the order appended; a tween that ends hands over to the next step within the
    // same frame, so chained tweens read their start values from where the previous one ended.
    TweenRecord& s = slots[slot];
    const std::uint32_t generation = s.generation;
    if (!s.started) {
        Layout(s);
        s.started = true;
    }
    bool allDone = true;
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        SequenceStep& step = s.steps[i];
        if (step.done)
            continue;
        if (s.elapsed + kTimeEpsilon < step.at) {
            allDone = false;
            continue;
        }
        if (step.child == kNoSlot) {
            step.done = true;
            if (step.callback)
                step.callback();
        } else if (!DriveChild(step, s.elapsed - step.at)) {
            allDone = false;
        }
        if (!StillLive(slot, generation))
            return;  // a callback killed the sequence
    }
    if (s.onUpdate) {
        s.onUpdate();
        if (!StillLive(slot, generation))
            return;
    }
    if (allDone && s.elapsed + kTimeEpsilon >= s.duration)
        Finish(slot);
}

void TweenSystem::Impl::CompleteSequence(std::uint32_t slot) {
    TweenRecord& s = slots[slot];
    const std::uint32_t generation = s.generation;
    if (!s.started) {
        Layout(s);
        s.started = true;
    }
    s.elapsed = std::max(s.elapsed, s.duration);
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        SequenceStep& step = s.steps[i];
        if (step.done)
            continue;
        step.done = true;
        if (step.child == kNoSlot) {
            if (step.callback)
                step.callback();
        } else if (slots.Find(step.child, step.childGeneration) != nullptr) {
            Kill(step.child, true);
        }
        if (!StillLive(slot, generation))
            return;
    }
    if (s.onUpdate) {
        s.onUpdate();
        if (!StillLive(slot, generation))
            return;
    }
    Finish(slot);
}

void TweenSystem::Impl::BuryChildren(TweenRecord& s) {
    for (const SequenceStep& step : s.steps) {
        if (step.child != kNoSlot && slots.Find(step.child, step.childGeneration) != nullptr) {
            slots.Kill(step.child);
        }
    }
}

bool TweenSystem::Impl::ChildrenAlive(const TweenRecord& s) const {
    // Only tweens still to play count: one that has finished writes nothing any more.
    for (const SequenceStep& step : s.steps) {
        if (step.done || step.child == kNoSlot)
            continue;
        const TweenRecord* c = slots.Find(step.child, step.childGeneration);
        if (c != nullptr && !detail::TargetsAlive(*c))
            return false;
    }
    return true;
}

bool TweenSystem::Impl::ChildTouches(const TweenRecord& s, const Object* key) const {
    for (const SequenceStep& step : s.steps) {
        if (step.child == kNoSlot)
            continue;
        const TweenRecord* c = slots.Find(step.child, step.childGeneration);
        if (c != nullptr && c->key == key)
            return true;
    }
    return false;
}

}  // namespace platform
