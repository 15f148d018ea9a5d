// The renderer's GLSL. Meshes are flat shaded: the face normal comes from the screen-space
// derivatives of the world position, turned towards the camera so double-sided faces (flags,
// quads seen from behind) light the same from both sides. Fog blends towards the sky colour
// with distance, so the track fades into the horizon. Meshes also write their face normal and
// outline flag to a second target, which the outline pass reads beside the depth.
#include "platform/gl/gl_shaders.h"

namespace platform::shaders {

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aUvTransform;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vLocal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLocal = aPosition;
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
    vColor = aColor * aTint;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vLocal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uOutline;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform float uCutoffHeight;
uniform float uNoiseStr;
uniform float uRollValue;
uniform vec3 uBoundsMin;
uniform vec3 uBoundsMax;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragNormal;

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
    vec4 color = vColor * texture(uTexture, vUv);
#ifdef CARPET
    color.rgb *= mix(1.0, 0.7, smoothstep(uRollValue - 0.04, uRollValue, along));
#endif
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
    fragNormal = vec4(n * 0.5 + 0.5, uOutline);
#ifndef UNLIT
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

// One triangle over the whole target; vNdc runs from -1 to 1 across the view.
const char* const kFullScreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vNdc = corner;
#ifdef AT_FAR_PLANE
    // On the far plane: with the depth test it fills only what no surface covers.
    gl_Position = vec4(corner, 1.0, 1.0);
#else
    gl_Position = vec4(corner, 0.0, 1.0);
#endif
}
)";

// The sky: each pixel's view ray, from horizon colour at and below the horizon to the zenith
// colour straight up, rising quickly at first like a real sky. It never asks for an outline.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragNormal;
void main() {
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = clamp(ray.y, 0.0, 1.0);
    float t = 1.0 - (1.0 - up) * (1.0 - up);
    fragColor = vec4(mix(uHorizon, uZenith, t), 1.0);
    fragNormal = vec4(0.5, 0.5, 0.5, 0.0);
}
)";

// The outline pass: the scene target onto the view, darkened where an outlined surface stands
// in front of what is next to it (a silhouette) or meets another outlined face at a crease.
// Depth is compared as 1/z, which changes linearly across any flat face, so a floor seen at a
// glancing angle never counts as an edge. Lines fade with the fog like the surfaces do. The
// scene depth goes along so later passes (shadows, glass, effects) still hide behind meshes.
const char* const kOutlineFragment = R"(
in vec2 vNdc;
uniform sampler2D uColor;
uniform sampler2D uNormal;
uniform sampler2D uDepth;
uniform vec2 uTexel;
uniform vec2 uClip;
uniform vec2 uFogRange;
uniform float uKeepBelow;
out vec4 fragColor;

float ViewDepth(float d) {
    float z = d * 2.0 - 1.0;
    return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - z * (uClip.y - uClip.x));
}

void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    float depth = texture(uDepth, uv).r;
    if (uKeepBelow > 0.5 && depth >= 1.0) discard;
    vec4 color = texture(uColor, uv);
    vec4 normal = texture(uNormal, uv);
    float edge = 0.0;
    if (normal.a > 0.5) {
        float distance = ViewDepth(depth);
        float inverse = 1.0 / distance;
        vec3 n = normal.xyz * 2.0 - 1.0;
        vec2 axes[2] = vec2[2](vec2(uTexel.x, 0.0), vec2(0.0, uTexel.y));
        for (int i = 0; i < 2; ++i) {
            float a = 1.0 / ViewDepth(texture(uDepth, uv + axes[i]).r);
            float b = 1.0 / ViewDepth(texture(uDepth, uv - axes[i]).r);
            if (2.0 * inverse - a - b > 0.04 * inverse) edge = 1.0;
            for (int side = 0; side < 2; ++side) {
                vec4 other = texture(uNormal, uv + (side == 0 ? axes[i] : -axes[i]));
                if (other.a > 0.5 && dot(n, other.xyz * 2.0 - 1.0) < 0.7) edge = max(edge, 0.7);
            }
        }
        edge *= 1.0 - smoothstep(uFogRange.x, uFogRange.y, distance);
    }
    fragColor = vec4(color.rgb * (1.0 - 0.62 * edge), 1.0);
    gl_FragDepth = depth;
}
)";

}  // namespace platform::shaders
