// The first-steps hint sequence: a hint panel and an animated hand that go through hold and
// drag, tap to speed, click to add, and drag and merge. Registers as the live tutorial on
// creation; its steps are called from authored events (the level flow's, in the game scene).
// Leans on the hint animator's bool parameters and the preference store ("isTutorialEnd").
#pragma once

#include <string_view>

#include "base/singleton.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

class TutorialManager : public platform::Component {
public:
    // Written as 1 when the tutorial ends.
    static constexpr std::string_view kTutorialEndKey = "isTutorialEnd";

    // Copied out of line: the referenced types are only declared here.
    TutorialManager();
    TutorialManager(const TutorialManager& other);
    ~TutorialManager() override;

    // The tutorial created last; one destroyed with its scene reads as absent.
    static TutorialManager* Instance() { return SingletonSlot<TutorialManager>::Get(); }

    platform::Ref<platform::GameObject> handImage;
    // Drives the hand by the bools "TapToSpeed", "ClickToAdd" and "DragAndMerge".
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::GameObject> Panel;
    platform::Ref<platform::GameObject> holdAndDrag;
    platform::Ref<platform::GameObject> tapToSpeed;
    bool isTapWorked = false;
    platform::Ref<platform::GameObject> clickToAdd;
    bool isClickWorked = false;
    platform::Ref<platform::GameObject> dragAndMerge;
    bool isDragWorked = false;

    void Awake() override;

    // Step 1: shows the hand, the panel and the hold-and-drag hint, unless the tutorial has
    // ended on an earlier play ("isTutorialEnd" is 1).
    void StartTutorial();
    // Steps 2 to 4 run once each; each hides only the hint of the step before it, so steps
    // called out of order can leave several hints on screen.
    void TapToSpeed();
    void ClickToAdd();
    void DragToMerge();
    // Stores the end and hides the hand and the panel.
    void EndTutorial();

private:
    // Sets the animator bool, hides `previous` and shows `next`.
    void Advance(int parameter, const platform::Ref<platform::GameObject>& previous,
                 const platform::Ref<platform::GameObject>& next);
};
