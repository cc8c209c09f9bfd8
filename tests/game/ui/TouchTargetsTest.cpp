#include "PopupWorld.h"

#include "game/prefabs/SettingsPopupLayouts.h"
#include "game/prefabs/ShopScreenLayout.h"
#include "game/runner/Player.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/ScreenShop.h"

#include "engine/core/Screen.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The small controls a finger must hit: the shop's page arrows and the
// settings' check boxes are at least 44 points (CSS pixels) on a side on the
// phone screens the game is laid out for, down to the shortest ones.
class TouchTargetsTest : public PopupWorld {
protected:
    ScreenShop* shop = nullptr;
    PopupSetting* setting = AddPopup(BuildPopupSetting(canvas->transform()));

    TouchTargetsTest() {
        rt::GameObject::Create("Player")->AddComponent<Player>();  // the shop steps the crowd's colour
        shop = BuildScreenShop(canvas->transform());
        manager->arrScreens.emplace_back(shop);
        Init();
    }
    ~TouchTargetsTest() override { rt::Screen::SetSize(540, 960); }

    std::vector<std::pair<std::string, const rt::Transform*>> Controls() const {
        std::vector<std::pair<std::string, const rt::Transform*>> controls;
        for (const ShopCategory* category : {shop->hatCategory.get(), shop->setCategory.get(), shop->chestCategory.get()})
            for (const char* arrow : {"Previous", "Next"})
                controls.emplace_back(category->gameObject().name() + " " + arrow, category->transform().Find(arrow));
        controls.emplace_back("music toggle", &setting->togMusic->transform());
        controls.emplace_back("sound toggle", &setting->togSound->transform());
        return controls;
    }
};

TEST_F(TouchTargetsTest, ShopArrowsAndSettingsTogglesAreAFingertipOnEveryPhoneScreen) {
    struct Phone {
        int width, height, pixelsPerPoint;
    };
    for (const Phone phone : std::vector<Phone>{{390, 844, 3}, {360, 640, 2}, {375, 548, 2}, {320, 480, 2}}) {
        rt::Screen::SetSize(phone.width * phone.pixelsPerPoint, phone.height * phone.pixelsPerPoint);
        rt::Canvas::UpdateAll();
        for (const auto& [name, control] : Controls()) {
            ASSERT_NE(control, nullptr) << name;
            const rt::ScreenRect r = rt::RectTransform::Of(control->gameObject())->screenRect();
            const float side = std::min(r.width, r.height) / static_cast<float>(phone.pixelsPerPoint);
            EXPECT_GE(side, 44.0f) << name << " at " << phone.width << "x" << phone.height;
        }
    }
}

}  // namespace
