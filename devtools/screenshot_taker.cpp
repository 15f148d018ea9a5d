// ScreenshotTaker: the stored set number, the folders, the capture run and the capture step.
#include "devtools/screenshot_taker.h"

#include "persistence/preference_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/services/files.h"
#include "platform/services/screen_capture.h"

namespace {

// On a key press, takes one picture of the main camera for each listed size and files them under a
// shared set number. Update makes the folders and starts the routine. The routine posts one
// request at a time through the flag and the two size fields, and the handler at the end of camera
// rendering takes the request up and writes the file. The set number rises only after the last
// size.
std::string SizeFolder(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

ScreenshotTaker::ScreenshotTaker() = default;
ScreenshotTaker::ScreenshotTaker(const ScreenshotTaker& other) = default;
ScreenshotTaker::~ScreenshotTaker() = default;

std::string ScreenshotTaker::PicturePath(const std::string& screenshotFolder, int width, int height,
                                         int set) {
    return screenshotFolder + "/" + SizeFolder(width, height) + "/" + std::to_string(set) + ".png";
}

void ScreenshotTaker::Start() {
    myCamera = platform::Camera::main();
    const int stored = PreferenceStore::GetInt(kCountKey, 0);
    // Zero stands for "nothing stored yet", so the first start saves the field's own number; later
    // starts take the stored one instead.
    if (stored == 0)
        PreferenceStore::SetInt(kCountKey, ssCount);
    else
        ssCount = stored;
}

void ScreenshotTaker::OnEnable() {
    platform::Engine::Current().EndCameraRendering().Add(this,
                                                         &ScreenshotTaker::OnEndCameraRendering);
}

void ScreenshotTaker::OnDisable() {
    platform::Engine::Current().EndCameraRendering().Remove(this,
                                                            &ScreenshotTaker::OnEndCameraRendering);
}

void ScreenshotTaker::Update() {
    if (!platform::Input::GetKeyDown(ssKey))
        return;
    PrepareFolders();
    // One run at a time: two would overwrite each other's requested size and share a set number.
    if (!captureInProgress)
        StartRoutine(CaptureRun());
}

void ScreenshotTaker::PrepareFolders() {
    screenshotFolder_ =
        platform::ScreenCapture::Folder(platform::Engine::Current().config().dataDir);
    if (screenshotFolder_.empty())
        return;
    for (const platform::Vec2& size : Resolutions) {
        const std::string folder = screenshotFolder_ + "/" +
                                   SizeFolder(static_cast<int>(size.x), static_cast<int>(size.y));
        // A folder that fails is logged and the loop goes on, so the other sizes still get theirs.
        if (!platform::Files::CreateDirectories(folder))
            platform::Log::Error("ScreenshotTaker: the folder " + folder + " could not be made");
    }
}

platform::Routine ScreenshotTaker::CaptureRun() {
    captureInProgress = true;
    for (const platform::Vec2 size : Resolutions) {
        RequestCapture(static_cast<int>(size.x), static_cast<int>(size.y));
        // Gives a camera render time to take the request before the next size replaces it. The
        // wait follows the last size too, so ssCount still has this run's number for that picture.
        co_await platform::Wait(kPictureInterval);
    }
    ++ssCount;
    PreferenceStore::SetInt(kCountKey, ssCount);
    captureInProgress = false;
}

void ScreenshotTaker::RequestCapture(int width, int height) {
    captureWidth_ = width;
    captureHeight_ = height;
    takeScreenshotOnNextFrame = true;
}

void ScreenshotTaker::OnEndCameraRendering() {
    if (!takeScreenshotOnNextFrame)
        return;
    // Cleared before the checks, so a request that cannot be served is dropped rather than tried
    // and logged again at each render.
    takeScreenshotOnNextFrame = false;
    if (screenshotFolder_.empty())
        return;
    if (myCamera.Get() == nullptr) {
        platform::Log::Error("ScreenshotTaker: the scene has no main camera to take a picture of");
        return;
    }
    // For example, set 3 at 1920 by 1080 becomes 1920x1080/3.png under the screenshot folder.
    const std::string path = PicturePath(screenshotFolder_, captureWidth_, captureHeight_, ssCount);
    if (platform::ScreenCapture::WriteCameraPicture(path, captureWidth_, captureHeight_))
        platform::Log::Message("Saved Screenshot");
}
