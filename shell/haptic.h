// The iOS-style haptic feedback wrapper: a scene singleton whose operations trigger the
// feedback-kind service's feedback of the same meaning. Called by the haptics façade and by
// gameplay that plays a kind directly; leans on the current haptic device.
#pragma once

#include "base/singleton.h"

class Haptic : public NonPersistentSingleton<Haptic> {
public:
    void Warning();
    void Failure();
    void Success();
    void Light();
    void Medium();
    void Heavy();
    void Selection();
    void None();
    // The service's enabled switch; a disabled service plays nothing.
    void IsEnabled(bool isEnable);
};
