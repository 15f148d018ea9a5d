// The rendering model's authored types under their plain names ("Camera", "MeshRenderer"):
// the enums their fields use, materials as data assets, meshes as a value ("Cube" or an OBJ
// file of the content folder), cameras, renderers, particle systems, 3D labels and floating
// texts, and the window's render settings.
#include "platform/render/register_types.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/content/content_path.h"
#include "platform/content/content_source.h"
#include "platform/content/registry.h"
#include "platform/render/camera.h"
#include "platform/render/floating_text.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particles.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

namespace platform {

namespace {

// One mesh object per model file and contents, so every prefab naming "models/x.obj" draws the
// same mesh (one instanced draw call) and it is parsed once; a file whose bytes changed (a hot
// reload, another content folder) is parsed again and replaces the entry.
std::shared_ptr<const Mesh> CachedObj(const std::string& path, const std::string& bytes,
                                      std::string& error) {
    // Keeps the full file text next to the mesh parsed from it, so a change is found by an exact
    // comparison. The price is one extra copy of each cached model's text in memory.
    struct Entry {
        std::string bytes;
        std::shared_ptr<const Mesh> mesh;
    };
    // The mutex and the map are built on the first call and shared by every later one. Nothing
    // erases entries, so a mesh parsed once stays alive to the end of the program even when no
    // object uses it, unless newer contents replace it.
    static std::mutex mutex;
    static std::unordered_map<std::string, Entry> cache;
    // Held through lookup, parse and store, so two threads asking for the same new file end up
    // with one mesh. Loads of different files therefore wait for each other, and ParseObj must not
    // lead back here, because this mutex is not recursive.
    const std::lock_guard<std::mutex> lock(mutex);
    // A hit needs the same path and the same bytes. Two paths with identical contents still get a
    // mesh each, and one changed byte under a known path falls through to the parser.
    if (auto it = cache.find(path); it != cache.end() && it->second.bytes == bytes)
        return it->second.mesh;
    std::shared_ptr<const Mesh> mesh = ParseObj(bytes, path, error);
    // A failed parse stores nothing: the path keeps its previous entry, and the bad bytes are
    // parsed again on the next request. Replacing an entry drops only the cache's own reference,
    // so objects that already hold the old mesh keep drawing it.
    if (mesh)
        cache[path] = Entry{bytes, mesh};
    return mesh;
}

// A primitive by name ("Cube", any letter case) or a Wavefront OBJ file of the content folder.
bool ParseMesh(const std::string& text, const ContentSource& source,
               std::shared_ptr<const Mesh>& out, std::string& error) {
    // Has no value until ParsePrimitive returns true, so it may be read only inside that branch.
    PrimitiveType primitive;
    if (Mesh::ParsePrimitive(text, primitive)) {
        out = Mesh::Primitive(primitive);
        return true;
    }
    // The length test must come first: for "Cub", size() - 4 would wrap round to a huge position
    // and compare would throw. The ending is matched by case, so "models/x.OBJ" is refused here,
    // while ".obj" alone has its four characters and goes on to the path check.
    if (text.size() < 4 || text.compare(text.size() - 4, 4, ".obj") != 0) {
        error = "\"" + text +
                "\" is neither a primitive (Cube, Sphere, Cylinder, Cone, Plane, Quad, Wedge) nor "
                "an .obj file";
        return false;
    }
    // An empty result means the path is acceptable. The check runs before Read, so a refused path
    // never reaches the content source.
    error = ContentPathProblem(text, {".obj"});
    if (!error.empty())
        return false;
    // The file is read on every call, cached or not, because CachedObj needs the current bytes to
    // notice a change. The cache saves the parsing and the duplicate meshes, not the read.
    std::optional<std::string> bytes = source.Read(text);
    if (!bytes) {
        error = "mesh file \"" + text + "\" not found";
        return false;
    }
    // On a parse failure this sets out to null, whereas the earlier failure returns leave it as
    // the caller passed it.
    out = CachedObj(text, *bytes, error);
    return out != nullptr;
}

// Shared by the three renderer types registered below. It returns the caller's own builder, so a
// type can chain its further fields straight on, and it takes the builder by non-const reference,
// so callers must keep it in a named variable first.
template <class B>
B& RendererFields(B& builder) {
    // "sharedMaterials" sets every index, 0 included, and is applied after "sharedMaterial".
    return builder.Field("sharedMaterial", &Renderer::sharedMaterial)
        .Property("sharedMaterials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace

// Enums and the Mesh value are registered ahead of the assets and components whose fields use
// them, and ParticleBurst ahead of ParticleSystem. A new authored member needs a line here as well
// as in its class before content can set it.
void RegisterRenderTypes(TypeRegistry& r) {
    // The strings are the spellings used in content. Renaming an enumerator in C++ leaves content
    // valid; changing a string breaks the files that use it.
    r.Enum<BlendMode>("BlendMode", {{"Opaque", BlendMode::Opaque},
                                    {"Transparent", BlendMode::Transparent},
                                    {"Additive", BlendMode::Additive}});
    r.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                      {"UpperCenter", TextAnchor::UpperCenter},
                                      {"UpperRight", TextAnchor::UpperRight},
                                      {"MiddleLeft", TextAnchor::MiddleLeft},
                                      {"MiddleCenter", TextAnchor::MiddleCenter},
                                      {"MiddleRight", TextAnchor::MiddleRight},
                                      {"LowerLeft", TextAnchor::LowerLeft},
                                      {"LowerCenter", TextAnchor::LowerCenter},
                                      {"LowerRight", TextAnchor::LowerRight}});
    // Point has no branch of its own in EmitOne: its particles start at the emitter's origin and
    // leave along local +z, whatever shapeAngle and shapeRadius say.
    r.Enum<ParticleShape>("ParticleSystemShapeType", {{"Sphere", ParticleShape::Sphere},
                                                      {"Cone", ParticleShape::Cone},
                                                      {"Point", ParticleShape::Point}});
    // World particles are transformed once, when emitted, and then stay behind a moving emitter.
    // Local ones skip that step and remain relative to it.
    r.Enum<SimulationSpace>("ParticleSystemSimulationSpace",
                            {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    r.Value<std::shared_ptr<const Mesh>>("Mesh", ParseMesh);
    // data/config/render_settings.json: {"type": "RenderSettings", "renderScale": 1, ...}
    r.Asset<RenderSettings>("RenderSettings")
        .Field("renderScale", &RenderSettings::renderScale,
               field::Range(RenderSettings::kMinRenderScale, RenderSettings::kMaxRenderScale))
        .Field("outline", &RenderSettings::outline);
    // materials/*.json: {"type": "Material", "shader": "Unlit", "color": [1, 0, 0], ...}
    r.Asset<Material>("Material")
        .Field("name", &Material::name)
        .Field("shader", &Material::shader)
        .Field("blend", &Material::blend)
        .Field("renderQueue", &Material::renderQueue)
        .Field("outline", &Material::outline)
        .Property("color", &Material::color,
                  static_cast<void (Material::*)(const Color&)>(&Material::SetColor))
        .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture,
                  field::File({".png"}))
        .Property("mainTextureScale", &Material::mainTextureScale, &Material::SetMainTextureScale)
        .Property("mainTextureOffset", &Material::mainTextureOffset,
                  &Material::SetMainTextureOffset);

    // With time 0.5, count 10, cycles 3 and interval 0.1, a burst fires at 0.5, 0.6 and 0.7
    // seconds, 30 particles in each cycle. Zero cycles never fires, a zero interval fires all
    // repeats together, and a time past the system's duration is not reached.
    r.Struct<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time, field::Range(0, 60))
        .Field("count", &ParticleBurst::count, field::Range(0, 10000))
        .Field("cycles", &ParticleBurst::cycles, field::Range(0, 1000))
        .Field("interval", &ParticleBurst::interval, field::Range(0, 60));
    // Particle systems with pauseUnseen read three of these: nearClipPlane, and the smaller of
    // farClipPlane and fogEnd. Changing them also changes when such effects pause.
    r.Component<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView, field::Positive(179))
        .Field("orthographicSize", &Camera::orthographicSize, field::Positive(10000))
        .Field("keepWidthBelowAspect", &Camera::keepWidthBelowAspect, field::Range(0, 10))
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("priority", &Camera::priority)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("zenithTint", &Camera::zenithTint)
        .Field("clearColor", &Camera::clearColor)
        .Field("fogStart", &Camera::fogStart)
        .Field("fogEnd", &Camera::fogEnd);
    r.Component<CameraNoise>("CameraNoise")
        .Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain)
        .Field("positionAmplitude", &CameraNoise::positionAmplitude)
        .Field("rotationAmplitude", &CameraNoise::rotationAmplitude)
        .Field("frequency", &CameraNoise::frequency)
        .Field("seed", &CameraNoise::seed);
    // A MeshRenderer has no mesh field and takes its mesh from the MeshFilter on the same object,
    // whereas a SkinnedMeshRenderer carries its own.
    r.Component<MeshFilter>("MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
    auto meshRenderer = r.Component<MeshRenderer>("MeshRenderer");
    RendererFields(meshRenderer);
    auto skinned = r.Component<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RendererFields(skinned)
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
    r.Component<Cloth>("Cloth")
        .Field("waveAmplitude", &Cloth::waveAmplitude)
        .Field("waveFrequency", &Cloth::waveFrequency)
        .Field("waveLength", &Cloth::waveLength, field::Positive(1000))
        .Field("pinnedX", &Cloth::pinnedX);
    auto trail = r.Component<TrailRenderer>("TrailRenderer");
    RendererFields(trail)
        .Field("time", &TrailRenderer::time, field::Range(0, 60))
        .Field("startWidth", &TrailRenderer::startWidth, field::Range(0, 100))
        .Field("endWidth", &TrailRenderer::endWidth, field::Range(0, 100))
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance, field::Positive(100))
        .Field("emitting", &TrailRenderer::emitting)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor);
    // World line height is fontSize * characterSize / 10, so the defaults 48 and 0.1 give 0.48
    // units before the screen-height limits apply.
    r.Component<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("font", &TextMesh::font, field::FileName({".ttf"}))
        .Field("fontSize", &TextMesh::fontSize, field::Positive(1000))
        .Field("characterSize", &TextMesh::characterSize, field::Positive(100))
        .Field("anchor", &TextMesh::anchor)
        .Field("faceCamera", &TextMesh::faceCamera)
        .Field("minScreenHeight", &TextMesh::minScreenHeight, field::Range(0, 1))
        .Field("maxScreenHeight", &TextMesh::maxScreenHeight);
    // Zero is workable for several of these: AdvanceEmission takes a duration of at least 0.001
    // seconds so its loop advances, and EmitOne raises a lifetime to at least 0.0001 so that
    // size() and color() never divide by zero. maxParticles sets the memory reserved on waking,
    // however few particles fly, and emission beyond it is dropped silently.
    r.Component<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration, field::Range(0, 60))
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay, field::Range(0, 60))
        .Field("startLifetime", &ParticleSystem::startLifetime, field::Range(0, 60))
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize, field::Range(0, 100))
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime, field::Range(0, 10000))
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles, field::Range(0, 10000).Costs(64))
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius, field::Range(0, 100))
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("endSizeFactor", &ParticleSystem::endSizeFactor, field::Range(0, 100))
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("texture", &ParticleSystem::texture)
        .Field("pauseUnseen", &ParticleSystem::pauseUnseen);
    // Each range looks at one field alone, so fade times that together outlast lifetime are not
    // caught by them.
    r.Component<FloatingText>("FloatingText")
        .Field("text", &FloatingText::text)
        .Field("enableNumber", &FloatingText::enableNumber)
        .Field("number", &FloatingText::number)
        .Field("leftText", &FloatingText::leftText)
        .Field("rightText", &FloatingText::rightText)
        .Field("color", &FloatingText::color)
        .Field("lifetime", &FloatingText::lifetime, field::Range(0, 60))
        .Field("velocity", &FloatingText::velocity)
        .Field("drag", &FloatingText::drag)
        .Field("fadeInTime", &FloatingText::fadeInTime, field::Range(0, 60))
        .Field("fadeOutTime", &FloatingText::fadeOutTime, field::Range(0, 60))
        .Field("startScale", &FloatingText::startScale)
        .Field("faceCamera", &FloatingText::faceCamera);
}

}  // namespace platform
