// The engine layer's authored types, registered for content files under their plain names
// ("BoxCollider", "Camera"): physics, rendering, particles, animation and interface components,
// the structs and enums their fields use, materials and animator controllers as data assets,
// and meshes as a value ("Cube" or an OBJ file). Called once at start-up, before content loads.
#include <string>

#include "platform/ease.h"
#include "platform/tween_path.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/collider.h"
#include "platform/collider_2d.h"
#include "platform/content_source.h"
#include "platform/floating_text.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/particles.h"
#include "platform/rect_transform.h"
#include "platform/registry.h"
#include "platform/renderer.h"
#include "platform/rigidbody.h"
#include "platform/ui_graphic.h"
#include "platform/ui_pointer.h"
#include "platform/ui_selectable.h"

namespace platform {
namespace {

// A primitive by name ("Cube", any letter case) or a Wavefront OBJ file of the content folder.
bool ParseMesh(const std::string& text, const ContentSource& source,
               std::shared_ptr<const Mesh>& out, std::string& error) {
    // No initial value is needed: the variable is read only in the branch where ParsePrimitive has
    // reported success.
    PrimitiveType primitive;
    // Primitive names are tried before the content folder, so "Cube" resolves without touching the
    // source, and a text that ParsePrimitive accepts cannot refer to a file.
    if (Mesh::ParsePrimitive(text, primitive)) {
        out = Mesh::Primitive(primitive);
        return true;
    }
    // The length test must stay in front of compare. For a text of three characters, size() - 4
    // would wrap round to a huge position and compare would throw std::out_of_range. The suffix
    // match is exact about case: "ship.obj" goes on to be read, while "ship.OBJ" is turned away
    // with the message below.
    if (text.size() < 4 || text.compare(text.size() - 4, 4, ".obj") != 0) {
        error = "\"" + text +
                "\" is neither a primitive (Cube, Sphere, Cylinder, Cone, Plane, Quad, Wedge) nor "
                "an .obj file";
        return false;
    }
    // The optional separates a missing file from an empty one. No value ends here with "not
    // found", whereas a file of zero bytes still holds a string and is passed on to ParseObj.
    std::optional<std::string> bytes = source.Read(text);
    if (!bytes) {
        error = "mesh file \"" + text + "\" not found";
        return false;
    }
    // Both the path and the error string go to ParseObj, and a null result is what counts as
    // failure. In that case out has already been overwritten with null, unlike the two earlier
    // failures, which leave it as the caller had it.
    out = ParseObj(*bytes, text, error);
    return out != nullptr;
}

// Gives the registry the spelling of each enumerator for content files. The tables are written by
// hand and the compiler does not compare them with the enums, so a new enumerator needs its own
// row here before content can name it. The strings are part of the content format: an enumerator
// can be renamed in C++ freely, but changing its string breaks the files that use it.
void RegisterEnums(TypeRegistry& r) {
    r.Enum<BlendMode>("BlendMode", {{"Opaque", BlendMode::Opaque},
                                    {"Transparent", BlendMode::Transparent},
                                    {"Additive", BlendMode::Additive}});
    // Each name is paired explicitly with its enumerator, so the mapping does not depend on the
    // numeric values or on the order of declaration in the header.
    r.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                      {"UpperCenter", TextAnchor::UpperCenter},
                                      {"UpperRight", TextAnchor::UpperRight},
                                      {"MiddleLeft", TextAnchor::MiddleLeft},
                                      {"MiddleCenter", TextAnchor::MiddleCenter},
                                      {"MiddleRight", TextAnchor::MiddleRight},
                                      {"LowerLeft", TextAnchor::LowerLeft},
                                      {"LowerCenter", TextAnchor::LowerCenter},
                                      {"LowerRight", TextAnchor::LowerRight}});
    // The registered name differs from the C++ one here: ParticleShape is known to content as
    // "ParticleSystemShapeType". SimulationSpace, AnimatorParameterType and ConditionMode below
    // are renamed in the same way, so search for both spellings when changing one of them.
    r.Enum<ParticleShape>("ParticleSystemShapeType", {{"Sphere", ParticleShape::Sphere},
                                                      {"Cone", ParticleShape::Cone},
                                                      {"Point", ParticleShape::Point}});
    r.Enum<SimulationSpace>("ParticleSystemSimulationSpace",
                            {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    r.Enum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                      {"WorldSpace", RenderMode::WorldSpace}});
    // Content reaches this enum through the "imageType" key of an Image, see RegisterInterface.
    r.Enum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                    {"Sliced", ImageType::Sliced},
                                    {"Filled", ImageType::Filled}});
    r.Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                      {"Vertical", FillMethod::Vertical},
                                      {"Radial90", FillMethod::Radial90},
                                      {"Radial180", FillMethod::Radial180},
                                      {"Radial360", FillMethod::Radial360}});
    r.Enum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                {"RightToLeft", SliderDirection::RightToLeft},
                                                {"BottomToTop", SliderDirection::BottomToTop},
                                                {"TopToBottom", SliderDirection::TopToBottom}});
    // The kinds of value that an AnimationTrack can drive, chosen by its "property" key. A kind
    // added here also needs support in the code that plays the tracks, as this table does no more
    // than make the name known.
    r.Enum<AnimatedProperty>("AnimatedProperty",
                             {{"LocalPosition", AnimatedProperty::LocalPosition},
                              {"LocalEulerAngles", AnimatedProperty::LocalEulerAngles},
                              {"LocalScale", AnimatedProperty::LocalScale},
                              {"Color", AnimatedProperty::Color},
                              {"Alpha", AnimatedProperty::Alpha},
                              {"Active", AnimatedProperty::Active}});
    r.Enum<AnimatorParameterType>("AnimatorControllerParameterType",
                                  {{"Trigger", AnimatorParameterType::Trigger},
                                   {"Bool", AnimatorParameterType::Bool},
                                   {"Float", AnimatorParameterType::Float},
                                   {"Int", AnimatorParameterType::Int}});
    // The modes an AnimatorCondition can ask for through its "mode" key, next to the parameter
    // name and the threshold registered in RegisterAssets.
    r.Enum<ConditionMode>("AnimatorConditionMode", {{"If", ConditionMode::If},
                                                    {"IfNot", ConditionMode::IfNot},
                                                    {"Greater", ConditionMode::Greater},
                                                    {"Less", ConditionMode::Less},
                                                    {"Equals", ConditionMode::Equals},
                                                    {"NotEqual", ConditionMode::NotEqual}});
}

// Registers meshes, materials, animator controllers and the structs nested in them. Field takes a
// pointer to the member itself; Property takes a reader and a setter, for members whose change has
// to go through a method. In the Material block, the cast on SetColor picks the overload that
// takes a const Color&, since the address of an overloaded method is ambiguous without a target
// type.
void RegisterAssets(TypeRegistry& r) {
    // The registered type is the shared pointer to a const Mesh, not Mesh itself, so it must match
    // the type of the members that hold meshes. ParseMesh turns the authored text into that
    // pointer and is given the content source because the text may name a file.
    r.Value<std::shared_ptr<const Mesh>>("Mesh", ParseMesh);
    // materials/*.json: {"type": "Material", "shader": "Unlit", "color": [1, 0, 0], ...}
    r.Asset<Material>("Material")
        .Field("name", &Material::name)
        .Field("shader", &Material::shader)
        .Field("blend", &Material::blend)
        .Field("renderQueue", &Material::renderQueue)
        .Property("color", &Material::color,
                  static_cast<void (Material::*)(const Color&)>(&Material::SetColor))
        .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture)
        .Property("mainTextureScale", &Material::mainTextureScale, &Material::SetMainTextureScale)
        .Property("mainTextureOffset", &Material::mainTextureOffset,
                  &Material::SetMainTextureOffset);

    // The animation structs are registered from the inside out: keys, then the tracks that hold
    // them, then clips, and the controller asset last. Keep a new nested struct ahead of the type
    // that contains it.
    r.Struct<ClipKey>("ClipKey").Field("time", &ClipKey::time).Field("value", &ClipKey::value);
    r.Struct<AnimationTrack>("AnimationTrack")
        .Field("path", &AnimationTrack::path)
        .Field("property", &AnimationTrack::property)
        .Field("stepped", &AnimationTrack::stepped)
        .Field("keys", &AnimationTrack::keys);
    r.Struct<AnimationClip>("AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks);
    // Content knows this as "AnimatorControllerParameter", without the C++ name appearing anywhere
    // in the files. AnimatorTransition below likewise becomes "AnimatorStateTransition".
    r.Struct<AnimatorParameter>("AnimatorControllerParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultValue", &AnimatorParameter::defaultValue);
    r.Struct<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
    r.Struct<AnimatorTransition>("AnimatorStateTransition")
        .Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime);
    r.Struct<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed);
    // data/*.json: {"type": "AnimatorController", "states": [...], "clips": [...], ...}
    r.Asset<AnimatorController>("AnimatorController")
        .Field("name", &AnimatorController::name)
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions)
        .Field("clips", &AnimatorController::clips);
    // Registered with the asset structs although it belongs to a component: ParticleSystem lists
    // it under "bursts" in RegisterRendering, which runs later.
    r.Struct<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
}

// Adds the keys shared by the 3D colliders. It is a template because the builder's type depends on
// the component, and it returns that same type so the caller can go on chaining members of the
// derived class: ColliderFields(box) can be followed by BoxCollider::size, which a builder for
// plain Collider could not accept.
template <class B>
B& ColliderFields(B& builder) {
    // Pointers to members of the base class convert implicitly to pointers to members of a derived
    // one, which lets one list serve box, sphere and mesh colliders alike.
    return builder.Property("center", &Collider::center, &Collider::SetCenter)
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
}

// Adds the keys shared by mesh, skinned and trail renderers, by the same scheme as ColliderFields.
// The order of the first two entries matters: with "sharedMaterial" A and "sharedMaterials" [B, C]
// in one component, index 0 ends up as B because the list is applied second.
template <class B>
B& RendererFields(B& builder) {
    // "sharedMaterials" sets every index, 0 included, and is applied after "sharedMaterial".
    return builder.Field("sharedMaterial", &Renderer::sharedMaterial)
        .Property("sharedMaterials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

// Adds the keys shared by Button and Slider, by the same scheme as ColliderFields. A key added
// here appears on both.
template <class B>
B& SelectableFields(B& builder) {
    return builder.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

// Physics values are registered as properties throughout, so the registry is given the setters and
// not the bare members. Keep to this for new ones: a plain Field would bypass whatever the setter
// does besides storing the value.
void RegisterPhysics(TypeRegistry& r) {
    // The builder is kept in a named local because ColliderFields takes a non-const reference,
    // which cannot bind to a temporary. The reference it returns points to this local, so it must
    // not outlive the function.
    auto box = r.Component<BoxCollider>("BoxCollider");
    ColliderFields(box).Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    auto sphere = r.Component<SphereCollider>("SphereCollider");
    ColliderFields(sphere).Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    // Here "sharedMesh" goes through a setter, while MeshFilter and SkinnedMeshRenderer register a
    // key of the same name as a plain field.
    auto mesh = r.Component<MeshCollider>("MeshCollider");
    ColliderFields(mesh).Property("sharedMesh", &MeshCollider::sharedMesh,
                                  &MeshCollider::SetSharedMesh);
    r.Component<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property("maxAngularVelocity", &Rigidbody::maxAngularVelocity,
                  &Rigidbody::SetMaxAngularVelocity);
    // The 2D collider does not use ColliderFields: its base is Collider2D, a separate class from
    // Collider, and its position key is "offset" instead of "center". A second 2D shape would have
    // to repeat these base entries or get a helper of its own.
    r.Component<BoxCollider2D>("BoxCollider2D")
        .Property("offset", &Collider2D::offset, &Collider2D::SetOffset)
        .Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
        .Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
    r.Component<Rigidbody2D>("Rigidbody2D")
        .Property("isKinematic", &Rigidbody2D::isKinematic, &Rigidbody2D::SetIsKinematic);
}

// Registers what is drawn, along with the components that drive it, such as Animator and
// CameraNoise. Nearly all entries are plain fields; the exception is "sharedMaterials", which
// RendererFields adds with a setter.
void RegisterRendering(TypeRegistry& r) {
    r.Component<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("priority", &Camera::priority)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearColor", &Camera::clearColor);
    r.Component<CameraNoise>("CameraNoise")
        .Field("amplitudeGain", &CameraNoise::amplitudeGain)
        .Field("frequencyGain", &CameraNoise::frequencyGain)
        .Field("positionAmplitude", &CameraNoise::positionAmplitude)
        .Field("rotationAmplitude", &CameraNoise::rotationAmplitude)
        .Field("frequency", &CameraNoise::frequency)
        .Field("seed", &CameraNoise::seed);
    // The mesh of a MeshRenderer is authored here, on the filter; the renderer itself has no mesh
    // key. A value such as "Cube" is resolved by ParseMesh.
    r.Component<MeshFilter>("MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
    // Nothing is chained after the helper, as a MeshRenderer has no keys beyond the shared ones.
    // The local is still needed to give RendererFields something to refer to.
    auto meshRenderer = r.Component<MeshRenderer>("MeshRenderer");
    RendererFields(meshRenderer);
    // Unlike MeshRenderer, this component carries its own "sharedMesh", so it is authored without
    // relying on the MeshFilter key.
    auto skinned = r.Component<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RendererFields(skinned)
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
    r.Component<Cloth>("Cloth")
        .Field("waveAmplitude", &Cloth::waveAmplitude)
        .Field("waveFrequency", &Cloth::waveFrequency)
        .Field("waveLength", &Cloth::waveLength)
        .Field("pinnedX", &Cloth::pinnedX);
    // A trail is a Renderer too, so its materials, shadows and sorting order come from
    // RendererFields, and the chain then continues with members of TrailRenderer.
    auto trail = r.Component<TrailRenderer>("TrailRenderer");
    RendererFields(trail)
        .Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor);
    r.Component<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("font", &TextMesh::font)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("anchor", &TextMesh::anchor)
        .Field("faceCamera", &TextMesh::faceCamera);
    // Keys belong to the component they are registered on, so "startColor" here and on
    // TrailRenderer do not clash. The same goes for "drag" on Rigidbody and FloatingText.
    r.Component<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("texture", &ParticleSystem::texture);
    // "controller" is where an AnimatorController, registered as an asset in RegisterAssets, is
    // attached to an object.
    r.Component<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed);
    r.Component<FloatingText>("FloatingText")
        .Field("text", &FloatingText::text)
        .Field("enableNumber", &FloatingText::enableNumber)
        .Field("number", &FloatingText::number)
        .Field("leftText", &FloatingText::leftText)
        .Field("rightText", &FloatingText::rightText)
        .Field("color", &FloatingText::color)
        .Field("lifetime", &FloatingText::lifetime)
        .Field("velocity", &FloatingText::velocity)
        .Field("drag", &FloatingText::drag)
        .Field("fadeInTime", &FloatingText::fadeInTime)
        .Field("fadeOutTime", &FloatingText::fadeOutTime)
        .Field("startScale", &FloatingText::startScale)
        .Field("faceCamera", &FloatingText::faceCamera);
}

// Registers the canvas, layout and widget components. They rely on enums from RegisterEnums, so an
// enum for a new interface field belongs there.
void RegisterInterface(TypeRegistry& r) {
    r.Component<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder);
    r.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // "color" and "raycastTarget" are members of the base class Graphic and are listed again under
    // Text. There is no shared helper for them, so a new Graphic key has to be added in both
    // places.
    r.Component<Image>("Image")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
    r.Component<Text>("Text")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing);
    r.Component<EventTrigger>("EventTrigger");  // handlers are added by code
    // A Button takes the shared Selectable keys and nothing more, so the returned builder is
    // dropped.
    auto button = r.Component<Button>("Button");
    SelectableFields(button);
    // The shared keys come first and the chain goes on with Slider's own members, which works
    // because SelectableFields returns the Slider builder and not one for Selectable.
    auto slider = r.Component<Slider>("Slider");
    SelectableFields(slider)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value);
}

// Tween paths and eases that content authors pick by name (runway take-off, pop-ins).
void RegisterTweening(TypeRegistry& r) {
    r.Enum<PathType>("PathType", {{"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom}});
    // Built at run time, unlike the other enum tables, so that the authored names are the ones
    // EaseName gives and no second list has to be kept in step.
    std::vector<std::pair<std::string, Ease>> eases;
    // Relies on the Ease enumerators being numbered from 0 to kEaseCount - 1 without gaps, since
    // each index is cast straight to an Ease. An ease added beyond kEaseCount would not be
    // registered, and each one within it needs a name of its own from EaseName.
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        eases.emplace_back(EaseName(ease), ease);
    }
    // The finished table is handed over by move; eases must not be read after this.
    r.Enum<Ease>("Ease", std::move(eases));
}

}  // namespace

// The single way into the registration functions above, which are local to this file. A new group
// of types takes effect once it is called from here, on the same registry.
void RegisterPlatformTypes(TypeRegistry& registry) {
    // Enums go first, so their names are already known when later steps register fields that use
    // them, such as the "blend" of a Material.
    RegisterEnums(registry);
    RegisterTweening(registry);
    // Comes before the component steps, so the mesh value, the material and controller assets and
    // the ParticleBurst struct are in place when colliders, renderers, animators and particle
    // systems refer to them.
    RegisterAssets(registry);
    RegisterPhysics(registry);
    RegisterRendering(registry);
    RegisterInterface(registry);
}

}  // namespace platform
