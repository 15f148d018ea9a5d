// A flag roll beside the track: aircraft flying through unroll it (a holder aircraft carries the
// free corner on), and it tears off when its health is used up or the runner nears it damaged;
// the loose copy flies off the screen and hands the damage to the evolve bar. Start, trigger
// contacts, Update; leans on the aircraft pool, both tween systems and the main camera.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/id_tween.h"

namespace platform {
class Camera;
class Cloth;
class Collider;
class Material;
class ParticleSystem;
class Renderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace platform
class DamageTextChanger;
class PlaneAirCraft;

class RollFlagAirCraft : public platform::Component {
public:
    // Its timings, sizes and power toughening are RollFlagTuning, reached through TrackTuning.

    // The run report's hook: raised once for every flag that tears off.
    static inline platform::Event<> onFlagTorn;

    // Copied out of line: the referenced types are only declared here.
    RollFlagAirCraft();
    RollFlagAirCraft(const RollFlagAirCraft& other);
    ~RollFlagAirCraft() override;

    platform::Ref<platform::Renderer> renderer;
    // Damage needed to tear the flag off; raised at start by the power upgrade.
    float maxHealth = 0;
    platform::Ref<platform::Transform> holdingPoint;
    platform::Ref<platform::Transform> lastHoldingPoint;
    platform::Ref<DamageTextChanger> textChanger;
    platform::Ref<platform::Transform> modelToRotate;
    platform::Ref<platform::SkinnedMeshRenderer> rollSkinnedMeshRenderer;
    platform::Ref<platform::Collider> myCollider;
    platform::Ref<platform::Renderer> fakeFlagRenderer;
    platform::Ref<platform::Transform> fakeFlag;
    platform::Ref<platform::Cloth> flagCloth;
    // Right flags unroll towards +x, left flags towards -x.
    bool isRightFlag = false;
    // Half range m of the cut-off height: -m is rolled up, +m unrolled.
    float minFlagSizeInShader = 0;
    platform::Ref<platform::Transform> holdingModel;
    platform::Ref<platform::Transform> roll;
    platform::Ref<PlaneAirCraft> firstAirCraft;
    std::shared_ptr<platform::Material> materialToApplyChanges;
    std::shared_ptr<platform::Material> fakeMaterialToApplyChanges;
    platform::Ref<platform::Camera> mainCam;
    // No behaviour reads these two.
    platform::Vec3 stockScale{1, 1, 0.5f};
    platform::Vec3 upScale{1.5f, 1.5f, 0.75f};
    float damage = 0;
    // No behaviour reads it.
    float initialHealth = 0;
    float currentDegree = 0;
    // Degrees the roll turns per point of damage: a full turn over the whole health.
    float perHitDegree = 0;
    bool hasFirstCraft = false;
    bool isDead = false;
    bool isCollected = false;
    // Distance ahead of the runner, along z, at which a damaged flag tears off.
    float collectDistance = 0;
    platform::Ref<platform::ParticleSystem> tearEffect;
    platform::Ref<platform::GameObject> BoardObject;
    float rendererBoundX = 0;
    platform::TweenId cutoffTween = platform::kNoTween;
    platform::Vec3 holdPointInitialPos{0, 0, 0};
    platform::Vec3 upScaleOfRoll{2.3f, 2, 2.3f};
    platform::Vec3 downScaleOfRoll{2, 1.7f, 2};
    // No behaviour reads these two.
    platform::Vec3 point2{0, 0, 0};
    platform::Vec3 point3{0, 0, 0};
    bool isClosed = false;

    platform::Transform* HoldingPoint() const { return holdingPoint.Get(); }

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void Update() override;

private:
    void ScaleHealthByPower();
    void SetRollThickness() const;
    void ShowRemaining(float health) const;
    // d / maxHealth; a flag without health counts every hit as its whole health.
    float ShareOfHealth(float value) const;
    void CreateHolder(float hitDamage);
    void HitEffect(float hitDamage);
    void DragCorner(float hitDamage);
    void HoldCorner() const;
    void TweenCutoff();
    void DamageCheck();
    void TearOff();
    void CloseBoard() const;
    void ReleaseLooseCopy() const;
    bool RunnerInReach() const;
    bool LooseCopyOnScreen() const;
    void HandOver();
};
