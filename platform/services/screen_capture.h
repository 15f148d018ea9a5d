// Screenshots as the game and the window reach them: one folder, Screenshots/ in the data
// folder, and the two kinds of picture (the whole view of the next frame, the main camera at a
// given size). Called between frames (the window's Esc key) and from end-of-camera-render
// notifications; the window back end serves the pictures, and without it placeholders stand in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What draws the pictures (the window back end, or a recorder in tests).
class CaptureOutput {
public:
    virtual ~CaptureOutput() = default;
    // The whole view of the next drawn frame, interface included, goes to `path` as PNG.
    virtual void CaptureNextFrame(const std::string& path) = 0;
    // The main camera's picture at width x height pixels, drawn now; rows top-down in `rgba`.
    // False after a log line when it cannot be drawn.
    virtual bool RenderCameraImage(int width, int height, std::vector<std::uint8_t>& rgba) = 0;
};

// The service for the life of a window run (or of a test). Creating one makes it current until
// it is destroyed, as log captures nest; with none, there is no window to draw pictures.
class ScreenCapture {
public:
    static constexpr std::string_view kFolderName = "Screenshots";
    // The flat grey of a placeholder picture: drawn where nothing can draw the camera.
    static constexpr std::uint8_t kPlaceholderGrey = 128;
    // Larger sides are refused: no GPU target or placeholder that size is reasonable.
    static constexpr int kMaxSide = 16384;

    explicit ScreenCapture(CaptureOutput* output);
    ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    static ScreenCapture* Current();

    // "<dataDir>/Screenshots", made with any missing parents; empty after one log line when
    // `dataDir` is empty or the folder cannot be made.
    static std::string Folder(std::string_view dataDir);

    // Asks for the whole view of the next drawn frame to be written to `path`; false when no
    // window draws frames (then nothing is written).
    static bool RequestNextFrame(const std::string& path);

    // Writes the main camera's picture at width x height pixels to `path` as PNG, drawn by the
    // current service's output; with no service (a headless run) a placeholder of that size in
    // kPlaceholderGrey is written instead. False after one log line naming the path when the
    // size is outside 1..kMaxSide, the picture cannot be drawn or the file cannot be written.
    static bool WriteCameraPicture(const std::string& path, int width, int height);

    // PNG bytes of width x height RGBA pixels, rows top-down; empty when `rgba` is too short.
    static std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

private:
    CaptureOutput* output_;
    ScreenCapture* previous_;
};

}  // namespace platform
