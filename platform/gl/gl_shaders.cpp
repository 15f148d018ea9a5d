// The renderer's GLSL. Meshes are flat shaded: the face normal comes from the screen-space
// derivatives of the world position, turned towards the camera so double-sided faces (flags,
// quads seen from behind) light the same from both sides. Fog blends towards the sky colour
// with distance, so the track fades into the horizon.
#include "platform/gl/gl_shaders.h"

namespace platform::shaders {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec3 vWorld;
out vec3 vLocal;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLocal = aPosition;
    vUv = aUv * uUvScale + uUvOffset;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vLocal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uBaseColor;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform float uCutoffHeight;
uniform float uNoiseStr;
uniform float uRollValue;
uniform vec3 uBoundsMin;
uniform vec3 uBoundsMax;
out vec4 fragColor;

float Hash(float x) { return fract(sin(x * 127.1) * 43758.5453); }
float Noise(float x) {
    float i = floor(x);
    float f = fract(x);
    return mix(Hash(i), Hash(i + 1.0), f * f * (3.0 - 2.0 * f)) * 2.0 - 1.0;
}

void main() {
#ifdef FLAG
    // The flag shows below its cut-off height; the noise frays the edge like torn cloth.
    float edge = uCutoffHeight + uNoiseStr * 0.06 * Noise(vLocal.x * 9.0 + vLocal.z * 5.0);
    if (vLocal.y > edge) discard;
#endif
#ifdef CARPET
    // The carpet shows from its start up to the unrolled share of its length.
    vec3 extent = max(uBoundsMax - uBoundsMin, vec3(1e-5));
    float along = extent.z > 1e-3 ? (vLocal.z - uBoundsMin.z) / extent.z
                                  : (vLocal.y - uBoundsMin.y) / extent.y;
    if (along > uRollValue) discard;
#endif
    vec4 color = uBaseColor * texture(uTexture, vUv);
#ifdef CARPET
    color.rgb *= mix(1.0, 0.7, smoothstep(uRollValue - 0.04, uRollValue, along));
#endif
#ifndef UNLIT
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
    float sky = 0.5 + 0.5 * n.y;
    float ambient = mix(0.45, 0.6, sky);
    float diffuse = 0.5 * max(dot(n, -uLightDirection), 0.0);
    color.rgb *= ambient + diffuse;
#endif
    float distance = length(vWorld - uCameraPosition);
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance);
    color.rgb = mix(color.rgb, uFogColor.rgb, fog);
    fragColor = color;
}
)";

const char* const kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    vMode = int(aMode + 0.5);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kQuadFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uTexture;
uniform sampler2D uFont;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform float uFogOn;
out vec4 fragColor;

float Coverage(float distance) {
    float width = max(fwidth(distance) * 0.75, 1e-4);
    return smoothstep(0.5 - width, 0.5 + width, distance);
}

void main() {
    vec4 color = vColor;
    if (vMode == 0) {
        color *= texture(uTexture, vUv);
    } else if (vMode == 1) {
        float r = length(vUv * 2.0 - 1.0);
        color.a *= smoothstep(1.0, 0.2, r);
    } else if (vMode == 2) {
        color.a *= Coverage(texture(uFont, vUv).r);
    } else if (vMode == 3) {
        float d = texture(uFont, vUv).r;
        float fill = Coverage(d);
        float outline = smoothstep(0.22, 0.38, d);
        color = vec4(mix(vec3(0.05), color.rgb, fill), color.a * max(fill, outline * 0.85));
    } else {
        float r = length(vUv * 2.0 - 1.0);
        color.a *= 1.0 - smoothstep(0.25, 1.0, r);
    }
    if (color.a <= 0.003) discard;
    if (uFogOn > 0.5) {
        float fog = smoothstep(uFogRange.x, uFogRange.y, length(vWorld - uCameraPosition));
        color.rgb = mix(color.rgb, uFogColor.rgb, fog);
    }
    fragColor = color;
}
)";

}  // namespace platform::shaders
