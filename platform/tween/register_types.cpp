// Tween paths and eases that content authors pick by name (runway take-off, pop-ins).
#include "platform/tween/register_types.h"

#include "platform/content/registry.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_path.h"

namespace platform {

void RegisterTweenTypes(TypeRegistry& r) {
    r.Enum<PathType>("PathType",
                     {{"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}});
    std::vector<std::pair<std::string, Ease>> eases;
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        eases.emplace_back(EaseName(ease), ease);
    }
    r.Enum<Ease>("Ease", std::move(eases));
}

}  // namespace platform
