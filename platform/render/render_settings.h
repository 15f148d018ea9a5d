// How the window back ends draw the 3D scene: its resolution against the view and whether the
// outline pass runs. Authored as the data asset data/config/render_settings.json, read once when
// the window opens; the headless back end draws nothing and ignores it.
#pragma once

namespace platform {

struct RenderSettings {
    // The file the window reads them from, relative to the content folder; a content folder
    // without it draws with the defaults.
    static constexpr const char* kPath = "data/config/render_settings.json";
    // The smallest and largest scale an authored file or an override may ask for.
    static constexpr float kMinRenderScale = 0.25f;
    static constexpr float kMaxRenderScale = 1.0f;

    // The 3D scene's pixels along each side of the view, as a share of the view's: below 1 the
    // world is drawn smaller and stretched onto the view, costing less on a slow GPU; the
    // screen-space interface is drawn at the view's own resolution either way.
    float renderScale = 1.0f;
    // Dark lines at the silhouettes and creases of outlined materials.
    bool outline = true;
};

}  // namespace platform
