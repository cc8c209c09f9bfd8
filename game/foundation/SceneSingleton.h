#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/foundation/FrameworkUtility.h"

#include <string>
#include <typeinfo>

// The class name of a type as a player of the log would write it: no
// namespaces, no template arguments' mangling ("DataManager").
std::string ClassName(const std::type_info& type);

template <class T>
const std::string& ClassName() {
    static const std::string name = ClassName(typeid(T));
    return name;
}

// Base of every manager: T::Instance() finds the one in the loaded scenes,
// or makes a temporary one so that a missing manager never stops the game.
// T is the deriving class itself.
template <class T>
class SceneSingleton : public rt::Component {
public:
    static T* Instance() {
        if (m_Instance) return m_Instance.get();
        m_Instance = rt::Runtime::Get().scenes().FindComponent<T>();
        if (!m_Instance) {
            rt::Log::Warning("No instance of {}, a temporary one is created.", ClassName<T>());
            m_Instance = CreateTemporary();
            // The lookup never fails its caller: a manager that could not be
            // made is an error in the log and an empty answer.
            if (!m_Instance) {
                rt::Log::Error("Problem during the creation of {}", ClassName<T>());
                return nullptr;
            }
        }
        // A component found here has already initiated itself on creation; the
        // managers' Initiate must therefore tolerate a second call.
        m_Instance->Initiate();
        return m_Instance.get();
    }

    // The manager's own start-up; overrides call the base version first.
    virtual void Initiate() {}

protected:
    // A newer component takes over from an older one (which is left alone).
    // Overrides call the base version first.
    void Created() override {
        m_Instance = static_cast<T*>(this);
        Initiate();
    }

    // Overrides that save or tear down call the base version last.
    void Quitting() override { m_Instance.reset(); }

private:
    // A new scene object holding a new T; null, with the object gone again,
    // when making the component throws (its constructor or its creation hook).
    static T* CreateTemporary() {
        rt::GameObject* holder = rt::GameObject::Create("Temp Instance of " + ClassName<T>());
        T* made = nullptr;
        if (!FrameworkUtility::Guarded([&] { made = holder->AddComponent<T>(); })) rt::GameObject::Destroy(holder);
        return made;
    }

    static inline rt::Ref<T> m_Instance;
};
