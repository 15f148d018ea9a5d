// Particle systems simulated on the CPU: bursts and a rate over time, start lifetime, speed,
// size and colour, gravity, fading, a cone or sphere emitter, world or local simulation space.
// Play/Stop/Clear from game code; each system advances in LateUpdate, after tweens have moved
// its emitter. Particles live in flat arrays (cheap enough for dozens of systems at once); the
// back end draws them as camera-facing quads from the render list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    int cycles = 1;         // how many times it fires in each cycle
    float interval = 0.1f;  // seconds between its cycles
};

enum class ParticleShape { Sphere, Cone, Point };
enum class SimulationSpace { Local, World };

class ParticleSystem final : public Component {
public:
    // --- authored
    float duration = 1;  // length of one emission cycle
    bool looping = false;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 0.3f;
    Color startColor = Color::White();
    float gravityModifier = 0;  // times 9.81 downwards
    float rateOverTime = 10;    // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;     // cone half-angle, degrees
    float shapeRadius = 0.2f;  // sphere radius or cone base radius
    SimulationSpace simulationSpace = SimulationSpace::World;
    float endSizeFactor = 1;  // size at death as a factor of the start size
    bool fadeOut = true;      // alpha falls to 0 over each particle's life
    std::string texture;      // content path; empty: a soft round dot
    // For decoration that loops everywhere (a sparkle on every coin of the track): while the
    // rendering camera cannot see as far as the system reaches (it is behind the camera, or
    // past the fog's end or the far plane), it neither moves nor emits, and carries on from
    // there once in sight. Sight is looked at every few frames (a pause or a resume comes at
    // most that late, out where nothing shows). Without a camera it always runs.
    bool pauseUnseen = false;

    // Starts (or resumes) emitting; with children, every system in the tree below too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    // Playing: emitting, or still showing particles after Stop or a finished cycle.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(positions_.size()); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(cycleTime_); }

    // Advances by `dt` seconds (LateUpdate calls it with the frame's delta).
    void Simulate(float dt);

    // Live particles for drawing, structure of arrays (positions in world space, or in the
    // emitter's local space when simulationSpace is Local). Size and alpha follow from a
    // particle's age, worked out when asked rather than stored every frame.
    const std::vector<Vec3>& positions() const { return positions_; }
    float size(std::size_t i) const;
    Color color(std::size_t i) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Reserve();
    bool Unseen();
    bool OutOfSight() const;
    void EmitOne();
    void AdvanceEmission(float dt);
    void AdvanceParticles(float dt);
    void Remove(std::size_t i);
    float NextRandom();  // 0..1, the system's own sequence (visuals never draw on game randomness)

    std::vector<Vec3> positions_, velocities_;
    std::vector<float> ages_, lifetimes_;
    std::vector<Color> colors_;  // the start colour each was emitted with
    std::vector<int> burstFired_;
    double cycleTime_ = 0;
    double delayLeft_ = 0;
    double rateCarry_ = 0;
    std::uint64_t rng_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool unseen_ = false;
    std::uint64_t nextSightCheck_ = 0;  // frame of the next look at the camera's sight
};

}  // namespace platform
