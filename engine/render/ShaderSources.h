/*
 * Holds the GLSL text of the sky, mesh, blob shadow, particle and UI programs, each a vertex and a
 * fragment stage whose out and in variables must agree in name and type. Attributes are tied to
 * fixed layout locations, so the vertex set-up has to use the same numbers, and uniforms are found
 * by name. Meshes, shadows and particles share one fog formula, with u_fog holding start, end and
 * strength; change it in all three or they drift apart. Each string starts with #version straight
 * after the parenthesis, because GLSL ES 3.00 accepts it only on the first line.
 */
#pragma once

// The GLSL ES 3.00 programs of the GLES backend. Colours leaving the
// blended passes are premultiplied by alpha.
namespace rt::ShaderSources {

// The number of vertex and fragment pairs below. Nothing ties it to them, so it has to be changed
// by hand when a pair is added or removed.
inline constexpr int kProgramCount = 5;

// The sky: one triangle over the screen; each pixel's view direction picks
// its place on the gradient.
inline constexpr const char* kSkyVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Unprojects the pixel and subtracts the camera position to get its view direction. The cubic
// curve keeps the horizon colour in a narrow band: a dir.y of 0 gives t = 0, 0.5 already gives
// 0.875, and straight up or down gives 1. The output is opaque whatever alpha the gradient colours
// carry.
inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
uniform vec4 u_top;
uniform vec4 u_horizon;
uniform vec4 u_bottom;
out vec4 o_color;
void main() {
    vec4 world = u_invViewProj * vec4(v_ndc, 0.0, 1.0);
    vec3 dir = normalize(world.xyz / world.w - u_cameraPos);
    float t = 1.0 - pow(1.0 - abs(dir.y), 3.0);
    vec4 c = mix(u_horizon, dir.y >= 0.0 ? u_top : u_bottom, t);
    o_color = vec4(c.rgb, 1.0);
}
)";

// Lit meshes, instanced: the rows of an affine world matrix and a colour
// per instance.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_row0;
layout(location = 4) in vec4 a_row1;
layout(location = 5) in vec4 a_row2;
layout(location = 6) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec4 u_uvTransform;
out vec3 v_normal;
out vec3 v_worldPos;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 p = vec4(a_position, 1.0);
    vec4 world = vec4(dot(a_row0, p), dot(a_row1, p), dot(a_row2, p), 1.0);
    mat3 m = transpose(mat3(a_row0.xyz, a_row1.xyz, a_row2.xyz));
    // Rotation times inverse scale squared is the normal matrix of a
    // rotate-and-scale transform, without a per-vertex inverse.
    vec3 invScale2 = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    v_normal = m * (a_normal * invScale2);
    v_worldPos = world.xyz;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
)";

// The light term is squared after wrapping: a surface facing the light gets 1, one side-on 0.25,
// and one facing away 0, which leaves the ambient part. u_flags.x above 0.5 skips lighting, and
// u_flags.y above 0.5 keeps the base alpha, which is otherwise forced to 1. With fog from 20 to
// 100 at strength 1, a point 60 away is half fog. Fog is mixed in before the multiplication by
// alpha, so the result stays premultiplied.
inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 v_normal;
in vec3 v_worldPos;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
uniform vec4 u_fogColor;
uniform vec3 u_fog;
uniform vec2 u_flags;
out vec4 o_color;
void main() {
    vec4 base = v_color * texture(u_texture, v_uv);
    vec3 n = normalize(v_normal);
    // Wrapped diffuse: soft light that never leaves the dark side black.
    float wrapped = clamp(dot(n, -u_lightDir) * 0.5 + 0.5, 0.0, 1.0);
    vec3 lit = base.rgb * (u_ambient + u_lightColor * wrapped * wrapped);
    vec3 rgb = u_flags.x > 0.5 ? base.rgb : lit;
    float dist = length(v_worldPos - u_cameraPos);
    float fog = u_fog.z * clamp((dist - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
    rgb = mix(rgb, u_fogColor.rgb, fog);
    float a = u_flags.y > 0.5 ? base.a : 1.0;
    o_color = vec4(rgb * a, a);
}
)";

// Blob shadows: instanced soft discs lying on the ground.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_positionRadius;
layout(location = 2) in float a_opacity;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_fog;
out vec2 v_corner;
out float v_opacity;
void main() {
    vec3 world = a_positionRadius.xyz + vec3(a_corner.x, 0.0, a_corner.y) * a_positionRadius.w + vec3(0.0, 0.02, 0.0);
    float dist = length(world - u_cameraPos);
    float fog = u_fog.z * clamp((dist - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
    v_corner = a_corner;
    v_opacity = a_opacity * (1.0 - fog);
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// Full opacity up to 0.35 of the radius, half at 0.675 and none from 1.0 outwards, so the quad's
// corners stay invisible. Fog has already lowered v_opacity in the vertex stage, which makes
// distant shadows fade out instead of taking on the fog's colour.
inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 v_corner;
in float v_opacity;
out vec4 o_color;
void main() {
    float a = v_opacity * (1.0 - smoothstep(0.35, 1.0, length(v_corner)));
    o_color = vec4(vec3(0.08, 0.12, 0.25) * a, a);
}
)";

// Particles: instanced round billboards facing the camera.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 a_positionSize;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_cameraPos;
uniform vec4 u_fogColor;
uniform vec3 u_fog;
out vec2 v_corner;
out vec4 v_color;
void main() {
    vec3 world = a_positionSize.xyz + (u_right * a_corner.x + u_up * a_corner.y) * (a_positionSize.w * 0.5);
    float dist = length(world - u_cameraPos);
    float fog = u_fog.z * clamp((dist - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
    // Bits that drift right up to the lens fade out instead of filling the view with a blur.
    float nearFade = clamp((length(a_positionSize.xyz - u_cameraPos) - 1.5) / 3.0, 0.0, 1.0);
    v_corner = a_corner;
    v_color = vec4(mix(a_color.rgb, u_fogColor.rgb, fog), a_color.a * nearFade);
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// The disc is solid up to 0.75 of its radius and gone at 1.0: with a colour alpha of 0.5, a pixel
// at 0.875 gets 0.25. Fog and the fade near the camera are already in v_color.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 v_corner;
in vec4 v_color;
out vec4 o_color;
void main() {
    float a = v_color.a * (1.0 - smoothstep(0.75, 1.0, length(v_corner)));
    o_color = vec4(v_color.rgb * a, a);
}
)";

// UI and text: sprites from the icon atlas, glyphs from the font's distance
// atlas, radial fills cut per pixel. World text uses it with the camera's
// matrix in place of the screen's.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec4 a_params;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_params;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_params = a_params;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// v_params.x picks the mode: near 0 a plain sprite, near 1 a glyph, near 2 a radial fill.
// Derivatives are undefined inside branches that differ between pixels, hence the lookups at the
// top. The glyph and sprite paths scale all four channels alike, so v_color must arrive
// premultiplied. A radial fill starts at angle z, turns in the direction given by the sign of w
// and keeps pixels up to y radians: z = 0, w = 1 and y = 3.14 keep one half. GLSL's mod brings
// negative angles into 0 to 2 pi first.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_params;
uniform sampler2D u_sprites;
uniform sampler2D u_font;
out vec4 o_color;
void main() {
    // Both lookups and the derivative happen before any branch.
    vec4 sprite = texture(u_sprites, v_uv);
    float distance = texture(u_font, v_uv).r;
    float width = max(fwidth(distance) * 0.75, 1e-3);
    if (v_params.x > 0.5 && v_params.x < 1.5) {
        o_color = v_color * smoothstep(0.5 - width, 0.5 + width, distance);
        return;
    }
    if (v_params.x > 1.5) {
        vec2 d = v_local - 0.5;
        float swept = mod((atan(d.y, d.x) - v_params.z) * v_params.w, 6.28318530718);
        if (swept > v_params.y) discard;
    }
    o_color = sprite * v_color;
}
)";

}  // namespace rt::ShaderSources
