/*
 * Keeps the economy's running totals in class-wide values and saves coin and ticket changes before
 * their labels catch up through delayed tweens. Awake claims the instance and registers debug
 * values; Start then loads the save, starts the income timer and resumes a pick-up window that has
 * not yet ended, which Update counts down. The static counting methods change their totals even
 * when there is no instance, but coins and tickets are then neither stored nor shown. Coin
 * flights, pick-ups and action counts leave as events, so the listeners stay unknown here.
 */
#include "core/GameManager.h"

#include <cstdio>

#include "core/Common.h"
#include "core/InterfaceEvents.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/SaveStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Camera.h"
#include "engine/scene/DebugState.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILabel.h"

namespace pond {

using namespace engine;

namespace {
SaveStore& Store() {
    return *SaveStore::Main();
}
constexpr float kPickUpX = -120;
}  // namespace

void GameManager::Awake() {
    // The key's presence alone marks the tutorial as complete; its value is not read.
    isCompletedGuide = Store().HasKey(SaveKeys::Guide);
    if (!_instance) _instance = Ref<GameManager>(this);
    DebugState::Register("coins", [] { return nlohmann::ordered_json(totalCoin); });
    DebugState::Register("tickets", [] { return nlohmann::ordered_json(totalTicket); });
    DebugState::Register("incomeMinute", [] { return nlohmann::ordered_json(incomeMinute); });
    // Values of the instance are looked up at each call rather than through a captured this, so
    // they fall back to 0 when no manager exists.
    DebugState::Register("totalIncome", [] {
        auto* gm = _instance.get();
        return nlohmann::ordered_json(gm ? gm->totalIncome : 0);
    });
    DebugState::Register("room", [] {
        auto* gm = _instance.get();
        return nlohmann::ordered_json(
            std::string(RoomTypeName(gm ? gm->nowRoomType : RoomType::Pond)));
    });
    DebugState::Register("guide", [] { return nlohmann::ordered_json(isCompletedGuide); });
    DebugState::Register("isPickUp", [] { return nlohmann::ordered_json(isPickUp); });
    DebugState::Register("pickUpLeft", [] {
        auto* gm = _instance.get();
        return nlohmann::ordered_json(gm && isPickUp ? gm->_subTime : 0);
    });
}

void GameManager::OnDestroy() {
    // The class-wide values belong to one run of the game scene: the next start reads or
    // counts them afresh, as a new launch would.
    totalCoin = 0;
    totalTicket = 0;
    incomeMinute = 0;
    fishCount = 0;
    isPickUp = false;
    isCompletedGuide = false;
}

void GameManager::Start() {
    GameInit();
    IncomeInit();
    PickUpInit();
    RestTargetTicket();
    Boundary();
}

void GameManager::GameInit() {
    totalCoin = SaveValues::GetInt(SaveKeys::TotalCoin, 0);
    coinRecord = SaveValues::GetInt(SaveKeys::CoinRecord, 0);
    // A save without a ticket entry starts from the default stock, while coins start from 0.
    totalTicket = SaveValues::GetInt(SaveKeys::TotalTicket, SaveKeys::DefaultTotalTicket);
    if (totalCoinText) totalCoinText->SetText(Common::GetStrByIntger(totalCoin));
    if (totalTicketText) totalTicketText->SetText(Common::GetStrByIntger(totalTicket));
}

void GameManager::IncomeInit() {
    totalIncome = SaveValues::GetInt(SaveKeys::TotalIncome, 0);
    if (totalIncomeText) totalIncomeText->SetText(Common::GetStrByIntger(totalIncome));
    IncomeSprite();
    // The name is what IsInvoking looks up: a second call must not stack another timer, which
    // would add the income twice.
    if (!IsInvoking("IncomeByMinute"))
        InvokeRepeating(
            "IncomeByMinute", [this] { IncomeByMinute(); }, 30, 60);
}

void GameManager::IncomeByMinute() {
    if (incomeMinute <= 0) return;
    totalIncome = Common::SaturatingAdd(totalIncome, incomeMinute);
    if (totalIncomeText) totalIncomeText->SetText(std::to_string(totalIncome));
    Store().SetInt(SaveKeys::TotalIncome, totalIncome);
    IncomeSprite();
}

// Empties the box without paying anything out. A caller that credits the coins must read
// totalIncome first, because both it and its stored copy are 0 afterwards.
void GameManager::ClearTotalIncome() {
    totalIncome = 0;
    if (totalIncomeText) totalIncomeText->SetText("0");
    Store().SetInt(SaveKeys::TotalIncome, 0);
    IncomeSprite();
}

void GameManager::IncomeSprite() {
    // All three pictures must be set, since pic can reach 2; otherwise the box keeps the picture
    // it has.
    if (totalIncome < 0 || !incomeBox || incomeBoxSpriteList.size() < 3) return;
    // The limits belong to the fuller picture: 2999 gives 0, 3000 and 9999 give 1, 10000 gives 2.
    int pic = totalIncome < 3000 ? 0 : (totalIncome < 10000 ? 1 : 2);
    incomeBox->sprite = incomeBoxSpriteList[pic];
}

void GameManager::CountLabel(Ref<UILabel> label, int from, int to) {
    if (!label) return;
    // The tween runs on floats, which cannot hold every whole number above 16777216, so the
    // completion step writes the exact `to`, in the usual counter format.
    Tweens::Value((float)from, (float)to, 1.0f,
                  [label](float v) {
                      // The label can be destroyed while the tween runs, so the reference is
                      // checked again at each step.
                      if (label) label->SetText(std::to_string((long long)v));
                  })
        .SetTarget(label->GetObject())
        .SetEase(Ease::Default)
        .OnComplete([label, to] {
            if (label) label->SetText(Common::GetStrByIntger(to));
        });
}

void GameManager::Fly(int type, Vec2 from, float belowTop) {
    // Screen pixels, y up from the bottom: from the middle of the screen to the counter.
    float w = (float)Camera::screenWidth, h = (float)Camera::screenHeight;
    // On a 1000 by 2000 screen, from {0.5, 0.3} with belowTop 100 flies from (500, 600) to (200,
    // 1900).
    Tool::EventManager::TriggerEvent(
        Tool::CoinFlightEvent{type, {from.x * w, from.y * h, 0}, {200, h - belowTop, 0}, 10});
}

// A negative coin spends. No balance is checked here, so the caller must make sure the coins are
// there.
void GameManager::CoinCount(int coin) {
    int old = totalCoin;
    totalCoin = Common::SaturatingAdd(totalCoin, coin);
    GameManager* gm = Instance();
    if (!gm) return;
    // Stored with the purchase or sale that caused it; only the label waits its second.
    Store().SetInt(SaveKeys::TotalCoin, totalCoin);
    if (coin > 0) Fly(0, {0.5f, 0.3f}, 100);
    // The record sums gains only, never spending, and freezes once it passes 999999: from 999999 a
    // gain of 500 makes 1000499, and later gains leave it there.
    if (coin > 0 && gm->coinRecord <= 999999) {
        gm->coinRecord = Common::SaturatingAdd(gm->coinRecord, coin);
        Store().SetInt(SaveKeys::CoinRecord, gm->coinRecord);
    }
    // The old value is fixed now but the total is read when the wait ends. Gains of 10 and then 5
    // on 100 within that second count 100 to 115 and 110 to 115, so both end on the true total.
    Tweens::NewSequence(gm->GetObject()).AppendInterval(1.0f).AppendCallback([gm, old] {
        gm->CountLabel(gm->totalCoinText, old, totalCoin);
    });
}

void GameManager::TicketCount(int value) {
    int old = totalTicket;
    totalTicket = Common::SaturatingAdd(totalTicket, value);
    GameManager* gm = Instance();
    if (!gm) return;
    Store().SetInt(SaveKeys::TotalTicket, totalTicket);
    if (value > 5) Fly(1, {0.5f, 0.5f}, 250);
    // Only gains above 5 fly and count up; smaller gains and spending just replace the text after
    // the wait.
    Tweens::NewSequence(gm->GetObject()).AppendInterval(1.0f).AppendCallback([gm, old, value] {
        if (value > 5)
            gm->CountLabel(gm->totalTicketText, old, totalTicket);
        else if (gm->totalTicketText)
            gm->totalTicketText->SetText(Common::GetStrByIntger(totalTicket));
    });
}

// The rate is not stored, so each source has to add its share again in every run; a negative value
// takes a share back.
void GameManager::IncomeCount(int value) {
    incomeMinute = Common::SaturatingAdd(incomeMinute, value);
}

// The sliding widget is found as the parent of its text, so sliding, showing and hiding all depend
// on pickUpText staying its direct child.
Object* GameManager::pickUpWidget() const {
    return pickUpText ? pickUpText->Parent() : nullptr;
}

void GameManager::SlidePickUpIn() {
    Object* w = pickUpWidget();
    auto* rt = w ? w->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    Tweens::AnchorPos(rt, {kPickUpX, rt->anchoredPosition.y}, 1.0f);
}

// Changes are ignored while automatic pick-up runs. Otherwise a count of 3 or more brings the
// widget in; repeating the slide only aims at the same x.
void GameManager::FishCount(int value) {
    if (isPickUp) return;
    fishCount += value;
    if (fishCount > 2) SlidePickUpIn();
}

// With a target of 12, eleven calls give false and the twelfth true. It stays true until
// RestTargetTicket starts a new round.
bool GameManager::AddFishCount() {
    nowFishCount += 1;
    return nowFishCount >= targetTicket;
}

// Start calls this too, so loading the scene already sends one AddNumEvent.
void GameManager::RestTargetTicket() {
    nowFishCount = 0;
    targetTicket = Random::Main().Range(10, 30);
    Tool::EventManager::TriggerEvent(Tool::AddNumEvent{});
}

void GameManager::PickUpInit() {
    DateTime now = Clocks::Device().Now();
    // The save holds the moment the window ends, so time spent outside the game counts as well. A
    // missing entry reads as now and leaves 0 seconds.
    DateTime end = SaveValues::GetDateTime(SaveKeys::PickUp, now);
    long long left = end - now;
    // A past end becomes 0 and a very distant one is capped before the cast, which could not hold
    // it in an int.
    _subTime = left > 0 ? (int)std::min<long long>(left, INT32_MAX) : 0;
    if (_subTime == 0) {
        isPickUp = false;
        if (timeText) timeText->GetObject()->SetActive(false);
        if (pickUpText) pickUpText->SetActive(true);
    } else {
        isPickUp = true;
        if (timeText) timeText->GetObject()->SetActive(true);
        if (pickUpText) pickUpText->SetActive(false);
        ShowCountdown();
        SlidePickUpIn();
    }
}

void GameManager::ShowCountdown() {
    char buf[32];
    int s = std::max(_subTime, 0);
    // 3725 seconds print as 01:02:05: 3725 / 3600 is 1, the remaining 125 / 60 is 2, and 3725 % 60
    // is 5.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, s % 3600 / 60, s % 60);
    if (timeText) timeText->SetText(buf);
    if (detailTimeText) detailTimeText->SetText(buf);
}

void GameManager::Update() {
    if (!isPickUp) return;
    timer += Time::deltaTime;
    if (timer < 1) return;
    timer = 0;
    _subTime -= 1;
    ShowCountdown();
    // The stored end time is left in the save; once it has passed, PickUpInit reads it as no
    // window.
    if (_subTime <= 0) {
        isPickUp = false;
        if (timeText) timeText->GetObject()->SetActive(false);
        if (pickUpText) pickUpText->SetActive(true);
    }
}

void GameManager::BeginPickUp() {
    isPickUp = true;
    // Windows add up: with 250 seconds left, another start makes 850.
    _subTime = _subTime < 0 ? 600 : _subTime + 600;
    DateTime now = Clocks::Device().Now();
    DateTime end = SaveValues::GetDateTime(SaveKeys::PickUp, now);
    // The stored end is extended in step with _subTime. It grows from the old end if that is still
    // ahead, else from now, so an expired window does not eat into the new 600 seconds.
    SaveValues::SetDateTime(SaveKeys::PickUp, (end > now ? end : now).AddSeconds(600));
    if (timeText) timeText->GetObject()->SetActive(true);
    if (pickUpText) pickUpText->SetActive(false);
    ShowCountdown();
    SlidePickUpIn();
    // Picks up every drop; the auto pick-up window closes on the same event.
    Tool::EventManager::TriggerEvent(Tool::QuicklyPickEvent{});
}

void GameManager::ShowPickUp() {
    if (Object* w = pickUpWidget()) w->SetActive(true);
}

void GameManager::HidePickUp() {
    if (Object* w = pickUpWidget()) w->SetActive(false);
}

// Looks at direct children only and returns the first exact match, or null when there is none or
// no list is set.
Object* GameManager::FindPartner(const std::string& name) const {
    if (!partnerList) return nullptr;
    for (auto* c : partnerList->Children())
        if (c->name == name) return c;
    return nullptr;
}

// Goes from the centre of the interface element to screen pixels and then to the world, flattened
// to z 0. Without an object, camera or canvas the result is the world origin, which callers cannot
// tell from a real place.
Vec3 GameManager::ScreenObjectToWorld(Object* o) const {
    Camera* cam = Camera::main();
    if (!o || !cam) return {};
    auto* canvas = o->GetComponentInParent<Canvas>();
    if (!canvas) return {};
    Vec2 screen = canvas->CanvasToScreen(RectTransform::CanvasRectOf(o).Center());
    Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, 0};
}

Vec3 GameManager::BagPosition() const {
    return ScreenObjectToWorld(bag.get());
}
Vec3 GameManager::TicketPosition() const {
    return ScreenObjectToWorld(ticketPos.get());
}

Vec2 GameManager::WorldToUgui(Vec3 world) const {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Vec3 s = cam->WorldToScreenPoint(world);
    float W = (float)Camera::screenWidth, H = (float)Camera::screenHeight;
    float syUp = H - s.y;  // canvas points are y up
    auto* canvas = canvasRect ? canvasRect->GetComponent<Canvas>() : nullptr;
    Vec2 size = canvas ? canvas->Size() : Vec2{W, H};
    // The origin is the middle of the canvas. On a 500 by 1000 screen with a 1000 by 2000 canvas,
    // screen point (125, 250) has syUp 750 and becomes (-250, 500).
    return {(s.x - W / 2) / W * size.x, (syUp - H / 2) / H * size.y};
}

// Takes two opposite corners of the camera's view once, at Start; they do not follow later camera
// moves.
void GameManager::Boundary() {
    Camera* cam = Camera::main();
    if (!cam) return;
    StartPos = cam->ViewportToWorldPoint({0, 0, 0}).xy();
    EndPos = cam->ViewportToWorldPoint({1, 1, 0}).xy();
}

}  // namespace pond
