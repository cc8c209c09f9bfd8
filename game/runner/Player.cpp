#include "game/runner/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataPlayer.h"
#include "game/data/NewDataShop.h"
#include "game/data/NewSkinAsset.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager.h"
#include "game/flow/MapController.h"
#include "game/flow/Road.h"
#include "game/foundation/UIManager.h"
#include "game/foundation/PoolManager.h"
#include "game/runner/AnimationKeyHash.h"
#include "game/runner/CrowdCounter.h"
#include "game/runner/PlayerEntity.h"
#include "game/services/AudioManager.h"
#include "game/ui/ScreenInGame.h"
#include "game/services/EffectInHierarchy.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/FrameworkUtility.h"
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <optional>

namespace {
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

int CurrentLevelId() {
    const DataLevel* dataLevel = DataManager::Instance()->GetData<DataLevel>();
    return dataLevel ? dataLevel->CurrentLevelId() : 0;
}

void Despawn(PlayerEntity* entity) {
    if (entity) PoolManager::Instance()->DespawnObject(&entity->transform());
}

// The run screen's "hold to run" hint; absent while no screens are loaded.
void SetTutorialHint(bool shown) {
    if (ScreenInGame* screen = UIManager::Instance()->GetScreen<ScreenInGame>()) screen->SetTutorial(shown);
}

// A member seen from the camera: the middle of its body, and a sphere round it
// wide enough for a hat and for the camera moving on before the frame is drawn.
constexpr glm::vec3 kMemberMiddle{0.0f, 0.9f, 0.0f};
constexpr float kMemberReach = 1.6f;

// A crowd stands as a group: members farther from its centre than the disc
// its members would cover packed shoulder to shoulder walk back in, at this
// speed (m/s) at most, so a few runners taken one behind the other do not
// trail after the first in single file.
constexpr float kGatherSpeed = 2.0f;
constexpr float kGatherRate = 3.0f;  // per second, of the distance beyond the disc

// How high off the road a member must be to clear a fence: below that, the
// fence holds it.
constexpr float kFenceTop = 1.0f;

// The ground of the level now on the road; nothing while no level is laid out.
std::optional<RoadArea> CurrentRoadArea() {
    const MapController* map = GameManager::Instance()->GetMap();
    if (!map || !map->road) return std::nullopt;
    return map->road->Area();
}

// What the main camera sees this frame; nothing without a camera.
std::optional<rt::Frustum> CameraFrustum() {
    const rt::Camera* camera = rt::Camera::main();
    if (!camera) return std::nullopt;
    return rt::Frustum(camera->View(rt::Screen::aspect()).ViewProjection());
}
}  // namespace

PlayerEntity* Player::FirstEntity() const { return firstEntity.get(); }

void Player::SetFirstEntity(PlayerEntity* value) { firstEntity = value; }

void Player::Created() {
    // A transform assigned beforehand is kept; otherwise this object's own serves as the crowd's
    // centre.
    if (!cachedTransform) cachedTransform = &transform();
    GameManager* gameManager = GameManager::Instance();
    gameManager->AddLevelHandler(this);
    gameManager->AddPlayer(this);
}

// --- touch ------------------------------------------------------------------

void Player::OnTouchDown() {
    StopTutorial();
    isTouch = true;
    if (isReviveWaiting) {
        // Back on the road: the shields last long enough to be seen doing their work.
        isReviveWaiting = false;
        for (const auto& entity : entitiesList)
            if (entity) entity->SetImmortal(kReviveShieldSeconds);
    }
    for (const auto& entity : entitiesList)
        if (entity) entity->Idle();
}

// The sideways part is divided by the speed factor because OnTouchUpdate multiplies by it again,
// which leaves the drag unscaled: value 2 with factor 8 gives (0.25, 0, 1), then a velocity of (2,
// 0, 8). The factor must not be zero.
glm::vec3 Player::GetEntityMoveDirection(float value) const {
    return {value / GetEntityMoveSpeedFactor(), 0.0f, 1.0f};
}

void Player::OnTouchUpdate(float value) {
    // A finger still held from before a wipe-out does not run the revived
    // crowd: it waits for a fresh touch.
    if (isReviveWaiting) return;
    inputValue = value;
    const float factor = GetEntityMoveSpeedFactor();
    const glm::vec3 velocity = GetEntityMoveDirection(value) * factor;
    // Members lean their heading into the drag.
    const glm::quat lean = rt::rotation::FromEuler({0.0f, value * 1.2f, 0.0f});
    const float turn = rt::Time::deltaTime() * 3.0f;
    // Members that joined together have turned alike ever since: a run of
    // them with one heading shares one turn.
    glm::quat heading{0.0f, 0.0f, 0.0f, 0.0f};  // no member's
    glm::quat turned = heading;
    for (std::size_t i = 0; i < entitiesList.size(); ++i) {
        PlayerEntity* entity = entitiesList[i].get();
        if (!entity) continue;
        entity->Move(velocity);
        rt::Transform& tf = entity->transform();
        const glm::quat now = tf.rotation();
        if (now != heading) {
            heading = now;
            turned = glm::slerp(now, lean, turn);
        }
        tf.SetRotation(turned);
    }
}

void Player::OnTouchUp() {
    ShowTutorial();
    isTouch = false;
    inputValue = 0.0f;
    // Letting go does not stop a crowd that is speeding up or has merged. After a speed-up,
    // OnSpeedUpComplete idles the members if the screen is still untouched and no merge has begun.
    if (isSpeedUp || isMerge) return;
    for (const auto& entity : entitiesList) {
        if (!entity) continue;
        entity->Idle();
        entity->transform().SetRotation(kIdentity);
    }
}

// --- level ------------------------------------------------------------------

void Player::OnLevelLoad(int level) {
    (void)level;
    GameManager* gameManager = GameManager::Instance();
    reviveCount = 0;
    skinData = gameManager->SkinData();
    skinId = skinData ? skinData->id : 0;
    entityCollected = 0;
    isTouch = false;
    isMerge = false;
    isSpeedUp = false;
    isReviveWaiting = false;
    firstEntityTween.Kill();
    firstEntityTween = {};
    Despawn(firstEntity.get());
    firstEntity.reset();
    ReturnMembers();
    if (crowdCounter) crowdCounter->Hide();
    firstEntityTween = rt::Tweens::DelayedCall(this, 0.1f, rt::Clock::Real, [this] { SpawnFirstEntity(); });
}

// Clears the list directly instead of through RemoveEntity, whose last removal would call OnDead
// and lose the level.
void Player::ReturnMembers() {
    for (const auto& entity : entitiesList) {
        if (!entity) continue;
        entity->gameObject().SetActive(true);
        Despawn(entity.get());
    }
    entitiesList.clear();
}

void Player::SpawnFirstEntity() {
    firstEntityTween = {};
    if (!PlaceFirstEntity({0.0f, 20.0f, 0.0f})) return;
    AudioManager::Instance()->PlayOnceShot(AudioType::SFX_STOMP);
    DropFirstEntity();
}

void Player::StandFirstEntity() {
    if (firstEntity) return;
    firstEntityTween.Kill();
    firstEntityTween = {};
    PlaceFirstEntity(glm::vec3(0.0f));
}

bool Player::PlaceFirstEntity(const glm::vec3& at) {
    rt::Transform* spawned = PoolManager::Instance()->SpawnObject(
        PoolType::Player_Entity, at, rt::rotation::FromEuler({0.0f, 180.0f, 0.0f}), nullptr);
    firstEntity = spawned ? spawned->gameObject().GetComponent<PlayerEntity>() : nullptr;
    if (!firstEntity) return false;
    firstEntity->SetSize(1.0f, 0.0f);
    if (const NewDataShop* shop = DataManager::Instance()->GetData<NewDataShop>(); shop && shop->newShopSave)
        firstEntity->Wear(shop->newShopSave->wornOutfit, shop->newShopSave->wornHat);
    else
        firstEntity->ChangeSkin(skinData);
    firstEntity->gameObject().SetActive(true);
    return true;
}

// Each step starts when the last completes: a 0.75 second fall to the origin, a 0.1 second squash
// to 0.7 of the height, then the particles and a 0.1 second return to full height, 0.95 seconds in
// all.
void Player::DropFirstEntity() {
    rt::Transform* tf = &firstEntity->transform();
    rt::Tween::Move(tf, glm::vec3(0.0f), 0.75f).SetEase(rt::Ease::InExpo).OnComplete([tf] {
        rt::Tween::Scale(tf, {1.0f, 0.7f, 1.0f}, 0.1f).OnComplete([tf] {
            FrameworkUtility::RestartParticleSystem(EffectInHierarchy::Instance()->appearPS.get());
            rt::Tween::Scale(tf, glm::vec3(1.0f), 0.1f);
        });
    });
}

void Player::Spin(std::function<void()> OnCompleted) {
    if (!firstEntity) return;
    AudioManager::Instance()->PlayOnceShot(AudioType::SFX_YEEHA);
    firstEntity->OnControl();
    firstEntity->ChangeAnimation(AnimationKeyHash::SPIN_HASH);
    rt::Transform* tf = &firstEntity->transform();
    rt::Tweens::DelayedCall(tf, 0.6f, rt::Clock::Real, [tf] {
        CameraController::Instance()->DoTransformInGame();
        rt::Tween::Rotate(tf, kIdentity, 0.4f);
    });
    rt::Tween::MoveZ(tf, 15.0f, 1.0f).SetDelay(0.6f).SetEase(rt::Ease::Flash).OnComplete(std::move(OnCompleted));
}

void Player::DestroyCurrentLevel() {
    ReturnMembers();
    if (firstEntity) {
        firstEntity->gameObject().SetActive(false);
        Despawn(firstEntity.get());
    }
}

// --- the run ----------------------------------------------------------------

Player::Player() : separation_(2.0f * PlayerEntity::kBodyRadius) { SkipPerFrameHooks(); }

void Player::OnUpdate(float deltaTime) {
    if (isSpeedUp) {
        speedUpDuration -= deltaTime;
        if (speedUpDuration <= 0.0f) OnSpeedUpComplete();
    }
    glm::vec3 sum(0.0f);
    int alive = 0;
    const std::optional<rt::Frustum> view = CameraFrustum();
    // Once the crowd gathers for the fight it has left the run's ground.
    const std::optional<RoadArea> road = isMerge ? std::nullopt : CurrentRoadArea();
    bool strays = false;
    float tallest = 0.0f;
    places_.clear();
    for (std::size_t i = 0; i < entitiesList.size(); ++i) {
        PlayerEntity* entity = entitiesList[i].get();
        if (!entity) continue;
        entity->OnUpdate(deltaTime);
        const glm::vec3 at = entity->transform().position();
        entity->SetOnScreen(!view || view->Overlaps(at + kMemberMiddle, kMemberReach));
        if (entity->IsDead()) continue;
        if (road && !road->Contains(at)) {
            strays = true;
            continue;
        }
        sum += at;
        tallest = std::max(tallest, entity->standingHeight * entity->GetSize());
        ++alive;
        const bool movable = !entity->isJumping && !entity->CachedRigidbody()->isKinematic();
        places_.push_back({entity, at, at, movable, entity->isJumping});
    }
    if (strays) LoseStrays(*road);
    UpdateCounter(alive, tallest);
    if (alive == 0) return;
    // The crowd's own transform is its centre; the level progress is read on it.
    const glm::vec3 mean = sum / static_cast<float>(alive);
    if (!isMerge) {
        KeepMembersApart();
        GatherAround(mean, alive, deltaTime);
        if (road) HoldOnTheRoad(*road);
        PlaceMembers();
    }
    const glm::vec3 position = cachedTransform->position();
    cachedTransform->SetPosition(position + (mean - position) * std::clamp(deltaTime * 10.0f, 0.0f, 1.0f));
}

// A member off the road would run on beside it for ever and keep the level
// from ending: it is lost as an obstacle's victim is, shield or not.
// Backwards, as each death takes its member out of the list.
void Player::LoseStrays(const RoadArea& road) {
    for (std::size_t i = entitiesList.size(); i-- > 0;) {
        // Checked again because a call to Dead may have shortened the list by more than one entry.
        if (i >= entitiesList.size()) continue;
        PlayerEntity* entity = entitiesList[i].get();
        if (entity && !entity->IsDead() && !road.Contains(entity->transform().position())) entity->Dead(0.0f);
    }
}

// Members in the air or standing still are in the way of the others but are
// not pushed themselves: a jump or a celebration keeps its own path.
void Player::KeepMembersApart() {
    for (const MemberPlace& place : places_) separation_.Add({place.from.x, place.from.z}, place.movable);
    const std::vector<glm::vec2>& pushes = separation_.Solve();
    for (std::size_t i = 0; i < places_.size(); ++i) places_[i].to += glm::vec3(pushes[i].x, 0.0f, pushes[i].y);
}

void Player::GatherAround(const glm::vec3& centre, int alive, float deltaTime) {
    const float spacing = 2.0f * PlayerEntity::kBodyRadius;
    const float disc = spacing * std::sqrt(static_cast<float>(alive) / glm::pi<float>());
    std::size_t index = 0;
    for (MemberPlace& place : places_) {
        // Every other member steps aside to its own side as it comes in: one
        // straight behind another would only be pushed back in line.
        const float side = (index++ % 2 == 0) ? 1.0f : -1.0f;
        if (!place.movable) continue;
        const glm::vec3 at = place.to;
        glm::vec2 toCentre{centre.x - at.x, centre.z - at.z};
        const float distance = glm::length(toCentre);
        if (distance <= disc) continue;
        if (std::abs(toCentre.x) < PlayerEntity::kBodyRadius) toCentre.x += side * spacing;
        const float step = std::min((distance - disc) * kGatherRate, kGatherSpeed) * deltaTime;
        const glm::vec2 move = glm::normalize(toCentre) * step;
        place.to = at + glm::vec3(move.x, 0.0f, move.y);
    }
}

// The road holds its members up and the fences hold them in: a member
// pressed against a fence, however hard the drag, stays on the road, and
// one pushed down into the surface stands on its top again. Only one thrown
// higher than the fence or past it in one go (the strays above) leaves the
// road. The surface is not in the physics world for the crowd: this is its
// contact.
void Player::HoldOnTheRoad(const RoadArea& road) {
    for (MemberPlace& place : places_) {
        if (place.jumping) continue;
        const glm::vec3 at = place.to;
        if (at.y > road.top + kFenceTop) continue;
        const glm::vec3 held = road.Held(at, PlayerEntity::kBodyRadius);
        if (held == at) continue;
        place.to = held;
        rt::Rigidbody* body = place.entity->CachedRigidbody();
        glm::vec3 velocity = body->velocity();
        // No more push into the fence, nor down into the road.
        if ((held.x - at.x) * velocity.x < 0.0f) velocity.x = 0.0f;
        if (held.y > at.y && velocity.y < 0.0f) velocity.y = 0.0f;
        body->SetVelocity(velocity);
    }
}

void Player::PlaceMembers() {
    for (const MemberPlace& place : places_)
        if (place.to != place.from) place.entity->transform().SetPosition(place.to);
}

void Player::UpdateCounter(int alive, float tallest) {
    if (!crowdCounter) return;
    // Set before the merge check, so the counter goes on following the tallest member during the
    // fight.
    crowdCounter->SetHeight(tallest + CrowdCounter::kClearance);
    // From the merge line on, the fight says what the number is.
    if (isMerge) return;
    if (alive > 0) crowdCounter->ShowCount(alive);
    else crowdCounter->Hide();
}

void Player::AddEntity(PlayerEntity* entity) {
    if (!entity) return;
    // RemoveEntity does not lower this count, so Revive aims for as many members as ever joined:
    // 12 joined and all lost brings 12 back.
    ++entityCollected;
    entity->transform().SetParent(cachedTransform->parent());
    entitiesList.emplace_back(entity);
    // A member that joins during a speed-up missed the Move in OnSpeedUpStart and gets the same
    // velocity here.
    if (isSpeedUp) entity->Move({inputValue, 0.0f, speedUpValue});
}

void Player::RemoveEntity(PlayerEntity* entity) {
    if (GameManager::Instance()->IsLevelFight()) return;
    const auto listed = std::find(entitiesList.begin(), entitiesList.end(), entity);
    if (listed == entitiesList.end()) return;
    FrameworkUtility::Guarded(
        [&] {
            entity->transform().SetParent(nullptr);
            entitiesList.erase(listed);
        },
        [entity](const std::exception&) { rt::Log::Error("Invalid entity {}", entity->gameObject().name()); });
    if (entitiesList.empty()) OnDead();
}

void Player::OnDead() {
    rt::Tweens::DelayedCall(this, 1.0f, rt::Clock::Real, [this] {
        rt::Haptics::Play(rt::HapticKind::MediumImpact);
        GameManager::Instance()->LoseLevel(CurrentLevelId(), reviveCount == 0);
    });
}

// Rebuilds the crowd round its last centre but leaves it waiting: OnTouchUpdate ignores a held
// finger until OnTouchDown clears isReviveWaiting and starts the timed shields. entityCollected is
// not raised, so a second revive aims for the same number.
void Player::Revive() {
    ++reviveCount;
    // As at a level's start, nothing runs until the player holds the screen.
    isTouch = false;
    inputValue = 0.0f;
    isReviveWaiting = true;
    ShowTutorial();
    const glm::vec3 centre = cachedTransform->position();
    const std::optional<RoadArea> road = CurrentRoadArea();
    for (int i = 0; i < entityCollected; ++i) {
        glm::vec3 at{centre.x + rt::Random::Range(-1.0f, 1.0f), 0.0f, centre.z + rt::Random::Range(-1.0f, 1.0f)};
        // A crowd that died against a fence comes back on the road, not in it.
        if (road) at = road->Inside(at, 2.0f * PlayerEntity::kBodyRadius);
        rt::Transform* spawned = PoolManager::Instance()->SpawnObject(PoolType::Player_Entity, at, kIdentity, nullptr);
        PlayerEntity* entity = spawned ? spawned->gameObject().GetComponent<PlayerEntity>() : nullptr;
        if (!entity) continue;
        entity->ChangeAnimatorSet(AccessoryType::SET_0);
        entity->ChangeSkin(skinData);
        entity->SetSize(rt::Random::Range(0.5f, 0.85f), 0.0f);
        entity->gameObject().SetActive(true);
        entity->SetIsControl(true);
        entity->playerControl = this;
        entity->transform().SetParent(cachedTransform->parent());
        entity->Shield();
        // Listed directly, since AddEntity would raise entityCollected, the bound of this loop,
        // which would then never be reached.
        entitiesList.emplace_back(entity);
    }
}

void Player::EnterFight(PlayerEntity* entity) {
    for (const auto& member : entitiesList) {
        if (!member || !member->cachedRigidbody) continue;
        // Stops sideways and vertical motion but keeps the forward speed: (3, 1, 8) becomes (0, 0,
        // 8).
        member->cachedRigidbody->SetVelocity({0.0f, 0.0f, member->cachedRigidbody->velocity().z});
    }
    // Later calls still straighten the members' velocities, but only the first one passes its
    // entity on to start the fight.
    if (isMerge) return;
    isMerge = true;
    GameManager::Instance()->OnEnterFight(entity);
}

void Player::OnSpeedUpStart() {
    CameraController::Instance()->OnSpeedUpStart();
    isSpeedUp = true;
    // Another speed item taken during a speed-up sets the full time again; it does not add to what
    // is left.
    speedUpDuration = speedUpTimes;
    AudioManager::Instance()->PlayOnceShot(AudioType::SFX_SPEED_BOOST);
    for (std::size_t i = 0; i < entitiesList.size(); ++i) {
        PlayerEntity* entity = entitiesList[i].get();
        if (!entity) continue;
        entity->SetAnimationSpeed(2.0f);
        entity->Move({inputValue, 0.0f, speedUpValue});
    }
}

void Player::OnSpeedUpComplete() {
    CameraController::Instance()->OnSpeedUpComplete();
    speedUpDuration = 0.0f;
    isSpeedUp = false;
    for (std::size_t i = 0; i < entitiesList.size(); ++i) {
        PlayerEntity* entity = entitiesList[i].get();
        if (!entity) continue;
        entity->SetAnimationSpeed(1.0f);
        // A held finger goes on steering through OnTouchUpdate, and a merged crowd must not be
        // halted on its way to the fight.
        if (!isTouch && !isMerge) entity->Idle();
    }
}

void Player::Celebrate() {
    for (std::size_t i = 0; i < entitiesList.size(); ++i) {
        PlayerEntity* entity = entitiesList[i].get();
        if (!entity) continue;
        // A speed-up may have left the animation at double speed.
        entity->SetAnimationSpeed(1.0f);
        entity->Celebrate();
    }
}

// --- looks and hints ----------------------------------------------------------

int Player::NextSkinId(int id) { return std::max(id + 1 <= 4 ? id + 1 : id - 3, 1); }

void Player::RandomSkin() {
    rt::Log::Error("RandomSkin");
    skinId = NextSkinId(skinId);
    if (DataPlayer* dataPlayer = DataManager::Instance()->GetData<DataPlayer>()) dataPlayer->SetSkinId(skinId);
    GameManager* gameManager = GameManager::Instance();
    skinData = gameManager->newSkinAsset ? gameManager->newSkinAsset->FindByID(skinId) : nullptr;
    gameManager->skinId = skinId;
    gameManager->SetSkinData(skinData);
    // The crowd that joins takes the colour; a leader in an outfit set keeps the set's own.
    const NewDataShop* shop = DataManager::Instance()->GetData<NewDataShop>();
    const bool dressed = shop && shop->newShopSave &&
                         static_cast<int>(shop->newShopSave->wornOutfit) > static_cast<int>(AccessoryType::SET_0);
    if (firstEntity && !dressed) firstEntity->ChangeSkin(skinData);
}

void Player::ShowTutorial() {
    // Stopping the earlier countdown leaves just one running, so the hint comes five seconds after
    // the latest call.
    rt::StopRoutine(C_ShowTutorial);
    C_ShowTutorial = rt::StartRoutine(this, I_ShowTutorial());
}

void Player::StopTutorial() {
    // The hint may be up already or still counting down, so it is hidden and the routine stopped
    // as well.
    SetTutorialHint(false);
    rt::StopRoutine(C_ShowTutorial);
}

rt::Routine Player::I_ShowTutorial() {
    co_await rt::WaitSeconds{5.0f};
    SetTutorialHint(true);
}
