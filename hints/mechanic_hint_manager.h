// The first-time hints of a level: once the run is on, it watches the level's track pieces, and
// the first time a piece of a mechanic this install has not been told about comes within its
// hint's distance ahead of the runner, the hint shows above it and is remembered. One hint at a
// time; a mechanic seen meanwhile waits its turn. Start (reads what was shown) and Update; leans
// on the run manager, the runner, the track pieces, the hint view and the preference store.
#pragma once

#include <bitset>
#include <vector>

#include "hints/mechanic_hint_data.h"
#include "hints/mechanic_kind.h"
#include "hints/track_mechanics.h"
#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/object.h"

class MechanicHintView;
namespace platform {
class Transform;
}

class MechanicHintManager : public platform::Component {
public:
    // Copied out of line: the referenced types are only declared here.
    MechanicHintManager();
    MechanicHintManager(const MechanicHintManager& other);
    ~MechanicHintManager() override;

    // --- authored
    platform::AssetRef<MechanicHintData> hints;
    platform::Ref<MechanicHintView> view;

    void Start() override;
    void Update() override;

    // A mechanic shown on this install (before or in this run), or one without a hint.
    bool IsDone(MechanicKind mechanic) const { return done_.test(MechanicIndex(mechanic)); }
    // Mechanics seen while another hint showed, in the order they will show.
    std::size_t WaitingCount() const { return waiting_.size(); }

private:
    struct Waiting {
        const MechanicHintData::Hint* hint;
        TrackPiece piece;
    };

    bool RunIsOn() const;
    // How far ahead of the runner the piece is, along z.
    float Ahead(const platform::Transform& piece) const;
    void FindPieces();
    void WatchPieces(const MechanicHintData& data);
    bool IsWaiting(MechanicKind mechanic) const;
    void ShowNextWaiting(const MechanicHintData& data);
    void LeaveWhenPassed(const MechanicHintData& data);
    void EndOfRun();

    std::vector<TrackPiece> pieces_;
    std::vector<Waiting> waiting_;
    std::bitset<kMechanicKindCount> done_;
    platform::Ref<platform::Transform> runner_;
    bool piecesFound_ = false;
};
