// MechanicHintManager: which mechanics are still to be told, the watch over the track pieces
// ahead of the runner, and the queue of hints waiting for the bubble.
#include "hints/mechanic_hint_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/player_controller.h"
#include "hints/mechanic_hint_record.h"
#include "hints/mechanic_hint_view.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

MechanicHintManager::MechanicHintManager() = default;
MechanicHintManager::MechanicHintManager(const MechanicHintManager& other) = default;
MechanicHintManager::~MechanicHintManager() = default;

void MechanicHintManager::Start() {
    for (const MechanicKindName& entry : kMechanicKindNames) {
        const bool hasHint = hints && hints->Find(entry.kind) != nullptr;
        done_.set(MechanicIndex(entry.kind), !hasHint || MechanicHintRecord::WasShown(entry.kind));
    }
}

void MechanicHintManager::Update() {
    if (!hints || view.Get() == nullptr || (done_.all() && !view->IsShowing()))
        return;
    if (!RunIsOn()) {
        EndOfRun();
        return;
    }
    if (!piecesFound_)
        FindPieces();
    if (runner_.Get() == nullptr)
        return;
    WatchPieces(*hints);
    LeaveWhenPassed(*hints);
    if (!view->IsShowing())
        ShowNextWaiting(*hints);
}

bool MechanicHintManager::RunIsOn() const {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->isGameStarted && !game->isGameFinished;
}

float MechanicHintManager::Ahead(const platform::Transform& piece) const {
    return piece.position().z - runner_->position().z;
}

// The track is complete once the run is on: every piece's start step has run (a flag roll has
// chosen its variant), and nothing the hints are about is spawned later.
void MechanicHintManager::FindPieces() {
    piecesFound_ = true;
    if (const PlayerController* runner = PlayerController::Instance())
        runner_ = runner->transform();
    if (platform::Scene* scene = gameObject()->scene())
        pieces_ = FindTrackPieces(*scene);
}

// Inputs: the pieces not yet passed; state: the waiting list; output: the mechanics that came
// within their distance this frame join the waiting list, in the hint list's order. Passed and
// gone pieces leave the watch for good.
void MechanicHintManager::WatchPieces(const MechanicHintData& data) {
    const std::size_t waitingBefore = waiting_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const TrackPiece& piece = pieces_[i];
        const platform::Component* component = piece.component.Get();
        const float ahead = component != nullptr ? Ahead(*component->transform()) : -1;
        if (ahead < 0)
            continue;
        pieces_[kept++] = piece;
        const std::optional<MechanicKind> mechanic = CurrentMechanic(piece);
        if (!mechanic || IsDone(*mechanic) || IsWaiting(*mechanic))
            continue;
        const MechanicHintData::Hint* hint = data.Find(*mechanic);
        if (ahead <= hint->triggerDistance && ahead >= data.leaveDistance)
            waiting_.push_back({hint, piece});
    }
    pieces_.resize(kept);
    if (waiting_.size() < waitingBefore + 2)
        return;
    // The list is one contiguous vector, so entry addresses run in list order.
    std::stable_sort(waiting_.begin() + static_cast<std::ptrdiff_t>(waitingBefore), waiting_.end(),
                     [](const Waiting& a, const Waiting& b) { return a.hint < b.hint; });
}

bool MechanicHintManager::IsWaiting(MechanicKind mechanic) const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [mechanic](const Waiting& w) { return w.hint->mechanic == mechanic; });
}

// A waiting hint shows only while its piece still teaches its mechanic and is far enough ahead
// to be read about; otherwise it is dropped, and the next piece of the mechanic brings it back.
void MechanicHintManager::ShowNextWaiting(const MechanicHintData& data) {
    while (!waiting_.empty()) {
        const Waiting next = waiting_.front();
        waiting_.erase(waiting_.begin());
        const platform::Component* component = next.piece.component.Get();
        const MechanicKind mechanic = next.hint->mechanic;
        if (component == nullptr || CurrentMechanic(next.piece) != mechanic ||
            Ahead(*component->transform()) < data.leaveDistance) {
            continue;
        }
        view->Show(next.hint->text, component->transform(), next.hint->anchorHeight,
                   next.hint->showSeconds, data.fadeSeconds);
        MechanicHintRecord::MarkShown(mechanic);
        done_.set(MechanicIndex(mechanic));
        platform::Log::Message("MechanicHintManager: the " + std::string(MechanicName(mechanic)) +
                               " hint shows");
        return;
    }
}

void MechanicHintManager::LeaveWhenPassed(const MechanicHintData& data) {
    const platform::Transform* piece = view->Piece();
    if (view->IsShowing() && piece != nullptr && Ahead(*piece) < data.leaveDistance)
        view->Leave();
}

void MechanicHintManager::EndOfRun() {
    waiting_.clear();
    if (view->IsShowing())
        view->Leave();
}
