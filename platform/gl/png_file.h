// PNG encoding of a read-back frame (stb_image_write) and writing it to a file. Called at the
// end of a render phase when a capture was asked for; pure CPU work, no GL.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// `rgba` holds width x height pixels, rows bottom-up as OpenGL reads them; the PNG is top-down.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

// Writes the PNG to `path`; false after one log line naming the path when it cannot.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace platform
