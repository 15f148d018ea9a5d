// Trigger contacts on a track: static trigger boxes spread along z and kinematic boxes flying
// through them, 1,000 fixed steps, our physics world against Bullet's dynamic-AABB broadphase
// (btDbvtBroadphase) with ghost-object pair tracking on the same scene, in the same run.
// Prints `ratio vs_bullet <ours / Bullet>` and `ratio growth_10x <10x scene / 1x scene>`.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "bench/ratio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace {

constexpr int kSteps = 1000;
constexpr float kStep = 0.02f;
constexpr int kTriggersPerScale = 500;
constexpr int kMoversPerScale = 50;
constexpr float kTrackPerScale = 1000;
const platform::Vec3 kTriggerSize{3, 2, 0.5f};
const platform::Vec3 kMoverSize{1, 1, 1};

struct Mover {
    platform::Vec3 start;
    float speed;
};

// The same track for both sides: `scale` times the triggers, movers and length.
struct Track {
    float length = 0;
    std::vector<platform::Vec3> triggers;
    std::vector<Mover> movers;

    explicit Track(int scale) : length(kTrackPerScale * scale) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> lane(-4, 4), speed(10, 30), along(0, length);
        const int triggerCount = kTriggersPerScale * scale;
        for (int i = 0; i < triggerCount; ++i) {
            triggers.push_back({lane(random), 1, (i + 0.5f) * length / triggerCount});
        }
        for (int i = 0; i < kMoversPerScale * scale; ++i) {
            movers.push_back({{lane(random), 1, along(random)}, speed(random)});
        }
    }
    // The mover's z one step on from `z`; past the end of the track it wraps round to the start.
    float MoverZ(const Mover& m, float z) const {
        z += m.speed * kStep;
        return z > length ? z - length : z;
    }
};

struct Tally {
    long enters = 0, stays = 0, exits = 0;
};

// ---------------------------------------------------------------- ours

class Counter : public platform::Component {
public:
    explicit Counter(Tally* tally) : tally_(tally) {}
    void OnTriggerEnter(platform::Collider&) override { ++tally_->enters; }
    void OnTriggerStay(platform::Collider&) override { ++tally_->stays; }
    void OnTriggerExit(platform::Collider&) override { ++tally_->exits; }

private:
    Tally* tally_;
};

class OursScene {
public:
    OursScene(const Track& track, Tally* tally) : track_(track) {
        platform::Scene& scene = engine_.ActiveScene();
        for (const platform::Vec3& p : track.triggers) {
            platform::GameObject* go = scene.CreateGameObject("gate");
            go->transform()->SetPosition(p);
            auto* box = go->AddComponent<platform::BoxCollider>();
            box->SetSize(kTriggerSize);
            box->SetIsTrigger(true);
        }
        for (const Mover& m : track.movers) {
            platform::GameObject* go = scene.CreateGameObject("plane");
            go->transform()->SetPosition(m.start);
            go->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
            go->AddComponent<platform::BoxCollider>()->SetSize(kMoverSize);
            go->AddComponent<Counter>(tally);
            movers_.push_back(go->transform());
            z_.push_back(m.start.z);
        }
    }
    void Step() {
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            z_[i] = track_.MoverZ(track_.movers[i], z_[i]);
            const platform::Vec3& s = track_.movers[i].start;
            movers_[i]->SetPosition({s.x, s.y, z_[i]});
        }
        engine_.physics().FixedStep(kStep);
    }

private:
    platform::Engine engine_;
    const Track& track_;
    std::vector<platform::Transform*> movers_;
    std::vector<float> z_;
};

// ---------------------------------------------------------------- Bullet

btVector3 ToBullet(const platform::Vec3& v) {
    return {v.x, v.y, v.z};
}

// Static triggers and kinematic ghost objects in a collision world; filter groups keep the
// pairs to ghost against trigger, the only pairs our rule reports on this track. Each step
// moves the ghosts' broadphase boxes, lets the broadphase update its pairs (the ghost pair
// callback keeps each ghost's list), then checks each listed box exactly and compares with
// the ghost's previous list to count enters, stays and exits.
class BulletScene {
public:
    BulletScene(const Track& track, Tally* tally)
        : track_(track),
          tally_(tally),
          dispatcher_(&config_),
          world_(&dispatcher_, &broadphase_, &config_),
          triggerShape_(ToBullet(kTriggerSize * 0.5f)),
          moverShape_(ToBullet(kMoverSize * 0.5f)) {
        broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback_);
        for (std::size_t i = 0; i < track.triggers.size(); ++i) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&triggerShape_);
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
            object->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), ToBullet(track.triggers[i])));
            object->setUserIndex(static_cast<int>(i));
            world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::KinematicFilter);
            SetExactAabb(*object);
            triggers_.push_back(std::move(object));
        }
        for (const Mover& m : track.movers) {
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(&moverShape_);
            ghost->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
            ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(m.start)));
            world_.addCollisionObject(ghost.get(), btBroadphaseProxy::KinematicFilter,
                                      btBroadphaseProxy::StaticFilter);
            SetExactAabb(*ghost);
            movers_.push_back(std::move(ghost));
            z_.push_back(m.start.z);
            previous_.emplace_back();
        }
        // Bullet at its best: the still triggers moved to its fixed tree (that takes a few
        // passes), then both trees rebuilt top-down instead of left as inserted along the track.
        for (int i = 0; i < 4; ++i) broadphase_.calculateOverlappingPairs(&dispatcher_);
        broadphase_.optimize();
    }
    ~BulletScene() {
        for (auto& g : movers_) world_.removeCollisionObject(g.get());
        for (auto& t : triggers_) world_.removeCollisionObject(t.get());
    }

    void Step() {
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            z_[i] = track_.MoverZ(track_.movers[i], z_[i]);
            const platform::Vec3& s = track_.movers[i].start;
            movers_[i]->getWorldTransform().setOrigin(btVector3(s.x, s.y, z_[i]));
            SetExactAabb(*movers_[i]);
        }
        broadphase_.calculateOverlappingPairs(&dispatcher_);
        for (std::size_t i = 0; i < movers_.size(); ++i) CountContacts(i);
    }

private:
    void SetExactAabb(btCollisionObject& object) {
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        broadphase_.setAabb(object.getBroadphaseHandle(), lo, hi, &dispatcher_);
    }

    void CountContacts(std::size_t i) {
        btPairCachingGhostObject& ghost = *movers_[i];
        const btBroadphaseProxy* self = ghost.getBroadphaseHandle();
        current_.clear();
        for (int k = 0; k < ghost.getNumOverlappingObjects(); ++k) {
            const btCollisionObject* other = ghost.getOverlappingObject(k);
            const btBroadphaseProxy* p = other->getBroadphaseHandle();
            if (TestAabbAgainstAabb2(self->m_aabbMin, self->m_aabbMax, p->m_aabbMin,
                                     p->m_aabbMax)) {
                current_.push_back(other->getUserIndex());
            }
        }
        std::sort(current_.begin(), current_.end());
        std::vector<int>& before = previous_[i];
        std::size_t a = 0, b = 0;
        while (a < before.size() || b < current_.size()) {
            if (b == current_.size() || (a < before.size() && before[a] < current_[b])) {
                ++tally_->exits;
                ++a;
            } else if (a == before.size() || current_[b] < before[a]) {
                ++tally_->enters;
                ++b;
            } else {
                ++tally_->stays;
                ++a;
                ++b;
            }
        }
        before.swap(current_);
    }

    const Track& track_;
    Tally* tally_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    btGhostPairCallback ghostCallback_;
    btBoxShape triggerShape_, moverShape_;
    std::vector<std::unique_ptr<btCollisionObject>> triggers_;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> movers_;
    std::vector<float> z_;
    std::vector<std::vector<int>> previous_;
    std::vector<int> current_;
};

// ---------------------------------------------------------------- runs

template <class SceneT>
void RunTrack(benchmark::State& state) {
    const Track track(static_cast<int>(state.range(0)));
    Tally tally;
    SceneT scene(track, &tally);
    scene.Step();  // first contacts and settling happen outside the timing
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) scene.Step();
    }
    state.counters["enters_per_run"] =
        static_cast<double>(tally.enters) / static_cast<double>(state.iterations());
}

void OursTrack(benchmark::State& state) {
    RunTrack<OursScene>(state);
}
void BulletTrack(benchmark::State& state) {
    RunTrack<BulletScene>(state);
}
BENCHMARK(OursTrack)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BulletTrack)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Both sides must see the same contacts, or the comparison means nothing.
template <class SceneT>
Tally Count(const Track& track) {
    Tally tally;
    SceneT scene(track, &tally);
    for (int i = 0; i <= kSteps; ++i) scene.Step();
    return Tally(tally);  // before the scene goes: taking it down ends the contacts left
}

}  // namespace

int main(int argc, char** argv) {
    const Track track(1);
    const Tally ours = Count<OursScene>(track), bullet = Count<BulletScene>(track);
    std::printf("contacts ours enter %ld stay %ld exit %ld; bullet enter %ld stay %ld exit %ld\n",
                ours.enters, ours.stays, ours.exits, bullet.enters, bullet.stays, bullet.exits);
    const auto& times = bench::RunAll(argc, argv);
    bench::Ratios ratios(times);
    if (ours.enters != bullet.enters || ours.exits != bullet.exits)
        ratios.Fail("the two sides disagree on the contacts");
    ratios.Add("vs_bullet", "OursTrack/1", "BulletTrack/1", bench::Goal::AtMost, 0.5);
    ratios.Add("growth_10x", "OursTrack/10", "OursTrack/1", bench::Goal::AtMost, 15);
    return ratios.Print();
}
