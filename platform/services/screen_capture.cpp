// ScreenCapture: the screenshot folder, the current service and PNG writing (stb_image_write,
// kept static to this file so no other copy of stb in the program can clash with it).
#include "platform/services/screen_capture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/services/files.h"

namespace platform {
namespace {

// Top of a stack of live services linked through `previous_`; it is not owned, and null means no
// service exists.
ScreenCapture* gCurrent = nullptr;

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check flushes buffered bytes, so a failed open, write or final flush all
    // show up in the one stream test below.
    file.close();
    if (!file) {
        Log::Error("Screenshot " + path + " could not be written");
        return false;
    }
    return true;
}

}  // namespace

ScreenCapture::ScreenCapture(CaptureOutput* output) : output_(output), previous_(gCurrent) {
    gCurrent = this;
}

// Services must be destroyed in reverse order of creation: destroying an outer one first would
// make its predecessor current, and the inner one would later restore a pointer to a dead object.
ScreenCapture::~ScreenCapture() {
    gCurrent = previous_;
}

ScreenCapture* ScreenCapture::Current() {
    return gCurrent;
}

std::string ScreenCapture::Folder(std::string_view dataDir) {
    if (dataDir.empty()) {
        Log::Error("Screenshots need a data folder; this run keeps no files");
        return {};
    }
    std::string folder = std::string(dataDir) + "/" + std::string(kFolderName);
    if (!Files::CreateDirectories(folder)) {
        Log::Error("The screenshot folder " + folder + " could not be made");
        return {};
    }
    return folder;
}

// True means only that the request was handed to the output, not that a file exists yet.
bool ScreenCapture::RequestNextFrame(const std::string& path) {
    if (gCurrent == nullptr || gCurrent->output_ == nullptr)
        return false;
    gCurrent->output_->CaptureNextFrame(path);
    return true;
}

bool ScreenCapture::WriteCameraPicture(const std::string& path, int width, int height) {
    // Checked before any allocation: at the limit, 16384 x 16384 x 4 is 1,073,741,824 bytes, so
    // the int row stride in EncodePng cannot overflow either.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Log::Error("Screenshot " + path + " cannot be " + SizeText(width, height) +
                   " pixels (each side 1 to " + std::to_string(kMaxSide) + ")");
        return false;
    }
    std::vector<std::uint8_t> rgba;
    CaptureOutput* output = gCurrent != nullptr ? gCurrent->output_ : nullptr;
    if (output == nullptr) {
        rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                    kPlaceholderGrey);
        // The fill also set alpha to 128; bytes 3, 7, 11 and so on become 255 to make the grey
        // opaque.
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    } else if (!output->RenderCameraImage(width, height, rgba)) {
        Log::Error("Screenshot " + path + " could not be drawn");
        return false;
    }
    const std::string png = EncodePng(width, height, rgba);
    if (png.empty()) {
        Log::Error("Screenshot " + path + " could not be encoded: the picture is short");
        return false;
    }
    return WriteBytes(path, png);
}

std::string ScreenCapture::EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // A 2 x 2 picture needs 16 bytes; a longer buffer passes and its tail is ignored.
    if (width < 1 || height < 1 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return {};
    }
    std::string out;
    // The captureless lambda converts to the C callback stb expects, so `out` travels through
    // `context`. Rows are tightly packed: a width of 100 gives a stride of 400 bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

}  // namespace platform
