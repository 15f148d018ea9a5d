// The developer test keys: N reports the current level as won to the level flow hub, once per
// level manager of the scene (Update). The two switches raise the test events when the
// component's authored values arrive (its start step: a load or the window's content reload),
// each switch clearing itself. Leans on the level managers, the flow hub and TestActions.
#pragma once

#include "platform/core/component.h"

class TestControlBehaviour : public platform::Component {
public:
    bool simulateWin = false;
    bool simulateFail = false;

    void Start() override { OnValidate(); }
    void Update() override;

    // When a TestActions singleton exists: simulateWin set raises its onLevelCompleted with
    // LevelType_1 and clears it; then simulateFail set raises onLevelFailed and clears it.
    void OnValidate();

private:
    static void CompleteLevels();
};
