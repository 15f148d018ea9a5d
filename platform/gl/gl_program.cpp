// Shader compilation and linking at renderer start-up; the driver's log becomes the one-line
// error.
#include "platform/gl/gl_program.h"

#include <utility>
#include <vector>

namespace platform {
namespace {
// The same shader sources compile as GLSL 3.30 on the desktop and GLSL ES 3.00 in the browser.
#ifdef __EMSCRIPTEN__
constexpr std::string_view kVersion =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
// GLSL wants the version directive ahead of everything else, so this is passed as the first source
// part.
constexpr std::string_view kVersion = "#version 330 core\n";
#endif

// Returns 0 with `error` set on failure; otherwise the caller owns the shader. Explicit lengths
// are passed because a string_view need not end in a null character.
GLuint Compile(GLenum kind, std::string_view defines, std::string_view source, std::string& error) {
    const GLchar* parts[] = {kVersion.data(), defines.data(), source.data()};
    const GLint lengths[] = {static_cast<GLint>(kVersion.size()),
                             static_cast<GLint>(defines.size()), static_cast<GLint>(source.size())};
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 3, parts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and may be 0. At least one zeroed byte keeps
    // log.data() a valid, empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error =
        std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_ != 0)
        glDeleteProgram(id_);
}

// Leaves 0 in the source, so just one object deletes the program.
GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_ != 0)
            glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// The new program replaces the old one only after it has linked; on a failure id_ keeps its
// earlier value.
bool GlProgram::Build(std::string_view vertex, std::string_view fragment, std::string_view defines,
                      std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertex, error);
    if (vs == 0)
        return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragment, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and disappear along with the program, so
    // both outcomes of the link are covered.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(program);
        return false;
    }
    // Uniform locations fetched from the earlier program do not carry over and must be looked up
    // again.
    if (id_ != 0)
        glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace platform
