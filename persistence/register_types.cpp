// The authored fields of the persistence components, named as in the code.
#include "persistence/register_types.h"

#include "persistence/saveable_entity.h"
#include "persistence/saving_system.h"
#include "platform/content/registry.h"

void RegisterPersistenceTypes(platform::TypeRegistry& registry) {
    using namespace Dev::Scripts::Saving;
    registry.Component<SavingSystem>("Dev.Scripts.Saving.SavingSystem");
    registry.Component<SaveableEntity>("Dev.Scripts.Saving.SaveableEntity")
        .Field("uniqueIdentifier", &SaveableEntity::uniqueIdentifier);
}
