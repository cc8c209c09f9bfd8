#include "app/Autoplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LoadingManager.h"
#include "game/flow/MapController.h"
#include "game/flow/MapEntity.h"
#include "game/flow/MapObstacle.h"
#include "game/flow/NewInputManager.h"
#include "game/scenes/Master.h"
#include "game/foundation/UIManager.h"
#include "game/lanerace/CrowdRunController.h"
#include "game/runner/ItemCoin.h"
#include "game/runner/ItemJump.h"
#include "game/runner/ItemSpeedUp.h"
#include "game/runner/Obstacle.h"
#include "game/runner/Player.h"
#include "game/runner/PlayerEntity.h"
#include "game/services/RewardedVideoOverlay.h"
#include "game/ui/Box.h"
#include "game/ui/PopupDailyReward.h"
#include "game/ui/PopupNotification.h"
#include "game/ui/PopupOpenBox.h"
#include "game/ui/PopupQuit.h"
#include "game/ui/PopupRate.h"
#include "game/ui/PopupReward.h"
#include "game/ui/PopupSetting.h"
#include "game/ui/ScreenFight.h"
#include "game/ui/ScreenHome.h"
#include "game/ui/ScreenLoseGame.h"
#include "game/ui/ScreenRun.h"
#include "game/ui/ScreenWinGame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Lanes reach out to the fences, where the sweeping obstacles leave room.
constexpr float kRoadHalfWidth = 6.3f;
constexpr float kLookAhead = 24.0f;
constexpr float kLaneStep = 0.9f;
constexpr float kClearance = 0.5f;   // a runner's girth and a little room
// Members this far along the road from the middle one make the crowd's body.
constexpr float kBodyReach = 10.0f;
constexpr float kPadHalfWidth = 1.0f;  // a jump pad is 2 m square
constexpr float kEdgeMargin = 24.0f;
// A part that moved further than this since the last frame is in motion.
constexpr float kMoving = 0.01f;
// The crowd stops while a moving part sweeps the road this far ahead of its front.
constexpr float kWaitAhead = 2.5f;

float Now() { return static_cast<float>(rt::Time::unscaledTime()); }

// Still there to be met: not taken, not gone back to the pool, not on its way out.
bool OnRoad(const rt::Component* thing) {
    return thing && thing->gameObject().activeInHierarchy() && !thing->gameObject().destroying();
}

// Fully faded in, touchable and not covered by a hidden group.
bool Visible(const rt::Component* control) {
    if (!control || !control->gameObject().activeInHierarchy()) return false;
    for (const rt::Transform* t = &control->transform(); t; t = t->parent()) {
        const rt::CanvasGroup* group = t->gameObject().GetComponent<rt::CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (group->alpha() < 0.95f || !group->interactable() || !group->blocksRaycasts()) return false;
    }
    const auto* button = dynamic_cast<const rt::Button*>(control);
    return !button || button->IsInteractable();
}

bool Showing(const ScreenBase* screen) { return screen && screen->isShowing && Visible(screen->cvGroup.get()); }
bool Showing(const PopupBase* popup) { return popup && Visible(popup->GetCanvasGroup()); }

glm::vec2 CentreOf(const rt::Component& control) {
    rt::Canvas::UpdateAll();
    const rt::ScreenRect r = rt::RectTransform::Of(control.gameObject())->screenRect();
    return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
}

using Span = Autoplay::Span;
using Crowd = Autoplay::Crowd;

Span SpanOf(const rt::Collider& collider) {
    const glm::mat4& world = collider.transform().localToWorld();
    const glm::vec3 centre = world * glm::vec4(collider.center(), 1.0f);
    glm::vec3 half(0.5f);
    if (const auto* box = dynamic_cast<const rt::BoxCollider*>(&collider)) half = 0.5f * box->size();
    if (const auto* sphere = dynamic_cast<const rt::SphereCollider*>(&collider)) half = glm::vec3(sphere->radius());
    if (const auto* capsule = dynamic_cast<const rt::CapsuleCollider*>(&collider))
        half = glm::vec3(capsule->radius(), 0.5f * capsule->height(), capsule->radius());
    const auto reach = [&](int axis) {
        return std::abs(world[0][axis]) * half.x + std::abs(world[1][axis]) * half.y +
               std::abs(world[2][axis]) * half.z;
    };
    const float halfHeight = reach(1);
    return {centre.x, centre.z, reach(0), reach(2), centre.y - halfHeight, centre.y + halfHeight};
}

// Nearer things count more: what is about to be reached decides the lane.
float Nearness(float dz) { return 1.0f - dz / (kLookAhead + 1.0f); }

}  // namespace

void Autoplay::Frame() {
    if (releaseNextFrame_) {
        releaseNextFrame_ = false;
        Release();
        return;
    }
    const Master* master = rt::Runtime::Get().scenes().FindComponent<Master>();
    // Away (another app, a hidden tab), the game cannot be touched.
    if (!master || !master->isMasterReady || Paused() || rt::Input::paused()) return;
    const auto* video = rt::Runtime::Get().scenes().FindComponent<RewardedVideoOverlay>();
    if (video && video->visible()) {
        if (holding_) Release();
        return;  // the video pays out by itself at its end
    }
    // The race's screen outlives the game scene; while it shows, the game
    // scene's screens are gone, or about to come back.
    if (ScreenRun* race = UIManager::Instance()->GetScreen<ScreenRun>(); race && race->isShowing) {
        HandleRace(*race);
        return;
    }
    if (LoadingManager::Instance()->isProgress) return;
    if (HandlePopups() || HandleResultScreens()) return;
    lastSurface_ = nullptr;
    GameManager& game = *GameManager::Instance();
    if (game.IsLevelFight()) {
        if (holding_) Release();
        // The castle battle needs no taps: the two head counts decide it.
        if (!game.IsLevelCastle()) HandleFight();
    } else if (game.IsLevelStart()) {
        HandleRun(game);
    } else {
        if (holding_) Release();
        HandleHome();
    }
}

bool Autoplay::FirstSight(const rt::Component* surface) {
    if (surface == lastSurface_) return false;
    lastSurface_ = surface;
    takeVideo_ = rt::Random::Value() < kVideoChance;
    Wait(kDecisionPause);
    return true;
}

bool Autoplay::Paused() const { return Now() < waitUntil_; }
void Autoplay::Wait(float seconds) { waitUntil_ = Now() + seconds; }

void Autoplay::Tap(glm::vec2 point) {
    if (holding_) Release();
    rt::Input::PointerDown(point);
    releaseNextFrame_ = true;
    holding_ = point;
}

bool Autoplay::TapControl(const rt::Component* control) {
    if (!Visible(control)) return false;
    Tap(CentreOf(*control));
    Wait(kDecisionPause);
    return true;
}

void Autoplay::Hold(glm::vec2 point) {
    rt::Input::PointerDown(point);
    holding_ = point;
}

void Autoplay::Release() {
    if (holding_) rt::Input::PointerUp(*holding_);
    holding_.reset();
}

bool Autoplay::Answer(const rt::Component* surface, std::initializer_list<const rt::Component*> controls) {
    if (holding_) Release();
    if (FirstSight(surface)) return true;
    for (const rt::Component* control : controls)
        if (TapControl(control)) break;
    return true;
}

bool Autoplay::HandlePopups() {
    UIManager& ui = *UIManager::Instance();
    // A video offer that answered "Ads not ready yet." (no ad service, say,
    // when its settings are broken) is not pressed again: like a person, the
    // player reads the message and goes on without the video.
    if (auto* note = ui.GetPopup<PopupNotification>(); Showing(note)) takeVideo_ = false;
    if (auto* rate = ui.GetPopup<PopupRate>(); Showing(rate)) return Answer(rate, {rate->btnLater.get()});
    if (auto* quit = ui.GetPopup<PopupQuit>(); Showing(quit)) return Answer(quit, {quit->btnNo.get()});
    if (auto* setting = ui.GetPopup<PopupSetting>(); Showing(setting))
        return Answer(setting, {setting->btnClose.get()});
    if (auto* daily = ui.GetPopup<PopupDailyReward>(); Showing(daily))
        return Answer(daily, {daily->btnClaim.get(), daily->btnClose.get()});
    if (auto* reward = ui.GetPopup<PopupReward>(); Showing(reward))
        return Answer(reward, {reward->btnClaimNormal.get(), reward->btnLoseIt.get()});
    if (auto* keyBox = ui.GetPopup<PopupOpenBox>(); Showing(keyBox)) {
        const Box* shut = nullptr;
        for (const auto& box : keyBox->boxList)
            if (!shut && box && !box->IsOpened()) shut = box.get();
        if (keyBox->CurrentKey() > 0 && shut) return Answer(keyBox, {shut->btnBox.get()});
        return Answer(keyBox, {keyBox->btnClose_cvg.get()});
    }
    return false;
}

bool Autoplay::HandleResultScreens() {
    UIManager& ui = *UIManager::Instance();
    if (auto* win = ui.GetScreen<ScreenWinGame>(); Showing(win)) {
        if (takeVideo_)
            return Answer(win, {win->btnWatchAds_Special.get(), win->btnWatchAds_Normal.get(), win->btnNext.get()});
        return Answer(win, {win->btnNext.get()});
    }
    if (auto* lose = ui.GetScreen<ScreenLoseGame>(); Showing(lose)) {
        if (revivedThisTry_ || !Visible(lose->btnReviveByAds.get())) return Answer(lose, {lose->btnReset.get()});
        const bool shown = !FirstSight(lose);
        if (shown && TapControl(lose->btnReviveByAds.get())) revivedThisTry_ = true;
        return true;
    }
    return false;
}

void Autoplay::HandleHome() {
    ScreenHome* home = UIManager::Instance()->GetScreen<ScreenHome>();
    if (!Showing(home) || !Visible(home->cvg_Play.get())) return;
    if (playRace) {
        TapControl(home->btnRace.get());
        return;
    }
    Tap(CentreOf(*home->cvg_Play));
    Wait(kDecisionPause);
    // Every try of a level, a retry of the same one included, has a revive of its own.
    revivedThisTry_ = false;
}

void Autoplay::HandleRace(ScreenRun& screen) {
    const auto* race = rt::Runtime::Get().scenes().FindComponent<CrowdRunController>();
    if (Visible(screen.groupComplete.get())) {
        Answer(screen.groupComplete.get(), {screen.btnPlay.get()});
        return;
    }
    if (Visible(screen.groupRevive.get())) {
        if (holding_) Release();
        if (race && race != revivedRace_ && !FirstSight(screen.groupRevive.get()) && TapControl(screen.btnRevive.get()))
            revivedRace_ = race;
        return;
    }
    if (Visible(screen.groupPause.get())) {
        Answer(screen.groupPause.get(), {screen.btnNo.get()});
        return;
    }
    lastSurface_ = nullptr;
    if (race && race->isStart && !race->isComplete && !race->isPause && race->playerEntity) SteerRunner(*race);
    else if (holding_) Release();
}

void Autoplay::SteerRunner(const CrowdRunController& race) {
    const glm::vec2 rest{0.5f * static_cast<float>(rt::Screen::width()), 0.75f * static_cast<float>(rt::Screen::height())};
    if (!holding_) {
        Hold(rest);
        return;
    }
    const glm::vec3 at = race.playerEntity->GetPosition();
    const int lanes = static_cast<int>(race.laneArray.size());
    const int lane = race.GetLaneIndex(at);
    // Room ahead, less a price for every lane to cross; then one lane at a
    // time towards the best, and only into a lane that is not about to end.
    int best = lane;
    float bestScore = -1e9f;
    for (int l = 0; l < lanes; ++l) {
        const float score = std::min(race.GetLaneDistance(l, at), 100.0f) - 12.0f * static_cast<float>(std::abs(l - lane));
        if (score > bestScore) {
            bestScore = score;
            best = l;
        }
    }
    int step = best == lane ? lane : lane + (best > lane ? 1 : -1);
    if (race.GetLaneDistance(step, at) < 6.0f) step = lane;
    const float targetX = race.GetLanePositionByIndex(step).x;
    // A drag of `factor` pixels in one frame steers one unit per second.
    const float unitsPerSecond = std::clamp((targetX - at.x) * 4.0f, -25.0f, 25.0f);
    glm::vec2 point = *holding_ + glm::vec2(unitsPerSecond * NewInputManager::Instance()->factor, 0.0f);
    const float width = static_cast<float>(rt::Screen::width());
    if (point.x < kEdgeMargin || point.x > width - kEdgeMargin) {
        Release();  // out of room on the glass: down again mid-screen next frame
        return;
    }
    rt::Input::PointerMove(point);
    holding_ = point;
}

void Autoplay::HandleRun(GameManager& game) {
    const Player* crowd = game.GetPlayer();
    const MapController* map = game.GetMap();
    Level* level = map ? map->level.get() : nullptr;
    if (!crowd || !level) return;
    SeeLevel(*level);
    TrackParts(*level);
    const Crowd here = CrowdOf(*crowd);
    // A moving part about to sweep the road just ahead: stand and let it
    // pass, as a player lifts the finger before a swinging hammer. A speed-up
    // cannot be stopped (and makes the crowd unbreakable anyway), and no
    // wait lasts for ever.
    // The stand lasts until the crowd has moved on: a mover that leaves the
    // path for a frame now and then must not start the clock again each time.
    if (waitingSince_ && here.z > waitingAtZ_ + kMovedOn) waitingSince_.reset();
    if (here.count > 0 && !crowd->IsSpeedUp() && Now() >= goUntil_ && MoverJustAhead(here)) {
        if (!waitingSince_) {
            waitingSince_ = Now();
            waitingAtZ_ = here.z;
        }
        if (Now() < *waitingSince_ + kLongestWait) {
            if (holding_) Release();
            return;
        }
        goUntil_ = Now() + kGoAfterWait;  // waited long enough: run the gauntlet
        waitingSince_.reset();
    }
    if (!holding_) {
        Hold({0.5f * static_cast<float>(rt::Screen::width()), 0.75f * static_cast<float>(rt::Screen::height())});
        return;
    }
    Steer(*crowd);
}

Crowd Autoplay::CrowdOf(const Player& player) {
    members_.clear();
    for (const auto& entity : player.entitiesList) {
        if (!entity || entity->IsDead()) continue;
        const glm::vec3 p = entity->transform().position();
        members_.push_back({p.x, p.z});
    }
    Crowd crowd;
    if (members_.empty()) return crowd;
    // The middle one along the road is found in a copy: how nth_element
    // leaves the rest is each standard library's own, and the sums below must
    // add the members in one order on every build, or a seed would steer
    // the crowd a last bit differently on the web.
    depths_.clear();
    for (const glm::vec2& member : members_) depths_.push_back(member.y);
    const auto middle = depths_.begin() + static_cast<std::ptrdiff_t>(depths_.size() / 2);
    std::nth_element(depths_.begin(), middle, depths_.end());
    const float middleZ = *middle;
    float left = 1e9f;
    float right = -1e9f;
    crowd.z = -1e9f;
    crowd.rearZ = 1e9f;
    for (const glm::vec2& member : members_) {
        if (std::abs(member.y - middleZ) > kBodyReach) continue;
        crowd.x += member.x;
        crowd.z = std::max(crowd.z, member.y);
        crowd.rearZ = std::min(crowd.rearZ, member.y);
        left = std::min(left, member.x);
        right = std::max(right, member.x);
        ++crowd.count;
    }
    crowd.x /= static_cast<float>(crowd.count);
    crowd.halfWidth = std::clamp(0.5f * (right - left), 0.6f, kRoadHalfWidth);
    return crowd;
}

void Autoplay::SeeLevel(Level& level) {
    if (seenLevel_.get() == &level) return;
    seenLevel_ = &level;
    coins_.clear();
    speedItems_.clear();
    jumpPads_.clear();
    // Hidden ones too: a level's items are shown again each time it is played.
    const rt::GameObject& root = level.gameObject();
    for (ItemCoin* coin : root.GetComponentsInChildren<ItemCoin>(true)) coins_.emplace_back(coin);
    for (ItemSpeedUp* item : root.GetComponentsInChildren<ItemSpeedUp>(true)) speedItems_.emplace_back(item);
    for (ItemJump* pad : root.GetComponentsInChildren<ItemJump>(true)) jumpPads_.emplace_back(pad);
}

void Autoplay::TrackParts(const Level& level) {
    lastParts_.swap(parts_);
    parts_.clear();
    if (!level.mapObstacle) return;
    for (const auto& obstacle : level.mapObstacle->cachedObstacleList) {
        if (!OnRoad(obstacle.get())) continue;
        for (const auto& collider : obstacle->colliderArray) {
            if (!collider || !collider->isActiveAndEnabled()) continue;
            const Span span = SpanOf(*collider);
            Part part{collider.get(), span, false,
                      {span.x - span.halfWidth, span.x + span.halfWidth, span.z - span.halfDepth,
                       span.z + span.halfDepth}};
            for (const Part& last : lastParts_) {
                if (last.collider != part.collider) continue;
                part.moving = last.moving || std::abs(last.span.x - span.x) + std::abs(last.span.z - span.z) +
                                                     std::abs(last.span.halfWidth - span.halfWidth) +
                                                     std::abs(last.span.top - span.top) >
                                                 kMoving;
                part.reach = {std::min(part.reach.minX, last.reach.minX), std::max(part.reach.maxX, last.reach.maxX),
                              std::min(part.reach.minZ, last.reach.minZ), std::max(part.reach.maxZ, last.reach.maxZ)};
                break;
            }
            parts_.push_back(part);
        }
    }
}

// A mover whose ground begins just ahead of the crowd's front and that sweeps
// the crowd's path right now: the crowd waits outside its reach. Once the
// front is inside a mover's reach the crowd runs on, since standing there
// is the worst of all.
bool Autoplay::MoverJustAhead(const Crowd& here) const {
    for (const Part& part : parts_) {
        if (!part.moving) continue;
        const Span& span = part.span;
        const float toReach = part.reach.minZ - here.z;
        if (toReach < 0.0f || toReach > kWaitAhead || !span.AtRunnerHeight()) continue;
        const bool acrossPath = std::abs(span.x - here.x) < span.halfWidth + here.halfWidth + kClearance;
        const bool nearHalf = span.z - span.halfDepth < part.reach.minZ + kWaitAhead;
        if (acrossPath && nearHalf) return true;
    }
    return false;
}

void Autoplay::Steer(const Player& crowd) {
    if (Now() >= nextLaneChoice_) {
        laneX_ = ChooseLane(crowd);
        nextLaneChoice_ = Now() + 0.15f;
    }
    const Crowd here = CrowdOf(crowd);
    if (here.count == 0) return;
    // The whole crowd stays between the fences: members pushed against one
    // while a pad throws them would land beyond it, off the road for good.
    const float reach = std::max(0.0f, kRoadHalfWidth - here.halfWidth);
    const float target = std::clamp(laneX_, -reach, reach);
    // A drag of `factor` pixels in one frame steers one unit per second.
    const float unitsPerSecond = std::clamp((target - here.x) * 4.0f, -10.0f, 10.0f);
    const float pixels = unitsPerSecond * NewInputManager::Instance()->factor;
    glm::vec2 point = *holding_ + glm::vec2(pixels, 0.0f);
    const float width = static_cast<float>(rt::Screen::width());
    if (point.x < kEdgeMargin || point.x > width - kEdgeMargin) {
        // Out of room on the glass: lift and put the finger down again mid-screen.
        Release();
        return;
    }
    rt::Input::PointerMove(point);
    holding_ = point;
}

// Every lane across the road is scored by what the crowd, as wide as it is,
// would meet there before the look-ahead ends: the share of its members
// that would run into each obstacle part (so where no lane is wide enough
// the one that costs fewest members wins), the grey runners and coins in
// front of the first part in the way, and a speed item in front of a part,
// which lets the crowd smash through instead.
float Autoplay::ChooseLane(const Player& crowd) {
    const Crowd here = CrowdOf(crowd);
    static const std::vector<rt::Ref<PlayerEntity>> kNobody;
    const Level* level = seenLevel_.get();
    const auto& runners = level && level->mapEntity ? level->mapEntity->cachedPlayerEntityList : kNobody;

    float bestX = laneX_;
    float bestScore = -1e9f;
    for (float x = -kRoadHalfWidth; x <= kRoadHalfWidth + 0.01f; x += kLaneStep) {
        float score = -0.15f * std::abs(x - here.x);  // stay put unless it pays
        // Obstacles first: what lies beyond the nearest one in this lane is no reason to take it.
        float blockedFrom = kLookAhead;
        for (const Part& part : parts_) {
            if (!part.moving && !part.span.AtRunnerHeight()) continue;
            // A mover is scored by all the ground it sweeps, a still part by where it stands.
            const Area area = part.moving ? part.reach
                                          : Area{part.span.x - part.span.halfWidth, part.span.x + part.span.halfWidth,
                                                 part.span.z - part.span.halfDepth, part.span.z + part.span.halfDepth};
            const float dz = area.minZ - here.z;  // to its near edge
            // How much of the crowd, centred on this lane, would run into it.
            const float overlap = std::min(area.maxX, x + here.halfWidth + kClearance) -
                                  std::max(area.minX, x - here.halfWidth - kClearance);
            if (overlap <= 0.0f || dz >= kLookAhead || area.maxZ < here.rearZ) continue;
            score -= 20.0f * std::min(overlap / (2.0f * here.halfWidth), 1.0f) * Nearness(std::max(dz, 0.0f));
            blockedFrom = std::min(blockedFrom, std::max(dz, 0.0f));
        }
        // A pad throws only the members that touch it, far ahead of the rest:
        // a crowd wider than the pad would come apart, so it keeps clear.
        for (const auto& pad : jumpPads_) {
            if (!OnRoad(pad.get())) continue;
            const glm::vec3 p = pad->transform().position();
            const float dz = p.z - kPadHalfWidth - here.z;
            if (dz >= kLookAhead || p.z + kPadHalfWidth < here.rearZ) continue;
            if (std::abs(p.x - x) < kPadHalfWidth + here.halfWidth + kClearance)
                score -= 20.0f * Nearness(std::max(dz, 0.0f));
        }
        for (const auto& runner : runners) {
            if (!OnRoad(runner.get()) || runner->isControl || runner->IsDead()) continue;
            const glm::vec3 p = runner->transform().position();
            const float dz = p.z - here.z;
            if (dz > 0.0f && dz < blockedFrom && std::abs(p.x - x) < 1.5f) score += 3.0f * Nearness(dz);
        }
        for (const auto& coin : coins_) {
            if (!OnRoad(coin.get())) continue;
            const glm::vec3 p = coin->transform().position();
            const float dz = p.z - here.z;
            if (dz > 0.0f && dz < blockedFrom && std::abs(p.x - x) < 1.0f) score += 0.5f * Nearness(dz);
        }
        for (const auto& item : speedItems_) {
            if (!OnRoad(item.get())) continue;
            const glm::vec3 p = item->transform().position();
            const float dz = p.z - here.z;
            if (dz > 0.0f && dz <= blockedFrom + 1.0f && blockedFrom < kLookAhead && std::abs(p.x - x) < 1.0f)
                score += 12.0f * Nearness(dz);
        }
        if (score > bestScore) {
            bestScore = score;
            bestX = x;
        }
    }
    return bestX;
}

void Autoplay::HandleFight() {
    ScreenFight* screen = UIManager::Instance()->GetScreen<ScreenFight>();
    if (!screen || !screen->isShowing || Now() < nextTap_) return;
    Tap({0.5f * static_cast<float>(rt::Screen::width()), 0.6f * static_cast<float>(rt::Screen::height())});
    nextTap_ = Now() + kTapInterval + rt::Random::Range(0.0f, 0.1f);
}
