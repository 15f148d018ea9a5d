// Textures by content path (PNG or JPEG read with stb_image, mipmapped), a plain white texture
// for untextured draws and the font atlas. A path that cannot be read is reported once and
// draws white. Used by every pass in the render phase.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/gl/gl_api.h"

namespace platform {

class FontAtlas;

struct GlTexture {
    GLuint id = 0;
    int width = 1, height = 1;
};

class GlTextures {
public:
    explicit GlTextures(std::string contentDir);
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // The texture of a content path; the white texture for "" or an unreadable file.
    const GlTexture& Get(const std::string& path);
    const GlTexture& white() const { return white_; }
    void UploadFont(const FontAtlas& atlas);
    GLuint font() const { return font_; }

private:
    GlTexture Load(const std::string& path);

    std::string contentDir_;
    std::unordered_map<std::string, GlTexture> textures_;
    GlTexture white_;
    GLuint font_ = 0;
};

}  // namespace platform
