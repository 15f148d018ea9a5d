// Meshes named by an OBJ file of the content folder: every prefab that names the same file gets
// the same mesh object (so they instance), and a changed file is read again.
#include "platform/render/register_types.h"

#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/frame/register_types.h"
#include "platform/render/renderer.h"
#include "tests/fixtures/memory_content.h"

namespace platform {
namespace {

// The source, library and registry used below come from MemoryContent, so models and prefabs are
// text held in memory and no test touches the disk.
class ObjMeshContentTest : public ::testing::Test, public MemoryContent {
protected:
    // The component types must be registered before a prefab is loaded, since its JSON names
    // MeshFilter by string.
    ObjMeshContentTest() { RegisterPlatformTypes(registry); }

    // The local prefab handle is gone on return, so the raw pointer is good only while something
    // else holds the mesh. The tests compare it by address to tell shared meshes from separate
    // ones.
    const Mesh* MeshOf(const std::string& path) {
        Prefab prefab = library.LoadPrefab(path);
        EXPECT_TRUE(prefab) << (library.Errors().empty() ? "" : library.Errors()[0]);
        if (!prefab)
            return nullptr;
        return prefab.Get()->GetComponent<MeshFilter>()->sharedMesh.get();
    }

    // The model path is pasted into the JSON unescaped, so it must not hold quotes or backslashes.
    void SetPrefab(const std::string& path, const std::string& model) {
        source.Set(path,
                   R"({"components": [{"type": "MeshFilter", "sharedMesh": ")" + model + R"("}]})");
    }
};

TEST_F(ObjMeshContentTest, OneModelFileIsOneMeshAcrossPrefabs) {
    source.Set("models/wing.obj", "v 0 0 0 1 0 0\nv 1 0 0 1 0 0\nv 0 1 0 1 0 0\nf 1 2 3\n");
    source.Set("models/tail.obj", "v 0 0 0\nv 2 0 0\nv 0 2 0\nf 1 2 3\n");
    SetPrefab("prefabs/a.json", "models/wing.obj");
    SetPrefab("prefabs/b.json", "models/wing.obj");
    SetPrefab("prefabs/c.json", "models/tail.obj");
    const Mesh* a = MeshOf("prefabs/a.json");
    const Mesh* b = MeshOf("prefabs/b.json");
    const Mesh* c = MeshOf("prefabs/c.json");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // One colour for each corner of the single triangle shows that vertex colours survive the
    // route through the content folder.
    EXPECT_EQ(a->colors.size(), 3u);
}

TEST_F(ObjMeshContentTest, AChangedModelFileIsReadAgain) {
    source.Set("models/rock.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    SetPrefab("prefabs/rock.json", "models/rock.obj");
    const Mesh* before = MeshOf("prefabs/rock.json");
    ASSERT_NE(before, nullptr);
    // The id is saved by value because the old mesh may be gone after the reload. A new mesh could
    // also reuse its address, so comparing pointers would prove little.
    const std::uint32_t beforeId = before->id();
    source.Set("models/rock.obj", "v 0 0 0\nv 3 0 0\nv 0 1 0\nf 1 2 3\n");
    SetPrefab("prefabs/rock.json", "models/rock.obj");  // a new stamp: the prefab is re-read
    ASSERT_TRUE(library.Reload()) << (library.Errors().empty() ? "" : library.Errors()[0]);
    const Mesh* after = MeshOf("prefabs/rock.json");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->id(), beforeId);
    // The width goes from 1 to 3 only if the new text was really parsed.
    EXPECT_NEAR(after->bounds().size().x, 3, 1e-5);
}

}  // namespace
}  // namespace platform
