// The authored fields of the first-time hints, named as in the code.
#include "hints/register_types.h"

#include <utility>
#include <vector>

#include "hints/mechanic_hint_data.h"
#include "hints/mechanic_hint_manager.h"
#include "hints/mechanic_hint_view.h"
#include "platform/content/registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"

namespace {

// Registers the mechanic names, then the single hint that uses them, then the asset that holds the
// list, so each type follows the ones it is built from.
void RegisterHintList(platform::TypeRegistry& r) {
    // Built from the shared table, so a kind added there gets its content name here without a
    // second list to keep in step.
    std::vector<std::pair<std::string, MechanicKind>> names;
    for (const MechanicKindName& entry : kMechanicKindNames)
        names.emplace_back(std::string(entry.name), entry.kind);
    r.Enum<MechanicKind>("MechanicKind", names);
    r.Struct<MechanicHintData::Hint>("MechanicHintData.Hint")
        .Field("mechanic", &MechanicHintData::Hint::mechanic)
        .Field("text", &MechanicHintData::Hint::text)
        .Field("showSeconds", &MechanicHintData::Hint::showSeconds, platform::field::Positive(15))
        .Field("triggerDistance", &MechanicHintData::Hint::triggerDistance,
               platform::field::Positive(120))
        .Field("anchorHeight", &MechanicHintData::Hint::anchorHeight,
               platform::field::Range(-5, 20));
    // The list may be empty and is bounded by the number of kinds, now 11. A fade of 0 is a legal
    // value, which MechanicHintView treats as appearing and vanishing at once.
    r.Asset<MechanicHintData>("MechanicHintData")
        .Field("hints", &MechanicHintData::hints, platform::field::Entries(0, kMechanicKindCount))
        .Field("fadeSeconds", &MechanicHintData::fadeSeconds, platform::field::Range(0, 2))
        .Field("leaveDistance", &MechanicHintData::leaveDistance, platform::field::Range(0, 60));
}

}  // namespace

// Adds the hint data first and then the two components. The strings are the names content uses, so
// renaming a member in the code does not require changing its string.
void RegisterHintsTypes(platform::TypeRegistry& r) {
    RegisterHintList(r);
    r.Component<MechanicHintManager>("MechanicHintManager")
        .Field("hints", &MechanicHintManager::hints)
        .Field("view", &MechanicHintManager::view);
    // The four references carry no limits, and the view checks each for null before use. The
    // numbers are in canvas units and go into the HintLayout that Place builds; timing and opacity
    // are run-time state and stay unregistered.
    r.Component<MechanicHintView>("MechanicHintView")
        .Field("bubble", &MechanicHintView::bubble)
        .Field("label", &MechanicHintView::label)
        .Field("labelShadow", &MechanicHintView::labelShadow)
        .Field("tail", &MechanicHintView::tail)
        .Field("topReserve", &MechanicHintView::topReserve, platform::field::Range(0, 1200))
        .Field("edgeMargin", &MechanicHintView::edgeMargin, platform::field::Range(0, 200))
        .Field("lift", &MechanicHintView::lift, platform::field::Range(0, 400))
        .Field("tailInset", &MechanicHintView::tailInset, platform::field::Range(0, 400));
}
