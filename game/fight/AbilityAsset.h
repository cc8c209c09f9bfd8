/*
 * Holds the numbers that shape the pick-up abilities and fills them from JSON. The values start at
 * zero, FromJson reads them by key, and users then take them through the getters or straight from
 * the public members. Nothing is computed or checked on the way, so the numbers reach the
 * abilities as they were authored. There is no matching write method here, so a value changed
 * through a setter lives only in this object.
 */
#pragma once
#include "game/data/DataAsset.h"

#include "engine/save/JsonReader.h"

#include <cstdint>

// Tuning of the pick-up abilities, kept with the authored tables for the
// characters that use them.
class AbilityAsset : public DataAsset {
public:
    // A whole number, like the two gold bounds below; the other tunings are floats. Zero is the
    // value seen by a reader that runs before FromJson.
    std::int32_t foodPowerNumber = 0;
    float foodPowerTime = 0.0f;
    float foodPowerSize = 0.0f;
    float magnetTime = 0.0f;
    float magnetRadius = 0.0f;
    float magnetSpeed = 0.0f;
    float potionRotateSpeed = 0.0f;
    float spearThrowDistance = 0.0f;
    float spearThrowSpeed = 0.0f;
    float springJumpDistance = 0.0f;
    float springJumpPower = 0.0f;
    float swordAttackDistance = 0.0f;
    float hammerAttackDistance = 0.0f;
    // The two gold bounds are stored independently: neither the setters nor FromJson compare them,
    // so whoever authors the table has to keep the minimum at or below the maximum.
    std::int32_t hammerMinGold = 0;
    std::int32_t hammerMaxGold = 0;

    // From here on each getter returns its member as it stands and each setter overwrites it
    // without clamping. The members are public too, so a check added to a setter would not catch
    // direct writes or FromJson.
    std::int32_t FoodPowerNumber() const { return foodPowerNumber; }
    void SetFoodPowerNumber(std::int32_t value) { foodPowerNumber = value; }
    float FoodPowerTime() const { return foodPowerTime; }
    void SetFoodPowerTime(float value) { foodPowerTime = value; }
    float FoodPowerSize() const { return foodPowerSize; }
    void SetFoodPowerSize(float value) { foodPowerSize = value; }
    float MagnetTime() const { return magnetTime; }
    void SetMagnetTime(float value) { magnetTime = value; }
    float MagnetRadius() const { return magnetRadius; }
    void SetMagnetRadius(float value) { magnetRadius = value; }
    float MagnetSpeed() const { return magnetSpeed; }
    void SetMagnetSpeed(float value) { magnetSpeed = value; }
    float PotionRotateSpeed() const { return potionRotateSpeed; }
    void SetPotionRotateSpeed(float value) { potionRotateSpeed = value; }
    float SpearThrowDistance() const { return spearThrowDistance; }
    void SetSpearThrowDistance(float value) { spearThrowDistance = value; }
    float SpearThrowSpeed() const { return spearThrowSpeed; }
    void SetSpearThrowSpeed(float value) { spearThrowSpeed = value; }
    float SpringJumpDistance() const { return springJumpDistance; }
    void SetSpringJumpDistance(float value) { springJumpDistance = value; }
    float SpringJumpPower() const { return springJumpPower; }
    void SetSpringJumpPower(float value) { springJumpPower = value; }
    float SwordAttackDistance() const { return swordAttackDistance; }
    void SetSwordAttackDistance(float value) { swordAttackDistance = value; }
    float HammerAttackDistance() const { return hammerAttackDistance; }
    void SetHammerAttackDistance(float value) { hammerAttackDistance = value; }
    std::int32_t HammerMinGold() const { return hammerMinGold; }
    void SetHammerMinGold(std::int32_t value) { hammerMinGold = value; }
    std::int32_t HammerMaxGold() const { return hammerMaxGold; }
    void SetHammerMaxGold(std::int32_t value) { hammerMaxGold = value; }

    // Each key is spelled exactly like its member. Renaming a key here means renaming it in the
    // authored table as well, while renaming only the member is harmless to the data.
    void FromJson(const rt::JsonReader& r) {
        r.Field("foodPowerNumber", foodPowerNumber);
        r.Field("foodPowerTime", foodPowerTime);
        r.Field("foodPowerSize", foodPowerSize);
        r.Field("magnetTime", magnetTime);
        r.Field("magnetRadius", magnetRadius);
        r.Field("magnetSpeed", magnetSpeed);
        r.Field("potionRotateSpeed", potionRotateSpeed);
        r.Field("spearThrowDistance", spearThrowDistance);
        r.Field("spearThrowSpeed", spearThrowSpeed);
        r.Field("springJumpDistance", springJumpDistance);
        r.Field("springJumpPower", springJumpPower);
        r.Field("swordAttackDistance", swordAttackDistance);
        r.Field("hammerAttackDistance", hammerAttackDistance);
        r.Field("hammerMinGold", hammerMinGold);
        r.Field("hammerMaxGold", hammerMaxGold);
    }
};
