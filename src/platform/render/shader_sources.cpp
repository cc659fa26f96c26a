#include "platform/render/shader_sources.h"

namespace tp::shaders {

// Surfaces: soft wrap-around diffuse from one directional light, a sky/ground ambient,
// a gentle highlight and rim, a filtered shadow map and ambient occlusion from a height
// map. Light is summed in linear colour and written back in display colour.
// The fragment stage is built with TEXTURED, SHADOWS and OCCLUSION defined or not: a
// software GPU runs every branch of a shader for every pixel, so a feature a draw
// can't use is left out of its program rather than switched off by a uniform.
// Each object's placement and material come from the instance block (instance_block.h),
// declared ahead of the vertex stage.
const char* const kLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
uniform vec4 u_uvTransform;
uniform float u_shadowNormalOffset;
uniform mat4 u_aoViewProj;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_shadowPos;  // in the shadow map's texture space (its projection is orthographic)
out vec3 v_aoPos;
flat out vec4 v_color;
flat out vec3 v_emission;
flat out vec3 v_material;  // specular, unlit, shadow strength
void main() {
  Instance o = u_instances[gl_InstanceID];
  vec4 world = o.model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  v_normal = normalize(mat3(o.normal[0].xyz, o.normal[1].xyz, o.normal[2].xyz) * a_normal);
  v_color = o.color;
  v_emission = o.emission.rgb;
  v_material = vec3(o.normal[0].w, o.normal[1].w, o.normal[2].w);
  v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
  v_shadowPos = (u_lightViewProj * vec4(world.xyz + v_normal * u_shadowNormalOffset, 1.0)).xyz * 0.5 + 0.5;
  v_aoPos = (u_aoViewProj * vec4(world.xyz + v_normal * 0.04, 1.0)).xyz * 0.5 + 0.5;
  gl_Position = u_viewProj * world;
}
)";

const char* const kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_shadowPos;
in vec3 v_aoPos;
flat in vec4 v_color;
flat in vec3 v_emission;
flat in vec3 v_material;  // specular, unlit, shadow strength
uniform sampler2D u_mainTex;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform float u_lightIntensity;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform vec3 u_cameraPos;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowTexel;
uniform highp sampler2D u_aoMap;
uniform float u_aoStrength;
uniform float u_aoDepthRange;  // world height covered by the map's depth
uniform float u_aoLod;         // the mipmap level as wide as the darkening reaches
out vec4 o_color;

// A gamma of 2: close to the display's and much cheaper than pow on a software GPU.
vec3 toLinear(vec3 c) { return c * c; }
vec3 toDisplay(vec3 c) { return sqrt(max(c, vec3(0.0))); }
// Bright light rolls off softly instead of clipping to white.
vec3 shoulder(vec3 x) {
  vec3 over = max(x - 0.7, 0.0);
  return min(x, 0.7) + over / (1.0 + over * (1.0 / 0.3));
}

float lit() {
#ifndef SHADOWS
  return 1.0;
#else
  float strength = v_material.z;
  if (strength <= 0.0) return 1.0;
  vec3 p = v_shadowPos;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Four filtered lookups, each itself a 2 x 2 comparison: a soft edge for little work.
  vec2 o = vec2(u_shadowTexel) * 0.75;
  float sum = texture(u_shadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z)) +
              texture(u_shadowMap, vec3(p.xy + vec2(o.x, o.y), p.z));
  return mix(1.0, sum * 0.25, strength);
#endif
}

// Ambient occlusion from above: the mean height of the surroundings (a mipmap level of
// the height map), against the point's own height. Things standing higher nearby
// darken it, more the higher they stand.
float occlusion() {
#ifndef OCCLUSION
  return 1.0;
#else
  if (u_aoStrength <= 0.0) return 1.0;
  vec3 p = v_aoPos;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
  float above = (p.z - textureLod(u_aoMap, p.xy, u_aoLod).r) * u_aoDepthRange;
  return 1.0 - u_aoStrength * smoothstep(0.0, 0.6, above);
#endif
}

void main() {
  vec4 base = v_color;
#ifdef TEXTURED
  base *= texture(u_mainTex, v_uv);
#endif
  if (v_material.y > 0.5) {
    o_color = vec4(base.rgb + v_emission, base.a);
    return;
  }
  vec3 albedo = toLinear(base.rgb);
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = -u_lightDir;
  vec3 v = normalize(u_cameraPos - v_worldPos);
  float wrap = 0.5;
  float diffuse = clamp((dot(n, l) + wrap) / (1.0 + wrap), 0.0, 1.0);
  diffuse = mix(diffuse, smoothstep(0.0, 1.0, diffuse), 0.35);
  float shadow = lit();
  float ao = occlusion();
  vec3 ambient = toLinear(mix(u_ground, u_sky, n.y * 0.5 + 0.5)) * 0.72;
  vec3 h = normalize(l + v);
  // The 48th power by squaring: far cheaper than pow on a software GPU.
  float x = max(dot(n, h), 0.0);
  float x4 = x * x * x * x, x16 = x4 * x4 * x4 * x4;
  float highlight = x16 * x16 * x16 * 0.22 * v_material.x * shadow;
  float facing = 1.0 - max(dot(n, v), 0.0);
  float rim = facing * facing * facing * 0.18;
  vec3 light = toLinear(u_lightColor) * (u_lightIntensity * 0.8);
  vec3 color = albedo * (ambient * ao + light * diffuse * shadow * mix(1.0, ao, 0.6)) + light * highlight + rim * ambient * 0.6;
  o_color = vec4(toDisplay(shoulder(color)) + v_emission, base.a);
}
)";

const char* const kDepthVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
uniform mat4 u_lightViewProj;
void main() { gl_Position = u_lightViewProj * u_models[gl_InstanceID] * vec4(a_position, 1.0); }
)";

const char* const kDepthFragment = R"(
precision highp float;
void main() {}
)";

// The height map for ambient occlusion keeps depth as a colour, so that its mipmaps
// hold the mean height around each point.
const char* const kHeightFragment = R"(
precision highp float;
out vec4 o_height;
void main() { o_height = vec4(gl_FragCoord.z, 0.0, 0.0, 1.0); }
)";

// Particles: camera-facing quads shaded as small spheres (or flat soft discs).
const char* const kParticleVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_center;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_size;
uniform mat4 u_view;
uniform mat4 u_proj;
out vec2 v_corner;
out vec4 v_color;
void main() {
  vec4 center = u_view * vec4(a_center, 1.0);
  center.xy += a_corner * a_size * 0.5;
  v_corner = a_corner;
  v_color = a_color;
  gl_Position = u_proj * center;
}
)";

const char* const kParticleFragment = R"(
precision highp float;
in vec2 v_corner;
in vec4 v_color;
uniform vec3 u_lightDirView;
uniform float u_shaded;
out vec4 o_color;
void main() {
  float r = length(v_corner);
  if (r > 1.0) discard;
  float edge = 1.0 - smoothstep(1.0 - fwidth(r) * 1.5, 1.0, r);
  vec3 color = v_color.rgb;
  if (u_shaded > 0.5) {
    vec3 n = vec3(v_corner.x, v_corner.y, -sqrt(max(0.0, 1.0 - r * r)));
    float d = clamp((dot(n, -u_lightDirView) + 0.5) / 1.5, 0.0, 1.0);
    float highlight = pow(max(dot(reflect(u_lightDirView, n), vec3(0.0, 0.0, -1.0)), 0.0), 24.0);
    color = color * (0.62 + 0.48 * d) + vec3(0.25) * highlight;
  }
  o_color = vec4(color, v_color.a * edge);
}
)";

// Trails: a ribbon with soft edges, its colour and alpha given per vertex.
const char* const kTrailVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in float a_side;
uniform mat4 u_viewProj;
out vec4 v_color;
out float v_side;
void main() {
  v_color = a_color;
  v_side = a_side;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const kTrailFragment = R"(
precision highp float;
in vec4 v_color;
in float v_side;
out vec4 o_color;
void main() {
  float edge = 1.0 - smoothstep(0.55, 1.0, abs(v_side));
  o_color = vec4(v_color.rgb, v_color.a * edge);
}
)";

// The sky: a vertical gradient over the whole screen, at the far plane so that it is
// drawn after the opaque surfaces, only where none is. One triangle covers the screen.
const char* const kSkyVertex = R"(
precision highp float;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
precision highp float;
uniform vec4 u_bottom;
uniform vec4 u_top;
uniform float u_height;
out vec4 o_color;
void main() { o_color = vec4(mix(u_bottom.rgb, u_top.rgb, clamp(gl_FragCoord.y / u_height, 0.0, 1.0)), 1.0); }
)";

// The 2-D overlay: rounded rectangles by a distance function (colour, vertical
// gradient or texture, soft edges), and glyphs from the distance-field atlas with an
// optional outline. Everything in window pixels.
const char* const kOverlayVertex = R"(
precision highp float;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec4 a_shape;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec4 a_color2;
layout(location = 6) in vec4 a_clip;
uniform vec2 u_screen;
uniform float u_depth;  // 1: at the far plane
out vec2 v_position;
out vec2 v_local;
out vec4 v_shape;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_color2;
out vec4 v_clip;
void main() {
  v_position = a_position;
  v_local = a_local;
  v_shape = a_shape;
  v_uv = a_uv;
  v_color = a_color;
  v_color2 = a_color2;
  v_clip = a_clip;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, u_depth, 1.0);
}
)";

// Shapes and glyphs have programs of their own: a software GPU would run both paths
// for every pixel of either.
const char* const kOverlayShapeFragment = R"(
precision highp float;
in vec2 v_position;
in vec2 v_local;
in vec4 v_shape;   // half width, half height, corner radius, softness
in vec2 v_uv;
in vec4 v_color;
in vec4 v_color2;  // gradient top
in vec4 v_clip;
uniform sampler2D u_image;  // white for a plain colour
out vec4 o_color;
void main() {
  if (v_clip.z > 0.0 && (v_position.x < v_clip.x || v_position.y < v_clip.y ||
                         v_position.x > v_clip.x + v_clip.z || v_position.y > v_clip.y + v_clip.w)) discard;
  vec2 half_ = v_shape.xy;
  float radius = v_shape.z;
  vec2 q = abs(v_local) - half_ + radius;
  float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
  float soft = max(v_shape.w, 0.0) + 0.5;
  float coverage = 1.0 - smoothstep(-soft, soft, dist);
  vec4 c = v_color;
  if (v_color2.a > 0.0) c = mix(v_color, v_color2, clamp(v_local.y / max(half_.y, 0.001) * 0.5 + 0.5, 0.0, 1.0));
  c *= texture(u_image, v_uv);
  o_color = vec4(c.rgb, c.a * coverage);
}
)";

const char* const kOverlayGlyphFragment = R"(
precision highp float;
in vec2 v_position;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_color2;  // the outline
in vec4 v_clip;
uniform sampler2D u_glyphs;
uniform float u_glyphSpread;
out vec4 o_color;
void main() {
  if (v_clip.z > 0.0 && (v_position.x < v_clip.x || v_position.y < v_clip.y ||
                         v_position.x > v_clip.x + v_clip.z || v_position.y > v_clip.y + v_clip.w)) discard;
  float d = texture(u_glyphs, v_uv).r;
  float w = max(fwidth(d) * 0.7, 0.004);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  if (v_color2.a > 0.0) {
    float outline = smoothstep(0.5 - u_glyphSpread - w, 0.5 - u_glyphSpread + w, d);
    vec4 o = vec4(v_color2.rgb, v_color2.a * outline);
    o_color = vec4(mix(o.rgb, v_color.rgb, fill), max(o.a, v_color.a * fill));
    return;
  }
  o_color = vec4(v_color.rgb, v_color.a * fill);
}
)";

}  // namespace tp::shaders
