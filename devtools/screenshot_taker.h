// The developer screenshot tool: on its key it renders the main camera once per listed
// resolution, 0.2 s apart, and writes each picture as Screenshots/<w>x<h>/<set number>.png in
// the data folder; the set number rises by one per run and is kept in the preference "ssCount".
// The key is read in Update, the run is a timed routine, each picture is taken in the
// end-of-camera-render notification; leans on the engine's screenshot service.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class Camera;
}

class ScreenshotTaker : public platform::Component {
public:
    static constexpr std::string_view kCountKey = "ssCount";
    // Between two pictures of one run.
    static constexpr double kPictureInterval = 0.2;

    platform::Ref<platform::Camera> myCamera;  // the main camera, taken at start
    bool takeScreenshotOnNextFrame = false;
    bool captureInProgress = false;
    int ssCount = 1;  // the number of the next picture set
    // --- authored
    platform::Key ssKey = platform::Key::Escape;
    // Sizes in pixels, (width, height); the components are truncated to whole numbers.
    std::vector<platform::Vec2> Resolutions;

    ScreenshotTaker();
    ScreenshotTaker(const ScreenshotTaker& other);
    ~ScreenshotTaker() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The file a picture of `width` x `height` of set `set` goes to, under `screenshotFolder`.
    static std::string PicturePath(const std::string& screenshotFolder, int width, int height,
                                   int set);

private:
    void PrepareFolders();
    platform::Routine CaptureRun();
    void RequestCapture(int width, int height);
    void OnEndCameraRendering();

    // Screenshots/ of the data folder, as the last key press found it; empty when it could
    // not be made (then no picture is written).
    std::string screenshotFolder_;
    int captureWidth_ = 0;
    int captureHeight_ = 0;
};
