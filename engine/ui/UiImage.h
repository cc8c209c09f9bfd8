#pragma once

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace rt {

// A picture over the object's rectangle: a sprite of the icon atlas (or a
// plain rect), tinted by the colour. Sliced keeps the sprite's rounded
// corners at their size however large the rect; filled shows only
// `fillAmount` of it, cut horizontally, vertically or like a clock hand.
// (Named UiImage because rt::Image is the renderer's CPU picture.)
class UiImage final : public Graphic {
public:
    enum class Type : std::uint8_t { Simple, Sliced, Filled };

    // By the atlas's name; looked up once, when it is first drawn.
    void SetSprite(std::string_view name);
    void SetSprite(SpriteId id);
    const std::string& spriteName() const { return spriteName_; }

    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // Sliced corners shrink as this grows (atlas pixels per canvas unit).
    float pixelsPerUnitMultiplier() const { return pixelsPerUnit_; }
    void SetPixelsPerUnitMultiplier(float multiplier) { pixelsPerUnit_ = multiplier > 0.0f ? multiplier : 1.0f; }

private:
    void Fill(UiDraw& draw, const UiDrawContext& context, float pixelScale) override;

    std::string spriteName_;
    SpriteId sprite_ = kWhiteSprite;
    const SpriteAtlas* resolvedIn_ = nullptr;  // the atlas sprite_ was looked up in
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace rt
