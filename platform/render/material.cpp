// Materials and the shader property table. Property names are interned once (at class set-up
// or load time); per-frame code passes the ids, which are looked up in short flat lists.
#include "platform/render/material.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

// Two-way table of interned names: ids maps a name to its id, and names[id - 1] maps it back. Both
// grow together under the mutex and entries are never removed, so an id stays valid once given
// out.
struct PropertyTable {
    std::mutex mutex;
    std::unordered_map<std::string, ShaderPropertyId> ids;
    std::vector<std::string> names;
};

PropertyTable& Table() {
    // Built on the first call, so a static initializer in another source file can intern names
    // before main runs.
    static PropertyTable table;
    return table;
}

// Linear search. The pointer aims into the list, so a later Store that appends may leave it
// dangling.
template <class V>
const V* Find(const std::vector<std::pair<ShaderPropertyId, V>>& list, ShaderPropertyId id) {
    for (const auto& [key, value] : list) {
        if (key == id)
            return &value;
    }
    return nullptr;
}

template <class V>
void Store(std::vector<std::pair<ShaderPropertyId, V>>& list, ShaderPropertyId id, const V& v) {
    for (auto& [key, value] : list) {
        // Overwriting in place keeps one entry per id; Find stops at the first match and would
        // never see a second.
        if (key == id) {
            value = v;
            return;
        }
    }
    list.emplace_back(id, v);
}

}  // namespace

ShaderPropertyId Shader::PropertyToID(std::string_view name) {
    PropertyTable& t = Table();
    std::lock_guard lock(t.mutex);
    const std::string key(name);
    if (auto it = t.ids.find(key); it != t.ids.end())
        return it->second;
    // Taken before the push_back: the first name gets id 1 and sits at names[0], so 0 is never a
    // valid id.
    const auto id = static_cast<ShaderPropertyId>(t.names.size() + 1);
    t.names.push_back(key);
    t.ids.emplace(key, id);
    return id;
}

// Returns a copy, because another thread may grow the names vector once the lock is released.
std::string Shader::PropertyName(ShaderPropertyId id) {
    PropertyTable& t = Table();
    std::lock_guard lock(t.mutex);
    // The id < 1 test comes first, so a negative id never reaches the unsigned cast. Unknown ids
    // give an empty string.
    if (id < 1 || static_cast<std::size_t>(id) > t.names.size())
        return {};
    return t.names[static_cast<std::size_t>(id - 1)];
}

namespace shader_ids {
ShaderPropertyId BaseColor() {
    // The static keeps the id after the first call, so later calls skip the table's lock and
    // string lookup.
    static const ShaderPropertyId id = Shader::PropertyToID("_BaseColor");
    return id;
}
ShaderPropertyId MainTex() {
    static const ShaderPropertyId id = Shader::PropertyToID("_MainTex");
    return id;
}
ShaderPropertyId CutoffHeight() {
    static const ShaderPropertyId id = Shader::PropertyToID("_CutoffHeight");
    return id;
}
ShaderPropertyId NoiseStr() {
    static const ShaderPropertyId id = Shader::PropertyToID("_NoiseStr");
    return id;
}
ShaderPropertyId RollValue() {
    static const ShaderPropertyId id = Shader::PropertyToID("_RollValue");
    return id;
}
}  // namespace shader_ids

Material::Material(std::string shaderName) : shader(std::move(shaderName)) {}

Color Material::GetColor(ShaderPropertyId id) const {
    const Color* c = Find(colors_, id);
    return c ? *c : Color::White();
}

void Material::SetColor(ShaderPropertyId id, const Color& c) {
    Store(colors_, id, c);
    Touch();
}

float Material::GetFloat(ShaderPropertyId id) const {
    const float* f = Find(floats_, id);
    return f ? *f : 0.0f;
}

void Material::SetFloat(ShaderPropertyId id, float value) {
    Store(floats_, id, value);
    Touch();
}

// Tests for presence, not value: a float stored as 0 counts. The main texture lives outside the
// lists, so it counts once its name is non-empty, while its scale alone does not.
bool Material::HasProperty(ShaderPropertyId id) const {
    return Find(floats_, id) || Find(colors_, id) || Find(offsets_, id) ||
           (id == shader_ids::MainTex() && !mainTexture_.empty());
}

void Material::SetMainTexture(std::string texture) {
    mainTexture_ = std::move(texture);
    Touch();
}

void Material::SetMainTextureScale(const Vec2& scale) {
    mainTextureScale_ = scale;
    Touch();
}

Vec2 Material::GetTextureOffset(ShaderPropertyId id) const {
    const Vec2* v = Find(offsets_, id);
    return v ? *v : Vec2(0, 0);
}

void Material::SetTextureOffset(ShaderPropertyId id, const Vec2& offset) {
    Store(offsets_, id, offset);
    Touch();
}

}  // namespace platform
