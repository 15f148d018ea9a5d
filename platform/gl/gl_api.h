// The OpenGL entry points the renderer calls: OpenGL 3.3 core through epoxy on the desktop,
// OpenGL ES 3.0 (WebGL 2) in the browser. The renderer keeps to the calls both share.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
