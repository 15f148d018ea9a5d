// The generated models of content/models/ as the game reads them: every file parses with a
// colour on every corner and front faces that face the way their normals say (clockwise seen
// from outside), the squad's aircraft keep to their collider's footprint and triangle budget,
// every still part of the scenery and the track props is a model (so they batch), and in the
// shipped game scene the runner's limbs are bound and swing once the run starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/runner_body_animation.h"
#include "core/tile_movement.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "tests/app/shipped_game.h"
#include "tests/fixtures/scripted_finger.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ModelFiles() {
    std::vector<fs::path> out;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(WINGRUN_SOURCE_CONTENT) / "models")) {
        if (entry.path().extension() == ".obj")
            out.push_back(entry.path());
    }
    return out;
}

TEST(ShippedModelsTest, EveryModelIsColouredAndFacesOutward) {
    const std::vector<fs::path> files = ModelFiles();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        std::string error;
        const auto mesh = platform::LoadObj(file.string(), error);
        ASSERT_NE(mesh, nullptr) << error;
        EXPECT_EQ(mesh->colors.size(), mesh->vertices.size()) << file;
        int against = 0;
        for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            const auto a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
            const platform::Vec3 n = glm::cross(mesh->vertices[b] - mesh->vertices[a],
                                                mesh->vertices[c] - mesh->vertices[a]);
            if (glm::dot(n, mesh->normals[a]) <= 0)
                ++against;
        }
        EXPECT_EQ(against, 0) << file << ": triangles wound against their normal";
    }
}

TEST(ShippedModelsTest, AircraftFitTheirColliderAndBudget) {
    for (int type = 1; type <= 6; ++type) {
        const std::string file = std::string(WINGRUN_SOURCE_CONTENT) + "/models/aircraft/type" +
                                 std::to_string(type) + ".obj";
        std::string error;
        const auto mesh = platform::LoadObj(file, error);
        ASSERT_NE(mesh, nullptr) << error;
        const platform::Vec3 size = mesh->bounds().size();
        EXPECT_GT(size.x, 0.75f) << file << ": wings too short to read from behind";
        EXPECT_LE(size.x, 1.0f) << file;
        EXPECT_GT(size.z, 0.7f) << file;
        EXPECT_LE(size.z, 1.0f) << file;
        EXPECT_LT(size.y, size.x * 0.5f) << file << ": an aircraft is flat from the side";
        EXPECT_LE(mesh->triangleCount(), 400) << file;
    }
}

class ShippedRunnerTest : public wingrun::ShippedGameTest {};

// A primitive brings no corner colours; a model part drawn with its own material would cost a
// draw call per material. Only scrolling bands (a TileMovement on the object) keep their own.
std::vector<std::string> TemplatesToCheck() {
    std::vector<std::string> out = {"prefabs/track/conveyor_lane.json",
                                    "prefabs/track/booster_pad.json", "prefabs/track/wall.json",
                                    "prefabs/track/money.json"};
    for (const auto& entry :
         fs::directory_iterator(fs::path(WINGRUN_SOURCE_CONTENT) / "prefabs/scenery")) {
        out.push_back("prefabs/scenery/" + entry.path().filename().string());
    }
    return out;
}

class ShippedPropTest : public wingrun::ShippedGameTest {};

TEST_F(ShippedPropTest, StillSceneryAndTrackPropsAreModels) {
    ASSERT_TRUE(library_->LoadGame());
    engine_.LoadSceneNow(engine_.BuildList().front());
    for (const std::string& file : TemplatesToCheck()) {
        platform::Prefab prefab = library_->LoadPrefab(file);
        ASSERT_TRUE(prefab) << file;
        platform::GameObject* object = platform::Instantiate(*prefab.Get());
        for (platform::MeshFilter* filter :
             object->GetComponentsInChildren<platform::MeshFilter>(true)) {
            if (filter->GetComponent<TileMovement>() != nullptr)
                continue;
            ASSERT_NE(filter->sharedMesh, nullptr) << file;
            EXPECT_FALSE(filter->sharedMesh->colors.empty())
                << file << ": " << filter->gameObject()->name() << " is a bare primitive";
            const auto* renderer = filter->GetComponent<platform::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << file;
            ASSERT_NE(renderer->sharedMaterial, nullptr) << file;
            EXPECT_TRUE(renderer->sharedMaterial->name == "model" ||
                        renderer->sharedMaterial->name == "model_glow")
                << file << ": " << filter->gameObject()->name() << " draws with "
                << renderer->sharedMaterial->name;
        }
    }
}

TEST_F(ShippedRunnerTest, RunnerLimbsAreBoundAndSwingOnceTheRunStarts) {
    ASSERT_TRUE(library_->LoadGame());
    engine_.LoadSceneNow(engine_.BuildList().front());
    RunUntilTheGameSceneSettles();
    const auto bodies = engine_.ActiveScene().FindObjectsOfType<RunnerBodyAnimation>();
    ASSERT_EQ(bodies.size(), 1u);
    RunnerBodyAnimation* runner = bodies.front();
    platform::Transform* limbs[] = {runner->body.Get(), runner->leftArm.Get(),
                                    runner->rightArm.Get(), runner->leftLeg.Get(),
                                    runner->rightLeg.Get()};
    for (platform::Transform* limb : limbs) ASSERT_NE(limb, nullptr);
    const platform::Quat legAtRest = runner->leftLeg->localRotation();
    engine_.RunSeconds(0.5);
    EXPECT_LT(platform::math::Angle(runner->leftLeg->localRotation(), legAtRest), 1e-3f)
        << "still before the first touch";
    testing_run::PointerDown(engine_);
    engine_.RunSeconds(0.3);
    EXPECT_TRUE(runner->IsRunning());
    EXPECT_GT(platform::math::Angle(runner->leftLeg->localRotation(), legAtRest), 5.0f);
}

}  // namespace
