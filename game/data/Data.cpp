#include "game/data/Data.h"

#include "game/foundation/SceneSingleton.h"

std::string Data::GetName() const { return ClassName(typeid(*this)); }
