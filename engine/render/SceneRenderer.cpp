#include "engine/render/SceneRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldText.h"

#include <glm/common.hpp>

namespace rt {

void SceneRenderer::Fill(RenderFrame& frame, glm::ivec2 surfaceSize) const {
    frame.Clear();
    frame.surfaceSize = surfaceSize;
    const float aspect = surfaceSize.y > 0 ? static_cast<float>(surfaceSize.x) / static_cast<float>(surfaceSize.y) : 1.0f;

    if (const RenderSettings* settings = RenderSettings::Current()) {
        frame.sky = settings->skybox();
        frame.fog = settings->fog();
        frame.ambient = settings->ambientLight();
    } else {
        frame.sky = SkyGradient{};
        frame.fog = FogSettings{};
        frame.ambient = kDefaultAmbient;
    }
    frame.clearColor = frame.sky.horizon;

    if (const Camera* camera = Camera::main()) {
        frame.camera = camera->View(aspect);
    } else {
        frame.camera = CameraView{};
        frame.camera.SetPerspective(60.0f, 0.3f, 1000.0f, aspect);
    }

    if (const Light* light = Light::main()) {
        frame.light.direction = light->transform().forward();
        frame.light.color = light->color();
        frame.light.intensity = light->intensity();
    } else {
        frame.light = DirectionalLight{};
    }

    const auto materialCount = static_cast<MaterialId>(assets_.materials.Count());
    const std::vector<MeshRenderer*>& renderers = MeshRenderer::Active();
    const std::size_t count = renderers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The renderers and their transforms lie all over the heap: ask for
        // the next ones early so the misses overlap instead of queueing.
        if (i + 16 < count) __builtin_prefetch(renderers[i + 16]);
        if (i + 8 < count) __builtin_prefetch(renderers[i + 8]->cachedTransform());
        const MeshRenderer* renderer = renderers[i];
        if (!renderer->visible()) continue;
        const MaterialId material = renderer->material() < materialCount ? renderer->material() : kDefaultMaterial;
        const Material& shared = assets_.materials.Get(material);
        frame.instances.push_back({renderer->worldMatrix(), renderer->hasColor() ? renderer->color() : shared.color,
                                   renderer->mesh(), material,
                                   renderer->hasTexture() ? renderer->texture() : shared.texture});
    }

    for (const BlobShadow* shadow : BlobShadow::Active()) {
        const glm::vec3 p = shadow->transform().position();
        const float height = p.y - shadow->groundHeight();
        const float fade = 1.0f - glm::clamp(height / std::max(shadow->fadeHeight(), 1e-3f), 0.0f, 1.0f);
        if (fade <= 0.0f) continue;
        frame.shadows.push_back({{p.x, shadow->groundHeight(), p.z}, shadow->radius(), shadow->opacity() * fade});
    }

    for (const ParticleSystem* system : ParticleSystem::Active()) system->AppendTo(frame.particles);

    for (const WorldText* text : WorldText::Active()) {
        if (text->text().empty()) continue;
        frame.AddWorldText(text->transform().position(), text->text(), text->size(), text->color()).style = text->style();
    }
}

}  // namespace rt
