/*
 * Builds the widget tree once on creation, then lets each frame copy the service's showing state
 * onto the canvas. The two button listeners only pass taps to the service and leave the canvas
 * alone, so a tap can hide the overlay only through the state that the next Frame reads. The
 * countdown text is rewritten only when its whole second changes.
 */
#include "game/services/RewardedVideoOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/platform/RewardedVideoService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <cmath>
#include <string>

namespace {

constexpr glm::vec4 kPanelColor{0.04f, 0.05f, 0.08f, 0.94f};
constexpr glm::vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kCountdownColor{1.0f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 kCloseColor{0.3f, 0.32f, 0.36f, 1.0f};

rt::Text* AddLabel(rt::RectTransform& parent, const char* name, glm::vec2 position, glm::vec2 size, float fontSize,
                   glm::vec4 color) {
    rt::RectTransform* rect = rt::RectTransform::Create(name, &parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    auto* text = rect->gameObject().AddComponent<rt::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    // Labels let touches through, so a tap on the "X" or the title reaches the button beneath.
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

RewardedVideoOverlay::RewardedVideoOverlay(rt::RewardedVideoService& service) : service_(&service) {}

// False as well before Build has created the canvas.
bool RewardedVideoOverlay::visible() const { return canvas_ && canvas_->activeSelf(); }

rt::Button* RewardedVideoOverlay::closeButton() const { return close_.get(); }

rt::Text* RewardedVideoOverlay::countdownText() const { return countdown_.get(); }

void RewardedVideoOverlay::Created() { Build(); }

void RewardedVideoOverlay::Build() {
    rt::GameObject* holder = rt::GameObject::Create("Rewarded Video Overlay", &transform());
    // The holder stays inactive from the start, so nothing appears until Frame finds a video
    // playing.
    holder->SetActive(false);
    holder->AddComponent<rt::Canvas>()->SetSortOrder(kSortOrder);
    canvas_ = holder;

    // The panel covers the game, so nothing under the video takes a touch.
    rt::RectTransform* panel = rt::RectTransform::Create("Panel", &holder->transform());
    panel->Stretch();
    panel->gameObject().AddComponent<rt::UiImage>()->SetColor(kPanelColor);
    auto* adArea = panel->gameObject().AddComponent<rt::Button>();
    // The whole panel is the button, and without a transition it keeps its colour when pressed.
    adArea->SetTransition(rt::Selectable::Transition::None);
    adArea->onClick().AddListener([this] {
        if (service_) service_->Click();
    });

    rt::Text* title = AddLabel(*panel, "Title", {0.0f, 160.0f}, {960.0f, 160.0f}, 96.0f, kTextColor);
    title->SetText("Rewarded video");
    title->SetBold(true);
    countdown_ = AddLabel(*panel, "Countdown", {0.0f, -40.0f}, {960.0f, 120.0f}, 60.0f, kCountdownColor);

    rt::RectTransform* closeRect = rt::RectTransform::Create("Close", panel);
    // Anchors and pivot share one corner, so the offset of -40 and -60 is the margin between the
    // button's corner and the panel's.
    closeRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    closeRect->SetPivot({1.0f, 1.0f});
    closeRect->SetSizeDelta({140.0f, 140.0f});
    closeRect->SetAnchoredPosition({-40.0f, -60.0f});
    closeRect->gameObject().AddComponent<rt::UiImage>()->SetColor(kCloseColor);
    close_ = closeRect->gameObject().AddComponent<rt::Button>();
    close_->onClick().AddListener([this] {
        if (service_) service_->Close();
    });
    rt::Text* cross = AddLabel(*closeRect, "Label", {0.0f, 0.0f}, {140.0f, 140.0f}, 72.0f, kTextColor);
    cross->SetText("X");
    cross->SetBold(true);
}

void RewardedVideoOverlay::Frame() {
    const bool showing = service_ && service_->showing();
    // Needs the canvas from Build. Acting only on a difference keeps SetActive to the frames where
    // a video starts or ends.
    if (canvas_->activeSelf() != showing) {
        canvas_->SetActive(showing);
        // Forgets the last count, so a new video writes its text even if it begins on the second
        // where the previous one stopped.
        secondsShown_ = -1;
    }
    // Rounding up keeps 1 on screen until the time is really over: 4.2 shows 5, 0.3 shows 1.
    if (showing) ShowSecondsLeft(static_cast<int>(std::ceil(service_->videoSecondsLeft())));
}

void RewardedVideoOverlay::ShowSecondsLeft(int seconds) {
    // A new text once a second, not every frame.
    if (seconds == secondsShown_) return;
    secondsShown_ = seconds;
    countdown_->SetText("Reward in " + std::to_string(seconds) + " s");
}
