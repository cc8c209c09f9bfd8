/*
 * Holds the OpenGL ES side of rendering: GL object names, uniform locations and buffer capacities
 * that last from frame to frame, with the methods that use them. A RenderFrame comes in through
 * Submit, and the private Draw methods take that same frame, one layer of the picture each, except
 * DrawQuads, which gets bare vertices and a matrix. Meshes and textures are looked up by id and
 * have their own GPU records, apart from the CPU assets.
 */
#pragma once

#include "engine/render/FrameBatches.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace rt {

// Draws frames with OpenGL ES 3.0 (through libepoxy) and nothing beyond it,
// so the same code serves phones. Needs a current ES 3.0 context for its
// whole life. Order of a frame: sky, opaque batches (one instanced draw
// each), blob shadows, transparent batches, particles, world text, UI.
class GlesBackend final : public RenderBackend {
public:
    explicit GlesBackend(const RenderAssets& assets);
    ~GlesBackend() override;
    // A copy would carry the same GL object names as the original, leaving two backends with a
    // claim to one set of objects.
    GlesBackend(const GlesBackend&) = delete;
    GlesBackend& operator=(const GlesBackend&) = delete;

    void WarmUp() override;
    void Submit(const RenderFrame& frame) override;
    int DrawCallCount() const override { return drawCalls_; }
    int CompiledProgramCount() const override;
    std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height) override;
    bool WriteScreenshot(const std::string& path) override;

private:
    struct GpuMesh {
        // Zero is GL's name for "no object", so a default record refers to nothing on the GPU.
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        std::uint32_t version = 0;
    };

    // Locations start at -1, which glUniform calls silently ignore; 0 would not do as a default,
    // since it can be a real location.
    struct SkyUniforms {
        GLint invViewProj = -1, cameraPos = -1, top = -1, horizon = -1, bottom = -1;
    };
    struct LitUniforms {
        GLint viewProj = -1, uvTransform = -1, texture = -1, lightDir = -1, lightColor = -1, ambient = -1;
        GLint cameraPos = -1, fogColor = -1, fog = -1, flags = -1;
    };
    struct ShadowUniforms {
        GLint viewProj = -1, cameraPos = -1, fog = -1;
    };
    struct ParticleUniforms {
        GLint viewProj = -1, right = -1, up = -1, cameraPos = -1, fogColor = -1, fog = -1;
    };
    struct UiUniforms {
        GLint matrix = -1, sprites = -1, font = -1;
    };

    void CompilePrograms();
    void CreateStaticBuffers();
    void UploadAll();
    const GpuMesh& MeshFor(MeshId id);
    GLuint TextureFor(TextureId id);
    // The capacity comes in by reference because it belongs to the given buffer; always pass a
    // buffer together with its own counter.
    void Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);

    void DrawSky(const RenderFrame& frame);
    void DrawBatches(const RenderFrame& frame, bool transparent);
    void DrawShadows(const RenderFrame& frame);
    void DrawParticles(const RenderFrame& frame);
    void DrawQuads(GLuint vao, GLuint buffer, std::size_t& capacity, const std::vector<UiVertex>& vertices,
                   const glm::mat4& matrix);
    // The lit and particle programs each have their own fog and fogColor locations, so the caller
    // passes in those of the program it is using.
    void SetFogUniforms(GLint fog, GLint fogColor, const RenderFrame& frame);

    // A reference, not a copy: the assets given to the constructor must outlive this object.
    const RenderAssets& assets_;
    FrameBatches batches_;
    ShaderProgram sky_, lit_, shadow_, particle_, ui_;
    SkyUniforms skyUniforms_;
    LitUniforms litUniforms_;
    ShadowUniforms shadowUniforms_;
    ParticleUniforms particleUniforms_;
    UiUniforms uiUniforms_;
    bool programsCompiled_ = false;
    bool buffersCreated_ = false;

    std::vector<GpuMesh> meshes_;
    std::vector<GpuTexture> textures_;

    GLuint emptyVao_ = 0;
    GLuint cornerBuffer_ = 0;      // one unit quad shared by shadows and particles
    GLuint quadIndexBuffer_ = 0;   // 0-1-2 0-2-3 for every quad of a UI draw
    GLuint instanceBuffer_ = 0;
    GLuint shadowVao_ = 0, shadowBuffer_ = 0;
    GLuint particleVao_ = 0, particleBuffer_ = 0;
    GLuint uiVao_ = 0, uiBuffer_ = 0;
    GLuint worldTextVao_ = 0, worldTextBuffer_ = 0;
    std::size_t instanceCapacity_ = 0, shadowCapacity_ = 0, particleCapacity_ = 0;
    std::size_t uiCapacity_ = 0, worldTextCapacity_ = 0;

    int drawCalls_ = 0;
    glm::ivec2 surface_{0, 0};
};

}  // namespace rt
