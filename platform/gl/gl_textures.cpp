// Texture loading. stb_image is compiled static here, so another copy elsewhere in the program
// cannot clash with it. Rows are flipped on load so that uv (0, 0) is the picture's
// bottom-left corner, as the meshes and the interface expect.
#include "platform/gl/gl_textures.h"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/core/log.h"
#include "platform/gl/font_atlas.h"

namespace platform {

// Turns image files and the font atlas into OpenGL textures, so a context must be current from
// here to the destructor. Get calls Load on a path's first request and caches the result; a failed
// load is cached too, as a copy of the white texture, so its file is not tried again. The white
// texel uses nearest filtering because it has no mipmaps, which the default minifying filter would
// need.
GlTextures::GlTextures(std::string contentDir) : contentDir_(std::move(contentDir)) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_.id);
    glBindTexture(GL_TEXTURE_2D, white_.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextures::~GlTextures() {
    for (auto& [path, texture] : textures_) {
        // Paths that failed to load share the white texture's id, which is deleted once after the
        // loop.
        if (texture.id != white_.id)
            glDeleteTextures(1, &texture.id);
    }
    glDeleteTextures(1, &white_.id);
    if (font_ != 0)
        glDeleteTextures(1, &font_);
}

GlTexture GlTextures::Load(const std::string& path) {
    const std::string file = contentDir_ + "/" + path;
    int width = 0, height = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);
    // Asking for 4 channels makes a grey or RGB file match the GL_RGBA upload below.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        Log::Warning("Texture " + file + " could not be read (" + stbi_failure_reason() +
                     "); drawing it white");
        return white_;
    }
    GlTexture t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating lets a scaled or scrolled uv leave 0 to 1: 1.25 samples the same column as 0.25.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

const GlTexture& GlTextures::Get(const std::string& path) {
    if (path.empty())
        return white_;
    auto it = textures_.find(path);
    if (it == textures_.end())
        it = textures_.emplace(path, Load(path)).first;
    // The map's nodes stay put when it grows, so MeshPass can keep the address of an entry.
    return it->second;
}

void GlTextures::UploadFont(const FontAtlas& atlas) {
    if (font_ == 0)
        glGenTextures(1, &font_);
    glBindTexture(GL_TEXTURE_2D, font_);
    // Rows hold one byte per texel with no padding, so the default 4-byte row alignment must not
    // apply.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace platform
