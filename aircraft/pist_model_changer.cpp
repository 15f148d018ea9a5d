// Runway model choice by evolve level. The walk hides models until the match and stops there,
// so the list is authored in type order with every model hidden but possibly the first.
#include "aircraft/pist_model_changer.h"

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/particles.h"
#include "platform/tween/tween.h"
#include "stats/stats.h"

PistModelChanger::PistModelChanger() = default;
PistModelChanger::PistModelChanger(const PistModelChanger& other) = default;
PistModelChanger::~PistModelChanger() = default;

using Dev::Scripts::StatSystem::Stat;
using Dev::Scripts::StatSystem::Stats;

void PistModelChanger::Start() {
    // A runway template cannot reference the scene's stat component; left empty, it reads the
    // one the run manager keeps.
    if (!stats) {
        if (const GameManager* game = GameManager::Instance())
            stats = game->Stats();
    }
    if (Stats* s = stats.Get()) {
        s->OnEvolved.Add(this, &PistModelChanger::SetPistType);
        s->OnTemporaryEvolved.Add(this, &PistModelChanger::SetPistTypeTemporary);
        subscribed_ = s;
    }
    SetPistType(0);
    started_ = true;
}

void PistModelChanger::OnDestroy() {
    // The stat component may outlive this runway (a runway swapped out mid-level).
    if (Stats* s = subscribed_.Get()) {
        s->OnEvolved.Remove(this, &PistModelChanger::SetPistType);
        s->OnTemporaryEvolved.Remove(this, &PistModelChanger::SetPistTypeTemporary);
    }
}

int PistModelChanger::EvolveLevel() const {
    Stats* s = stats.Get();
    return s != nullptr ? s->GetStatLevel(Stat::Evolve) : 1;
}

void PistModelChanger::SetPistType(float /*value*/) {
    level = EvolveLevel();
    if (1 <= level && level <= 6)
        type = static_cast<PistTypes>(level - 1);
    ShowModel();
}

void PistModelChanger::SetPistTypeTemporary() {
    level = EvolveLevel();
    tempLevel = level + 1;
    if (0 <= level && level <= 5)
        type = static_cast<PistTypes>(level);
    ShowModel();
}

void PistModelChanger::ShowModel() {
    for (const auto& ref : pistModelsList) {
        PistType* model = ref.Get();
        if (model == nullptr)
            continue;
        model->gameObject()->SetActive(false);
        if (model->pistType == type) {
            model->gameObject()->SetActive(true);
            if (started_ && shown_.Get() != model->gameObject())
                PopIn(*model->gameObject());
            shown_ = model->gameObject();
            break;
        }
    }
}

void PistModelChanger::PopIn(platform::GameObject& model) {
    platform::Transform* t = model.transform();
    platform::Tweens::Kill(t);
    t->SetLocalScale(platform::Vec3(1));
    platform::Tweens::PunchScale(t, platform::Vec3(changePunch), changeSeconds, 6, 0.6f);
    if (platform::ParticleSystem* burst = changeBurst.Get())
        burst->Emit(changeBurstCount);
}
