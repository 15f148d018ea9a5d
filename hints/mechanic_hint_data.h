// The first-time hints, a data asset (content/data/hints/mechanic_hints.json): for each mechanic
// its text, how long it stays and how close its piece must come to bring it up. Read by the
// MechanicHintManager when a piece comes into view; plain data.
#pragma once

#include <string>
#include <vector>

#include "hints/mechanic_kind.h"

struct MechanicHintData {
    struct Hint {
        MechanicKind mechanic = MechanicKind::DoorGate;
        std::string text;
        // Fully shown for this long, between the fade in and the fade out.
        float showSeconds = 3;
        // The hint comes up once a piece of the mechanic is this far ahead of the runner, along z.
        float triggerDistance = 38;
        // The hint points at this height above the piece's origin (the top of a door, the
        // middle of a pad), world units.
        float anchorHeight = 2;
    };

    // In priority order: mechanics that come into view in the same frame show in list order.
    // A mechanic without an entry has no hint.
    std::vector<Hint> hints;
    float fadeSeconds = 0.3f;
    // A hint fades out early once its piece is closer than this ahead of the runner, and a
    // waiting hint whose piece is that close is dropped until another piece of it comes.
    float leaveDistance = 9;

    // The entry of `mechanic`, or null.
    const Hint* Find(MechanicKind mechanic) const {
        for (const Hint& hint : hints) {
            if (hint.mechanic == mechanic)
                return &hint;
        }
        return nullptr;
    }
};
