#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace rt {
class WorldText;
}

// The number floating over the crowd: its size during the run, rising and
// falling as members join and die, and in the boss fight the power the
// leader took from them. It sits on a child of the crowd's transform, so it
// goes where the crowd's centre goes.
class CrowdCounter : public rt::Component {
public:
    // Above the top of the tallest member.
    static constexpr float kClearance = 0.9f;
    // The font's bold glyphs are about this wide, in em.
    static constexpr float kGlyphWidth = 0.62f;

    rt::Ref<rt::WorldText> label;
    // World units per em: the count is read from the run's high camera, the
    // power from the fight's near one.
    float size = 1.5f;
    float powerSize = 0.75f;

    // Shows `count` members; a change pops the label.
    void ShowCount(int count);
    // Shows the leader's power in place of the count, with a bigger pop.
    void ShowPower(int percent);
    // Keeps the label `height` above the crowd's centre.
    void SetHeight(float height);
    void Hide();
    bool IsShown() const;
    // About half the width of the label as it reads now, in world units.
    float HalfWidth() const;
    int ShownValue() const { return shownValue_; }
    bool ShowsPower() const { return power_; }

private:
    // Springs from `scale` times `rest` back to `rest`.
    void Pop(float rest, float scale);

    int shownValue_ = -1;
    bool power_ = false;
};
