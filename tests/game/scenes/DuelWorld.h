#pragma once
// The real game scene played through the input layer from the home screen to
// its boss fight, with the crowd set to a chosen size as it reaches the merge
// line: headless, or drawn into a window when one is given.
#include "../data/DataTestSupport.h"

#include "engine/app/App.h"
#include "engine/app/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Result.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/fight/Boss.h"
#include "game/fight/FightController.h"
#include "game/flow/GameManager.h"
#include "game/flow/ILevelHandler.h"
#include "game/scenes/Master.h"
#include "game/foundation/PoolManager.h"
#include "game/foundation/UIManager.h"
#include "game/prefabs/BossTemplate.h"
#include "game/prefabs/CrowdMemberPrefab.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/StartScene.h"
#include "game/ui/ScreenHome.h"
#include "game/runner/PlayerEntity.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

// One duel to play: the crowd that reaches it, and whether the player taps it won.
struct DuelCase {
    int crowd;
    bool win;
};
// Crowds of 1, 20 and 150, each won and lost.
inline auto DuelCases() {
    return ::testing::Values(DuelCase{1, true}, DuelCase{20, true}, DuelCase{150, true}, DuelCase{1, false},
                             DuelCase{20, false}, DuelCase{150, false});
}
inline std::string DuelCaseLabel(const DuelCase& c) {
    return "Crowd" + std::to_string(c.crowd) + (c.win ? "Won" : "Lost");
}
inline void PrintTo(const DuelCase& c, std::ostream* out) { *out << DuelCaseLabel(c); }
inline std::string DuelCaseName(const ::testing::TestParamInfo<DuelCase>& param) { return DuelCaseLabel(param.param); }

// (Also the run itself, for what the crowd shows on the way.)
class DuelWorld : public ILevelHandler {
public:
    std::optional<double> wonAt, lostAt;

    // The same draws on every run.
    static rt::AppOptions Options() {
        rt::AppOptions options;
        options.seed = 3;
        return options;
    }
    static std::unique_ptr<rt::App> Headless() { return std::make_unique<rt::App>(Options()); }

    // Headless when `app` has no display.
    explicit DuelWorld(std::unique_ptr<rt::App> app) : app_(std::move(app)) {
        DataManager::SetSaveFolder(folder_.path());
        rt::Input::Reset();
        GameScene::Register(app_->runtime().scenes());
        StartScene::Build(app_->headless() ? nullptr : &app_->display()->backend());
    }
    ~DuelWorld() override {
        if (game_) game_->RemoveLevelHandler(this);
        app_.reset();
        rt::Input::Reset();
        rt::Time::SetTimeScale(1.0f);
    }
    DuelWorld(const DuelWorld&) = delete;
    DuelWorld& operator=(const DuelWorld&) = delete;

    void OnLevelLoad(int) override {}
    void OnLevelStart(int) override {}
    void OnLevelSuccess(int) override { wonAt = rt::Time::unscaledTime(); }
    void OnLevelFail(int) override { lostAt = rt::Time::unscaledTime(); }

    rt::App& app() { return *app_; }
    FightController& fight() { return *fight_; }
    GameManager& game() { return *game_; }

    void Step() { app_->Step(1.0f / 60.0f); }
    // Frames until `done` holds, at most `seconds` of them; `each` runs after every frame.
    bool RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = nullptr) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Step();
            if (each) each();
        }
        return done();
    }
    void Seconds(float seconds, const std::function<void()>& each = nullptr) {
        RunUntil([] { return false; }, seconds, each);
    }
    void Tap(glm::vec2 at = kFinger) {
        rt::Input::PointerDown(at);
        Step();
        rt::Input::PointerUp(at);
    }

    // Start-up, a press on the play control, a finger held until the merge
    // line; there the crowd is made `crowd` strong (the leader included).
    void RunToTheFight(int crowd) {
        PressPlay();
        rt::Input::PointerDown(kFinger);
        ASSERT_TRUE(RunUntil([&] { return game_->IsLevelFight(); }, 90.0f));
        rt::Input::PointerUp(kFinger);
        fight_ = game_->fightController.get();
        SetCrowd(crowd);
    }

    // Start-up and a press on the home screen's play control: the level
    // (the saved one, else `level`) runs.
    void PressPlay(int level = 0) {
        ASSERT_TRUE(RunUntil(
            [] {
                const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
                return master && master->isMasterReady;
            },
            20.0f));
        game_ = GameManager::Instance();
        game_->AddLevelHandler(this);
        if (level > 0) {
            DataManager::Instance()->GetData<DataLevel>()->SetCurrentLevelId(level);
            game_->LoadLevel(level);
        }
        ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
        ASSERT_TRUE(RunUntil([&] { return home->isShowing && home->cvg_Play->interactable(); }, 5.0f));
        Seconds(1.5f);
        rt::Canvas::UpdateAll();
        const rt::ScreenRect play = rt::RectTransform::Of(home->cvg_Play->gameObject())->screenRect();
        Tap({play.x + 0.5f * play.width, play.y + 0.5f * play.height});
        ASSERT_TRUE(RunUntil([&] { return game_->IsLevelStart(); }, 5.0f));
    }

    // The corners of a fighter's upright box (feet to head, shoulder to shoulder).
    template <typename Each>
    static void ForEachCorner(glm::vec3 feet, float height, float halfWidth, Each each) {
        for (float up : {0.0f, height})
            for (float side : {-halfWidth, halfWidth})
                for (float depth : {-halfWidth, halfWidth}) each(feet + glm::vec3(side, up, depth));
    }
    // Both fighters' boxes project inside the picture (in front of the camera);
    // a failure names the first corner outside.
    rt::Result<void> BothFightersInFrame() const {
        const rt::Camera* camera = rt::Camera::main();
        if (!camera || !fight_ || !fight_->entity || !fight_->boss) return rt::Failure{"no camera or no fight"};
        const float width = static_cast<float>(app_->options().width);
        const float height = static_cast<float>(app_->options().height);
        std::optional<std::string> outside;
        auto check = [&](const char* who, glm::vec3 feet, float tall, float half) {
            ForEachCorner(feet, tall, half, [&](glm::vec3 corner) {
                const glm::vec3 p = camera->WorldToScreenPoint(corner);
                if (p.z > 0.0f && p.x >= 0.0f && p.x <= width && p.y >= 0.0f && p.y <= height) return;
                if (!outside)
                    outside = std::string(who) + " leaves the frame at " + std::to_string(p.x) + ", " +
                              std::to_string(p.y) + " (depth " + std::to_string(p.z) + ")";
            });
        };
        const PlayerEntity& leader = *fight_->entity;
        const float leaderScale = leader.GetSize();
        const float tall = CrowdMemberPrefab::kHeight * leaderScale;
        const float half = PlayerEntity::kBodyRadius * leaderScale;
        // Beaten, it falls on its back, stretched along the road.
        const bool falling = leader.body_TF && glm::dot(leader.body_TF->up(), glm::vec3(0.0f, 1.0f, 0.0f)) < 0.9f;
        if (!falling) check("the leader", leader.GetPosition(), tall, half);
        else
            for (float along : {-0.5f * tall, 0.5f * tall})
                check("the beaten leader", leader.GetPosition() + glm::vec3(0.0f, 0.0f, along), 2.0f * half, half);
        const float bossScale = fight_->boss->currentModel.get() == fight_->boss->model2.get()
                                    ? BossTemplate::kHardScale
                                    : BossTemplate::kNormalScale;
        check("the boss", fight_->boss->transform().position(), CrowdMemberPrefab::kHeight * bossScale, PlayerEntity::kBodyRadius * bossScale);
        if (outside) return rt::Failure{*outside};
        return {};
    }

    static constexpr glm::vec2 kFinger{270.0f, 700.0f};

private:
    void SetCrowd(int crowd) {
        Player* player = game_->GetPlayer();
        auto& list = player->entitiesList;
        // Keep the leader, drop or add the others, before the merge gathers them.
        for (std::size_t i = list.size(); i-- > 0 && static_cast<int>(list.size()) > crowd;) {
            if (list[i].get() == fight_->entity.get()) continue;
            PoolManager::Instance()->DespawnObject(&list[i]->transform());
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        const glm::vec3 centre = fight_->entity->GetPosition();
        for (int i = static_cast<int>(list.size()); i < crowd; ++i) {
            const glm::vec3 at = centre + glm::vec3(static_cast<float>(i % 9) * 0.6f - 2.4f, 0.0f,
                                                    -0.6f * static_cast<float>(i / 9) - 1.0f);
            rt::Transform* spawned =
                PoolManager::Instance()->SpawnObject(PoolType::Player_Entity, at, glm::quat(1, 0, 0, 0), nullptr);
            auto* member = spawned->gameObject().GetComponent<PlayerEntity>();
            member->gameObject().SetActive(true);
            member->SetIsControl(true);
            member->playerControl = player;
            member->transform().SetParent(player->transform().parent());
            list.emplace_back(member);
        }
    }

    TempFolder folder_;
    std::unique_ptr<rt::App> app_;
    GameManager* game_ = nullptr;
    FightController* fight_ = nullptr;
};
