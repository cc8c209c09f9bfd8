// Walks every screen and popup of the game as a player meets them (the
// loading overlay, home, each popup over it, the shop, the run, the fight,
// the result screens and every state of the race's HUD) and checks each
// visible text against what is drawn behind it: the WCAG contrast ratio of
// the text's colour over the nearest opaque graphic under its middle, with
// the translucent ones between composited over it, must be at least 4.5
// (3 for large type). Where nothing opaque is under a text, the road and the
// sky show through, and the text must stand out from both. A text whose
// line, at the size it is drawn, is wider than its rectangle is reported too.
#include "tests/game/flow/GameStart.h"

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/data/DataCurrency.h"
#include "game/foundation/FrameworkUtility.h"
#include "game/foundation/UIManager.h"
#include "game/ui/PopupCurrency.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupOpenBox.h"
#include "game/ui/PopupQuit.h"
#include "game/ui/PopupRate.h"
#include "game/ui/PopupReward.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/ScreenFight.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenInGame.h"
#include "game/ui/ScreenLoseGame.h"
#include "game/ui/ScreenRun.h"
#include "game/ui/ScreenShop.h"
#include "game/ui/ScreenWinGame.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using glm::vec3;

// What shows through where no opaque graphic is: the light road and the pale sky.
const std::vector<vec3> kWorld{{0.82f, 0.82f, 0.84f}, {0.82f, 0.93f, 1.0f}};

// Type at least this size (canvas units; bold from the smaller one) is large.
constexpr float kLargeSize = 72.0f;
constexpr float kLargeBoldSize = 56.0f;

double Linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(vec3 c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

double Contrast(vec3 a, vec3 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A graphic as drawn: its colour and its opacity with every group's above it.
vec3 ColourOf(const rt::Canvas::Item& item) { return vec3(item.graphic->color() * item.graphic->tint()); }
float OpacityOf(const rt::Canvas::Item& item) {
    return item.alpha * item.graphic->color().a * item.graphic->tint().a;
}

std::string Plain(const std::string& text) {
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) plain += c;
        if (c == '>') inTag = false;
    }
    return plain;
}

class LayoutWalk {
public:
    LayoutWalk() { (void)font_.Load(textures_); }

    // Checks every visible text of what is on screen now, under `view`.
    void Check(const std::string& view) {
        // Drawn once with the font, so auto-sized texts have their fitted size.
        rt::RenderFrame frame;
        rt::UiDrawContext context;
        context.font = &font_;
        rt::Canvas::DrawAll(frame, context);
        std::vector<const rt::Canvas::Item*> painted;
        for (const rt::Canvas* canvas : rt::Canvas::All())
            for (const rt::Canvas::Item& item : canvas->items()) painted.push_back(&item);
        for (std::size_t i = 0; i < painted.size(); ++i) {
            const auto* text = dynamic_cast<const rt::Text*>(painted[i]->graphic);
            if (!text || Plain(text->text()).empty() || OpacityOf(*painted[i]) < 0.05f) continue;
            CheckContrast(view, painted, i, *text);
            CheckFit(view, *text);
        }
    }

    std::string lowContrast, overflow;

private:
    void CheckContrast(const std::string& view, const std::vector<const rt::Canvas::Item*>& painted, std::size_t i,
                       const rt::Text& text) {
        const rt::Canvas::Item& item = *painted[i];
        const rt::Rect& r = item.local;
        const glm::vec2 middle = item.origin + item.axisX * (r.min.x + 0.5f * r.size.x) +
                                 item.axisY * (r.min.y + 0.5f * r.size.y);
        const bool large = text.drawnFontSize() >= (text.bold() ? kLargeBoldSize : kLargeSize);
        const double needed = large ? 3.0 : 4.5;
        double worst = 1e9;
        vec3 worstBehind{0.0f};
        for (const vec3& world : kWorld) {
            const vec3 behind = Behind(painted, i, middle, world);
            const vec3 shown = glm::mix(behind, ColourOf(item), OpacityOf(item));
            const double ratio = Contrast(shown, behind);
            if (ratio < worst) worst = ratio, worstBehind = behind;
        }
        if (worst >= needed) return;
        std::ostringstream line;
        line.precision(2);
        line << std::fixed << view << ": \"" << Plain(text.text()) << "\" (" << text.gameObject().name() << ") "
             << worst << ":1, needs " << needed << " (behind it rgb " << worstBehind.r << " " << worstBehind.g << " "
             << worstBehind.b << ")\n";
        lowContrast += line.str();
    }

    // The colour under `point` below item `i`: the nearest opaque picture,
    // with the translucent ones above it laid over it in order.
    static vec3 Behind(const std::vector<const rt::Canvas::Item*>& painted, std::size_t i, glm::vec2 point, vec3 world) {
        std::vector<const rt::Canvas::Item*> under;
        for (std::size_t j = 0; j < i; ++j) {
            const rt::Canvas::Item& below = *painted[j];
            if (dynamic_cast<const rt::UiImage*>(below.graphic) && OpacityOf(below) > 0.0f && below.Contains(point))
                under.push_back(&below);
        }
        std::size_t first = 0;
        for (std::size_t k = under.size(); k-- > 0;)
            if (OpacityOf(*under[k]) >= 0.999f) {
                first = k;
                break;
            }
        vec3 colour = world;
        for (std::size_t k = first; k < under.size(); ++k)
            colour = glm::mix(colour, ColourOf(*under[k]), std::min(OpacityOf(*under[k]), 1.0f));
        return colour;
    }

    void CheckFit(const std::string& view, const rt::Text& text) {
        if (text.wordWrap()) return;
        const glm::vec2 box = text.rectTransform().size();
        const glm::vec2 drawn = font_.Measure(Plain(text.text()), text.bold() ? rt::FontStyle::Bold : rt::FontStyle::Regular,
                                              text.drawnFontSize());
        if (drawn.x <= box.x + 1.0f) return;
        overflow += view + ": \"" + Plain(text.text()) + "\" (" + text.gameObject().name() + ") is " +
                    std::to_string(static_cast<int>(drawn.x)) + " wide in " + std::to_string(static_cast<int>(box.x)) +
                    "\n";
    }

    rt::TextureLibrary textures_;
    rt::Font font_;
};

void Show(rt::CanvasGroup* group, bool shown) { FrameworkUtility::SetActive(group, shown, 0.0f); }

TEST(LayoutContrast, EveryTextOfEveryScreenAndPopupStandsOutFromWhatIsBehindItAndFitsItsRect) {
    GameStart game(kShippedTables);
    LayoutWalk walk;
    rt::App& app = game.app();
    const auto settle = [&app] { app.Steps(90); };  // every fade in or out has ended

    app.Steps(20);
    walk.Check("loading");
    ASSERT_TRUE(game.RunUntilReady(30.0f));
    settle();
    walk.Check("home");

    UIManager* ui = UIManager::Instance();
    DataManager::Instance()->GetData<DataCurrency>()->Credit(CurrencyType::Gold, 12345);
    const std::vector<std::pair<std::string, std::function<void(bool)>>> overHome{
        {"reward popup",
         [ui](bool on) {
             if (!on) return void(ui->HidePopup<PopupReward>());
             ui->ShowPopup<PopupReward>()->SetType(AccessoryType::SET_9);
         }},
        {"key box", [ui](bool on) { on ? void(ui->ShowPopup<PopupOpenBox>()) : void(ui->HidePopup<PopupOpenBox>()); }},
        {"daily reward",
         [ui](bool on) { on ? void(ui->ShowPopup<PopupDailyReward>()) : void(ui->HidePopup<PopupDailyReward>()); }},
        {"rate", [ui](bool on) { on ? void(ui->ShowPopup<PopupRate>()) : void(ui->HidePopup<PopupRate>()); }},
        {"settings", [ui](bool on) { on ? void(ui->ShowPopup<PopupSetting>()) : void(ui->HidePopup<PopupSetting>()); }},
        {"quit", [ui](bool on) { on ? void(ui->ShowPopup<PopupQuit>()) : void(ui->HidePopup<PopupQuit>()); }},
        {"notification",
         [ui](bool on) {
             if (!on) return void(ui->HidePopup<PopupNotification>());
             ui->ShowPopup<PopupNotification>()->SetNotification("Not enough Gold.");
         }},
        {"shop", [ui](bool on) { on ? void(ui->ShowScreen<ScreenShop>()) : void(ui->HideScreen<ScreenShop>()); }},
    };
    for (const auto& [view, show] : overHome) {
        show(true);
        // The notification slides in for a second and then fades: seen as it stands.
        view == "notification" ? app.Steps(30) : settle();
        walk.Check(view);
        show(false);
        settle();
    }

    // The screens of a level, one at a time.
    ui->HideScreen<ScreenHome>();
    const std::vector<std::pair<std::string, std::function<void(bool)>>> level{
        {"run", [ui](bool on) { on ? void(ui->ShowScreen<ScreenInGame>()) : void(ui->HideScreen<ScreenInGame>()); }},
        {"fight", [ui](bool on) { on ? void(ui->ShowScreen<ScreenFight>()) : void(ui->HideScreen<ScreenFight>()); }},
        {"win", [ui](bool on) { on ? void(ui->ShowScreen<ScreenWinGame>()) : void(ui->HideScreen<ScreenWinGame>()); }},
        {"lose", [ui](bool on) { on ? void(ui->ShowScreen<ScreenLoseGame>()) : void(ui->HideScreen<ScreenLoseGame>()); }},
    };
    for (const auto& [view, show] : level) {
        show(true);
        settle();
        walk.Check(view);
        show(false);
        settle();
    }

    // The race's HUD, each of its states alone, as the race shows them.
    ui->HidePopup<PopupCurrency>();
    std::vector<ScreenRun*> race;
    rt::Runtime::Get().scenes().FindComponents(race, true);
    ASSERT_FALSE(race.empty());
    ScreenRun& hud = *race.front();
    const std::vector<std::pair<std::string, rt::CanvasGroup*>> states{
        {"race loading", hud.groupLoading.get()}, {"race run", hud.groupRun.get()},
        {"race pause", hud.groupPause.get()},     {"race countdown", hud.groupUnPause.get()},
        {"race revive", hud.groupRevive.get()},   {"race complete", hud.groupComplete.get()},
    };
    Show(hud.cvGroup.get(), true);
    for (const auto& [view, group] : states) {
        for (const auto& other : states) Show(other.second, other.second == group);
        app.Step();
        walk.Check(view);
    }

    EXPECT_EQ(walk.lowContrast, "") << "texts that do not stand out from what is behind them";
    EXPECT_EQ(walk.overflow, "") << "texts wider than their rectangles";
}

}  // namespace
