// Draw-list build for 2,000 renderers sharing 20 meshes and 4 materials, against a plain loop
// computing 2,000 world matrices from positions, rotations and scales, in the same run. The goal
// measures the build over a steady scene (matrices current, as after the frame's earlier
// phases); a second pair moves every object each iteration, so the build also pays the
// transforms' matrix refresh, and is printed as a note for comparison.
// Prints `ratio render_prep <draw list / plain loop>` and `note render_prep_moving <ratio>`.
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/frame/render_list.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace {

using platform::Mat4;
using platform::Quat;
using platform::Vec3;

constexpr int kRenderers = 2000;
constexpr int kMeshes = 20;
constexpr int kMaterials = 4;

Vec3 PositionOf(int i, float t) {
    return {static_cast<float>(i % 40) * 2.0f + t, 0.5f, static_cast<float>(i / 40) * 3.0f};
}
Quat RotationOf(int i) {
    return platform::math::Euler({0, static_cast<float>(i % 360), 0});
}
Vec3 ScaleOf(int i) {
    return {1, 1.0f + static_cast<float>(i % 3) * 0.5f, 1};
}

// The scene: 2,000 boxes over 20 meshes and 4 materials, batches made once before timing.
struct Scene {
    platform::Engine engine;
    std::vector<platform::Transform*> transforms;
    platform::RenderList list;

    Scene() {
        std::vector<std::shared_ptr<const platform::Mesh>> meshes;
        for (int m = 0; m < kMeshes; ++m) {
            meshes.push_back(platform::Mesh::Box({1, 1.0f + static_cast<float>(m) * 0.1f, 1}));
        }
        // Four looks: materials differing only in colour would share one batch.
        std::vector<std::shared_ptr<platform::Material>> materials;
        for (int m = 0; m < kMaterials; ++m) {
            materials.push_back(std::make_shared<platform::Material>());
            materials.back()->SetMainTexture("textures/look_" + std::to_string(m) + ".png");
        }
        for (int i = 0; i < kRenderers; ++i) {
            platform::GameObject* go = engine.ActiveScene().CreateGameObject("r");
            go->transform()->SetLocalPosition(PositionOf(i, 0));
            go->transform()->SetLocalRotation(RotationOf(i));
            go->transform()->SetLocalScale(ScaleOf(i));
            go->AddComponent<platform::MeshFilter>()->sharedMesh = meshes[i % kMeshes];
            go->AddComponent<platform::MeshRenderer>()->sharedMaterial =
                materials[(i / kMeshes) % kMaterials];
            transforms.push_back(go->transform());
        }
        list.BuildBatches();
    }
    bool Complete() const {
        return list.list().instanceCount == kRenderers &&
               list.list().batches.size() == static_cast<std::size_t>(kMeshes * kMaterials);
    }
};

// The baseline's data: plain arrays, the friendliest layout there is.
struct Poses {
    std::vector<Vec3> positions, scales;
    std::vector<Quat> rotations;
    std::vector<Mat4> matrices = std::vector<Mat4>(kRenderers);
    Poses() {
        for (int i = 0; i < kRenderers; ++i) {
            positions.push_back(PositionOf(i, 0));
            rotations.push_back(RotationOf(i));
            scales.push_back(ScaleOf(i));
        }
    }
    void Compute() {
        for (int i = 0; i < kRenderers; ++i) {
            matrices[i] = glm::translate(Mat4(1.0f), positions[i]) * glm::mat4_cast(rotations[i]) *
                          glm::scale(Mat4(1.0f), scales[i]);
        }
    }
};

void DrawListBuild(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.list.BuildBatches();
        benchmark::DoNotOptimize(scene.list.list().batches.data());
        benchmark::ClobberMemory();
    }
    if (!scene.Complete())
        state.SkipWithError("the draw list lost renderers");
}
BENCHMARK(DrawListBuild);

void PlainWorldMatrices(benchmark::State& state) {
    Poses poses;
    for (auto _ : state) {
        poses.Compute();
        benchmark::DoNotOptimize(poses.matrices.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainWorldMatrices);

void DrawListBuildMoving(benchmark::State& state) {
    Scene scene;
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        for (int i = 0; i < kRenderers; ++i)
            scene.transforms[i]->SetLocalPosition(PositionOf(i, t));
        scene.list.BuildBatches();
        benchmark::DoNotOptimize(scene.list.list().batches.data());
        benchmark::ClobberMemory();
    }
    if (!scene.Complete())
        state.SkipWithError("the draw list lost renderers");
}
BENCHMARK(DrawListBuildMoving);

void PlainWorldMatricesMoving(benchmark::State& state) {
    Poses poses;
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        for (int i = 0; i < kRenderers; ++i) poses.positions[i] = PositionOf(i, t);
        poses.Compute();
        benchmark::DoNotOptimize(poses.matrices.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainWorldMatricesMoving);

}  // namespace

int main(int argc, char** argv) {
    const auto& times = bench::RunAll(argc, argv);
    bench::Ratios ratios(times);
    ratios.Add("render_prep", "DrawListBuild", "PlainWorldMatrices", bench::Goal::AtMost, 2);
    const int status = ratios.Print();
    const double plainMoving = times.Time("PlainWorldMatricesMoving");
    if (status == 0 && plainMoving > 0) {
        std::printf("note render_prep_moving %.3f\n",
                    times.Time("DrawListBuildMoving") / plainMoving);
    }
    return status;
}
