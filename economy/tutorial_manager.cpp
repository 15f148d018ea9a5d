// TutorialManager: the four hint steps, the animator bools they set and the stored end.
#include "economy/tutorial_manager.h"

#include "persistence/preference_store.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace {

// Runs a one-time sequence of hints in which each later step raises an animator bool, hides the
// hint before it and shows its own. The three steps share Advance and differ in their flag, bool
// and pair of hints. The stored end is read by StartTutorial alone; the later steps test just
// their own flags.
void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.Get())
        o->SetActive(shown);
}

// The parameter hashes, made once.
int TapToSpeedId() {
    static const int id = platform::Animator::StringToHash("TapToSpeed");
    return id;
}
int ClickToAddId() {
    static const int id = platform::Animator::StringToHash("ClickToAdd");
    return id;
}
int DragAndMergeId() {
    static const int id = platform::Animator::StringToHash("DragAndMerge");
    return id;
}

}  // namespace

TutorialManager::TutorialManager() = default;
TutorialManager::TutorialManager(const TutorialManager& other) = default;
TutorialManager::~TutorialManager() = default;

void TutorialManager::Awake() {
    SingletonSlot<TutorialManager>::ClaimLatest(this);
}

// A player who has finished the tutorial once is not shown it again.
void TutorialManager::StartTutorial() {
    // A key that was never written reads as 0, so a first play goes on to show the hints.
    if (PreferenceStore::GetInt(kTutorialEndKey, 0) == 1)
        return;
    SetShown(handImage, true);
    SetShown(Panel, true);
    SetShown(holdAndDrag, true);
}

void TutorialManager::TapToSpeed() {
    if (isTapWorked)
        return;
    // Set before Advance, so a call arriving while the hints are being switched already returns at
    // the guard.
    isTapWorked = true;
    Advance(TapToSpeedId(), holdAndDrag, tapToSpeed);
}

void TutorialManager::ClickToAdd() {
    if (isClickWorked)
        return;
    isClickWorked = true;
    Advance(ClickToAddId(), tapToSpeed, clickToAdd);
}

void TutorialManager::DragToMerge() {
    if (isDragWorked)
        return;
    isDragWorked = true;
    Advance(DragAndMergeId(), clickToAdd, dragAndMerge);
}

void TutorialManager::EndTutorial() {
    PreferenceStore::SetInt(kTutorialEndKey, 1);
    SetShown(handImage, false);
    SetShown(Panel, false);
}

void TutorialManager::Advance(int parameter, const platform::Ref<platform::GameObject>& previous,
                              const platform::Ref<platform::GameObject>& next) {
    // Without an animator only the bool is skipped and the hints still swap. Nothing here sets a
    // bool back to false.
    if (platform::Animator* hand = animator.Get())
        hand->SetBool(parameter, true);
    SetShown(previous, false);
    SetShown(next, true);
}
