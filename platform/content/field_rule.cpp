// Field rules and their check against a field's JSON: numbers in range, list sizes, and the
// memory a value costs. Run by the field parsers after a value parsed; load time only.
#include "platform/content/field_rule.h"

#include <cstdio>

#include "platform/content/content_path.h"
#include "platform/content/content_source.h"
#include "platform/content/detail/content_parse.h"

namespace platform::field {
namespace {

// Ten significant digits with no trailing zeros, so 10.0 reads "10" and 0.5 reads "0.5". The
// longest finite result, such as -1.234567891e-308, has 17 characters and fits the buffer.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

}  // namespace

Rule Rule::Numbers(double min, double max, bool exclusiveMin) {
    Rule rule;
    rule.kind_ = Kind::Range;
    rule.min_ = min;
    rule.max_ = max;
    rule.exclusiveMin_ = exclusiveMin;
    return rule;
}

Rule Rule::Count(std::size_t min, std::size_t max) {
    Rule rule;
    rule.kind_ = Kind::Entries;
    rule.minCount_ = min;
    rule.maxCount_ = max;
    return rule;
}

Rule Rule::Instance() {
    Rule rule;
    rule.kind_ = Kind::Varied;
    return rule;
}

Rule Rule::Path(std::initializer_list<std::string_view> extensions, bool mustExist) {
    Rule rule;
    rule.kind_ = Kind::File;
    rule.mustExist_ = mustExist;
    for (std::string_view e : extensions) rule.extensions_.emplace_back(e);
    return rule;
}

// Returns a changed copy; the rule it is called on keeps its own cost. CheckFieldRules reads the
// cost from Range rules, where the units are the sum of the field's numbers.
Rule Rule::Costs(double bytes) const {
    Rule rule = *this;
    rule.bytesPerUnit_ = bytes;
    return rule;
}

std::string Rule::Text() const {
    switch (kind_) {
        case Kind::Range:
            if (exclusiveMin_)
                return "above " + Number(min_) + ", at most " + Number(max_);
            return "from " + Number(min_) + " to " + Number(max_);
        case Kind::Entries:
            return Number(static_cast<double>(minCount_)) + " to " +
                   Number(static_cast<double>(maxCount_)) + " entries";
        case Kind::Varied:
            return "set by each instance";
        case Kind::File: {
            std::string text = "a content file ending in";
            for (const std::string& e : extensions_) text += " " + e;
            return text;
        }
    }
    // Each enumerator returns inside the switch; this line gives a kind_ outside the enum a
    // defined result.
    return "";
}

}  // namespace platform::field

namespace platform::detail {
namespace {

// The unsigned test has to come first because nlohmann's is_number_integer is true for unsigned
// values too. Read as signed, 18446744073709551615 would become -1 and be judged on the wrong side
// of a minimum of 0.
double NumberOf(const Json& j) {
    if (j.is_number_unsigned())
        return static_cast<double>(j.get<std::uint64_t>());
    if (j.is_number_integer())
        return static_cast<double>(j.get<std::int64_t>());
    return j.get<double>();
}

// The maximum is part of the range and the minimum is too unless exclusive: with Positive(5), 0
// fails and 5 passes.
bool InRange(double v, const field::Rule& rule) {
    const bool aboveMin = rule.exclusiveMin() ? v > rule.min() : v >= rule.min();
    return aboveMin && v <= rule.max();
}

// Every number of `j` (through lists) against the range; the sum of them into `units`.
bool CheckNumbers(const Json& j, ParseContext& ctx, const std::string& name,
                  const field::Rule& rule, double& units) {
    if (j.is_number()) {
        const double v = NumberOf(j);
        if (!InRange(v, rule))
            return ctx.Fail("expected " + name + " " + rule.Text() + ", got " + Describe(j));
        units += v;
        return true;
    }
    if (!j.is_array())
        return true;  // a struct's fields have rules of their own; a hex colour has no numbers
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // A named local, so the index stays on the path during the nested call below.
        PathSegment segment(ctx, i);
        // The call stands left of && so that it runs even after an earlier fault: for [5, 20, 30]
        // with a range of 0 to 10, both 20 and 30 are reported.
        ok = CheckNumbers(j[i], ctx, name, rule, units) && ok;
    }
    return ok;
}

// A string (or a list of them) naming a file: inside the content folder and there.
bool CheckFiles(const Json& j, ParseContext& ctx, const field::Rule& rule) {
    if (j.is_array()) {
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathSegment segment(ctx, i);
            ok = CheckFiles(j[i], ctx, rule) && ok;
        }
        return ok;
    }
    // Empty text counts as no file named, and values that are not strings are left to the field's
    // own parser.
    if (!j.is_string() || j.get_ref<const std::string&>().empty())
        return true;
    const std::string& path = j.get_ref<const std::string&>();
    const std::string problem = ContentPathProblem(path, rule.extensions());
    if (!problem.empty())
        return ctx.Fail(problem);
    // Existence can be checked only through a resolver; without one, a path of the right form is
    // accepted.
    if (rule.mustExist() && ctx.resolver() != nullptr && !ctx.resolver()->source().Stamp(path))
        return ctx.Fail("file \"" + path + "\" not found");
    return true;
}

}  // namespace

// Applies each rule in turn without stopping at a fault, so one pass reports what every rule
// finds. A field without rules passes.
bool CheckFieldRules(const Json& j, ParseContext& ctx, const FieldInfo& field) {
    bool ok = true;
    for (const field::Rule& rule : field.rules) {
        // Both limits are allowed sizes: Entries(2, 64) accepts 2 and 64 and rejects 1. Only the
        // outer list is counted, not lists inside it.
        if (rule.kind() == field::Rule::Kind::Entries && j.is_array() &&
            (j.size() < rule.minCount() || j.size() > rule.maxCount())) {
            ok = ctx.Fail("expected " + field.name + " to have " + rule.Text() + ", got " +
                          std::to_string(j.size())) &&
                 ok;
        }
        if (rule.kind() == field::Rule::Kind::File)
            ok = CheckFiles(j, ctx, rule) && ok;
        if (rule.kind() != field::Rule::Kind::Range)
            continue;
        // Starts from zero for each rule, so a field with two costed ranges is charged for each
        // separately.
        double units = 0;
        if (!CheckNumbers(j, ctx, field.name, rule, units)) {
            ok = false;
        } else if (rule.bytesPerUnit() > 0) {
            // Reached only when all the numbers were in range. With Costs(kObjectBytes), the list
            // [2, 3] gives 5 units and spends 5 * 4096 = 20480 bytes. Spend comes before && so the
            // cost is counted even if an earlier rule failed.
            ok = ctx.Spend(units * rule.bytesPerUnit()) && ok;
        }
    }
    return ok;
}

}  // namespace platform::detail
