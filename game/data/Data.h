#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <string>

// A save-backed data object: it owns one record in the save store. The data
// manager loads or creates every record at start-up in this order:
// LoadData, then NewData when HasData is false, or UpdateData when
// HasUpdateData says the stored record is outdated, then InitData.
// While that runs a data object must not ask the manager for another data
// object (they are registered only afterwards); tables and the store are fine.
class Data : public rt::Component {
public:
    virtual void InitData() {}
    virtual void NewData() {}
    virtual void UpdateData() {}
    virtual void DeleteData() {}
    virtual void SaveData() {}
    virtual void LoadData() {}
    virtual bool HasData() const { return false; }
    virtual bool HasUpdateData() { return false; }
    // Work a data object spreads over frames; the base has none and ends at
    // the next frame.
    virtual rt::Routine ProcessData();
    // The class name, which is also the record's key ("DataLevel").
    std::string GetName() const;
};
