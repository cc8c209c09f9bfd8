/*
 * Holds the upgrade table as read from JSON: PlayerConfig fills dataArray, and each row reads its
 * own numbers by key.
 */
#pragma once

#include "game/data/DataAsset.h"

#include "engine/save/JsonReader.h"

#include <cstdint>
#include <string>
#include <vector>

// One row of the upgrade table. Only the first row's coinprice is read.
struct PlayerConfigData {
    std::int32_t hpbase = 0, hpstep = 0, hpdelta = 0, hpprice = 0;
    std::int32_t strengthbase = 0, strengthstep = 0, strengthdelta = 0, strengthprice = 0;
    // GetCoinPrice in DataPlayer multiplies coinprice by the level to be bought, so a coinprice of
    // 100 makes level 3 cost 300.
    std::int32_t coinbase = 0, coinstep = 0, coindelta = 0, coinprice = 0;

    void FromJson(const rt::JsonReader& r) {
        // The strings are the keys in the authored table, so renaming one means changing the data
        // too.
        r.Field("hpbase", hpbase);
        r.Field("hpstep", hpstep);
        r.Field("hpdelta", hpdelta);
        r.Field("hpprice", hpprice);
        r.Field("strengthbase", strengthbase);
        r.Field("strengthstep", strengthstep);
        r.Field("strengthdelta", strengthdelta);
        r.Field("strengthprice", strengthprice);
        r.Field("coinbase", coinbase);
        r.Field("coinstep", coinstep);
        r.Field("coindelta", coindelta);
        r.Field("coinprice", coinprice);
    }
};

// The upgrade table.
class PlayerConfig : public DataAsset {
public:
    std::string SheetName;
    std::string WorksheetName;
    // Row order matters, because DataPlayer::LoadData copies the front row.
    std::vector<PlayerConfigData> dataArray;

    void FromJson(const rt::JsonReader& r) {
        r.Field("SheetName", SheetName);
        r.Field("WorksheetName", WorksheetName);
        r.Field("dataArray", dataArray);
    }
};
