#pragma once
// One rest place of the staff room: built through the building panel at a level of the rest
// line, it takes in a tired partner that is put on it, counts the rest down once a second
// and stores its end on the tamper-resistant clock, so that a rest runs on while the game is
// closed. When the rest is over the partner's vitality is full again and it is free.
// Its object carries the tag "Rest" and a trigger box that notices a partner put on it.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "facilities/FurnitureData.h"
#include "facilities/RestGuest.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace pond {

class FurnitureItem;

class Rest : public engine::Component {
  public:
    static constexpr char kTag[] = "Rest";
    static constexpr char kPartnerTag[] = "Partner";

    FurnitureData restData;  // the level in use; the placeholder (Level 0) until built
    engine::Ref<RestGuest> partnerControl;    // the partner resting here
    bool isUnlock = true;                     // not built yet
    bool isUsed = false;                      // a partner rests here or is being taken in
    engine::Ref<engine::WorldText> timeText;  // the countdown; its parent is the timer panel
    engine::Ref<FurnitureItem> item;          // the place's building entry
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    // Start-up: applies the stored level, then brings back a rest that was running.
    void RestInit(const FurnitureData& data);
    void PartnerInit();

    // The tap on the place.
    void Selected();

    // Takes a partner in and starts its rest.
    void ToRest(RestGuest* control);
    void RestoresVP(RestGuest& guest);
    // Ends the rest now: the countdown is over, or it is skipped.
    void CompletedRest();

    // Applies a level just bought or switched to; a running rest keeps its end.
    void UpdateData(const FurnitureData& data);

    // The partner named in the saved state as resting here, "Free" for nobody.
    std::string Holder() const;
    std::string HolderKey() const;
    // Position among the rest places; the index into the saved rest array.
    int Index() const;
    // Seconds of rest left while the countdown runs, else 0.
    int SecondsLeft() const { return isStart ? subTime : 0; }
    bool IsCounting() const { return isStart; }
    // The countdown's text for a number of seconds left: minutes within the hour, seconds.
    static std::string TimeText(int secondsLeft);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

  private:
    void ShowLevel(const FurnitureData& data);
    void StartCountdown(int seconds);
    void ShowTimer(bool on);

    int subTime = 0;  // seconds of rest left
    float timer = 0;  // frame time gathered towards the next tick
    bool isStart = false;
};

}  // namespace pond
