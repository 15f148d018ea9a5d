// PNG encoding through stb_image_write, kept static to this file so no other copy of stb in
// the program can clash with it.
#include "platform/gl/png_file.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <fstream>

#include "platform/core/log.h"

namespace platform {

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return {};
    }
    std::string out;
    const int stride = width * 4;
    // Writing from the last row with a negative stride turns bottom-up rows top-down.
    const std::uint8_t* lastRow = rgba.data() + static_cast<std::size_t>(height - 1) * stride;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, width, height, 4, lastRow, -stride);
    return out;
}

bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    const std::string png = EncodePng(width, height, rgba);
    if (png.empty()) {
        Log::Error("Screenshot " + path + " could not be encoded: the frame is empty");
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    file.close();
    if (!file) {
        Log::Error("Screenshot " + path + " could not be written");
        return false;
    }
    return true;
}

}  // namespace platform
