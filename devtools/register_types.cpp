// The authored fields of the devtools folder's types, named as in the code: the screenshot
// taker (with the key codes it is authored with), the test events and the test control.
#include "devtools/register_types.h"

#include "devtools/screenshot_taker.h"
#include "devtools/test_actions.h"
#include "devtools/test_control_behaviour.h"
#include "platform/content/registry.h"
#include "platform/core/input.h"

namespace {

// Enters the developer components in the type registry, so that authored data can refer to them,
// their fields and their key values by text. The key names go in first as a table from text to Key
// value, then the three components follow. Only members meant for authoring get a field entry;
// state that the components set for themselves while running is left out.
void RegisterKeyCodes(platform::TypeRegistry& r) {
    using platform::Key;
    // The pairs are written by hand, so a Key value without a row here has no text name in this
    // enum. In each row the text equals the enumerator's name.
    r.Enum<Key>("KeyCode", {{"Escape", Key::Escape},
                            {"Space", Key::Space},
                            {"Enter", Key::Enter},
                            {"R", Key::R},
                            {"F11", Key::F11},
                            {"A", Key::A},
                            {"B", Key::B},
                            {"C", Key::C},
                            {"D", Key::D},
                            {"E", Key::E},
                            {"L", Key::L},
                            {"M", Key::M},
                            {"N", Key::N},
                            {"P", Key::P},
                            {"S", Key::S},
                            {"W", Key::W},
                            {"X", Key::X},
                            {"Z", Key::Z},
                            {"Q", Key::Q},
                            {"Alpha0", Key::Alpha0},
                            {"Alpha1", Key::Alpha1},
                            {"Alpha2", Key::Alpha2},
                            {"Alpha3", Key::Alpha3},
                            {"Alpha4", Key::Alpha4},
                            {"Alpha5", Key::Alpha5},
                            {"Alpha6", Key::Alpha6},
                            {"Alpha7", Key::Alpha7},
                            {"Alpha8", Key::Alpha8},
                            {"Alpha9", Key::Alpha9},
                            {"Left", Key::Left},
                            {"Right", Key::Right},
                            {"Up", Key::Up},
                            {"Down", Key::Down},
                            {"LeftShift", Key::LeftShift},
                            {"LeftAlt", Key::LeftAlt}});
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
