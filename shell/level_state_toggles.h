// Hints, buttons and markers that belong to one phase of a level: each toggle hides its own
// scene object when the level starts, is completed or is failed. Subscribed to the level flow
// hub while enabled; the handler runs in whatever phase raises the event.
#pragma once

#include "platform/core/component.h"
#include "shell/level_type.h"

namespace Reusable::Actions {
class GameFlowActions;
}

// The shared shape of the three toggles: which hub event to listen to is the derived type's.
class LevelStateToggle : public platform::Component {
public:
    void Start() override { Subscribe(); }
    void OnEnable() override;
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

protected:
    virtual void Listen(Reusable::Actions::GameFlowActions& flow) = 0;
    // Removes every subscription of this toggle, however often it was added.
    virtual void Forget(Reusable::Actions::GameFlowActions& flow) = 0;
    // Whether the phase the toggle belongs to is already over when it is switched on.
    virtual bool PhaseOver() const { return false; }
    void DisableSelf();

private:
    void Subscribe();
    void Unsubscribe();
};

// Hides its object at the level start. A hint switched on after the level has started hides at
// once, so it never stays over the whole run.
class DisableOnLevelStart : public LevelStateToggle {
protected:
    void Listen(Reusable::Actions::GameFlowActions& flow) override;
    void Forget(Reusable::Actions::GameFlowActions& flow) override;
    bool PhaseOver() const override;
};

// Hides its object when the level is won (the level kind is ignored).
class DisableOnLevelComplete : public LevelStateToggle {
protected:
    void Listen(Reusable::Actions::GameFlowActions& flow) override;
    void Forget(Reusable::Actions::GameFlowActions& flow) override;

private:
    void LevelCompleted(Reusable::Managers::LevelType) { DisableSelf(); }
};

// Hides its object when the level is failed.
class DisableOnFail : public LevelStateToggle {
protected:
    void Listen(Reusable::Actions::GameFlowActions& flow) override;
    void Forget(Reusable::Actions::GameFlowActions& flow) override;
};
