// The authored fields of the sound folder's types, named as in the code.
#include "sound/register_types.h"

#include "platform/audio/music_pattern.h"
#include "platform/audio/sound_effect.h"
#include "platform/content/registry.h"
#include "sound/sound_manager.h"

// Describes SoundManager to the type registry in one chained call, pairing a text name with a
// member pointer for every authored cue and both music loops. The run state, flow_ and
// subscribed_, is left out; Start sets it.
void RegisterSoundTypes(platform::TypeRegistry& r) {
    r.Component<SoundManager>("SoundManager")
        .Field("launchSound", &SoundManager::launchSound)
        .Field("hitSound", &SoundManager::hitSound)
        .Field("doorTickSound", &SoundManager::doorTickSound)
        .Field("doorGoodSound", &SoundManager::doorGoodSound)
        .Field("doorBadSound", &SoundManager::doorBadSound)
        .Field("moneySound", &SoundManager::moneySound)
        .Field("joinSound", &SoundManager::joinSound)
        .Field("hangarSound", &SoundManager::hangarSound)
        .Field("flagSound", &SoundManager::flagSound)
        .Field("wallBumpSound", &SoundManager::wallBumpSound)
        .Field("barrierSound", &SoundManager::barrierSound)
        .Field("boosterSound", &SoundManager::boosterSound)
        .Field("slowBoosterSound", &SoundManager::slowBoosterSound)
        .Field("targetBrokenSound", &SoundManager::targetBrokenSound)
        .Field("winSound", &SoundManager::winSound)
        .Field("failSound", &SoundManager::failSound)
        .Field("claimSound", &SoundManager::claimSound)
        .Field("clickSound", &SoundManager::clickSound)
        .Field("upgradeSound", &SoundManager::upgradeSound)
        .Field("startMusic", &SoundManager::startMusic)
        .Field("runMusic", &SoundManager::runMusic);
}
