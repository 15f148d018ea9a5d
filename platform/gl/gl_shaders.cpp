// The renderer's GLSL. Meshes are flat shaded: the face normal comes from the screen-space
// derivatives of the world position, turned towards the camera so double-sided faces (flags,
// quads seen from behind) light the same from both sides. Fog blends towards the sky colour
// with distance, so the track fades into the horizon. Meshes also write their surface (face
// normal, outline flag and depth) to a second target, which the outline pass reads.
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
uniform vec3 uCameraForward;
uniform vec3 uLightDirection;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform float uCutoffHeight;
uniform float uNoiseStr;
uniform float uRollValue;
uniform vec3 uBoundsMin;
uniform vec3 uBoundsMax;
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 fragSurface;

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
    fragSurface = Surface(n, dot(vWorld - uCameraPosition, uCameraForward), uOutline > 0.5);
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
layout(location = 1) out vec4 fragSurface;
void main() {
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = clamp(ray.y, 0.0, 1.0);
    float t = 1.0 - (1.0 - up) * (1.0 - up);
    fragColor = vec4(mix(uHorizon, uZenith, t), 1.0);
    fragSurface = kNoSurface;
}
)";

// The pixel's surface for the outline pass in the four bytes of an RGBA8 target: the face
// normal folded onto an octahedron (two bytes), then the log of the view depth in 15 bits (from
// 1/256 to 4096 units, a step of under 0.05 %) and the outline flag in the lowest bit.
const char* const kSurfaceCode = R"(
const float kLogNearest = -8.0;
const float kLogFarthest = 12.0;
const float kDepthSteps = 32767.0;
// Nothing drawn: no outline, the farthest depth.
const vec4 kNoSurface = vec4(0.5, 0.5, 1.0, 254.0 / 255.0);

vec2 Signs(vec2 v) { return vec2(v.x >= 0.0 ? 1.0 : -1.0, v.y >= 0.0 ? 1.0 : -1.0); }

vec4 Surface(vec3 n, float depth, bool outlined) {
    n /= abs(n.x) + abs(n.y) + abs(n.z);
    vec2 folded = n.z >= 0.0 ? n.xy : (1.0 - abs(n.yx)) * Signs(n.xy);
    float t = (log2(max(depth, 1e-6)) - kLogNearest) / (kLogFarthest - kLogNearest);
    float q = floor(clamp(t, 0.0, 1.0) * kDepthSteps + 0.5);
    float high = floor(q / 128.0);
    float low = q - high * 128.0;
    return vec4(folded * 0.5 + 0.5, high / 255.0, (low * 2.0 + (outlined ? 1.0 : 0.0)) / 255.0);
}

bool SurfaceOutlined(vec4 s) { return mod(floor(s.a * 255.0 + 0.5), 2.0) > 0.5; }
float SurfaceDepth(vec4 s) {
    float q = floor(s.b * 255.0 + 0.5) * 128.0 + floor(floor(s.a * 255.0 + 0.5) / 2.0);
    return exp2(kLogNearest + q / kDepthSteps * (kLogFarthest - kLogNearest));
}
vec3 SurfaceNormal(vec4 s) {
    vec2 p = s.xy * 2.0 - 1.0;
    vec3 n = vec3(p, 1.0 - abs(p.x) - abs(p.y));
    if (n.z < 0.0) n.xy = (1.0 - abs(n.yx)) * Signs(n.xy);
    return normalize(n);
}
)";

// The scene target onto the view. With LINES, darkened where an outlined surface stands in
// front of what is next to it (a silhouette) or meets another outlined face at a crease. Depth
// is compared as 1/z, which changes linearly across any flat face, so a floor seen at a glancing
// angle never counts as an edge; lines fade with the fog like the surfaces do. With WRITE_DEPTH
// the target's depth goes along (where it cannot be copied), so later passes still hide behind
// meshes.
const char* const kResolveFragment = R"(
in vec2 vNdc;
uniform sampler2D uScene;
uniform sampler2D uSurface;
uniform sampler2D uDepth;
uniform vec2 uStep;
uniform vec2 uFogRange;
out vec4 fragColor;

float Edge(vec2 uv) {
    vec4 centre = texture(uSurface, uv);
    if (!SurfaceOutlined(centre)) return 0.0;
    float distance = SurfaceDepth(centre);
    float inverse = 1.0 / distance;
    vec3 n = SurfaceNormal(centre);
    float edge = 0.0;
    vec2 axes[2] = vec2[2](vec2(uStep.x, 0.0), vec2(0.0, uStep.y));
    for (int i = 0; i < 2; ++i) {
        vec4 a = texture(uSurface, uv + axes[i]);
        vec4 b = texture(uSurface, uv - axes[i]);
        if (2.0 * inverse - 1.0 / SurfaceDepth(a) - 1.0 / SurfaceDepth(b) > 0.04 * inverse)
            edge = 1.0;
        if (SurfaceOutlined(a) && dot(n, SurfaceNormal(a)) < 0.7) edge = max(edge, 0.7);
        if (SurfaceOutlined(b) && dot(n, SurfaceNormal(b)) < 0.7) edge = max(edge, 0.7);
    }
    return edge * (1.0 - smoothstep(uFogRange.x, uFogRange.y, distance));
}

void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec3 color = texture(uScene, uv).rgb;
#ifdef LINES
    color *= 1.0 - 0.62 * Edge(uv);
#endif
    fragColor = vec4(color, 1.0);
#ifdef WRITE_DEPTH
    gl_FragDepth = texture(uDepth, uv).r;
#endif
}
)";

}  // namespace platform::shaders
