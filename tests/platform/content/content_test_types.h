// Authored types the content tests load: one component with a field of every kind (and
// operations its authored calls name), a small wheel-and-hub pair with references inside a
// template, and two data-asset records.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/content/registry.h"
#include "platform/core/action_event.h"
#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace fixture {

// Supplies the types that the content tests load, and registers them under the names used in
// content files. Components record their waking in AwakeLog, so a test can read back both the
// order and the values present at that moment. Data assets refer to each other and to prefabs,
// which lets one loaded field lead through several files. RegisterFixtureTypes must run on a
// registry before content that names these types is loaded with it.
enum class Mode { Calm = 0, Storm = 4 };

// Serves both as a field of a component and as list entries inside a data asset, so the same
// registration is used from two places.
struct Wave {
    int count = 0;
    float delay = 0;
    platform::Ref<platform::GameObject> target;
};

struct WaveSet {
    std::string title;
    std::vector<Wave> waves;
};

// Holds a handle to another asset and one to a prefab, so a single tuning file can lead on to two
// more files.
struct Tuning {
    float speed = 0;
    Mode mode = Mode::Calm;
    platform::AssetRef<WaveSet> waves;
    platform::Prefab spawn;
    platform::AnimationCurve ramp;
};

// Names the order in which loaded components wake, with what their fields held by then.
inline std::vector<std::string>& AwakeLog() {
    // A static local of an inline function is one object across all source files that include this
    // header. It also lives until the program ends, so tests that compare the log clear it first.
    static std::vector<std::string> log;
    return log;
}

class Spinner : public platform::Component {
public:
    // Lower values wake earlier, so spinners come before AllFields, which declares no order of its
    // own.
    static constexpr int kExecutionOrder = -10;
    void Awake() override {
        // The cast drops the fraction: a speed of 2.5 would be logged as 2. Whole speeds keep the
        // log exact.
        AwakeLog().push_back("Spinner " + gameObject()->name() + " " +
                             std::to_string(static_cast<int>(speed)));
    }
    void Spin() { ++spins; }
    float speed = 1;
    platform::Ref<platform::Transform> hub;
    platform::Ref<platform::GameObject> partner;
    // Not registered as a field, so content cannot set it; it changes when Spin is called.
    int spins = 0;
};

// Not a component, yet the target type of a Ref field. The virtual destructor makes it
// polymorphic, which dynamic_cast needs to get here from a component pointer.
class Labelled {
public:
    virtual ~Labelled() = default;
    std::string label;
};

// Has no registration of its own; its value and its method are registered as part of AllFields.
class Base : public platform::Component {
public:
    void Bump() { ++bumps; }
    int baseValue = 0;
    int bumps = 0;
};

// With two bases, the Labelled part sits at an offset inside the object, so a pointer to it
// differs from a pointer to the component.
class AllFields : public Base, public Labelled {
public:
    void Awake() override { AwakeLog().push_back("AllFields " + gameObject()->name()); }
    void Tally() { ++tallies; }

    bool flag = false;
    int count = 0;
    float ratio = 0;
    double precise = 0;
    Mode mode = Mode::Calm;
    platform::Vec2 v2{0, 0};
    platform::Vec3 v3{0, 0, 0};
    platform::Vec4 v4{0, 0, 0, 0};
    platform::Quat turn{1, 0, 0, 0};
    platform::Color tint;
    platform::Color hexTint;
    platform::AnimationCurve curve;
    std::vector<int> ints;
    // The one list of fixed length here; the empty braces set all three numbers to zero.
    std::array<float, 3> triple{};
    std::vector<std::vector<int>> grid;
    std::vector<bool> switches;
    std::vector<Mode> modes;
    Wave single;
    std::vector<Wave> waves;
    platform::Ref<platform::GameObject> other;
    platform::Ref<Spinner> spinner;
    // Typed as the common base, so it can refer to a component of any kind, including the one that
    // holds it.
    platform::Ref<platform::Component> named;
    platform::Ref<Labelled> labelled;
    platform::Ref<platform::Transform> place;
    platform::Prefab prefab;
    std::vector<platform::Prefab> prefabs;
    platform::AssetRef<Tuning> tuning;
    platform::ActionEvent pressed;
    int tallies = 0;
};

// The strings are the keys and type names that content files use, so changing one breaks the files
// that mention it. A new member stays out of reach of content until it is added here.
inline void RegisterFixtureTypes(platform::TypeRegistry& r) {
    r.Enum<Mode>("Fixture.Mode", {{"Calm", Mode::Calm}, {"Storm", Mode::Storm}});
    r.Struct<Wave>("Fixture.Wave")
        .Field("count", &Wave::count)
        .Field("delay", &Wave::delay)
        .Field("target", &Wave::target);
    // Asset marks a record with a file of its own, whose "type" key names it. Struct, used for
    // Wave above, marks a value written in place.
    r.Asset<WaveSet>("Fixture.WaveSet")
        .Field("title", &WaveSet::title)
        .Field("waves", &WaveSet::waves);
    r.Asset<Tuning>("Fixture.Tuning")
        .Field("speed", &Tuning::speed)
        .Field("mode", &Tuning::mode)
        .Field("waves", &Tuning::waves)
        .Field("spawn", &Tuning::spawn)
        .Field("ramp", &Tuning::ramp);
    r.Component<Spinner>("Fixture.Spinner")
        .Field("speed", &Spinner::speed)
        .Field("hub", &Spinner::hub)
        .Field("partner", &Spinner::partner)
        .Method("Spin", &Spinner::Spin);
    // Naming an inherited member through AllFields still gives a pointer to a member of the base,
    // such as int Base::* for baseValue, so Field and Method have to accept members of base
    // classes.
    r.Component<AllFields>("Fixture.AllFields")
        .Field("baseValue", &AllFields::baseValue)
        .Field("label", &AllFields::label)
        .Field("flag", &AllFields::flag)
        .Field("count", &AllFields::count)
        .Field("ratio", &AllFields::ratio)
        .Field("precise", &AllFields::precise)
        .Field("mode", &AllFields::mode)
        .Field("v2", &AllFields::v2)
        .Field("v3", &AllFields::v3)
        .Field("v4", &AllFields::v4)
        .Field("turn", &AllFields::turn)
        .Field("tint", &AllFields::tint)
        .Field("hexTint", &AllFields::hexTint)
        .Field("curve", &AllFields::curve)
        .Field("ints", &AllFields::ints)
        .Field("triple", &AllFields::triple)
        .Field("grid", &AllFields::grid)
        .Field("switches", &AllFields::switches)
        .Field("modes", &AllFields::modes)
        .Field("single", &AllFields::single)
        .Field("waves", &AllFields::waves)
        .Field("other", &AllFields::other)
        .Field("spinner", &AllFields::spinner)
        .Field("named", &AllFields::named)
        .Field("labelled", &AllFields::labelled)
        .Field("place", &AllFields::place)
        .Field("prefab", &AllFields::prefab)
        .Field("prefabs", &AllFields::prefabs)
        .Field("tuning", &AllFields::tuning)
        .Field("pressed", &AllFields::pressed)
        .Method("Bump", &AllFields::Bump)  // declared in Base
        .Method("Tally", &AllFields::Tally);
}

}  // namespace fixture
