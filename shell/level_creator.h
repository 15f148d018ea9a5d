// The level-building hook the level managers call once on creation. The level's objects come
// from the GameManager's templates, so the hook only reminds the developer where building
// logic would go. No dependencies beyond the component base.
#pragma once

#include "platform/core/component.h"

namespace Reusable::Managers {

class ILevelCreator {
public:
    virtual ~ILevelCreator() = default;
    virtual void CreateLevel() = 0;
};

class LevelCreator : public platform::Component, public ILevelCreator {
public:
    void CreateLevel() override;
};

class Level2Creator : public platform::Component, public ILevelCreator {
public:
    void CreateLevel() override;
};

class Level3Creator : public platform::Component, public ILevelCreator {
public:
    void CreateLevel() override;
};

}  // namespace Reusable::Managers
