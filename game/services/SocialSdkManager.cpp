#include "game/services/SocialSdkManager.h"

#include "game/data/DataManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// The social service is one per process: a second manager (a new scene's)
// finds it already initialised.
bool socialSdkInitialized = false;

}  // namespace

void SocialSdkManager::Created() {
    rt::GameObject::DontDestroyOnLoad(&gameObject());
    sink_.emplace("social", DataManager::SaveFolder());
    if (socialSdkInitialized) {
        ActivateApp();
        return;
    }
    // The local service initialises at once and calls back; it never hides the game.
    socialSdkInitialized = true;
    InitCallback();
}

void SocialSdkManager::InitCallback() {
    if (socialSdkInitialized)
        ActivateApp();
    else
        rt::Log::Info("Failed to Initialize the Social SDK");
}

void SocialSdkManager::OnHideGame(bool isGameShown) { rt::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void SocialSdkManager::ActivateApp() { sink_->Send("app_event", "activate_app"); }
