/*
 * Gives Data its one-frame default coroutine and its run-time class name.
 */
#include "game/data/Data.h"

#include "game/foundation/SceneSingleton.h"

rt::Routine Data::ProcessData() { co_await rt::NextFrame{}; }

// Dereferencing this makes typeid report the derived class, so each subclass gets its own key.
std::string Data::GetName() const { return ClassName(typeid(*this)); }
