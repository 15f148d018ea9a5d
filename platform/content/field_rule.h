// FieldRule: what an authored field's value must mean beyond its type: the range its numbers
// lie in, how many entries its list has, what each unit of it costs in memory once loaded, and
// whether the instances of a template are meant to set it. Declared where a type registers the
// field; checked by the content loader, and so by `wingrun validate`, on every file that sets
// the field (templates, scenes, overrides, data records). Load time only.
//
//   r.Asset<SoundEffect>("SoundEffect")
//       .Field("sustain", &SoundEffect::sustain, field::Range(0, 10).Costs(kBytesPerSecond))
//   r.Component<Door>("Door").Field("mainValue", &Door::mainValue, field::Range(-1000, 1000),
//                                   field::Varied());
#pragma once

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace platform::field {

class Rule {
public:
    enum class Kind { Range, Entries, Varied, File };

    // Every number of the value (a number, each component of a vector, each element of a
    // list, at any depth of lists) from `min` to `max`; with `exclusiveMin`, above `min`.
    static Rule Numbers(double min, double max, bool exclusiveMin);
    // A list of `min` to `max` entries.
    static Rule Count(std::size_t min, std::size_t max);
    static Rule Instance();
    // A string naming a file of the content folder with one of `extensions` (empty: none);
    // with `mustExist` the file must be there.
    static Rule Path(std::initializer_list<std::string_view> extensions, bool mustExist);

    // Each unit of the value (a second of sound, an object spawned) costs `bytes` once loaded:
    // counted toward the memory budget of a content load.
    Rule Costs(double bytes) const;

    Kind kind() const { return kind_; }
    double min() const { return min_; }
    double max() const { return max_; }
    bool exclusiveMin() const { return exclusiveMin_; }
    std::size_t minCount() const { return minCount_; }
    std::size_t maxCount() const { return maxCount_; }
    double bytesPerUnit() const { return bytesPerUnit_; }
    const std::vector<std::string>& extensions() const { return extensions_; }
    bool mustExist() const { return mustExist_; }
    // How the rule reads in a fault: "from 0 to 10", "above 0, at most 5", "2 to 64 entries".
    std::string Text() const;

private:
    Kind kind_ = Kind::Range;
    double min_ = -std::numeric_limits<double>::infinity();
    double max_ = std::numeric_limits<double>::infinity();
    bool exclusiveMin_ = false;
    std::size_t minCount_ = 0;
    std::size_t maxCount_ = std::numeric_limits<std::size_t>::max();
    double bytesPerUnit_ = 0;
    std::vector<std::string> extensions_;
    bool mustExist_ = false;
};

// About what one object made from content (a spawned pick-up with its components) takes in
// memory, for the costs of count fields.
inline constexpr double kObjectBytes = 4096;

// The rules as registration lines spell them.
inline Rule Range(double min, double max) {
    return Rule::Numbers(min, max, false);
}
// Must be positive: above zero, at most `max`.
inline Rule Positive(double max) {
    return Rule::Numbers(0, max, true);
}
// A list of `min` to `max` entries ("at least two entries": Entries(2, ...)).
inline Rule Entries(std::size_t min, std::size_t max) {
    return Rule::Count(min, max);
}
// The field a template was made to vary: an override of the template's component that leaves
// it out keeps the template's value, which is warned about.
inline Rule Varied() {
    return Rule::Instance();
}

// A file the field names (a texture, a font): the same content-path check templates and data
// assets get, and the file must be there.
inline Rule File(std::initializer_list<std::string_view> extensions) {
    return Rule::Path(extensions, true);
}
// A path of the content folder's form that names a face rather than a file read from there (a
// font: the faces come with the system), checked like any other path but not looked up.
inline Rule FileName(std::initializer_list<std::string_view> extensions) {
    return Rule::Path(extensions, false);
}

}  // namespace platform::field
