#pragma once
// The player's wealth and the economy's timers: coins and tickets (changed and stored at
// once, counted up on their labels a second later), the income box that fills each minute, the
// drops lying in the world, automatic pick-up and the count towards the next ticket drop.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/Types.h"
#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {
class UILabel;
class WorldText;
class SpriteRenderer;
}  // namespace engine

namespace pond {

class GameManager : public Singleton<GameManager> {
  public:
    // Class-wide values, reachable without the instance.
    static inline int totalCoin = 0;
    static inline int totalTicket = 0;
    static inline int incomeMinute = 0;
    static inline int fishCount = 0;
    static inline bool isPickUp = false;
    static inline bool isCompletedGuide = false;

    int coinRecord = 0;
    int totalIncome = 0;
    int nowFishCount = 0;
    int targetTicket = 0;
    int _subTime = 0;
    float timer = 0;
    RoomType nowRoomType = RoomType::Pond;
    engine::Vec2 StartPos{}, EndPos{};

    // Scene objects, set by the scene builder.
    engine::Ref<engine::UILabel> totalCoinText, totalTicketText;
    engine::Ref<engine::WorldText> totalIncomeText;
    engine::Ref<engine::SpriteRenderer> incomeBox;
    std::vector<engine::TextureRef> incomeBoxSpriteList;
    engine::Ref<engine::Object> pickUpText;
    engine::Ref<engine::UILabel> timeText, detailTimeText;
    engine::Ref<engine::Object> bag, ticketPos, canvasRect;
    engine::Ref<engine::Object> partnerList, staffRoom, collectionRoom;

    static void CoinCount(int coin);
    static void TicketCount(int value);
    static void IncomeCount(int value);

    void IncomeByMinute();
    void ClearTotalIncome();
    void IncomeSprite();
    void FishCount(int value);
    bool AddFishCount();
    void RestTargetTicket();
    void BeginPickUp();
    void ShowPickUp();
    void HidePickUp();
    engine::Object* FindPartner(const std::string& name) const;
    engine::Vec3 BagPosition() const;
    engine::Vec3 TicketPosition() const;
    engine::Vec2 WorldToUgui(engine::Vec3 world) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // A burst of coins or tickets from a point given in parts of the screen to the counter
    // `belowTop` pixels under the screen's top.
    static void Fly(int type, engine::Vec2 from, float belowTop);
    void GameInit();
    void IncomeInit();
    void PickUpInit();
    void Boundary();
    void SlidePickUpIn();
    void ShowCountdown();
    engine::Vec3 ScreenObjectToWorld(engine::Object* o) const;
    // Counts a label from `from` to the total current after the one-second wait.
    void CountLabel(engine::Ref<engine::UILabel> label, int from, int to);
    engine::Object* pickUpWidget() const;
};

}  // namespace pond
