// A linked OpenGL shader program with its uniform locations looked up once. Built at renderer
// start-up (one per shader variant), bound in the render phase. Used by the window back ends.
#pragma once

#include <string>
#include <string_view>

#include "platform/gl/gl_api.h"

namespace platform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles "#version 330 core", then `defines`, then each source; false with the driver's
    // log in `error`.
    bool Build(std::string_view vertex, std::string_view fragment, std::string_view defines,
               std::string& error);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace platform
