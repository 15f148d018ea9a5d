// Tests for SaveableEntity: capture in component order keyed by full type name, restore of the
// parts present, refusal of a state that is not a map, and the authoring uniqueness test.
#include "persistence/saveable_entity.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "persistence/saveable.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace Dev::Scripts::Saving {
namespace {

// Tests SaveableEntity on one object that holds two Part components, one added before the entity
// and one after it, so both places are covered. A Part starts with its number as value, captures
// it unchanged and takes back whatever JSON it is given, which shows exactly what the entity
// handed out. The entity keys each part by FullTypeName. The identifier lookup is static and
// shared by the tests.
template <int N>
class Part : public platform::Component, public ISaveable {
public:
    nlohmann::json value = N;
    nlohmann::json CaptureState() override { return value; }
    void RestoreState(const nlohmann::json& state) override { value = state; }
    std::string_view FullTypeName() const override { return N == 1 ? "Tests.One" : "Tests.Two"; }
};

class SaveableEntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GameObject* go = engine.ActiveScene().CreateGameObject("holder");
        one = go->AddComponent<Part<1>>();
        entity = go->AddComponent<SaveableEntity>();
        entity->uniqueIdentifier = "holder-id";
        two = go->AddComponent<Part<2>>();
    }
    // The lookup outlives the engine, so entries left here would point to entities of a finished
    // test.
    void TearDown() override { SaveableEntity::globalLookup.clear(); }

    platform::Engine engine;
    Part<1>* one = nullptr;
    Part<2>* two = nullptr;
    SaveableEntity* entity = nullptr;
};

TEST_F(SaveableEntityTest, CaptureKeysEveryParticipantByItsTypeName) {
    EXPECT_EQ(entity->GetUniqueIdentifier(), "holder-id");
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(entity->CaptureState(), (nlohmann::json{{"Tests.One", 1}, {"Tests.Two", 2}}));
}

TEST_F(SaveableEntityTest, RestoreHandsOutOnlyThePartsPresent) {
    // An entry without a matching component is ignored, and a component without an entry keeps its
    // value.
    entity->RestoreState({{"Tests.Two", "restored"}, {"Tests.Unknown", 9}});
    EXPECT_EQ(one->value, 1);
    EXPECT_EQ(two->value, "restored");
}

TEST_F(SaveableEntityTest, AStateThatIsNotAMapIsReportedAndChangesNothing) {
    platform::LogCapture log;
    entity->RestoreState(nlohmann::json::array({1, 2}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("holder-id"));
    EXPECT_EQ(one->value, 1);
    EXPECT_EQ(two->value, 2);
}

TEST_F(SaveableEntityTest, IsUniqueAcceptsFreeOwnAndStaleIdentifiers) {
    EXPECT_TRUE(entity->IsUnique("free"));

    SaveableEntity::globalLookup["mine"] = entity;
    EXPECT_TRUE(entity->IsUnique("mine"));

    platform::GameObject* otherObject = engine.ActiveScene().CreateGameObject("other");
    auto* other = otherObject->AddComponent<SaveableEntity>();
    other->uniqueIdentifier = "taken";
    SaveableEntity::globalLookup["taken"] = other;
    EXPECT_FALSE(entity->IsUnique("taken"));

    // The lookup still maps "taken" to this entity, but the names no longer agree. IsUnique then
    // counts the entry as stale and also erases it.
    other->uniqueIdentifier = "renamed";
    EXPECT_TRUE(entity->IsUnique("taken")) << "the entry no longer carries the identifier";
    EXPECT_FALSE(SaveableEntity::globalLookup.contains("taken"));

    // Name and entry agree again, so just the destruction can free the identifier.
    other->uniqueIdentifier = "gone";
    SaveableEntity::globalLookup["gone"] = other;
    platform::Destroy(otherObject);
    // Runs a frame so that the destruction is complete before the check; other must not be used
    // after this.
    engine.RunFrame();
    EXPECT_TRUE(entity->IsUnique("gone")) << "a destroyed entity does not hold its identifier";
    EXPECT_FALSE(SaveableEntity::globalLookup.contains("gone"));
}

}  // namespace
}  // namespace Dev::Scripts::Saving
