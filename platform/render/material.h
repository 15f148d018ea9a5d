// Materials: a shader name plus colour, float and texture properties keyed by interned property
// ids, so per-frame code never looks a property up by its name. Game code changes them in any
// phase (often from tweens); the back end reads them when it draws the render list.
// A material is shared by every renderer that holds it; Renderer::material() makes an instance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/resource_stamp.h"

namespace platform {

using ShaderPropertyId = std::int32_t;

class Shader {
public:
    // The process-wide id of a property name: the same name always gives the same id. Call once
    // and keep the id (a static of the class using it); the lookup takes a lock and a hash.
    static ShaderPropertyId PropertyToID(std::string_view name);
    // The name an id was made from ("" for an id never handed out).
    static std::string PropertyName(ShaderPropertyId id);
};

// Ids of the properties the engine itself knows, interned once.
namespace shader_ids {
ShaderPropertyId BaseColor();     // "_BaseColor": the main colour
ShaderPropertyId MainTex();       // "_MainTex": the main texture (name and offset)
ShaderPropertyId CutoffHeight();  // "_CutoffHeight"
ShaderPropertyId NoiseStr();      // "_NoiseStr"
ShaderPropertyId RollValue();     // "_RollValue"
}  // namespace shader_ids

// How the back end blends a material's colour with what is already drawn.
enum class BlendMode { Opaque, Transparent, Additive };

class Material {
public:
    Material() = default;
    explicit Material(std::string shaderName);
    // A copy is a new material (new id) with the same shader and values; assigning over one
    // keeps its id and counts as a change.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    // --- authored
    std::string name;
    // Names the back end's shader: "Lit" (default), "Unlit", "Flag" (uses "_CutoffHeight" and
    // "_NoiseStr"), "Carpet" (uses "_RollValue"), "Scroll" (animates by the texture offset).
    std::string shader = "Lit";
    BlendMode blend = BlendMode::Opaque;
    int renderQueue = 0;  // lower draws first within a blend mode
    // Dark edges where the window back end's outline pass finds a depth or normal step. Only
    // opaque lit shaders ever take it: unlit and see-through surfaces stay clean.
    bool outline = true;

    // Unique per material object; the back end and the render list group draws by it.
    std::uint32_t id() const { return stamp_.id(); }
    // Raised by every change; a renderer or back end compares it to what it last saw.
    std::uint32_t version() const { return stamp_.version(); }

    // --- colours ("_BaseColor" is `color`)
    Color color() const { return GetColor(shader_ids::BaseColor()); }
    void SetColor(const Color& c) { SetColor(shader_ids::BaseColor(), c); }
    Color GetColor(ShaderPropertyId id) const;  // white when unset
    void SetColor(ShaderPropertyId id, const Color& c);
    Color GetColor(std::string_view property) const {
        return GetColor(Shader::PropertyToID(property));
    }
    void SetColor(std::string_view property, const Color& c) {
        SetColor(Shader::PropertyToID(property), c);
    }

    // --- floats
    float GetFloat(ShaderPropertyId id) const;  // 0 when unset
    void SetFloat(ShaderPropertyId id, float value);
    float GetFloat(std::string_view property) const {
        return GetFloat(Shader::PropertyToID(property));
    }
    void SetFloat(std::string_view property, float value) {
        SetFloat(Shader::PropertyToID(property), value);
    }

    bool HasProperty(ShaderPropertyId id) const;
    bool HasProperty(std::string_view property) const {
        return HasProperty(Shader::PropertyToID(property));
    }

    // --- textures (a texture is named by its content path, e.g. "textures/road.png")
    const std::string& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::string texture);
    Vec2 mainTextureOffset() const { return GetTextureOffset(shader_ids::MainTex()); }
    void SetMainTextureOffset(const Vec2& offset) {
        SetTextureOffset(shader_ids::MainTex(), offset);
    }
    Vec2 mainTextureScale() const { return mainTextureScale_; }
    void SetMainTextureScale(const Vec2& scale);
    Vec2 GetTextureOffset(ShaderPropertyId id) const;
    void SetTextureOffset(ShaderPropertyId id, const Vec2& offset);

    // Everything set, for the back end's uniform upload (id order is the order of first set).
    const std::vector<std::pair<ShaderPropertyId, float>>& floats() const { return floats_; }
    const std::vector<std::pair<ShaderPropertyId, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<ShaderPropertyId, Vec2>>& textureOffsets() const {
        return offsets_;
    }

private:
    void Touch() { stamp_.Touch(); }

    ResourceStamp<Material> stamp_;
    std::string mainTexture_;
    Vec2 mainTextureScale_{1, 1};
    std::vector<std::pair<ShaderPropertyId, float>> floats_;
    std::vector<std::pair<ShaderPropertyId, Color>> colors_;
    std::vector<std::pair<ShaderPropertyId, Vec2>> offsets_;
};

}  // namespace platform
