// TrackTuning: the live holder's tuning records, or the shipped defaults.
#include "track/track_tuning.h"

namespace {

template <class Record>
const Record& OrDefault(const platform::AssetRef<Record>* held) {
    // Built once per record type on first use and kept until exit, so the returned reference never
    // dangles.
    static const Record kShipped{};
    // A null pointer means no holder, an empty reference no asset; the pointer must be tested
    // before it is dereferenced.
    return held != nullptr && *held ? **held : kShipped;
}

}  // namespace

const DoorTuning& TrackTuning::Doors() {
    const TrackTuning* holder = Instance();
    return OrDefault<DoorTuning>(holder != nullptr ? &holder->doors : nullptr);
}

const RollFlagTuning& TrackTuning::FlagRolls() {
    const TrackTuning* holder = Instance();
    return OrDefault<RollFlagTuning>(holder != nullptr ? &holder->flagRolls : nullptr);
}
