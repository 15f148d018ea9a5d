// What a door gate raises when the runner walks through it: the fire rate or the fire range.
// Plain enumeration shared by the door gates and the runner's door-value addition.
#pragma once

enum class DoorType { FireSpeed = 0, FireRange = 1 };
