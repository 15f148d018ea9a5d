// Coins that fly from a pick-up on the track to the money counter: each Launch takes an idle
// coin of a pool made on the interface layer at start, shows it at the pick-up's place on
// screen and moves it to the counter's icon in the update step; on arrival it hides the coin and
// punches the icon. Called from pick-up trigger code; leans on the main camera and the layer's
// and the icon's laid-out rectangles. Play allocates nothing: the pool is made in Start and the
// coins move without tweens.
#pragma once

#include <vector>

#include "base/singleton.h"
#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace platform {
class RectTransform;
}

class CoinFlight : public platform::Component {
public:
    // --- authored
    // The flying coin: an interface object (a RectTransform and its pictures).
    platform::Prefab coin;
    // A full-screen rectangle on the HUD canvas the coins fly across.
    platform::Ref<platform::RectTransform> layer;
    // The counter's icon the coins fly into.
    platform::Ref<platform::RectTransform> target;
    float flightSeconds = 0.5f;
    platform::Ease flightEase = platform::Ease::InQuad;
    // Scale of the coin as it arrives (it leaves at 1).
    float arrivalScale = 0.6f;
    // The icon's punch per arriving coin: added scale at its height, and its seconds.
    float punchScale = 0.25f;
    float punchSeconds = 0.2f;
    // Coins made at start; a pick-up while all of them fly sends none.
    int poolSize = 12;

    CoinFlight();
    // Out of line: the referenced types are only forward-declared here.
    CoinFlight(const CoinFlight& other);
    ~CoinFlight() override;

    // The live coin flight of the current scene, or null.
    static CoinFlight* instance() { return SingletonSlot<CoinFlight>::Get(); }

    void Awake() override;
    // Makes the pool of coins on the layer, hidden.
    void Start() override;
    // Moves the flying coins and the icon's punch on by the frame's (scaled) time.
    void Update() override;

    // Sends one coin from `worldPosition` (as the main camera sees it) to the counter. Nothing
    // flies without a camera, a layer, a target or an idle coin, or from behind the camera.
    void Launch(const platform::Vec3& worldPosition);
    // Coins on their way.
    int InFlight() const;

private:
    struct Flight {
        platform::Ref<platform::GameObject> coin;
        platform::Vec2 from{0, 0};
        platform::Vec2 to{0, 0};
        float age = 0;
        bool flying = false;
    };

    // A screen point in the layer's own units, measured from its lower-left corner.
    platform::Vec2 LayerPoint(const platform::Vec2& screen) const;
    void Advance(Flight& flight, float seconds);
    void Arrive(Flight& flight);
    void AdvancePunch(float seconds);

    std::vector<Flight> flights_;
    // Seconds into the icon's punch; below 0 while none runs.
    float punchAge_ = -1;
    platform::Vec3 iconScale_{1, 1, 1};
};
