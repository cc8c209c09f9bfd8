#include "game/prefabs/ScreenWinGameLayout.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/prefabs/UiBuilder.h"
#include "game/ui/ScreenWinGame.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <vector>

namespace {

constexpr int kSortOrder = 20;
// The dial turns about a hub hidden behind the claim control, so its arc
// can be wide enough to read.
constexpr float kDialRadius = 580.0f;
constexpr float kZoneDepth = 150.0f;
constexpr float kDialCentreY = -330.0f;
// Solid: a number of the level behind (a bonus cube's, the ramp's factor)
// read through the card would be taken for one of the card's own.
constexpr glm::vec4 kBackdrop{0.08f, 0.09f, 0.13f, 1.0f};
constexpr glm::vec4 kCaption{1.0f, 1.0f, 1.0f, 0.8f};
constexpr float kCaptionSize = 36.0f;

// The dial's zones, left to right, as the needle's multiplier reads them.
// The narrow zones cannot hold their label across the band: an x2 label
// runs along the band, and an x1 label stands just beyond the rim.
enum class LabelPlace { Across, Along, Outside };
// From is the left edge and to the right one, so from is the larger angle and from - to is a
// positive width.
struct Zone {
    float from, to;  // degrees, positive to the left
    const char* label;
    glm::vec4 color;
    LabelPlace place;
};
// Each zone starts where the one before it ends, and together they cover 25 to -25 degrees without
// a gap. The table drives only the picture, so its edges have to agree with the ones the needle's
// multiplier uses.
constexpr Zone kZones[] = {
    {25.0f, 20.0f, "x1", ui::colors::kRed, LabelPlace::Outside},
    {20.0f, 14.0f, "x2", ui::colors::kOrange, LabelPlace::Along},
    {14.0f, 4.0f, "x3", ui::colors::kBlue, LabelPlace::Across},
    {4.0f, -4.0f, "x5", ui::colors::kGreen, LabelPlace::Across},
    {-4.0f, -14.0f, "x3", ui::colors::kBlue, LabelPlace::Across},
    {-14.0f, -20.0f, "x2", ui::colors::kOrange, LabelPlace::Along},
    {-20.0f, -25.0f, "x1", ui::colors::kRed, LabelPlace::Outside},
};

// A rect on the dial at `radius` along the zone's middle, turned with it.
rt::RectTransform* OnDial(rt::Transform& dial, const char* name, float middleDegrees, float radius, glm::vec2 size) {
    // Zero degrees points straight up and positive angles go left, hence the minus on the sine. A
    // middle of 22.5 at radius 505 lands at about (-193, 467). The same angle then serves as the z
    // rotation, which turns the rect's upper side away from the hub.
    const float middle = glm::radians(middleDegrees);
    rt::RectTransform* rect =
        ui::Rect(name, dial, {0.5f, 0.5f}, {-std::sin(middle) * radius, std::cos(middle) * radius}, size);
    // With the pivot in the middle, the computed point is the rect's centre and the rotation does
    // not shift it.
    rect->SetPivot({0.5f, 0.5f});
    rect->transform().SetLocalEulerAngles({0.0f, 0.0f, middleDegrees});
    return rect;
}

// A square icon of `size` placed in its parent.
rt::UiImage* PlacedIcon(rt::Transform& parent, const char* name, const char* sprite, glm::vec2 anchor,
                        glm::vec2 position, float size, glm::vec4 color = ui::colors::kWhite) {
    return ui::Icon(*ui::Rect(name, parent, anchor, position, {size, size}), sprite, color);
}

// A column of the stats panel `width` wide from `x`, its caption along the top.
rt::Transform& StatColumn(rt::Transform& stats, const char* name, float x, float width, const char* caption) {
    rt::RectTransform* column = ui::Rect(name, stats, {0.0f, 0.0f}, {x, 0.0f}, {width, 200.0f});
    ui::Label(*ui::Rect("Caption", column->transform(), {0.5f, 1.0f}, {0.0f, -14.0f}, {width, 50.0f}), caption,
              kCaptionSize, kCaption);
    return column->transform();
}

void BuildHeader(ScreenWinGame& screen, rt::Transform& content) {
    rt::RectTransform* celebration = ui::Rect("Celebration", content, {0.5f, 1.0f}, {0.0f, -170.0f}, {0.0f, 0.0f});
    celebration->SetPivot({0.5f, 0.5f});
    // Two columns of stars either side of the title, clear of its words,
    // of the gold counter above and of the stats below.
    struct Spot {
        float x, y, size;
    };
    constexpr Spot kStars[] = {{430.0f, -20.0f, 70.0f}, {480.0f, -75.0f, 50.0f}, {440.0f, -130.0f, 64.0f},
                               {490.0f, -175.0f, 44.0f}};
    for (float side : {-1.0f, 1.0f})
        for (const Spot& star : kStars)
            PlacedIcon(celebration->transform(), "Star", "Star", {0.5f, 0.5f}, {side * star.x, star.y}, star.size,
                       {1.0f, 0.86f, 0.3f, 0.9f});
    rt::Tween::PunchScale(&celebration->transform(), glm::vec3(0.12f), 1.2f, 2, 1.0f)
        .SetLoops(-1, rt::LoopType::Restart)
        .SetRealTime();
    screen.goEffectWin = &celebration->gameObject();

    // The title stands on a solid panel: nothing of the level (a bonus
    // cube's number, the road) shows through it.
    ui::Panel(*ui::Rect("TitlePanel", content, {0.5f, 1.0f}, {0.0f, -150.0f}, {800.0f, 290.0f}), ui::colors::kTitlePanel)
        ->SetRaycastTarget(false);
    screen.tmpLevel = ui::Label(*ui::Rect("Level", content, {0.5f, 1.0f}, {0.0f, -170.0f}, {760.0f, 160.0f}),
                                "LEVEL 1", 130.0f);
    // "LEVEL BONUS" and long level numbers shrink to stay inside the screen.
    screen.tmpLevel->SetAutoSize(true, 60.0f);
    ui::Label(*ui::Rect("Completed", content, {0.5f, 1.0f}, {0.0f, -330.0f}, {760.0f, 90.0f}), "COMPLETED!", 72.0f,
              ui::colors::kGreen);

    // Three figures, each under the word that says what it is.
    rt::RectTransform* stats = ui::Rect("Stats", content, {0.5f, 1.0f}, {0.0f, -440.0f}, {940.0f, 200.0f});
    ui::Panel(*stats, ui::colors::kShade)->SetRaycastTarget(false);
    rt::Transform& crowd = StatColumn(stats->transform(), "Crowd", 30.0f, 330.0f, "CROWD");
    PlacedIcon(crowd, "Icon", "Fist", {0.0f, 0.0f}, {0.0f, 20.0f}, 90.0f);
    screen.tmpEntity = ui::Label(*ui::Rect("Entity", crowd, {1.0f, 0.0f}, {0.0f, 20.0f}, {230.0f, 100.0f}), "0/0", 64.0f,
                                 ui::colors::kWhite, rt::HorizontalAlign::Left);
    screen.tmpEntity->SetAutoSize(true, 30.0f);  // a crowd of 100 or more stays clear of the coin
    rt::Transform& coins = StatColumn(stats->transform(), "Coins", 380.0f, 290.0f, "COINS");
    PlacedIcon(coins, "Icon", "Coin", {0.0f, 0.0f}, {10.0f, 20.0f}, 90.0f);
    screen.tmpCoin = ui::Label(*ui::Rect("Value", coins, {1.0f, 0.0f}, {0.0f, 20.0f}, {180.0f, 100.0f}), "+0", 64.0f,
                               ui::colors::kWhite, rt::HorizontalAlign::Left);
    rt::Transform& factor = StatColumn(stats->transform(), "Factor", 700.0f, 210.0f, "BONUS");
    screen.goFactor = &factor.gameObject();
    screen.tmpFactor = ui::Label(*ui::Rect("Value", factor, {0.5f, 0.0f}, {0.0f, 20.0f}, {210.0f, 100.0f}), "x1", 72.0f,
                                 ui::colors::kGold);
}

// Lets the shared builder return both pointers, so each offer can store them in its own pair of
// fields on the screen.
struct VideoButton {
    rt::Button* button;
    rt::Text* coins;
};

// A video control: the camera, a caption and the gold it would pay, with
// what the video does written over it.
VideoButton BuildVideoButton(rt::Transform& parent, const char* caption, const char* offer) {
    rt::RectTransform* rect = ui::Rect("Video", parent, {0.5f, 0.5f}, {0.0f, -270.0f}, {720.0f, 190.0f});
    rt::Button* button = ui::Button(*rect, ui::colors::kGreen, "");
    PlacedIcon(rect->transform(), "Camera", "VideoCamera", {0.0f, 0.5f}, {36.0f, 0.0f}, 120.0f);
    ui::Label(*ui::Rect("Caption", rect->transform(), {0.0f, 0.5f}, {170.0f, 0.0f}, {270.0f, 150.0f}), caption, 76.0f);
    rt::RectTransform* pay = ui::Rect("Pay", rect->transform(), {1.0f, 0.5f}, {-30.0f, 0.0f}, {250.0f, 110.0f});
    ui::Panel(*pay, ui::colors::kShade)->SetRaycastTarget(false);
    ui::Label(*ui::Rect("Offer", rect->transform(), {0.5f, 1.0f}, {0.0f, 70.0f}, {960.0f, 60.0f}), offer, 44.0f, kCaption)
        ->SetAutoSize(true, 30.0f);
    return {button, ui::Label(*ui::Stretched("Coins", pay->transform()), "+0", 58.0f, ui::colors::kGold)};
}

void BuildNeedleOffer(ScreenWinGame& screen, rt::Transform& content) {
    rt::RectTransform* group = ui::Stretched("SpecialAds", content);
    screen.specialAdsGroup = &group->gameObject();
    rt::RectTransform* pivot = ui::Rect("Dial", group->transform(), {0.5f, 0.5f}, {0.0f, kDialCentreY}, {0.0f, 0.0f});
    pivot->SetPivot({0.5f, 0.5f});
    // All the bands first: a label may overhang its narrow band and must not
    // be covered by the next one.
    std::vector<rt::RectTransform*> bands;
    for (const Zone& zone : kZones) {
        const float middle = 0.5f * (zone.from + zone.to);
        const float span = glm::radians(zone.from - zone.to);
        bands.push_back(OnDial(pivot->transform(), zone.label, middle, kDialRadius - 0.5f * kZoneDepth,
                               {span * kDialRadius + 2.0f, kZoneDepth}));
        ui::Icon(*bands.back(), "White", zone.color);
    }
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const Zone& zone = kZones[i];
        const float middle = 0.5f * (zone.from + zone.to);
        rt::RectTransform* place = nullptr;
        if (zone.place == LabelPlace::Outside) {
            place = OnDial(pivot->transform(), "Label", middle, kDialRadius + 40.0f, {110.0f, 70.0f});
        } else if (zone.place == LabelPlace::Along) {
            place = OnDial(pivot->transform(), "Label", middle, kDialRadius - 0.5f * kZoneDepth, {kZoneDepth, 70.0f});
            place->transform().SetLocalEulerAngles({0.0f, 0.0f, middle + 90.0f});
        } else {
            place = ui::Stretched("Label", bands[i]->transform());
        }
        const glm::vec4 color = zone.place == LabelPlace::Outside ? zone.color : ui::colors::kWhite;
        ui::Label(*place, zone.label, 56.0f, color)->SetAutoSize(true, 30.0f);
    }
    rt::RectTransform* hand = ui::Rect("Needle", pivot->transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                       {26.0f, kDialRadius - 20.0f});
    hand->SetPivot({0.5f, 0.0f});
    ui::Panel(*hand, ui::colors::kWhite)->SetRaycastTarget(false);
    screen.tfHand = &hand->transform();
    PlacedIcon(pivot->transform(), "Hub", "Circle", {0.5f, 0.5f}, {0.0f, 0.0f}, 70.0f, ui::colors::kWhite);

    const VideoButton video = BuildVideoButton(group->transform(), "CLAIM", "WATCH A VIDEO: THE NEEDLE MULTIPLIES YOUR GOLD");
    screen.btnWatchAds_Special = video.button;
    screen.tmpCoinAds_Special = video.coins;
}

void BuildFixedOffer(ScreenWinGame& screen, rt::Transform& content) {
    rt::RectTransform* group = ui::Stretched("NormalAds", content);
    screen.normalAdsGroup = &group->gameObject();
    rt::RectTransform* badge = ui::Rect("Badge", group->transform(), {0.5f, 0.5f}, {0.0f, 40.0f}, {300.0f, 300.0f});
    ui::Icon(*badge, "Circle", ui::colors::kGold);
    ui::Label(*ui::Stretched("Text", badge->transform()), "x3", 150.0f, ui::colors::kInk);
    const VideoButton video = BuildVideoButton(group->transform(), "x3", "WATCH A VIDEO: TRIPLE YOUR GOLD");
    screen.btnWatchAds_Normal = video.button;
    screen.tmpCoinAds_Normal = video.coins;
}

void BuildOutfitProgress(ScreenWinGame& screen, rt::Transform& content) {
    rt::RectTransform* reward = ui::Rect("Outfit", content, {0.5f, 0.0f}, {0.0f, 70.0f}, {720.0f, 250.0f});
    screen.reward_GO = &reward->gameObject();
    ui::Panel(*reward, ui::colors::kShade)->SetRaycastTarget(false);
    rt::RectTransform* frame = ui::Rect("Icon", reward->transform(), {0.0f, 0.5f}, {25.0f, 0.0f}, {210.0f, 210.0f});
    // The same picture twice in the same frame: a faint whole gift here, and over it a filled copy
    // that shows up to its fill amount. The stretched copy keeps the two aligned when the frame is
    // resized.
    screen.imgIconBG = ui::Image(*frame, {1.0f, 1.0f, 1.0f, 0.35f}, "Gift");
    screen.imgIconBG->SetRaycastTarget(false);
    rt::UiImage* icon = ui::Image(*ui::Stretched("Fill", frame->transform()), ui::colors::kWhite, "Gift");
    icon->SetRaycastTarget(false);
    icon->SetType(rt::UiImage::Type::Filled);
    icon->SetFillMethod(rt::FillMethod::Vertical);
    screen.imgIcon = icon;
    ui::Label(*ui::Rect("Caption", reward->transform(), {1.0f, 1.0f}, {-30.0f, -25.0f}, {440.0f, 80.0f}), "NEW OUTFIT",
              54.0f, ui::colors::kWhite, rt::HorizontalAlign::Right);
    screen.tmpPercent = ui::Label(*ui::Rect("Percent", reward->transform(), {1.0f, 0.0f}, {-30.0f, 25.0f},
                                            {440.0f, 120.0f}),
                                  "0%", 100.0f, ui::colors::kGold, rt::HorizontalAlign::Right);
}

}  // namespace

ScreenWinGame* BuildScreenWinGame(rt::Transform* parent) {
    rt::Canvas* canvas = ui::MakeCanvas("ScreenWinGame", kSortOrder, parent);
    rt::GameObject& root = canvas->gameObject();
    root.SetActive(false);
    auto* screen = root.AddComponent<ScreenWinGame>();
    rt::CanvasGroup* group = ui::Group("Group", root.transform());
    screen->cvGroup = group;
    group->gameObject().AddComponent<rt::UiImage>()->SetColor(kBackdrop);
    rt::Transform& content = group->transform();

    BuildHeader(*screen, content);
    BuildNeedleOffer(*screen, content);
    BuildFixedOffer(*screen, content);
    screen->tfCoinAds = &ui::Rect("CoinAds", content, {0.5f, 0.5f}, {0.0f, -270.0f}, {0.0f, 0.0f})->transform();

    rt::RectTransform* next = ui::Rect("Next", content, {0.5f, 0.5f}, {0.0f, -490.0f}, {620.0f, 130.0f});
    screen->btnNext = ui::Button(*next, ui::colors::kInk, "");
    screen->tmpCoinNormal = ui::Label(*ui::Stretched("Caption", next->transform()), "COLLECT", 60.0f);
    ui::Label(*ui::Rect("Offer", next->transform(), {0.5f, 1.0f}, {0.0f, 56.0f}, {620.0f, 50.0f}), "GOLD WITHOUT A VIDEO",
              kCaptionSize, kCaption);
    screen->tfCoinNext = &next->transform();

    BuildOutfitProgress(*screen, content);

    rt::RectTransform* coin = ui::Rect("FlyingCoin", content, {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
    ui::Icon(*coin, "Coin", ui::colors::kWhite);
    coin->gameObject().SetActive(false);
    screen->goEffectCoin = &coin->gameObject();

    root.SetActive(true);
    return screen;
}
