#pragma once

#include "engine/core/Component.h"
#include "engine/render/ActiveList.h"

#include <vector>

namespace rt {

// A soft round shadow on the ground under its object: cheap enough for a
// thousand runners, and it tells the eye where a jumping one will land. It
// stays on the ground and fades as the object rises.
class BlobShadow final : public Component {
public:
    BlobShadow() = default;
    BlobShadow(float radius, float opacity) : radius_(radius), opacity_(opacity) {}
    ~BlobShadow() override { ActiveList<BlobShadow>::Remove(this); }

    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    float opacity() const { return opacity_; }
    void SetOpacity(float opacity) { opacity_ = opacity; }
    float groundHeight() const { return groundHeight_; }
    void SetGroundHeight(float y) { groundHeight_ = y; }
    // Height above the ground at which the shadow has faded out.
    float fadeHeight() const { return fadeHeight_; }
    void SetFadeHeight(float height) { fadeHeight_ = height; }

    static const std::vector<BlobShadow*>& Active() { return ActiveList<BlobShadow>::Items(); }

protected:
    void Enabled() override { ActiveList<BlobShadow>::Add(this); }
    void Disabled() override { ActiveList<BlobShadow>::Remove(this); }

private:
    friend class ActiveList<BlobShadow>;

    float radius_ = 0.5f;
    float opacity_ = 0.35f;
    float groundHeight_ = 0.0f;
    float fadeHeight_ = 4.0f;
    int activeListIndex_ = -1;
};

}  // namespace rt
