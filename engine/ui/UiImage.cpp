/*
 * Holds a sprite by name or by id and copies the image settings into the draw record. A name is
 * resolved in Fill, once per atlas, since the atlas arrives with the draw context.
 */
#include "engine/ui/UiImage.h"

namespace rt {

void UiImage::SetSprite(std::string_view name) {
    // An empty name goes on, because it must replace a sprite set by id with the white one.
    if (name == spriteName_ && !name.empty()) return;
    spriteName_ = name;
    sprite_ = kWhiteSprite;
    resolvedIn_ = nullptr;
}

void UiImage::SetSprite(SpriteId id) {
    spriteName_.clear();
    sprite_ = id;
    resolvedIn_ = nullptr;
}

void UiImage::Fill(UiDraw& draw, const UiDrawContext& context, float pixelScale) {
    if (!spriteName_.empty() && context.sprites && resolvedIn_ != context.sprites) {
        sprite_ = context.sprites->Find(spriteName_);
        resolvedIn_ = context.sprites;
    }
    draw.kind = UiDraw::Kind::Image;
    draw.sprite = spriteName_.empty() || context.sprites ? sprite_ : kWhiteSprite;
    draw.sliced = type_ == Type::Sliced;
    draw.sliceScale = pixelScale / pixelsPerUnit_;
    draw.fill = type_ == Type::Filled ? fillMethod_ : FillMethod::None;
    draw.fillAmount = fillAmount_;
    draw.fillOrigin = fillOrigin_;
    draw.fillClockwise = fillClockwise_;
}

}  // namespace rt
