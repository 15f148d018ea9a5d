// Animators: binding an authored controller to the object tree (once, at Awake or when the
// controller changes), then every Update: advance the state clock, take the first transition
// whose conditions hold (consuming its triggers), and apply the current clip's pose.
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"

namespace platform {
namespace {

// Turns authored states, clips and transitions into index-based tables and plays them on a tree of
// objects. Bind resolves names, paths and colour components once; each Advance then moves the
// clock, poses the current state and tests the transitions, and Enter switches state and poses
// again. Parameters are stored as floats and addressed by name hash. The setters, Play and Advance
// compare the bound controller with the assigned one and rebind on a difference, which resets the
// parameters to their defaults and restarts at the first state.
constexpr std::string_view kAnyState = "Any";
// Serves three uses: no current state, a transition that may start from any state, and a state
// name that was not found.
constexpr int kNoState = -1;

const AnimatorParameter* FindParameter(const AnimatorController& c, const std::string& name) {
    for (const auto& p : c.parameters) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

bool HasState(const AnimatorController& c, const std::string& name) {
    return std::any_of(c.states.begin(), c.states.end(),
                       [&](const AnimatorState& s) { return s.name == name; });
}

const AnimationClip* FindClip(const AnimatorController& c, const std::string& name) {
    for (const auto& clip : c.clips) {
        if (clip.name == name)
            return &clip;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- authored data

Vec4 AnimationTrack::Evaluate(float time) const {
    // A track without keys yields zeros, which ApplyTrack still writes: a scale track would shrink
    // its object to zero.
    if (keys.empty())
        return {0, 0, 0, 0};
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Finds the first key later than the time. The two end tests above have returned already for
    // times at or outside the ends, so there is a key on both sides and stepping back one is
    // valid.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    // On/off values cannot be blended, so they hold the earlier key until the next one is reached.
    // The time comparison keeps a zero or negative span out of the division below, should keys be
    // out of order.
    if (stepped || property == AnimatedProperty::Active || b.time <= a.time)
        return a.value;
    // Between a key at 1 s with value 10 and one at 2 s with value 20, time 1.25 gives u = 0.25
    // and the result 12.5.
    const float u = (time - a.time) / (b.time - a.time);
    return glm::mix(a.value, b.value, u);
}

// Returns the first fault found as text, or an empty text when there is none. It changes nothing;
// Bind logs the answer and still binds what it can.
std::string AnimatorController::Validate() const {
    if (states.empty())
        return "the controller has no state";
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& s = states[i];
        // "Any" is reserved because a transition's source uses it to mean every state, so a state
        // of that name could not be told apart.
        if (s.name.empty() || s.name == kAnyState) {
            return "state " + std::to_string(i) + " needs a name other than \"Any\"";
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (states[j].name == s.name)
                return "state name \"" + s.name + "\" is used twice";
        }
        if (!s.clip.empty() && FindClip(*this, s.clip) == nullptr) {
            return "state \"" + s.name + "\" names unknown clip \"" + s.clip + "\"";
        }
    }
    for (const AnimationClip& clip : clips) {
        // Written as a negated comparison so that a NaN length is refused along with zero and
        // negative ones.
        if (!(clip.length > 0))
            return "clip \"" + clip.name + "\" needs a length above 0";
        for (const AnimationTrack& track : clip.tracks) {
            for (std::size_t k = 1; k < track.keys.size(); ++k) {
                // Equal times are allowed: two keys at one time make the value jump there.
                if (track.keys[k].time < track.keys[k - 1].time) {
                    return "clip \"" + clip.name + "\" has keys out of time order";
                }
            }
        }
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string where = "transition " + std::to_string(i);
        if (t.from != kAnyState && !HasState(*this, t.from)) {
            return where + " names unknown state \"" + t.from + "\"";
        }
        if (!HasState(*this, t.to))
            return where + " names unknown state \"" + t.to + "\"";
        // ConditionsHold is true for an empty list, so such a transition would fire as soon as its
        // source state was reached.
        if (t.conditions.empty() && !t.hasExitTime) {
            return where + " needs a condition or an exit time";
        }
        for (const AnimatorCondition& c : t.conditions) {
            const AnimatorParameter* p = FindParameter(*this, c.parameter);
            if (p == nullptr)
                return where + " names unknown parameter \"" + c.parameter + "\"";
            const bool flag =
                p->type == AnimatorParameterType::Trigger || p->type == AnimatorParameterType::Bool;
            const bool flagMode = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
            // Triggers and bools may only be tested as set or unset, numbers only by comparison: a
            // bool with Greater is refused. A trigger may not be tested for being unset either.
            if (flag != flagMode ||
                (p->type == AnimatorParameterType::Trigger && c.mode == ConditionMode::IfNot)) {
                return where + " tests \"" + c.parameter + "\" in a way its type does not allow";
            }
        }
    }
    return {};
}

// ---------------------------------------------------------------- parameters

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // The cast to unsigned char makes bytes above 127 hash alike whether or not plain char is
    // signed. The multiplication wraps modulo 2^32 by design, and the resulting id may be
    // negative.
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(h);
}

Animator::Param* Animator::FindParam(int hash) {
    for (Param& p : params_) {
        if (p.hash == hash)
            return &p;
    }
    return nullptr;
}

const Animator::Param* Animator::FindParam(int hash) const {
    for (const Param& p : params_) {
        if (p.hash == hash)
            return &p;
    }
    return nullptr;
}

bool Animator::HasParameter(int id) const {
    return FindParam(id) != nullptr;
}

void Animator::SetTrigger(int id) {
    // Rebinding must come before the value is set. A later Bind would put the parameter back to
    // its default and the trigger would be lost.
    if (bound_ != controller)
        Bind();
    // An id the controller does not have is ignored. The value stays 1 until a transition that
    // tests it is taken, ResetTrigger clears it or a rebind resets it.
    if (Param* p = FindParam(id))
        p->value = 1;
}

void Animator::ResetTrigger(int id) {
    // The type test leaves bools and numbers alone, even when their id is passed here.
    if (Param* p = FindParam(id); p && p->type == AnimatorParameterType::Trigger)
        p->value = 0;
}

void Animator::SetBool(int id, bool value) {
    if (bound_ != controller)
        Bind();
    if (Param* p = FindParam(id))
        p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int id) const {
    // Reading does not rebind: after a controller change the old values are returned until a
    // setter, Play or Advance runs. An unknown id reads as false.
    const Param* p = FindParam(id);
    return p != nullptr && p->value != 0;
}

void Animator::SetFloat(int id, float value) {
    if (bound_ != controller)
        Bind();
    if (Param* p = FindParam(id))
        p->value = value;
}

float Animator::GetFloat(int id) const {
    const Param* p = FindParam(id);
    return p ? p->value : 0.0f;
}

// ---------------------------------------------------------------- binding

void Animator::Bind() {
    // Recorded first, even when it is null or faulty, so the comparison in the callers matches
    // afterwards and neither the binding nor its error line is repeated every frame.
    bound_ = controller;
    params_.clear();
    states_.clear();
    transitions_.clear();
    current_ = kNoState;
    stateTime_ = 0;
    if (!bound_)
        return;
    const AnimatorController& c = *bound_;
    // A fault is only reported; the loops below drop the tracks and transitions they cannot
    // resolve and the rest still plays.
    if (const std::string fault = c.Validate(); !fault.empty()) {
        Log::Error("Animator on \"" + gameObject()->name() + "\": controller \"" + c.name +
                   "\": " + fault);
    }
    for (const AnimatorParameter& p : c.parameters) {
        // The position in params_ matters: bound conditions refer to parameters by index, so this
        // list must be complete before the transitions are bound.
        params_.push_back({StringToHash(p.name), p.type, p.defaultValue});
    }
    for (const AnimatorState& s : c.states) {
        // The bound state and its tracks point into the controller's own lists, so those lists
        // must not be changed while it is bound.
        BoundState state{
            StringToHash(s.name), &s, s.clip.empty() ? nullptr : FindClip(c, s.clip), {}};
        if (state.clip != nullptr) {
            for (const AnimationTrack& track : state.clip->tracks) {
                Transform* t = track.path.empty() ? transform() : transform()->Find(track.path);
                if (t == nullptr)
                    continue;  // a missing child animates nothing
                BoundTrack bound{&track, t->gameObject(), nullptr, ColorTarget::None};
                // The first kind found wins, in the order Graphic, TextMesh, Renderer. The kind is
                // stored beside the pointer because ApplyTrack relies on it to cast back to the
                // right type.
                if (auto* g = t->gameObject()->GetComponent<Graphic>()) {
                    bound.colorTarget = g;
                    bound.colorKind = ColorTarget::Graphic;
                } else if (auto* l = t->gameObject()->GetComponent<TextMesh>()) {
                    bound.colorTarget = l;
                    bound.colorKind = ColorTarget::Label;
                } else if (auto* r = t->gameObject()->GetComponent<Renderer>()) {
                    bound.colorTarget = r;
                    bound.colorKind = ColorTarget::Renderer;
                }
                state.tracks.push_back(std::move(bound));
            }
        }
        // States are added even without a clip, so indices here equal those in the controller's
        // list, which stateIndex returns.
        states_.push_back(std::move(state));
    }
    auto stateIndex = [&](const std::string& name) {
        for (std::size_t i = 0; i < c.states.size(); ++i) {
            if (c.states[i].name == name)
                return static_cast<int>(i);
        }
        return kNoState;
    };
    for (const AnimatorTransition& t : c.transitions) {
        BoundTransition bt{t.from == kAnyState ? kNoState : stateIndex(t.from),
                           stateIndex(t.to),
                           {},
                           t.hasExitTime,
                           t.exitTime};
        // An unknown source name and "Any" both end up as kNoState, so the authored name is tested
        // too. Without that, a misspelt source would make the transition fire from every other
        // state.
        bool usable = bt.to != kNoState && (t.from == kAnyState || bt.from != kNoState) &&
                      (t.hasExitTime || !t.conditions.empty());
        for (const AnimatorCondition& cond : t.conditions) {
            const int hash = StringToHash(cond.parameter);
            auto it = std::find_if(params_.begin(), params_.end(),
                                   [hash](const Param& p) { return p.hash == hash; });
            // One unknown parameter drops the whole transition; ignoring just that condition would
            // let it fire too easily.
            if (it == params_.end()) {
                usable = false;
                break;
            }
            bt.conditions.push_back(
                {static_cast<int>(it - params_.begin()), cond.mode, cond.threshold});
        }
        if (usable)
            transitions_.push_back(std::move(bt));
    }
    // The first authored state is the start state, and Enter poses the objects at once, so they do
    // not wait for the first Update.
    if (!states_.empty())
        Enter(0);
}

void Animator::Awake() {
    Bind();
}

// ---------------------------------------------------------------- states

const std::string& Animator::currentStateName() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string kNone;
    return current_ == kNoState ? kNone : states_[static_cast<std::size_t>(current_)].state->name;
}

bool Animator::IsInState(std::string_view stateName) const {
    return current_ != kNoState && currentStateName() == stateName;
}

float Animator::normalizedTime() const {
    if (current_ == kNoState)
        return 0;
    const AnimationClip* clip = states_[static_cast<std::size_t>(current_)].clip;
    // A state without a clip counts as one second long, so its exit time is in seconds. The result
    // is not wrapped: a looping 2 s clip after 5 s gives 2.5, so an exit time above 1 waits for
    // several loops.
    const float length = clip ? clip->length : 1.0f;
    return length > 0 ? stateTime_ / length : 0.0f;
}

void Animator::Play(int stateHash) {
    if (bound_ != controller)
        Bind();
    // Jumps straight to the state without testing conditions or consuming triggers. Naming the
    // current state restarts it, and an unknown hash changes nothing.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].hash == stateHash) {
            Enter(static_cast<int>(i));
            return;
        }
    }
}

void Animator::Enter(int state) {
    // State and clock are set before ApplyPose because it reads both; the new state therefore
    // shows its pose at time 0 right away.
    current_ = state;
    stateTime_ = 0;
    ApplyPose();
}

bool Animator::ConditionsHold(const BoundTransition& t) const {
    for (const BoundCondition& c : t.conditions) {
        const float v = params_[static_cast<std::size_t>(c.param)].value;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v != 0;
                break;
            case ConditionMode::IfNot:
                holds = v == 0;
                break;
            case ConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case ConditionMode::Less:
                holds = v < c.threshold;
                break;
            case ConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        // All conditions must hold, so one failure is enough. Nothing is consumed here, and a
        // trigger survives a test that fails on another condition.
        if (!holds)
            return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const BoundTransition& t) {
    for (const BoundCondition& c : t.conditions) {
        Param& p = params_[static_cast<std::size_t>(c.param)];
        // Only triggers this transition tested are cleared; bools and numbers keep their values,
        // and other triggers stay set for later transitions.
        if (p.type == AnimatorParameterType::Trigger)
            p.value = 0;
    }
}

bool Animator::TryTransitions() {
    // The authored order is the priority: when several transitions could fire, the first one
    // listed is taken.
    for (const BoundTransition& t : transitions_) {
        // A transition from any state skips its own target; otherwise a bool that stays true would
        // restart that state on every Update. One that names its source may still lead back to the
        // same state.
        const bool fromHere = t.from == current_ || (t.from == kNoState && t.to != current_);
        if (!fromHere)
            continue;
        // For a 2 s clip and an exit time of 0.9, the transition is held back until the clock
        // reaches 1.8 s. Conditions, if present, must hold as well.
        if (t.hasExitTime && normalizedTime() < t.exitTime)
            continue;
        if (!ConditionsHold(t))
            continue;
        ConsumeTriggers(t);
        Enter(t.to);
        // Stopping here limits each call to one transition, so a chain of states takes one Update
        // per step.
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- pose

void Animator::ApplyTrack(const BoundTrack& b, const Vec4& v) {
    GameObject* go = b.target.Get();
    // The object may have been destroyed since Bind; its track is then skipped.
    if (go == nullptr)
        return;
    Transform* t = go->transform();
    switch (b.track->property) {
        case AnimatedProperty::LocalPosition:
            // UI objects are placed by their anchored position, so x and y go there and the
            // track's z is not used.
            if (auto* rt = go->GetComponent<RectTransform>()) {
                rt->anchoredPosition = {v.x, v.y};
            } else {
                t->SetLocalPosition({v.x, v.y, v.z});
            }
            break;
        case AnimatedProperty::LocalEulerAngles:
            t->SetLocalEulerAngles({v.x, v.y, v.z});
            break;
        case AnimatedProperty::LocalScale:
            t->SetLocalScale({v.x, v.y, v.z});
            break;
        case AnimatedProperty::Active:
            // The track is evaluated every frame, so SetActive is called only on a real change.
            // Values above 0.5 mean on.
            if (go->activeSelf() != (v.x > 0.5f))
                go->SetActive(v.x > 0.5f);
            break;
        case AnimatedProperty::Color:
        case AnimatedProperty::Alpha: {
            Component* target = b.colorTarget.Get();
            // Empty when Bind found no component with a colour, or when that component has been
            // destroyed since.
            if (target == nullptr)
                break;
            const bool alphaOnly = b.track->property == AnimatedProperty::Alpha;
            auto apply = [&](Color c) {
                // An alpha track carries its value in x and keeps the current red, green and blue,
                // so it can run beside other code that sets the colour.
                return alphaOnly ? Color{c.r, c.g, c.b, v.x} : Color{v.x, v.y, v.z, v.w};
            };
            if (b.colorKind == ColorTarget::Graphic) {
                auto* g = static_cast<Graphic*>(target);
                g->color = apply(g->color);
            } else if (b.colorKind == ColorTarget::Label) {
                auto* l = static_cast<TextMesh*>(target);
                l->color = apply(l->color);
            } else if (b.colorKind == ColorTarget::Renderer) {
                if (Material* m = static_cast<Renderer*>(target)->material())
                    m->SetColor(apply(m->color()));
            }
            break;
        }
    }
}

void Animator::ApplyPose() {
    if (current_ == kNoState)
        return;
    const BoundState& s = states_[static_cast<std::size_t>(current_)];
    if (s.clip == nullptr)
        return;
    const float length = s.clip->length;
    float t = stateTime_;
    // A looping 2 s clip at 5 s shows time 1; a clip that plays once stays at 2, its end. The
    // length test matters because fmod by zero gives NaN, and a clip of bad length is only
    // reported at binding.
    if (s.clip->loop && length > 0) {
        t = std::fmod(t, length);
    } else {
        t = std::min(t, length);
    }
    // Tracks may switch objects off; walk a stable list.
    for (const BoundTrack& b : s.tracks) ApplyTrack(b, b.track->Evaluate(t));
}

void Animator::Advance(float dt) {
    if (bound_ != controller)
        Bind();
    // Reached without a controller or with one that has no states; the lookup below would
    // otherwise use index -1.
    if (current_ == kNoState)
        return;
    const BoundState& s = states_[static_cast<std::size_t>(current_)];
    // Both speeds multiply: with dt 0.1, animator speed 2 and state speed 0.5, the clock moves 0.1
    // s. At speed 0 the pose is held, but transitions are still tested.
    stateTime_ += dt * speed * s.state->speed;
    // The state's own pose first, so a once clip that ends this frame shows its last key even
    // when its exit transition leaves at once.
    ApplyPose();
    // When a transition is taken, Enter poses the new state over the old pose in the same frame.
    // Its clock starts at 0, and time past the exit point is not carried over.
    TryTransitions();
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

}  // namespace platform
