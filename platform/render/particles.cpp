// Particle systems: emission (start delay, rate over time, bursts), integration (velocity,
// gravity) and ageing, in LateUpdate with the frame's scaled delta. Each system draws on its
// own random sequence, seeded from its instance id, so effects never shift the game's random
// numbers and a replay with the same seed shows the same sparks.
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_registry.h"

namespace platform {
namespace {
constexpr float kGravity = 9.81f;
// Frames between two looks at the camera's sight by a system that pauses while unseen.
constexpr std::uint64_t kSightCheckFrames = 8;
}  // namespace

void ParticleSystem::Awake() {
    rng_ = InstanceId() * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
    Reserve();
}

// Room for every particle the system may hold, taken when it wakes (with its scene or copy)
// and again when it starts playing (maxParticles may have changed): emission in play must not
// grow the buffers, nor the first play of an effect take them.
void ParticleSystem::Reserve() {
    const auto room = static_cast<std::size_t>(std::max(maxParticles, 0));
    positions_.reserve(room);
    velocities_.reserve(room);
    ages_.reserve(room);
    lifetimes_.reserve(room);
    colors_.reserve(room);
    burstFired_.reserve(bursts.size());
}

// Switched on, a play-on-awake system plays afresh, its particles of before dropped: a reused
// one-shot effect (a parked explosion handed out again) must not resume a spent burst.
void ParticleSystem::OnEnable() {
    RenderRegistry::Current().Add(this);
    if (playOnAwake) {
        Stop(false, true);
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    RenderRegistry::Current().Remove(this);
}
void ParticleSystem::OnDestroy() {
    RenderRegistry::Current().Remove(this);
}

void ParticleSystem::LateUpdate() {
    if (pauseUnseen && playing_ && Unseen())
        return;
    Simulate(Time::deltaTime());
}

bool ParticleSystem::Unseen() {
    const std::uint64_t frame = Time::frameCount();
    if (frame >= nextSightCheck_) {
        unseen_ = OutOfSight();
        nextSightCheck_ = frame + kSightCheckFrames;
    }
    return unseen_;
}

// The sphere the system's particles stay within (the emitter's shape, plus a particle's whole
// flight and size) lies wholly behind the near plane or beyond what the camera shows. The
// camera's own pose serves: a shake moves the view by far less than a particle's reach.
bool ParticleSystem::OutOfSight() const {
    const Camera* camera = Camera::active();
    if (camera == nullptr)
        return false;
    const float life = std::max(startLifetime, 0.0f);
    const float fall = 0.5f * kGravity * std::abs(gravityModifier) * life * life;
    const float reach = shapeRadius + std::abs(startSpeed) * life + fall + startSize;
    const Transform& eye = *camera->transform();
    const Vec3 offset = transform()->position() - eye.position();
    const float depth = glm::dot(offset, eye.forward());
    if (depth + reach < camera->nearClipPlane)
        return true;
    const float sight = std::min(camera->farClipPlane, camera->fogEnd) + reach;
    return glm::dot(offset, offset) > sight * sight;
}

template <class F>
static void ForTree(ParticleSystem& root, bool withChildren, F&& f) {
    if (!withChildren) {
        f(root);
        return;
    }
    // Effects start and stop in play (explosions, money bursts): a walk, never a list.
    root.gameObject()->ForEachComponentInChildren<ParticleSystem>(true, f);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(*this, withChildren, [](ParticleSystem& p) {
        if (p.emitting_)
            return;
        p.playing_ = true;
        p.emitting_ = true;
        p.cycleTime_ = 0;
        p.delayLeft_ = p.startDelay;
        p.rateCarry_ = 0;
        p.burstFired_.assign(p.bursts.size(), 0);
        p.Reserve();
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(*this, withChildren, [clear](ParticleSystem& p) {
        p.emitting_ = false;
        if (clear)
            p.Clear(false);
        p.playing_ = !p.positions_.empty();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(*this, withChildren, [](ParticleSystem& p) {
        p.positions_.clear();
        p.velocities_.clear();
        p.ages_.clear();
        p.lifetimes_.clear();
        p.colors_.clear();
        if (!p.emitting_)
            p.playing_ = false;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    if (!positions_.empty())
        playing_ = true;
}

float ParticleSystem::NextRandom() {
    // xorshift64*: tiny, fast and good enough for sparks.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / 16777216.0f;
}

void ParticleSystem::EmitOne() {
    if (particleCount() >= maxParticles)
        return;
    // Direction in the emitter's local frame: the cone opens around +z.
    Vec3 dir{0, 0, 1};
    Vec3 offset{0, 0, 0};
    if (shape == ParticleShape::Sphere) {
        const float z = NextRandom() * 2.0f - 1.0f;
        const float a = NextRandom() * 2.0f * math::kPi;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
        offset = dir * (shapeRadius * NextRandom());
    } else if (shape == ParticleShape::Cone) {
        const float spread = std::tan(shapeAngle * math::kDeg2Rad) * std::sqrt(NextRandom());
        const float a = NextRandom() * 2.0f * math::kPi;
        dir = glm::normalize(Vec3(spread * std::cos(a), spread * std::sin(a), 1.0f));
        const float rr = shapeRadius * std::sqrt(NextRandom());
        offset = {rr * std::cos(a), rr * std::sin(a), 0};
    }
    Vec3 position = offset;
    Vec3 velocity = dir * startSpeed;
    if (simulationSpace == SimulationSpace::World) {
        const Transform* t = transform();
        position = t->TransformPoint(offset);
        velocity = t->rotation() * velocity;
    }
    positions_.push_back(position);
    velocities_.push_back(velocity);
    ages_.push_back(0);
    lifetimes_.push_back(std::max(startLifetime, 1e-4f));
    colors_.push_back(startColor);
}

void ParticleSystem::AdvanceEmission(float dt) {
    if (!emitting_)
        return;
    burstFired_.resize(bursts.size(), 0);  // bursts may be authored after Play
    double step = dt;
    if (delayLeft_ > 0) {
        const double used = std::min(delayLeft_, step);
        delayLeft_ -= used;
        step -= used;
        if (delayLeft_ > 0)
            return;
    }
    // Walk the cycle in pieces that end at the cycle's end, so bursts and the rate restart on
    // each loop and a long frame does not skip a cycle's bursts.
    const double cycle = std::max(static_cast<double>(duration), 1e-3);
    while (step > 0 && emitting_) {
        const double piece = std::min(step, cycle - cycleTime_);
        cycleTime_ += piece;
        step -= piece;
        rateCarry_ += rateOverTime * piece;
        const int fromRate = static_cast<int>(rateCarry_);
        rateCarry_ -= fromRate;
        for (int i = 0; i < fromRate; ++i) EmitOne();
        for (std::size_t b = 0; b < bursts.size(); ++b) {
            const ParticleBurst& burst = bursts[b];
            while (burstFired_[b] < burst.cycles &&
                   burst.time + burst.interval * burstFired_[b] <= cycleTime_ + 1e-9) {
                for (int i = 0; i < burst.count; ++i) EmitOne();
                ++burstFired_[b];
            }
        }
        if (cycleTime_ + 1e-9 < cycle)
            break;
        if (!looping) {
            emitting_ = false;
            break;
        }
        cycleTime_ = 0;
        std::fill(burstFired_.begin(), burstFired_.end(), 0);
    }
}

void ParticleSystem::Remove(std::size_t i) {
    // Swap-remove keeps the arrays dense; draw order of sparks does not matter.
    const std::size_t last = positions_.size() - 1;
    positions_[i] = positions_[last];
    velocities_[i] = velocities_[last];
    ages_[i] = ages_[last];
    lifetimes_[i] = lifetimes_[last];
    colors_[i] = colors_[last];
    positions_.pop_back();
    velocities_.pop_back();
    ages_.pop_back();
    lifetimes_.pop_back();
    colors_.pop_back();
}

// In passes over whole arrays, which the compiler turns into vector code: every particle ages,
// the spent ones go, then the rest fall and move. Each survivor sees the same arithmetic as in
// a walk particle by particle.
void ParticleSystem::AdvanceParticles(float dt) {
    for (float& age : ages_) age += dt;
    for (std::size_t i = 0; i < ages_.size();) {
        if (ages_[i] >= lifetimes_[i])
            Remove(i);  // the last one moves here and is checked next
        else
            ++i;
    }
    if (positions_.empty())
        return;
    const std::size_t floats = positions_.size() * 3;
    float* velocity = glm::value_ptr(velocities_.front());
    float* position = glm::value_ptr(positions_.front());
    const float fall = -kGravity * gravityModifier * dt;
    if (fall != 0) {
        for (std::size_t i = 1; i < floats; i += 3) velocity[i] += fall;
    }
    for (std::size_t i = 0; i < floats; ++i) position[i] += velocity[i] * dt;
}

float ParticleSystem::size(std::size_t i) const {
    return startSize * math::Lerp(1.0f, endSizeFactor, ages_[i] / lifetimes_[i]);
}

Color ParticleSystem::color(std::size_t i) const {
    Color c = colors_[i];
    c.a = fadeOut ? startColor.a * (1.0f - ages_[i] / lifetimes_[i]) : startColor.a;
    return c;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0 || !playing_)
        return;
    AdvanceParticles(dt);
    AdvanceEmission(dt);
    if (!emitting_ && positions_.empty())
        playing_ = false;
}

}  // namespace platform
