// Parsers of the authored value kinds (numbers, vectors, colours, curves, enums, lists,
// structs, references, authored calls) and the per-file parse state. Load time only. Every
// fault becomes one line "file: /json/path: what was expected, what was found"; parsing
// continues past a fault so a file reports all of them.
#include "platform/content/detail/content_parse.h"

#include <cxxabi.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/content/content_path.h"
#include "platform/content/detail/content_stage.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace platform::detail {

// ---------------------------------------------------------------- context

ParseContext::ParseContext(const TypeRegistry& registry, ContentResolver* resolver,
                           std::string file, std::vector<std::string>& errors)
    : registry_(&registry),
      resolver_(resolver),
      file_(std::move(file)),
      errors_(&errors),
      firstError_(static_cast<int>(errors.size())) {}

// Called on the context of a nested template before it is parsed. The budget and the warning list
// are reached through pointers, so what the inner file spends or warns about counts for the outer
// file as well. The depth grows by one per level, which gives the nesting limit something to
// measure.
void ParseContext::InheritFrom(const ParseContext& outer) {
    objectCount_ = outer.objectCount_;
    spent_ = outer.spent_;
    warnings_ = outer.warnings_;
    nestingDepth_ = outer.nestingDepth_ + 1;
}

std::string ParseContext::Path() const {
    // The root has no segments, so it is written as a bare "/"; deeper places read like
    // "/objects/0/name".
    if (path_.empty())
        return "/";
    std::string out;
    for (const std::string& segment : path_) {
        out += '/';
        out += segment;
    }
    return out;
}

// Escapes in one pass over the original key, so a '~' produced by an escape is not escaped again:
// "a/b~c" becomes "a~1b~0c".
void ParseContext::Push(std::string_view key) {
    // JSON pointer escaping keeps a key holding '/' or '~' readable back to one segment.
    std::string segment;
    for (char c : key) {
        if (c == '~') {
            segment += "~0";
        } else if (c == '/') {
            segment += "~1";
        } else {
            segment += c;
        }
    }
    path_.push_back(std::move(segment));
}

void ParseContext::Push(std::size_t index) {
    path_.push_back(std::to_string(index));
}

// Returns false in every case, so a parser can report and leave with "return ctx.Fail(...)".
bool ParseContext::Fail(std::string_view message) {
    return FailAt(Path(), message);
}

// Takes the path as an argument for faults found after parsing has moved on, as ResolveRefs does
// with the path saved in each pending reference.
bool ParseContext::FailAt(const std::string& path, std::string_view message) {
    errors_->push_back(OneLine(file_ + ": " + path + ": " + std::string(message)));
    return false;
}

void ParseContext::Warn(std::string_view message) {
    // A template nested many times is staged again for each instance: one line is enough.
    std::string line = OneLine(file_ + ": " + Path() + ": " + std::string(message));
    // The list is shared with nested contexts through InheritFrom, so a repeat is recognised
    // across instances as well as within one file.
    if (std::find(warnings_->begin(), warnings_->end(), line) == warnings_->end())
        warnings_->push_back(std::move(line));
}

// Adds a memory cost to the running total and returns false once the file is over budget. A total
// exactly equal to the budget still passes. Infinity marks an overrun that has been reported:
// later calls see it and return false without adding a line.
bool ParseContext::Spend(double bytes) {
    // Past the budget once is one fault; the file fails, so later values need no line of their own.
    if (std::isinf(*spent_))
        return false;
    *spent_ += std::max(0.0, bytes);
    // Negative costs were raised to zero above, so one value cannot win back budget for another.
    if (*spent_ <= kContentMemoryBudget)
        return true;
    *spent_ = std::numeric_limits<double>::infinity();
    // The shift by 20 turns bytes into MiB for the message: 67108864 bytes read as 64.
    return Fail("this value takes the file past its memory budget of " +
                std::to_string(static_cast<long long>(kContentMemoryBudget) >> 20) + " MiB");
}

bool ParseContext::DeclareId(const std::string& id, StagedNode* node) {
    // emplace keeps the existing entry, so after a duplicate the id still means the first object
    // that declared it.
    if (!ids_.emplace(id, node).second)
        return Fail("duplicate object id \"" + id + "\"");
    return true;
}

StagedNode* ParseContext::FindId(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

// Makes the ids of a nested template reachable from the outer file. An entry "wheel" whose
// template declares "hub" adds "wheel/hub". Ids the inner file has itself imported are in its map
// too, so deeper nesting gives longer names such as "car/wheel/hub".
void ParseContext::ExportIds(const std::string& prefix, const ParseContext& inner) {
    for (const auto& [id, node] : inner.ids_) ids_.emplace(prefix + "/" + id, node);
}

// An id may belong to an object further down the file, so nothing is looked up yet. The caller
// keeps the returned target and ResolveRefs fills in that same shared object later. Path() is
// stored now because the current path will have changed by the time a fault can be reported.
std::shared_ptr<RefTarget> ParseContext::RequestRef(std::string id, std::string component,
                                                    const RefRequest& request) {
    auto target = std::make_shared<RefTarget>();
    pending_.push_back({std::move(id), std::move(component), Path(), request, target});
    return target;
}

namespace {

// A Transform is not looked for among a node's staged components, so type tests need an instance
// to ask. One shared constant object serves them all.
const Transform& TransformPrototype() {
    static const Transform prototype;
    return prototype;
}

// The component index of `node` that the reference means, or a reported fault.
bool PickComponent(const ParseContext::PendingRef& ref, const StagedNode& node,
                   const TypeRegistry& registry, ParseContext& ctx, int& out);

}  // namespace

// Second phase of reference parsing, to be run once the ids of the file and its nested templates
// are in the map; an id added later would be reported as missing. The queue is emptied even after
// faults, so a second call does not report them again.
bool ParseContext::ResolveRefs() {
    bool ok = true;
    for (PendingRef& ref : pending_) {
        const StagedNode* node = FindId(ref.id);
        if (node == nullptr) {
            // The fault call stands left of "&& ok" so that it runs even when ok is already false;
            // swapped, the first fault would hide the rest. The same order is used throughout the
            // parsers.
            ok = FailAt(ref.path, "no object with id \"" + ref.id + "\" in this file") && ok;
            continue;
        }
        // The node pointer is later the key Binder looks up, so the staged node must stay at the
        // same address until the objects have been bound.
        ref.target->node = node;
        // An object reference needs the node alone; ResolveObject never reads the component index.
        if (ref.request.wantsObject)
            continue;
        int component = RefTarget::kObject;
        if (!PickComponent(ref, *node, *registry_, *this, component)) {
            ok = false;
            continue;
        }
        ref.target->component = component;
    }
    pending_.clear();
    return ok;
}

namespace {

// Chooses by prototype, since at this stage a node holds component types and no live components. A
// named component must be of exactly that registered type, while an unnamed one may be whatever
// the request accepts. With components [MeshRenderer, BoxCollider] and the name "BoxCollider", out
// becomes 1.
bool PickComponent(const ParseContext::PendingRef& ref, const StagedNode& node,
                   const TypeRegistry& registry, ParseContext& ctx, int& out) {
    const std::string wanted = TypeName(ref.request.type);
    if (!ref.component.empty()) {
        // Transform is handled by name before the registry lookup and gets the marker kTransform,
        // because it has no index in the node's component list.
        if (ref.component == "Transform") {
            if (!ref.request.accepts(TransformPrototype())) {
                return ctx.FailAt(ref.path, "Transform is not a " + wanted);
            }
            out = RefTarget::kTransform;
            return true;
        }
        const ComponentType* type = registry.FindComponent(ref.component);
        if (type == nullptr) {
            return ctx.FailAt(ref.path, "unknown component type \"" + ref.component + "\"");
        }
        for (std::size_t i = 0; i < node.components.size(); ++i) {
            // Compares registry entries by address, so a component of a derived type does not
            // count as the named one.
            if (node.components[i].type != type)
                continue;
            // Tested after a match is found, so an object lacking the component is reported as
            // such and a wrong type gets its own message.
            if (!ref.request.accepts(type->Prototype())) {
                return ctx.FailAt(ref.path, ref.component + " is not a " + wanted);
            }
            out = static_cast<int>(i);
            return true;
        }
        return ctx.FailAt(ref.path,
                          "object \"" + ref.id + "\" has no " + ref.component + " component");
    }
    // Without a name the first accepted component in staged order wins, so reordering an object's
    // components can change what such a reference means.
    for (std::size_t i = 0; i < node.components.size(); ++i) {
        if (ref.request.accepts(node.components[i].type->Prototype())) {
            out = static_cast<int>(i);
            return true;
        }
    }
    // Transform comes last: a request that accepts any component gets a listed one if there is
    // one, and the Transform of an object with no components.
    if (ref.request.accepts(TransformPrototype())) {
        out = RefTarget::kTransform;
        return true;
    }
    return ctx.FailAt(ref.path, "object \"" + ref.id + "\" has no component of type " + wanted);
}

}  // namespace

// Maps a staged node to the object created for it, or null when none was recorded in this binder.
GameObject* Binder::Find(const StagedNode* node) const {
    auto it = objects_.find(node);
    return it == objects_.end() ? nullptr : it->second;
}

// Turns a resolved target into the live object for one particular creation. The target itself is
// not changed, so the same staged data can be bound again with another Binder, giving references
// into that copy.
Object* Resolve(const Binder& binder, const RefTarget& target) {
    GameObject* object = binder.Find(target.node);
    if (object == nullptr)
        return nullptr;
    if (target.component == RefTarget::kObject)
        return object;
    if (target.component == RefTarget::kTransform)
        return object->transform();
    // The staged index is used directly on the live list, so creation must put components at the
    // same positions as in the staged node. On a shorter list at() throws instead of reading past
    // the end.
    return object->components().at(static_cast<std::size_t>(target.component)).get();
}

GameObject* ResolveObject(const Binder& binder, const RefTarget& target) {
    return binder.Find(target.node);
}

// ---------------------------------------------------------------- messages

std::string Describe(const Json& j) {
    // Containers are named by kind alone, because their text could be of any length; other values
    // are quoted as JSON, so a string shows its quotes.
    switch (j.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::null:
            return "null";
        default: {
            std::string text = j.dump();
            // The cut leaves 37 characters plus three dots, so the result is again 40 long.
            if (text.size() > 40)
                text = text.substr(0, 37) + "...";
            return text;
        }
    }
}

// Turns the type's mangled name into readable C++ for messages. The demangler allocates its result
// with malloc, so it is copied into the string first and then released with free, which accepts
// null. If demangling fails the mangled name is used.
std::string TypeName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

// ContentPathProblem answers with an empty string when the path is acceptable; other text becomes
// the fault.
bool CheckContentPath(const std::string& path, ParseContext& ctx) {
    const std::string problem = ContentPathProblem(path, {".json"});
    return problem.empty() || ctx.Fail(problem);
}

namespace {

bool ExpectNumber(const Json& j, ParseContext& ctx) {
    if (j.is_number())
        return true;
    return ctx.Fail("expected a number, got " + Describe(j));
}

double AsDouble(const Json& j) {
    // The unsigned test must come first, since the JSON library also answers true to
    // is_number_integer for unsigned values. Read as signed, 18446744073709551615 would turn into
    // -1.
    if (j.is_number_unsigned())
        return static_cast<double>(j.get<std::uint64_t>());
    if (j.is_number_integer())
        return static_cast<double>(j.get<std::int64_t>());
    return j.get<double>();
}

// Reads exactly N numbers and reports each bad one at its own index, such as "/position/1". On
// failure out may be partly filled, so callers pass a local array and build their value after
// success.
template <int N>
bool ParseFloats(const Json& j, ParseContext& ctx, float* out, const char* what) {
    if (!j.is_array() || j.size() != N) {
        return ctx.Fail(std::string("expected ") + what + ", got " + Describe(j));
    }
    bool ok = true;
    for (std::size_t i = 0; i < N; ++i) {
        PathSegment segment(ctx, i);
        ok = ParseLeaf(j[i], ctx, out[i]) && ok;
    }
    return ok;
}

// Returns 0 to 15, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ParseHexColor(const std::string& text, ParseContext& ctx, Color& out) {
    // The length is tested before the first character, so an empty string is never indexed.
    bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    float channels[4] = {1, 1, 1, 1};
    // Each step takes one pair of digits. "#6fbf5a" has pairs at 1, 3 and 5, giving 111, 191 and
    // 90, or about 0.44, 0.75 and 0.35 after division by 255. Alpha has no pair there and keeps
    // its initial 1; nine characters add a pair at 7.
    for (std::size_t i = 1; ok && i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        ok = hi >= 0 && lo >= 0;
        channels[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok)
        return ctx.Fail("\"" + text + "\" is not a #rrggbb(aa) colour");
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool ParseKeyframe(const Json& j, ParseContext& ctx, Keyframe& key) {
    if (j.is_array()) {
        // Tangents come as a pair or not at all, so three numbers are refused. With two, the
        // tangents keep the values Keyframe starts with.
        if (j.size() != 2 && j.size() != 4) {
            return ctx.Fail(
                "expected a key [time, value] or [time, value, inTangent, "
                "outTangent], got " +
                std::to_string(j.size()) + " numbers");
        }
        float* slots[4] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathSegment segment(ctx, i);
            ok = ParseLeaf(j[i], ctx, *slots[i]) && ok;
        }
        return ok;
    }
    if (!j.is_object())
        return ctx.Fail("expected a key, got " + Describe(j));
    // The object form has no fixed order, so the two flags record which required fields were seen;
    // tangents may be left out.
    bool ok = true, hasTime = false, hasValue = false;
    for (const auto& [name, value] : j.items()) {
        PathSegment segment(ctx, name);
        float* slot = name == "time"         ? &key.time
                      : name == "value"      ? &key.value
                      : name == "inTangent"  ? &key.inTangent
                      : name == "outTangent" ? &key.outTangent
                                             : nullptr;
        if (slot == nullptr) {
            ok = ctx.Fail("unknown key field \"" + name +
                          "\" (time, value, inTangent, outTangent)") &&
                 ok;
            continue;
        }
        hasTime = hasTime || slot == &key.time;
        hasValue = hasValue || slot == &key.value;
        ok = ParseLeaf(value, ctx, *slot) && ok;
    }
    // Skipped after another fault, so a misspelt "time" gives one line about the unknown field and
    // not a second about the missing one.
    if (ok && (!hasTime || !hasValue))
        return ctx.Fail("a key needs a time and a value");
    return ok;
}

}  // namespace

// ---------------------------------------------------------------- leaves

bool ParseLeaf(const Json& j, ParseContext& ctx, bool& out) {
    if (!j.is_boolean())
        return ctx.Fail("expected true or false, got " + Describe(j));
    out = j.get<bool>();
    return true;
}

bool ParseLeaf(const Json& j, ParseContext& ctx, int& out) {
    if (!ExpectNumber(j, ctx))
        return false;
    // Tested before the signed case because unsigned values also pass is_number_integer, and a
    // huge one would wrap when read as signed.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT_MAX)) {
            return ctx.Fail(Describe(j) + " is out of range for an int");
        }
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < INT_MIN || v > INT_MAX)
            return ctx.Fail(Describe(j) + " is out of range for an int");
        out = static_cast<int>(v);
        return true;
    }
    const double v = j.get<double>();
    // The range is checked before the conversion below, as casting a double that does not fit an
    // int is undefined behaviour.
    if (!std::isfinite(v) || v < INT_MIN || v > INT_MAX) {
        return ctx.Fail(Describe(j) + " is out of range for an int");
    }
    // A number written with a fraction part is accepted if it is whole: 3.0 gives 3, while 3.5 is
    // a fault.
    if (v != std::floor(v))
        return ctx.Fail("expected a whole number, got " + Describe(j));
    out = static_cast<int>(v);
    return true;
}

bool ParseLeaf(const Json& j, ParseContext& ctx, float& out) {
    if (!ExpectNumber(j, ctx))
        return false;
    const double v = AsDouble(j);
    // Checked as a double, before narrowing: 1e39 is a valid double but larger than a float can
    // hold.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
        return ctx.Fail(Describe(j) + " is out of range for a float");
    }
    out = static_cast<float>(v);
    return true;
}

bool ParseLeaf(const Json& j, ParseContext& ctx, double& out) {
    if (!ExpectNumber(j, ctx))
        return false;
    const double v = AsDouble(j);
    if (!std::isfinite(v))
        return ctx.Fail(Describe(j) + " is out of range for a double");
    out = v;
    return true;
}

bool ParseLeaf(const Json& j, ParseContext& ctx, std::string& out) {
    if (!j.is_string())
        return ctx.Fail("expected a string, got " + Describe(j));
    out = j.get<std::string>();
    return true;
}

bool ParseLeaf(const Json& j, ParseContext& ctx, Vec2& out) {
    float v[2];
    // Works on a local array, so out keeps its old value when an element is bad; the other vector
    // kinds do the same.
    if (!ParseFloats<2>(j, ctx, v, "[x, y]"))
        return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool ParseLeaf(const Json& j, ParseContext& ctx, Vec3& out) {
    float v[3];
    if (!ParseFloats<3>(j, ctx, v, "[x, y, z]"))
        return false;
    out = Vec3(v[0], v[1], v[2]);
    return true;
}

bool ParseLeaf(const Json& j, ParseContext& ctx, Vec4& out) {
    float v[4];
    if (!ParseFloats<4>(j, ctx, v, "[x, y, z, w]"))
        return false;
    out = Vec4(v[0], v[1], v[2], v[3]);
    return true;
}

bool ParseLeaf(const Json& j, ParseContext& ctx, Quat& out) {
    float v[3];
    if (!ParseFloats<3>(j, ctx, v, "Euler angles in degrees [x, y, z]"))
        return false;
    // The file holds angles, so the four components of a quaternion are refused by the count of
    // three above.
    out = math::Euler(Vec3(v[0], v[1], v[2]));
    return true;
}

bool ParseLeaf(const Json& j, ParseContext& ctx, Color& out) {
    if (j.is_string())
        return ParseHexColor(j.get<std::string>(), ctx, out);
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        return ctx.Fail("expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb(aa)\", got " +
                        Describe(j));
    }
    // A fourth channel left out stays at 1, fully opaque.
    float c[4] = {1, 1, 1, 1};
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        PathSegment segment(ctx, i);
        ok = ParseLeaf(j[i], ctx, c[i]) && ok;
    }
    if (!ok)
        return false;
    // Runs after all channels have parsed, so the message can quote the whole colour. It catches
    // colours written on a 0 to 255 scale, such as [111, 191, 90]. Hex colours do not pass here,
    // because two hex digits over 255 cannot leave the range.
    for (float channel : c) {
        if (channel < 0 || channel > 1) {
            return ctx.Fail("expected a colour's channels from 0 to 1, got " + j.dump() +
                            " (write [0.44, 0.75, 0.35] or \"#6fbf5a\")");
        }
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

// Collects keys in file order and replaces the curve only if every key was good. The count of -1
// permits any number of keys, none included.
bool ParseLeaf(const Json& j, ParseContext& ctx, AnimationCurve& out) {
    std::vector<Keyframe> keys;
    const bool ok = ParseElements(j, ctx, -1, [&](const Json& e, ParseContext& c) {
        Keyframe key;
        if (!ParseKeyframe(e, c, key))
            return false;
        keys.push_back(key);
        return true;
    });
    if (ok)
        out = AnimationCurve(std::move(keys));
    return ok;
}

bool ParseLeaf(const Json& j, ParseContext& ctx, Prefab& out) {
    if (j.is_null()) {
        out = Prefab();
        return true;
    }
    // Exactly one key is allowed, so the "overrides" and object keys of a nested entry are refused
    // in a field that merely refers to a template.
    if (!j.is_object() || j.size() != 1 || !j.contains("prefab")) {
        return ctx.Fail("expected {\"prefab\": \"prefabs/name.json\"}, got " + Describe(j));
    }
    PathSegment segment(ctx, "prefab");
    std::string path;
    if (!ParseLeaf(j["prefab"], ctx, path) || !CheckContentPath(path, ctx))
        return false;
    // Comes after the path check, so a malformed path is reported even where there is no resolver.
    if (ctx.resolver() == nullptr)
        return ctx.Fail("templates cannot be referenced here");
    auto slot = ctx.resolver()->PrefabSlot(path, ctx);
    // No line is added here; PrefabSlot receives ctx and has to report why it returned nothing.
    if (!slot)
        return false;
    out = Prefab(std::move(slot));
    return true;
}

// Looks the enum up by type and gives back the member's number, leaving the conversion to the
// field's own enum type to the caller.
bool ParseEnumValue(const Json& j, ParseContext& ctx, std::type_index type, long long& out) {
    const EnumType* e = ctx.registry().FindEnum(type);
    if (e == nullptr)
        return ctx.Fail("the enum type of this field is not registered");
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        for (const auto& [member, value] : e->members) {
            if (member == name) {
                out = value;
                return true;
            }
        }
        std::string known;
        // Lists the known members in registration order, so the author can correct a misspelt name
        // from the message.
        for (const auto& m : e->members) known += (known.empty() ? "" : ", ") + m.first;
        return ctx.Fail("\"" + name + "\" is not a member of " + e->name + " (" + known + ")");
    }
    if (j.is_number_integer() || j.is_number_unsigned()) {
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            for (const auto& m : e->members) {
                if (m.second == v) {
                    out = v;
                    return true;
                }
            }
        }
        return ctx.Fail(Describe(j) + " is out of range for " + e->name);
    }
    return ctx.Fail("expected a member name of " + e->name + ", got " + Describe(j));
}

// ---------------------------------------------------------------- composites

bool ParseElements(const Json& j, ParseContext& ctx, long count,
                   const std::function<bool(const Json&, ParseContext&)>& each) {
    if (!j.is_array())
        return ctx.Fail("expected an array, got " + Describe(j));
    if (count >= 0 && j.size() != static_cast<std::size_t>(count)) {
        return ctx.Fail("expected " + std::to_string(count) + " elements, got " +
                        std::to_string(j.size()));
    }
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        PathSegment segment(ctx, i);
        ok = each(j[i], ctx) && ok;
    }
    return ok;
}

// Parses an object's keys into appliers, each of which sets one field later; no record is touched
// here. Keys in reserved belong to the caller, such as a component's "type", and are passed over.
// Good fields are added to out even when others fail, so out is meant to be used only after a true
// result.
bool ParseFields(const Json& j, ParseContext& ctx, const RecordType& type,
                 const std::vector<std::string_view>& reserved, std::vector<RecordApplier>& out) {
    if (!j.is_object())
        return ctx.Fail("expected an object, got " + Describe(j));
    bool ok = true;
    for (const auto& [name, value] : j.items()) {
        bool isReserved = false;
        for (std::string_view r : reserved) isReserved = isReserved || r == name;
        if (isReserved)
            continue;
        PathSegment segment(ctx, name);
        const FieldInfo* field = type.FindField(name);
        if (field == nullptr) {
            std::string known;
            for (const FieldInfo& f : type.fields) known += (known.empty() ? "" : ", ") + f.name;
            ok = ctx.Fail("unknown field \"" + name + "\" of " + type.name +
                          (known.empty() ? " (it has no fields)" : " (fields: " + known + ")")) &&
                 ok;
            continue;
        }
        RecordApplier applier;
        // The rules see a value only after it has parsed, so they need not cope with the wrong
        // JSON kind.
        if (field->parse(value, ctx, applier) && CheckFieldRules(value, ctx, *field)) {
            out.push_back(std::move(applier));
        } else {
            ok = false;
        }
    }
    return ok;
}

// Decides by what is registered, in a fixed order: value type, then struct, then data asset. The
// result lands in a different member of out for each, so a type registered in two ways is read as
// the earlier one.
bool ParseObject(const Json& j, ParseContext& ctx, std::type_index type, std::type_index asset,
                 ParsedObject& out) {
    const TypeRegistry& registry = ctx.registry();
    if (const ValueType* value = registry.FindValue(type)) {
        // Success with out.value left as it was, which is how a null field ends up as an empty
        // value.
        if (j.is_null())
            return true;
        if (!j.is_string()) {
            return ctx.Fail("expected a " + value->name + " name, got " + Describe(j));
        }
        if (ctx.resolver() == nullptr)
            return ctx.Fail(value->name + " values cannot be read here");
        std::string error;
        out.value = value->parse(j.get<std::string>(), ctx.resolver()->source(), error);
        if (!out.value) {
            // The value type's own explanation is preferred; the general message covers a parser
            // that fails without giving one.
            return ctx.Fail(error.empty() ? Describe(j) + " is not a " + value->name : error);
        }
        return true;
    }
    if (const RecordType* record = registry.FindStruct(type)) {
        out.isStruct = true;
        return ParseFields(j, ctx, *record, {}, out.fields);
    }
    // An asset type of void means the field cannot hold a data asset.
    if (asset != typeid(void) && registry.FindAsset(asset) != nullptr) {
        return ParseAssetRef(j, ctx, asset, out.slot);
    }
    return ctx.Fail("the type of this field (" + TypeName(type) + ") is not registered");
}

// Checks the shape of the reference and queues it; whether the object exists is settled by
// ResolveRefs. A null reference gives a null target and succeeds, so users of the target must
// allow for that.
bool ParseRef(const Json& j, ParseContext& ctx, const RefRequest& request,
              std::shared_ptr<const RefTarget>& out) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_object() || !j.contains("ref")) {
        return ctx.Fail("expected {\"ref\": \"object-id\"}, got " + Describe(j));
    }
    if (!ctx.allowsObjects())
        return ctx.Fail("a data asset has no objects to reference");
    std::string id, component;
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        PathSegment segment(ctx, key);
        if (key == "ref") {
            ok = ParseLeaf(value, ctx, id) && ok;
        } else if (key == "component") {
            ok = ParseLeaf(value, ctx, component) && ok;
            // The component of an object reference would have no effect, so it is reported and not
            // silently ignored.
            if (ok && request.wantsObject) {
                ok = ctx.Fail("a reference to an object takes no component");
            }
        } else {
            ok = ctx.Fail("unknown reference key \"" + key + "\" (ref, component)") && ok;
        }
    }
    if (!ok)
        return false;
    out = ctx.RequestRef(std::move(id), std::move(component), request);
    return true;
}

namespace {

bool AcceptsAnyComponent(const Component&) {
    return true;  // the call names its component type; the operation was found on it
}

// One authored call {"ref": id, "component": "Type", "method": "Name"}: the type and its
// operation are checked now, the object once the whole file is staged.
bool ParseCall(const Json& j, ParseContext& ctx, ParsedCall& out) {
    if (!j.is_object()) {
        return ctx.Fail(
            "expected a call {\"ref\": \"object-id\", \"component\": \"Type\", "
            "\"method\": \"Name\"}, got " +
            Describe(j));
    }
    if (!ctx.allowsObjects())
        return ctx.Fail("a data asset has no objects to call");
    std::string id, component, method;
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        PathSegment segment(ctx, key);
        std::string* slot = key == "ref"         ? &id
                            : key == "component" ? &component
                            : key == "method"    ? &method
                                                 : nullptr;
        if (slot == nullptr) {
            ok = ctx.Fail("unknown call key \"" + key + "\" (ref, component, method)") && ok;
            continue;
        }
        ok = ParseLeaf(value, ctx, *slot) && ok;
    }
    if (!ok)
        return false;
    // Checked after the loop because unknown keys are reported there first; the first missing key
    // ends the parse.
    for (const char* key : {"ref", "component", "method"}) {
        if (!j.contains(key))
            return ctx.Fail(std::string("a call needs a \"") + key + "\"");
    }
    const ComponentType* type = ctx.registry().FindComponent(component);
    if (type == nullptr) {
        // The loop's path segments are gone by now, so the key is pushed again to make the fault
        // point at the value.
        PathSegment segment(ctx, "component");
        return ctx.Fail("unknown component type \"" + component + "\"");
    }
    // The operation is looked up on the named type. PickComponent later insists on that same type,
    // so the operation and its target fit together.
    out.operation = type->FindMethod(method);
    if (!out.operation) {
        PathSegment segment(ctx, "method");
        std::string known;
        for (const auto& m : type->methods) known += (known.empty() ? "" : ", ") + m->name;
        return ctx.Fail("unknown method \"" + method + "\" of " + component +
                        (known.empty() ? " (it has no methods)" : " (methods: " + known + ")"));
    }
    // The strings are moved here as the last use, after the messages above have needed them. The
    // request asks for a component, not an object, so that ResolveRefs fills in its index.
    out.target = ctx.RequestRef(std::move(id), std::move(component),
                                RefRequest{false, &AcceptsAnyComponent, typeid(Component)});
    return true;
}

}  // namespace

bool ParseCalls(const Json& j, ParseContext& ctx, std::vector<ParsedCall>& out) {
    return ParseElements(j, ctx, -1, [&](const Json& e, ParseContext& c) {
        ParsedCall call;
        if (!ParseCall(e, c, call))
            return false;
        // Good calls are kept even if another one fails, so the list is complete only when the
        // result is true.
        out.push_back(std::move(call));
        return true;
    });
}

// Binds parsed calls to the objects of one creation; needs the references resolved and the objects
// recorded in binder. The finished list is handed over in one step and keeps the file's order.
void ApplyCalls(const std::vector<ParsedCall>& calls, const Binder& binder, ActionEvent& out) {
    std::vector<ActionEvent::AuthoredCall> made;
    made.reserve(calls.size());
    for (const ParsedCall& call : calls) {
        // A target with no object in this binder resolves to null, and dynamic_cast passes null
        // on. The call stays in the list with an empty target, so the positions of the others do
        // not shift.
        made.push_back({dynamic_cast<Component*>(Resolve(binder, *call.target)), call.operation});
    }
    out.SetAuthoredCalls(std::move(made));
}

// Follows the same steps as the template reference, with the wanted asset type passed on to the
// resolver. Null is a valid empty reference and returns true, whereas a null slot from the
// resolver is a failure.
bool ParseAssetRef(const Json& j, ParseContext& ctx, std::type_index type,
                   std::shared_ptr<const AssetSlot>& out) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("asset")) {
        return ctx.Fail("expected {\"asset\": \"data/name.json\"}, got " + Describe(j));
    }
    PathSegment segment(ctx, "asset");
    std::string path;
    if (!ParseLeaf(j["asset"], ctx, path) || !CheckContentPath(path, ctx))
        return false;
    if (ctx.resolver() == nullptr)
        return ctx.Fail("data assets cannot be referenced here");
    out = ctx.resolver()->AssetSlotFor(path, type, ctx);
    return out != nullptr;
}

}  // namespace platform::detail
