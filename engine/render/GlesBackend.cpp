/*
 * Draws a RenderFrame with OpenGL ES 3.0. Submit has FrameBatches turn the frame into lists,
 * streams them into per-kind buffers, and draws sky, opaque meshes, shadows, transparent meshes,
 * particles, world text and UI in that order. Programs and shared buffers are made once, by WarmUp
 * or by the first Submit, while meshes and textures are uploaded when first asked for. GL state
 * carries over from one pass to the next, so each pass sets what it depends on, except DrawQuads,
 * whose blending and depth state come from Submit. All calls need the GL context to be current.
 */
#include "engine/render/GlesBackend.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace rt {
namespace {

// With a buffer bound, GL reads the pointer argument of an attribute call as a byte offset into
// that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Locations 0 to 2 belong to the mesh's own vertices. The colour must directly follow the rows,
// because MeshFor enables the whole range in one loop, and the lit vertex shader must use the same
// numbers.
constexpr GLint kInstanceMatrixLocation = 3;  // three rows
constexpr GLint kInstanceColorLocation = 6;

void SetUv(GLint location, const Material& material) {
    glUniform4f(location, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                material.textureOffset.y);
}

// Drops the alpha. The scale carries a light's intensity, so the result may exceed 1.
void SetColor3(GLint location, glm::vec4 color, float scale = 1.0f) {
    glUniform3f(location, color.r * scale, color.g * scale, color.b * scale);
}

// Points the instance attributes of the bound VAO at a batch's first instance, as ES 3.0 has no
// base instance for draws. The instance buffer must be bound to GL_ARRAY_BUFFER, since each
// pointer call records the buffer bound at that moment. Within an instance, row 2 starts 32 bytes
// in and the colour 48.
void SetInstancePointers(std::size_t firstInstance) {
    const std::size_t base = firstInstance * sizeof(InstanceData);
    for (GLint row = 0; row < 3; ++row) {
        glVertexAttribPointer(static_cast<GLuint>(kInstanceMatrixLocation + row), 4, GL_FLOAT, GL_FALSE,
                              sizeof(InstanceData), Offset(base + sizeof(glm::vec4) * static_cast<std::size_t>(row)));
    }
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kInstanceColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(InstanceData),
                          Offset(base + offsetof(InstanceData, color)));
}

// Records the UiVertex layout in the bound VAO for the bound array buffer. DrawQuads sets the same
// five pointers with an offset, so a change to UiVertex has to be made in both places.
void UiAttributes() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, local)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, params)));
}

}  // namespace

// No GL objects are made here; that waits for WarmUp or the first Submit.
GlesBackend::GlesBackend(const RenderAssets& assets) : assets_(assets) {}

// GL ignores the name 0 when deleting, so this also works for a backend that never drew. The
// context must still be current.
GlesBackend::~GlesBackend() {
    for (const GpuMesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    for (const GpuTexture& texture : textures_) {
        if (texture.id) glDeleteTextures(1, &texture.id);
    }
    // The counts passed to the delete calls are written by hand and must match these arrays.
    const GLuint vaos[] = {emptyVao_, shadowVao_, particleVao_, uiVao_, worldTextVao_};
    glDeleteVertexArrays(5, vaos);
    const GLuint buffers[] = {cornerBuffer_, quadIndexBuffer_, instanceBuffer_, shadowBuffer_,
                              particleBuffer_, uiBuffer_, worldTextBuffer_};
    glDeleteBuffers(7, buffers);
}

// Out of five; a lower number after CompilePrograms means some passes are skipped when drawing.
int GlesBackend::CompiledProgramCount() const {
    int count = 0;
    for (const ShaderProgram* program : {&sky_, &lit_, &shadow_, &particle_, &ui_}) count += program->Ready() ? 1 : 0;
    return count;
}

// Does ahead of time what Submit would otherwise do during the first frames. The buffers must come
// before the uploads, because MeshFor ties each mesh's VAO to instanceBuffer_.
void GlesBackend::WarmUp() {
    CompilePrograms();
    CreateStaticBuffers();
    UploadAll();
}

void GlesBackend::CompilePrograms() {
    if (programsCompiled_) return;
    // Set before building, so a program that fails is not compiled again every frame. Its pass
    // then checks Ready() and draws nothing.
    programsCompiled_ = true;
    namespace S = ShaderSources;
    if (sky_.Build("sky", S::kSkyVertex, S::kSkyFragment)) {
        // The uniform structs are filled by position, so these lookups must stay in the order of
        // the struct's fields.
        skyUniforms_ = {sky_.Uniform("u_invViewProj"), sky_.Uniform("u_cameraPos"), sky_.Uniform("u_top"),
                        sky_.Uniform("u_horizon"), sky_.Uniform("u_bottom")};
    }
    if (lit_.Build("lit", S::kLitVertex, S::kLitFragment)) {
        litUniforms_ = {lit_.Uniform("u_viewProj"), lit_.Uniform("u_uvTransform"), lit_.Uniform("u_texture"),
                        lit_.Uniform("u_lightDir"), lit_.Uniform("u_lightColor"), lit_.Uniform("u_ambient"),
                        lit_.Uniform("u_cameraPos"), lit_.Uniform("u_fogColor"), lit_.Uniform("u_fog"),
                        lit_.Uniform("u_flags")};
    }
    if (shadow_.Build("shadow", S::kShadowVertex, S::kShadowFragment)) {
        shadowUniforms_ = {shadow_.Uniform("u_viewProj"), shadow_.Uniform("u_cameraPos"), shadow_.Uniform("u_fog")};
    }
    if (particle_.Build("particle", S::kParticleVertex, S::kParticleFragment)) {
        particleUniforms_ = {particle_.Uniform("u_viewProj"), particle_.Uniform("u_right"), particle_.Uniform("u_up"),
                             particle_.Uniform("u_cameraPos"), particle_.Uniform("u_fogColor"), particle_.Uniform("u_fog")};
    }
    if (ui_.Build("ui", S::kUiVertex, S::kUiFragment)) {
        uiUniforms_ = {ui_.Uniform("u_matrix"), ui_.Uniform("u_sprites"), ui_.Uniform("u_font")};
    }
}

void GlesBackend::CreateStaticBuffers() {
    if (buffersCreated_) return;
    buffersCreated_ = true;
    // The sky reads no vertex attributes but is still drawn with a VAO of its own bound.
    glGenVertexArrays(1, &emptyVao_);

    // Corners run around the quad, in the same circular order as EmitQuad's vertices, so one index
    // pattern serves both.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, 1};
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    std::vector<std::uint16_t> indices;
    indices.reserve(FrameBatches::kMaxQuadsPerDraw * 6);
    for (std::size_t q = 0; q < FrameBatches::kMaxQuadsPerDraw; ++q) {
        // Two triangles per quad, 0-1-2 and 0-2-3, shifted by four vertices each time: quad 2 gets
        // 8, 9, 10, 8, 10, 11.
        const auto v = static_cast<std::uint16_t>(q * 4);
        indices.insert(indices.end(), {v, static_cast<std::uint16_t>(v + 1), static_cast<std::uint16_t>(v + 2), v,
                                       static_cast<std::uint16_t>(v + 2), static_cast<std::uint16_t>(v + 3)});
    }
    glGenBuffers(1, &quadIndexBuffer_);
    glGenBuffers(1, &instanceBuffer_);

    // Shadows and particles: the shared corner quad plus one instance stream.
    const auto makeBillboardVao = [this](GLuint& vao, GLuint& buffer, bool particles) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &buffer);
        glBindVertexArray(vao);
        // The index buffer binding is part of the VAO's state, so it has to be made while this VAO
        // is bound, and once for each VAO.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
        glEnableVertexAttribArray(0);
        // Attribute 0 keeps the default divisor of 0 and steps per corner; a stride of 0 means the
        // pairs are tightly packed.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const GLsizei stride = particles ? sizeof(ParticleDraw) : sizeof(BlobShadowDraw);
        glEnableVertexAttribArray(1);
        // Reads four floats from the very start of each struct, so ParticleDraw and BlobShadowDraw
        // must keep those as their first members.
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
        // Advances once per instance, so all four corners of a quad see the same values.
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        if (particles) glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ParticleDraw, color)));
        else glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(BlobShadowDraw, opacity)));
        glVertexAttribDivisor(2, 1);
    };
    // The index buffer is bound into the first VAO, then filled.
    makeBillboardVao(shadowVao_, shadowBuffer_, false);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Shares the indices just filled in: a VAO refers to the buffer object and holds no copy of
    // its contents.
    makeBillboardVao(particleVao_, particleBuffer_, true);

    const auto makeQuadVao = [this](GLuint& vao, GLuint& buffer) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &buffer);
        glBindVertexArray(vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        UiAttributes();
    };
    makeQuadVao(uiVao_, uiBuffer_);
    makeQuadVao(worldTextVao_, worldTextBuffer_);
    // Unbound so that a later index buffer binding can't change the last VAO by accident.
    glBindVertexArray(0);
}

// Both calls return early for what is already on the GPU, so repeating this uploads only new
// meshes and new or changed textures.
void GlesBackend::UploadAll() {
    for (MeshId id = 0; id < assets_.meshes.Count(); ++id) MeshFor(id);
    for (TextureId id = 0; id < assets_.textures.Count(); ++id) TextureFor(id);
}

// Uploads a mesh on first use; a non-zero vao marks it as done, so later changes to the Mesh are
// not picked up. The id must be below the library's count. Don't hold the reference across another
// call, which may resize meshes_ and move its elements.
const GlesBackend::GpuMesh& GlesBackend::MeshFor(MeshId id) {
    if (meshes_.size() <= id) meshes_.resize(assets_.meshes.Count());
    GpuMesh& gpu = meshes_[id];
    if (gpu.vao != 0) return gpu;
    const Mesh& mesh = assets_.meshes.Get(id);
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    // Recorded in the VAO bound above, so a draw needs only that VAO to find its indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // The vertex pointers above already recorded their own buffer, so switching here affects only
    // the instance attributes that follow.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint location = kInstanceMatrixLocation; location <= kInstanceColorLocation; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    // A starting value only: DrawBatches points these at the right batch before each draw.
    SetInstancePointers(0);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return gpu;
}

// Returns the GL texture, uploading it when it is new or its version has changed. The GL name
// stays the same across re-uploads. An upload binds the texture to the active unit, so callers
// select the unit first.
GLuint GlesBackend::TextureFor(TextureId id) {
    if (textures_.size() <= id) textures_.resize(assets_.textures.Count());
    GpuTexture& gpu = textures_[id];
    const Texture& texture = assets_.textures.Get(id);
    if (gpu.id != 0 && gpu.version == texture.version) return gpu.id;
    if (gpu.id == 0) glGenTextures(1, &gpu.id);
    gpu.version = texture.version;
    const Image& image = texture.image;
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Rows are packed without padding. The default alignment of 4 would misread a single-channel
    // image whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Anything other than one channel is uploaded as RGBA, so such an image must hold four bytes
    // per pixel.
    const bool single = image.channels == 1;
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, image.width, image.height, 0, single ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.smooth ? GL_LINEAR : GL_NEAREST);
    // Tiled surfaces get mipmaps so the far road does not shimmer; atlases
    // do not, so one cell never bleeds into the next.
    if (texture.repeat && texture.smooth) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // Must be set even without mipmaps: GL's default minifying filter expects them, and the
        // texture would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.smooth ? GL_LINEAR : GL_NEAREST);
    }
    return gpu.id;
}

// Fills a streaming buffer and leaves it bound to GL_ARRAY_BUFFER. Each buffer needs a capacity
// variable of its own, which is updated here.
void GlesBackend::Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // At least doubling keeps sizes steady while a scene grows: a capacity of 100 becomes 200 for
    // 120 bytes, but 500 for 500.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    // Fresh storage each frame (orphaning) so the driver never waits for
    // the GPU to finish with last frame's data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// A negative fogColor means the program has no such uniform, as with shadows. The third fog
// component is the on/off switch.
void GlesBackend::SetFogUniforms(GLint fog, GLint fogColor, const RenderFrame& frame) {
    glUniform3f(fog, frame.fog.start, frame.fog.end, frame.fog.enabled ? 1.0f : 0.0f);
    if (fogColor >= 0) glUniform4fv(fogColor, 1, glm::value_ptr(frame.fog.color));
}

// Draws the whole frame in a fixed order. Shadows follow the opaque meshes so they blend over the
// surfaces they fall on, and what is see-through comes after both. The UI comes last, on top of
// everything.
void GlesBackend::Submit(const RenderFrame& frame) {
    CompilePrograms();
    CreateStaticBuffers();
    batches_.Build(frame, assets_);
    drawCalls_ = 0;
    // Kept for ReadPixels and WriteScreenshot, which run after the frame.
    surface_ = frame.surfaceSize;

    glViewport(0, 0, surface_.x, surface_.y);
    // glClear obeys the depth mask, so with depth writes off the old depth would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    DrawSky(frame);
    if (!batches_.Instances().empty()) {
        // One upload holds the instances of all batches, so both DrawBatches calls read the same
        // buffer at different offsets.
        Upload(instanceBuffer_, instanceCapacity_, batches_.Instances().data(),
               batches_.Instances().size() * sizeof(InstanceData));
    }
    DrawBatches(frame, false);
    DrawShadows(frame);
    DrawBatches(frame, true);
    DrawParticles(frame);

    // World text sits in the scene: depth tested against it, not written.
    glEnable(GL_DEPTH_TEST);
    // DrawQuads leaves these settings alone, and the UI draw below reuses the blending and culling
    // chosen here.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    DrawQuads(worldTextVao_, worldTextBuffer_, worldTextCapacity_, batches_.WorldTextVertices(),
              frame.camera.ViewProjection());

    // UI quads cover each other purely by their order in the list.
    glDisable(GL_DEPTH_TEST);
    // Swapping bottom and top puts the origin at the top-left with y down, matching the pixel
    // positions of the UI vertices.
    const glm::mat4 screen = glm::ortho(0.0f, static_cast<float>(surface_.x), static_cast<float>(surface_.y), 0.0f, -1.0f, 1.0f);
    DrawQuads(uiVao_, uiBuffer_, uiCapacity_, batches_.UiVertices(), screen);

    glBindVertexArray(0);
    // Leaves depth writes on, so that whatever clears or draws next starts with them enabled.
    glDepthMask(GL_TRUE);
}

// Drawn first without touching depth, so all later passes cover it. If its program failed to
// build, the clear colour remains as the background.
void GlesBackend::DrawSky(const RenderFrame& frame) {
    if (!sky_.Ready()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_.Id());
    // Takes clip space positions back to world space, from which a view direction can be found for
    // each pixel.
    const glm::mat4 inverse = glm::inverse(frame.camera.ViewProjection());
    glUniformMatrix4fv(skyUniforms_.invViewProj, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyUniforms_.cameraPos, 1, glm::value_ptr(frame.camera.position));
    glUniform4fv(skyUniforms_.top, 1, glm::value_ptr(frame.sky.top));
    glUniform4fv(skyUniforms_.horizon, 1, glm::value_ptr(frame.sky.horizon));
    glUniform4fv(skyUniforms_.bottom, 1, glm::value_ptr(frame.sky.bottom));
    glBindVertexArray(emptyVao_);
    // Three vertices without any buffer: the vertex shader has to place them itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
}

// Draws either the opaque or the transparent batches. The shared state is set only when the first
// matching batch turns up, so a frame without transparent meshes costs just the walk over the
// list.
void GlesBackend::DrawBatches(const RenderFrame& frame, bool transparent) {
    if (!lit_.Ready()) return;
    bool started = false;
    // No batch has an id with all bits set, so the first one always binds its material and
    // texture.
    MaterialId boundMaterial = ~MaterialId{0};
    TextureId boundTexture = ~TextureId{0};
    for (const DrawBatch& batch : batches_.Batches()) {
        if (batch.transparent != transparent) continue;
        if (!started) {
            started = true;
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            // Meshes wind counter-clockwise in right-handed terms; seen
            // through the left-handed camera they turn clockwise.
            glFrontFace(GL_CW);
            // Transparent meshes are not sorted by depth; writing depth would let a near one hide
            // another drawn after it. For opaque meshes writing must be turned back on, since the
            // sky turned it off.
            glDepthMask(transparent ? GL_FALSE : GL_TRUE);
            if (transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            glUseProgram(lit_.Id());
            const LitUniforms& u = litUniforms_;
            glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(frame.camera.ViewProjection()));
            // The direction must not be zero, as it can't be normalised then.
            const glm::vec3 direction = glm::normalize(frame.light.direction);
            glUniform3fv(u.lightDir, 1, glm::value_ptr(direction));
            SetColor3(u.lightColor, frame.light.color, frame.light.intensity);
            SetColor3(u.ambient, frame.ambient);
            glUniform3fv(u.cameraPos, 1, glm::value_ptr(frame.camera.position));
            SetFogUniforms(u.fog, u.fogColor, frame);
            glUniform1i(u.texture, 0);
            // Stays on unit 0 for the whole loop, which the texture bindings below rely on.
            glActiveTexture(GL_TEXTURE0);
        }
        const Material& material = assets_.materials.Get(batch.material);
        // Batches arrive grouped by material and then texture, so comparing with the last one is
        // enough to avoid most repeated settings.
        if (batch.material != boundMaterial) {
            boundMaterial = batch.material;
            SetUv(litUniforms_.uvTransform, material);
            glUniform2f(litUniforms_.flags, material.unlit ? 1.0f : 0.0f, transparent ? 1.0f : 0.0f);
        }
        if (batch.texture != boundTexture) {
            boundTexture = batch.texture;
            glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
        }
        const GpuMesh& mesh = MeshFor(batch.mesh);
        // Must follow MeshFor, which leaves no VAO bound when it uploads a mesh.
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Needed for every draw, as the pointers stay in the mesh's VAO and still aim at the batch
        // it was last drawn with.
        SetInstancePointers(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
        ++drawCalls_;
    }
}

void GlesBackend::DrawShadows(const RenderFrame& frame) {
    if (frame.shadows.empty() || !shadow_.Ready()) return;
    // The structs are sent byte for byte, so their layout must match the attributes set in
    // CreateStaticBuffers.
    Upload(shadowBuffer_, shadowCapacity_, frame.shadows.data(), frame.shadows.size() * sizeof(BlobShadowDraw));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the shadows slightly towards the camera in depth, so they don't flicker against a
    // surface lying in the same plane.
    glPolygonOffset(-1.0f, -2.0f);
    glUseProgram(shadow_.Id());
    glUniformMatrix4fv(shadowUniforms_.viewProj, 1, GL_FALSE, glm::value_ptr(frame.camera.ViewProjection()));
    glUniform3fv(shadowUniforms_.cameraPos, 1, glm::value_ptr(frame.camera.position));
    SetFogUniforms(shadowUniforms_.fog, -1, frame);
    glBindVertexArray(shadowVao_);
    // Six indices are the first quad of the shared index buffer, repeated once per shadow.
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(frame.shadows.size()));
    // Switched off again, or every later pass would be shifted in depth too.
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++drawCalls_;
}

// Particles are tested against the scene but write no depth, so they blend over each other in the
// order the frame lists them.
void GlesBackend::DrawParticles(const RenderFrame& frame) {
    if (frame.particles.empty() || !particle_.Ready()) return;
    Upload(particleBuffer_, particleCapacity_, frame.particles.data(), frame.particles.size() * sizeof(ParticleDraw));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(particle_.Id());
    const ParticleUniforms& u = particleUniforms_;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(frame.camera.ViewProjection()));
    // The camera's axes let the shader spread each quad so that it faces the viewer.
    const glm::vec3 right = frame.camera.Right();
    const glm::vec3 up = frame.camera.Up();
    glUniform3fv(u.right, 1, glm::value_ptr(right));
    glUniform3fv(u.up, 1, glm::value_ptr(up));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(frame.camera.position));
    SetFogUniforms(u.fog, u.fogColor, frame);
    glBindVertexArray(particleVao_);
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(frame.particles.size()));
    ++drawCalls_;
}

// Serves both world text and UI; only the matrix and the state set by Submit differ. Vertices must
// come in groups of four, in the corner order of the index buffer.
void GlesBackend::DrawQuads(GLuint vao, GLuint buffer, std::size_t& capacity, const std::vector<UiVertex>& vertices,
                            const glm::mat4& matrix) {
    if (vertices.empty() || !ui_.Ready()) return;
    Upload(buffer, capacity, vertices.data(), vertices.size() * sizeof(UiVertex));
    glUseProgram(ui_.Id());
    glUniformMatrix4fv(uiUniforms_.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(uiUniforms_.sprites, 0);
    glUniform1i(uiUniforms_.font, 1);
    glActiveTexture(GL_TEXTURE0);
    // TextureFor runs after the unit is selected, so an upload can disturb only the binding that
    // is replaced here anyway. Both atlases stay bound because images and text are mixed in one
    // list.
    glBindTexture(GL_TEXTURE_2D, TextureFor(assets_.sprites.Atlas()));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, TextureFor(assets_.font.Atlas()));
    // Back to unit 0, where the other passes expect to bind.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    const std::size_t quads = vertices.size() / 4;
    for (std::size_t first = 0; first < quads; first += FrameBatches::kMaxQuadsPerDraw) {
        // 20000 quads take two draws, of 16384 and 3616.
        const std::size_t count = std::min(FrameBatches::kMaxQuadsPerDraw, quads - first);
        // No base vertex in ES 3.0: point the attributes at this chunk instead.
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Indices start from 0 in each chunk, so the second chunk's pointers begin at vertex
        // 65536. The first chunk sets them too, because the VAO still holds the offsets of the
        // previous call's last chunk.
        const std::size_t base = first * 4 * sizeof(UiVertex);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(base + offsetof(UiVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(base + offsetof(UiVertex, uv)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(base + offsetof(UiVertex, color)));
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(base + offsetof(UiVertex, local)));
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(base + offsetof(UiVertex, params)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
    }
}

// Returns RGBA rows from top to bottom, with x and y counted from the top-left of the last
// submitted frame. On a surface 720 high, y = 10 and height = 100 reads from GL row 610 upwards.
// An empty area gives an empty result.
std::vector<std::uint8_t> GlesBackend::ReadPixels(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom; callers count from the top.
    glReadPixels(x, surface_.y - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in; with an odd height the middle row is already in place.
    for (int r = 0; r < height / 2; ++r) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(r) * row;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - r) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

// Needs a frame from Submit first, which sets the surface size, and reads the framebuffer as it is
// now. Failures are logged and reported as false.
bool GlesBackend::WriteScreenshot(const std::string& path) {
    if (surface_.x <= 0 || surface_.y <= 0) {
        Log::Error("render: no frame drawn yet for the screenshot {}", path);
        return false;
    }
    std::vector<std::uint8_t> pixels = ReadPixels(0, 0, surface_.x, surface_.y);
    // Blending leaves arbitrary alpha in the framebuffer, which would make parts of the PNG
    // see-through.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (!stbi_write_png(path.c_str(), surface_.x, surface_.y, 4, pixels.data(), surface_.x * 4)) {
        Log::Error("render: cannot write the screenshot {}", path);
        return false;
    }
    return true;
}

}  // namespace rt
