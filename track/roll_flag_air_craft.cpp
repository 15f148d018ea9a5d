// RollFlagAirCraft: hits are taken only while the flag stands (rolled up or unrolling); the
// damage check runs at the end of every corner tween, so three quick hits that use the health
// up tear the flag off at the first of those ends, and the later ends find it torn already.
#include "track/roll_flag_air_craft.h"

#include <algorithm>
#include <array>
#include <string>

#include "aircraft/damage_text_changer.h"
#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "aircraft/state_controller.h"
#include "base/upgrade_values.h"
#include "core/evolve.h"
#include "core/game_manager.h"
#include "core/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "shell/haptic_manager.h"
#include "track/track_tuning.h"

namespace {

const RollFlagTuning& Tuning() {
    return TrackTuning::FlagRolls();
}

// The renderer's own copy of its material, shared with the tweens that change it.
std::shared_ptr<platform::Material> OwnMaterial(platform::Renderer* renderer) {
    // A renderer that is absent or has no material gives null, which SetFloat below skips, so a
    // flag can lack either renderer and still run.
    if (renderer == nullptr || renderer->material() == nullptr)
        return nullptr;
    return renderer->sharedMaterial;
}

void SetFloat(const std::shared_ptr<platform::Material>& material, platform::ShaderPropertyId id,
              float value) {
    if (material)
        material->SetFloat(id, value);
}

}  // namespace

RollFlagAirCraft::RollFlagAirCraft() = default;
RollFlagAirCraft::RollFlagAirCraft(const RollFlagAirCraft& other) = default;
RollFlagAirCraft::~RollFlagAirCraft() = default;

// Health is scaled first because the number on the board, the degrees per point and the roll's
// thickness are all derived from the final maxHealth.
void RollFlagAirCraft::Start() {
    ScaleHealthByPower();
    // The flag stays in play after the error: ShareOfHealth answers 1, perHitDegree stays 0, and
    // the check after the first hit finds damage at or above maxHealth.
    if (maxHealth <= 0) {
        platform::Log::Error(gameObject()->name() + ": RollFlagAirCraft maxHealth is " +
                             platform::ShortestFloat(maxHealth) +
                             "; the first hit tears the flag off");
    }
    materialToApplyChanges = OwnMaterial(renderer.Get());
    fakeMaterialToApplyChanges = OwnMaterial(fakeFlagRenderer.Get());
    SetFloat(materialToApplyChanges, platform::shader_ids::CutoffHeight(), -minFlagSizeInShader);
    ShowRemaining(maxHealth);
    // A health of 90 gives 4 degrees per point, so a hit of 25 turns the roll 100 degrees. The
    // test keeps a flag without health from dividing by zero.
    perHitDegree = maxHealth > 0 ? 360 / maxHealth : 0;
    // The loose copy stays hidden until ReleaseLooseCopy brings it out.
    if (platform::Transform* copy = fakeFlag.Get())
        copy->gameObject()->SetActive(false);
    SetRollThickness();
    // From here on this field is the corner's running target, which DragCorner moves on with every
    // hit, and not its start position.
    if (platform::Transform* corner = holdingPoint.Get())
        holdPointInitialPos = corner->position();
    // The width is measured once, while the flag is still rolled up. Without a renderer it stays 0
    // and hits leave the corner where it is.
    if (platform::Renderer* flag = renderer.Get())
        rendererBoundX = flag->bounds().size().x;
    mainCam = platform::Camera::main();
}

// Level 1 adds nothing. At level 3 with a draw of 10, a flag of 50 becomes 50 + 2 * 10 = 70. The
// draw is made once per flag, so equal flags can end up with different health.
void RollFlagAirCraft::ScaleHealthByPower() {
    if (maxHealth <= Tuning().unscaledHealth)
        return;
    const float level = UpgradeValues::Level(IncrementalIndex::Power);
    // The upper bound of an integer range is exclusive, so the 1 is added to let the highest value
    // be drawn.
    const int perLevel = platform::Random::Range(Tuning().minHealthPerPowerLevel,
                                                 Tuning().maxHealthPerPowerLevel + 1);
    maxHealth += (level - 1) * static_cast<float>(perLevel);
}

void RollFlagAirCraft::SetRollThickness() const {
    platform::SkinnedMeshRenderer* rollMesh = rollSkinnedMeshRenderer.Get();
    if (rollMesh == nullptr || maxHealth < Tuning().unscaledHealth)
        return;
    // Uses the health after scaling: with the default tuning 20 gives 0, 510 gives 490 * 100 / 980
    // = 50, and from 1000 on the weight is held at 100. A flag below unscaledHealth returned above
    // and keeps the weight its mesh came with.
    const float weight = maxHealth > Tuning().thickestHealth
                             ? 100
                             : (maxHealth - Tuning().unscaledHealth) * 100 /
                                   (Tuning().thickestHealth - Tuning().unscaledHealth);
    rollMesh->SetBlendShapeWeight(0, weight);
}

// Damage can exceed maxHealth until DamageCheck caps it, so the number is floored at 0 here.
void RollFlagAirCraft::ShowRemaining(float health) const {
    if (DamageTextChanger* board = textChanger.Get())
        board->SetDamageText(health > 0 ? health : 0);
}

// The share is not capped: a hit of 150 on a health of 100 gives 1.5, and callers that need a
// limit apply their own.
float RollFlagAirCraft::ShareOfHealth(float value) const {
    return maxHealth > 0 ? value / maxHealth : 1;
}

// Contacts add damage at once, but the flag is declared dead later, when a corner tween ends. Hits
// landing in between still count and still animate. The isCollected test covers a flag torn off by
// the runner, which may not be dead.
void RollFlagAirCraft::OnTriggerEnter(platform::Collider& other) {
    const PlaneAirCraft* plane = other.GetComponent<PlaneAirCraft>();
    if (plane == nullptr || isDead || isCollected)
        return;
    const float hitDamage = plane->Damage();
    if (HapticManager* haptics = HapticManager::instance())
        haptics->MediumImpact();
    // If no holder could be had, hasFirstCraft stays false and the next hit tries again.
    if (!hasFirstCraft)
        CreateHolder(hitDamage);
    // The total must grow before the calls below, since the number and the cut-off are computed
    // from it.
    damage += hitDamage;
    ShowRemaining(maxHealth - damage);
    HitEffect(hitDamage);
    DragCorner(hitDamage);
    HoldCorner();
    TweenCutoff();
}

// The holder comes from the pool and stays with the flag; a scene without a pool has none.
void RollFlagAirCraft::CreateHolder(float hitDamage) {
    PlanePool* pool = PlanePool::Instance();
    PlaneAirCraft* holder = pool != nullptr ? pool->GetFromPool() : nullptr;
    if (holder == nullptr)
        return;
    firstAirCraft = holder;
    hasFirstCraft = true;
    if (auto* states = holder->StateController())
        states->ChangeState(states->SpawnState);
    // The holder is itself a PlaneAirCraft sitting at the flag, so with its collider on it could
    // be taken for another hit.
    holder->SetColliderEnabled(false);
    holder->SetDamage(hitDamage);
    platform::Transform* t = holder->transform();
    const platform::Transform* corner = holdingPoint.Get();
    const float turn = isRightFlag ? Tuning().holderTurn : -Tuning().holderTurn;
    t->SetPositionAndRotation(corner != nullptr ? corner->position() : transform()->position(),
                              platform::math::Euler({0, turn, 0}));
    // The held piece hangs from the holder, so it shrinks away with it in TearOff.
    if (platform::Transform* piece = holdingModel.Get())
        piece->SetParent(t, true);
}

void RollFlagAirCraft::HitEffect(float hitDamage) {
    platform::Transform* model = modelToRotate.Get();
    if (model != nullptr) {
        // With a health of 100, a hit of 30 takes the width from 1 to 0.7, and a further 70 stops
        // at minRollWidth. The scale read is the current one, so a hit during the previous tween
        // subtracts from a width still on its way down.
        const float width = std::clamp(model->localScale().x - ShareOfHealth(hitDamage),
                                       Tuning().minRollWidth, 1.0f);
        platform::Tweens::Scale(model, platform::Vec3(width, 1, width), Tuning().hitSeconds);
    }
    if (platform::Transform* body = roll.Get()) {
        // The pop settles on the fixed rest size, not on the scale found at the hit, so
        // overlapping hits do not leave the roll enlarged.
        const platform::Vec3 rest = downScaleOfRoll;
        platform::Tweens::Scale(body, upScaleOfRoll, Tuning().hitSeconds).OnComplete([body, rest] {
            platform::Tweens::Scale(body, rest, Tuning().hitSeconds);
        });
    }
    // The angle is summed in a field and not read back from the model, so a turn cut short by the
    // next hit is still made up in full.
    currentDegree += hitDamage * perHitDegree;
    if (model != nullptr) {
        const float turn = isRightFlag ? currentDegree : -currentDegree;
        platform::Tweens::Rotate(model, platform::Vec3(0, turn, 0), Tuning().hitSeconds);
    }
}

// Over the whole health the corner travels the tuning's cornerTravel share of the flag's width
// sideways (towards the side the flag unrolls to) and the same distance forward.
void RollFlagAirCraft::DragCorner(float hitDamage) {
    // A flag 4 wide with a health of 100, hit for 25, moves its corner 4 * 0.25 * 0.9 = 0.9 units.
    const float step = rendererBoundX * ShareOfHealth(hitDamage) * Tuning().cornerTravel;
    // Steps add up on the target and not on the corner's present position, so quick hits lose no
    // distance.
    holdPointInitialPos += platform::Vec3(isRightFlag ? step : -step, 0, step);
    platform::Transform* corner = holdingPoint.Get();
    if (corner == nullptr) {
        // Without a corner there is no tween to end, so the check is scheduled after the same
        // delay; otherwise the flag could not die from its hits.
        InvokeCall([this] { DamageCheck(); }, Tuning().cornerSeconds);
        return;
    }
    // The tween runs on the corner, so the flag is looked up again when it ends and the check is
    // skipped if it is gone.
    platform::Ref<RollFlagAirCraft> self(this);
    platform::Tweens::Move(corner, holdPointInitialPos, Tuning().cornerSeconds).OnComplete([self] {
        if (RollFlagAirCraft* flag = self.Get())
            flag->DamageCheck();
    });
}

// As a child of the corner, the holder is carried along by the tween DragCorner has just started.
void RollFlagAirCraft::HoldCorner() const {
    PlaneAirCraft* holder = firstAirCraft.Get();
    platform::Transform* corner = holdingPoint.Get();
    if (holder != nullptr && corner != nullptr)
        holder->transform()->SetParent(corner, true);
}

// One cut-off tween runs at a time: each starts from the value the last one reached, and a
// tween left running would write over the torn-off cut-off.
void RollFlagAirCraft::TweenCutoff() {
    const float m = minFlagSizeInShader;
    // Maps the share 0 to 1 onto -m to +m: with m = 3.9, a quarter of the health gives 0.25 * 7.8
    // - 3.9 = -1.95. Damage beyond the health goes past +m.
    const float to = ShareOfHealth(damage) * 2 * m - m;
    platform::IdTweens::Kill(cutoffTween);
    cutoffTween = platform::IdTweens::MaterialFloat(this, materialToApplyChanges,
                                                    platform::shader_ids::CutoffHeight(), to,
                                                    Tuning().cutoffSeconds)
                      .id();
}

// Runs once for every hit, at the end of its corner move. After a tear-off by the runner isDead is
// still false, so a pending check may yet cap the damage and mark the flag dead; TearOff then
// returns at once.
void RollFlagAirCraft::DamageCheck() {
    if (isDead || damage < maxHealth)
        return;
    // Surplus damage from the last hits is dropped, so the bar is not given more than maxHealth.
    damage = maxHealth;
    ShowRemaining(0);
    isDead = true;
    // Must come before TearOff, because ReleaseLooseCopy launches the copy from holdingPoint.
    holdingPoint = lastHoldingPoint;
    TearOff();
}

// A flag tears off once, whether its health ran out or the runner came near first.
void RollFlagAirCraft::TearOff() {
    if (isCollected)
        return;
    platform::IdTweens::Kill(cutoffTween);
    isCollected = true;
    SetFloat(materialToApplyChanges, platform::shader_ids::CutoffHeight(), Tuning().tornCutoff);
    SetFloat(materialToApplyChanges, platform::shader_ids::NoiseStr(), Tuning().tornNoise);
    if (PlaneAirCraft* holder = firstAirCraft.Get()) {
        // A spawn pop still running would grow the holder back after it vanished.
        platform::Transform* t = holder->transform();
        platform::Tweens::Kill(t);
        platform::Tweens::Scale(t, platform::Vec3(0), Tuning().holderVanishSeconds);
    }
    if (platform::ParticleSystem* effect = tearEffect.Get())
        effect->Play();
    CloseBoard();
    ReleaseLooseCopy();
    if (platform::Collider* collider = myCollider.Get())
        collider->SetEnabled(false);
    // The loose copy is shown fully unrolled, at +m, however far the flag itself had come.
    SetFloat(fakeMaterialToApplyChanges, platform::shader_ids::CutoffHeight(), minFlagSizeInShader);
    // Raised last, when the flag is already marked as torn and its collider is off.
    onFlagTorn.Invoke();
}

void RollFlagAirCraft::CloseBoard() const {
    if (DamageTextChanger* number = textChanger.Get())
        number->gameObject()->SetActive(false);
    platform::GameObject* board = BoardObject.Get();
    if (board == nullptr)
        return;
    // The board is switched off when its shrinking ends, while the number on it went at once.
    platform::Tweens::Scale(board->transform(), Tuning().boardClosedScale,
                            Tuning().boardCloseSeconds)
        .SetEase(platform::Ease::InBack)
        .OnComplete([board] { board->SetActive(false); });
}

void RollFlagAirCraft::ReleaseLooseCopy() const {
    platform::Transform* copy = fakeFlag.Get();
    if (copy != nullptr)
        copy->gameObject()->SetActive(true);
    if (platform::Cloth* cloth = flagCloth.Get())
        cloth->SetEnabled(false);
    if (copy == nullptr)
        return;
    const platform::Transform* corner = holdingPoint.Get();
    const platform::Vec3 from = corner != nullptr ? corner->position() : copy->position();
    // The copy is moved to the corner before it is detached, so it leaves from where the flag was
    // held and no longer follows the flag's transform.
    copy->SetPosition(from);
    copy->SetParent(nullptr, true);
    // From a corner at x 3, z 40 the default tuning leads to x -10, z 41 at the same height.
    const std::array<platform::Vec3, 2> path = {
        from, platform::Vec3(Tuning().flyAwayX, from.y, from.z + Tuning().flyAwayForward)};
    platform::Tweens::Path(copy, path,
                           isRightFlag ? Tuning().rightFlyAwaySeconds : Tuning().leftFlyAwaySeconds,
                           platform::PathType::CatmullRom, Tuning().flyAwayResolution)
        .SetLookAt(Tuning().flyAwayLookAhead);
}

void RollFlagAirCraft::Update() {
    // An untouched flag is left standing when the runner passes. A flag torn here can be handed
    // over in the same frame if its copy is missing or already off the screen.
    if (!isCollected && damage != 0 && RunnerInReach())
        TearOff();
    if (isCollected && !isClosed && !LooseCopyOnScreen())
        HandOver();
}

// With the runner at z 30 and a collectDistance of 5, flags at z 35 or less are in reach,
// including those already behind.
bool RollFlagAirCraft::RunnerInReach() const {
    const PlayerController* runner = PlayerController::Instance();
    return runner != nullptr &&
           transform()->position().z <= runner->transform()->position().z + collectDistance;
}

// Without a camera or a loose copy there is no screen for the copy to leave: it counts as gone.
bool RollFlagAirCraft::LooseCopyOnScreen() const {
    const platform::Camera* camera = mainCam.Get();
    const platform::Transform* copy = fakeFlag.Get();
    if (camera == nullptr || copy == nullptr)
        return false;
    // Viewport coordinates run from 0 to 1 across the screen. The test uses the copy's origin, so
    // part of the cloth may still be visible when it counts as gone.
    const platform::Vec3 at = camera->WorldToViewportPoint(copy->position());
    return at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1;
}

void RollFlagAirCraft::HandOver() {
    // Closes the flag even if there is no bar to take the points, so Update does not try again.
    isClosed = true;
    if (const GameManager* game = GameManager::Instance()) {
        // After a tear-off by the runner this is the partial damage dealt so far, not the whole
        // health.
        if (Evolve* bar = game->Evolve())
            bar->UpgradeTemporary(damage);
    }
    if (platform::Transform* copy = fakeFlag.Get())
        copy->gameObject()->SetActive(false);
}
