/*
 * Rebuilds the whole frame on each call: Fill clears it, sets the single values (sky, fog,
 * ambient, camera, light), each with a fallback when the scene has none, then appends mesh
 * instances, shadows, particles and texts. Clearing has to come first, because the later steps
 * append to lists that may still hold the last frame's entries. The components come from static
 * accessors such as Camera::main(), while the assets reference supplies the shared materials.
 */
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
    // A surface of zero height gets an aspect of 1 instead of a division by zero; 1920 by 1080
    // gives about 1.78.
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
    const std::vector<MeshDraw>& draws = MeshRenderer::ActiveDraws();
    const std::size_t count = draws.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The draws lie in a row, but their transforms and the joints above
        // them all over the heap: ask for those of visible draws early, the
        // transform sixteen draws ahead and, once it has come, its parent
        // eight ahead, so the misses overlap instead of queueing.
        if (i + 16 < count && draws[i + 16].visible) draws[i + 16].transform->Prefetch();
        // Draw i + 8 had its transform requested eight rounds ago, so reading its parent pointer
        // should rarely wait by now; a root has no parent to fetch.
        if (i + 8 < count && draws[i + 8].visible)
            if (const Transform* parent = draws[i + 8].transform->parent()) parent->Prefetch();
        const MeshDraw& draw = draws[i];
        if (!draw.visible) continue;
        // An id past the end of the material list is replaced before Get sees it: with 5
        // materials, id 5 draws with the default.
        const MaterialId material = draw.material < materialCount ? draw.material : kDefaultMaterial;
        const Material& shared = assets_.materials.Get(material);
        frame.instances.push_back({draw.transform->localToWorld(), draw.hasColor ? draw.color : shared.color, draw.mesh,
                                   material, draw.hasTexture ? draw.texture : shared.texture});
    }

    for (const BlobShadow* shadow : BlobShadow::Active()) {
        const glm::vec3 p = shadow->transform().position();
        const float height = p.y - shadow->groundHeight();
        // Full strength at or below the ground, gone at fadeHeight: a height of 1 with a
        // fadeHeight of 4 leaves 0.75. The 1e-3 floor keeps a zero fadeHeight from dividing by
        // zero.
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
