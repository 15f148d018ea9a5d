// CollectableCreator: the row loop runs on 32-bit floats like the authored values, so a row
// holds spawnCount items rounded up, and float rounding may add one (6 items of 0.3 make 7).
#include "track/collectable_creator.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/transform.h"

void CollectableCreator::Start() {
    spawnerPosition = transform()->position();
    curveLenght = spawnCount * spawnIntervalY;
    const platform::GameObject* item = collectableTemplate.Get();
    if (item == nullptr) {
        platform::Log::Error(gameObject()->name() +
                             ": CollectableCreator has no collectableTemplate; no row is laid out");
        return;
    }
    // With a negative step (and a negative count) the row would never reach its length.
    if (curveLenght > 0 && spawnIntervalY < 0) {
        platform::Log::Error(gameObject()->name() + ": CollectableCreator spawnIntervalY " +
                             platform::ShortestFloat(spawnIntervalY) +
                             " must be above 0; no row is laid out");
        return;
    }
    for (std::int32_t row = 0; row < seriesCount; ++row) {
        PlaceRow(*item);
        createTime = 0;
        createZPos = 0;
        spawnerPosition.y += seriesInterval;
    }
}

void CollectableCreator::PlaceRow(const platform::GameObject& item) {
    if (curveLenght <= 0)
        return;
    float covered = 0;
    do {
        PlaceItem(item);
        covered += spawnIntervalY;
    } while (covered < curveLenght);
}

void CollectableCreator::PlaceItem(const platform::GameObject& item) {
    const platform::Vec3 at(spawnerPosition.x, spawnerPosition.y + spawnCurve.Evaluate(createTime),
                            spawnerPosition.z + createZPos);
    createTime += spawnIntervalY;
    createZPos += spawnIntervalZ;
    platform::Instantiate(item, at, platform::Quat(1, 0, 0, 0), transform());
}
