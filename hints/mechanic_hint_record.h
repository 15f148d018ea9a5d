// Which first-time hints this install has shown, one preference key per mechanic
// ("mechanicHintShown.RunwayAirCraft" holds 1 once shown). Read when a level's hints start and
// written the moment a hint comes up; leans on the game's preference store.
#pragma once

#include <string>

#include "hints/mechanic_kind.h"

namespace MechanicHintRecord {

std::string Key(MechanicKind mechanic);

// Only a stored 1 counts as shown: a missing key, another number or a value of another type
// (a damaged store) reads as not shown, so the worst a fault does is show a hint once more.
bool WasShown(MechanicKind mechanic);

void MarkShown(MechanicKind mechanic);

}  // namespace MechanicHintRecord
