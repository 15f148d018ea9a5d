// CoinFlight: the coin pool, screen placement of the pick-up, the eased flight and the arrival
// punch (a half sine over its seconds).
#include "economy/coin_flight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/facades.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

// Each pool entry alternates between idle and flying: Launch fixes its two end points in layer
// units and shows the coin, Update ages it through Advance, and Arrive hides it and restarts the
// single punch clock that the coins share. Since the end points are not recomputed, a camera or
// icon that moves later does not bend a flight under way. Start has to run before a launch can
// show anything, as it builds the pool and records the icon's resting scale.
CoinFlight::CoinFlight() = default;
CoinFlight::CoinFlight(const CoinFlight& other) = default;
CoinFlight::~CoinFlight() = default;

void CoinFlight::Awake() {
    SingletonSlot<CoinFlight>::ClaimFirst(this, *this, SingletonDuplicate::DestroysComponent);
}

void CoinFlight::Start() {
    // Read before any punch has run; AdvancePunch scales from this value and not from the current
    // one, so overlapping punches never compound.
    if (const platform::RectTransform* icon = target.Get())
        iconScale_ = icon->transform()->localScale();
    platform::RectTransform* area = layer.Get();
    if (area == nullptr || !coin)
        return;
    // A negative poolSize cast straight to size_t would ask for an enormous reservation.
    flights_.reserve(static_cast<std::size_t>(std::max(poolSize, 0)));
    for (int i = 0; i < poolSize; ++i) {
        platform::GameObject* copy = platform::Instantiate(coin, area->transform());
        auto* rect = copy != nullptr ? copy->GetComponent<platform::RectTransform>() : nullptr;
        if (rect == nullptr) {
            if (copy != nullptr)
                platform::Destroy(copy);
            return;
        }
        // Placed from the layer's lower-left corner, centred on its point.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0.5f, 0.5f};
        copy->SetActive(false);
        flights_.push_back({copy});
    }
}

int CoinFlight::InFlight() const {
    return static_cast<int>(
        std::count_if(flights_.begin(), flights_.end(), [](const Flight& f) { return f.flying; }));
}

platform::Vec2 CoinFlight::LayerPoint(const platform::Vec2& screen) const {
    const platform::RectTransform* area = layer.Get();
    const platform::Vec2 scale = area->lossyScale();
    const platform::Vec2 offset = screen - area->canvasRect().min();
    // With a layer scale of 2 and its corner at (0, 0), screen point (300, 200) becomes (150,
    // 100).
    return {offset.x / scale.x, offset.y / scale.y};
}

void CoinFlight::Launch(const platform::Vec3& worldPosition) {
    const platform::Camera* camera = platform::Camera::main();
    const platform::RectTransform* area = layer.Get();
    const platform::RectTransform* icon = target.Get();
    if (camera == nullptr || area == nullptr || icon == nullptr || !area->laidOut())
        return;
    const platform::Vec3 screen = camera->WorldToScreenPoint(worldPosition);
    const auto idle = std::find_if(flights_.begin(), flights_.end(), [](const Flight& f) {
        return !f.flying && f.coin.Get() != nullptr;
    });
    if (screen.z <= 0 || idle == flights_.end())
        return;
    idle->from = LayerPoint({screen.x, screen.y});
    idle->to = LayerPoint(icon->screenCenter());
    idle->age = 0;
    idle->flying = true;
    platform::GameObject* shown = idle->coin.Get();
    shown->SetActive(true);
    // A step of zero seconds places and scales the coin now, so it is not shown where its last
    // flight ended.
    Advance(*idle, 0);
}

void CoinFlight::Update() {
    const float seconds = platform::Time::deltaTime();
    for (Flight& flight : flights_) {
        if (flight.flying)
            Advance(flight, seconds);
    }
    AdvancePunch(seconds);
}

void CoinFlight::Advance(Flight& flight, float seconds) {
    platform::GameObject* shown = flight.coin.Get();
    // A destroyed coin ends its flight without a punch, and Launch passes over its entry from then
    // on.
    if (shown == nullptr) {
        flight.flying = false;
        return;
    }
    flight.age += seconds;
    const float t = flightSeconds > 0 ? std::min(flight.age / flightSeconds, 1.0f) : 1.0f;
    const float eased = platform::EvaluateEase(flightEase, t);
    shown->GetComponent<platform::RectTransform>()->anchoredPosition =
        flight.from + (flight.to - flight.from) * eased;
    // Halfway through an InQuad flight, t = 0.5 eases to 0.25, so an arrivalScale of 0.6 gives 1 -
    // 0.4 * 0.25 = 0.9.
    shown->transform()->SetLocalScale(platform::Vec3(1.0f + (arrivalScale - 1.0f) * eased));
    if (t >= 1.0f)
        Arrive(flight);
}

void CoinFlight::Arrive(Flight& flight) {
    flight.flying = false;
    if (platform::GameObject* shown = flight.coin.Get())
        shown->SetActive(false);
    // An arrival during a running punch starts it over from the resting scale.
    punchAge_ = 0;
}

void CoinFlight::AdvancePunch(float seconds) {
    platform::RectTransform* icon = target.Get();
    if (punchAge_ < 0 || icon == nullptr)
        return;
    punchAge_ += seconds;
    const float t = punchSeconds > 0 ? punchAge_ / punchSeconds : 1.0f;
    if (t >= 1.0f) {
        punchAge_ = -1;
        icon->transform()->SetLocalScale(iconScale_);
        return;
    }
    // A punchScale of 0.25 peaks at 1.25 times the resting scale when t = 0.5.
    const float lift = 1.0f + punchScale * std::sin(t * platform::math::kPi);
    icon->transform()->SetLocalScale(iconScale_ * lift);
}
