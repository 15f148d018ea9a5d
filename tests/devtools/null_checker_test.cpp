// The null checker: a live scene object or component is named in a green line, a null or
// destroyed one gets the red line.
#include "devtools/null_checker.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace {

TEST(NullCheckerTest, NamesLiveObjectsInGreenAndNullOnesInRed) {
    platform::Engine engine;
    platform::GameObject* object = engine.ActiveScene().CreateGameObject("Runway");
    auto* camera = object->AddComponent<platform::Camera>();
    platform::Ref<platform::GameObject> objectRef = object;
    platform::Ref<platform::Camera> cameraRef = camera;
    platform::LogCapture log;
    NullChecker::NullCheck(objectRef);
    NullChecker::NullCheck(cameraRef);
    platform::Destroy(object);
    engine.RunFrame();
    NullChecker::NullCheck(objectRef);
    NullChecker::NullCheck(platform::Ref<platform::Camera>());
    ASSERT_EQ(log.Entries().size(), 4u);
    EXPECT_EQ(log.Entries()[0].text, "<color=green> Runway is not Null </color>");
    EXPECT_EQ(log.Entries()[1].text, "<color=green> Runway is not Null </color>");
    EXPECT_EQ(log.Entries()[2].text, "<color=red> (null) is Null </color>");
    EXPECT_EQ(log.Entries()[3].text, log.Entries()[2].text);
}

}  // namespace
