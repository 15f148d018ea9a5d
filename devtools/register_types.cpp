// The authored fields of the devtools folder's types, named as in the code: the screenshot
// taker (with the key codes it is authored with), the test events and the test control.
#include "devtools/register_types.h"

#include <string>
#include <utility>
#include <vector>

#include "devtools/screenshot_taker.h"
#include "devtools/test_actions.h"
#include "devtools/test_control_behaviour.h"
#include "platform/content/registry.h"
#include "platform/core/input.h"

namespace {

void RegisterKeyCodes(platform::TypeRegistry& r) {
    std::vector<std::pair<std::string, platform::Key>> members;
    for (int i = 1; i < static_cast<int>(platform::Key::Count); ++i) {
        const auto key = static_cast<platform::Key>(i);
        members.emplace_back(platform::KeyName(key), key);
    }
    r.Enum<platform::Key>("KeyCode", std::move(members));
}

}  // namespace

void RegisterDevtoolsTypes(platform::TypeRegistry& registry) {
    // The names of Key are entered before ScreenshotTaker, whose ssKey field is of that type.
    RegisterKeyCodes(registry);
    // myCamera, ssCount and the two flags are public as well but have no entry: Start and the
    // capture run set them.
    registry.Component<ScreenshotTaker>("ScreenshotTaker")
        .Field("ssKey", &ScreenshotTaker::ssKey)
        .Field("Resolutions", &ScreenshotTaker::Resolutions);
    // Registered without fields, since its two members are events that code raises.
    registry.Component<TestActions>("TestActions");
    // A switch authored as true acts at Start, which calls OnValidate.
    registry.Component<TestControlBehaviour>("TestControlBehaviour")
        .Field("simulateWin", &TestControlBehaviour::simulateWin)
        .Field("simulateFail", &TestControlBehaviour::simulateFail);
}
