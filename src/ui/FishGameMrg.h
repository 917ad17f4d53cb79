#pragma once
// The net-catching mini-game: a start window, a how-to window before the first run, a
// 30-second run in which the player holds a press to lower a net into a strip of water
// where small fish swim right to left, and a result that pays half the score as fish
// drops in the pond (twice that after a rewarded advertisement).
#include "core/Singleton.h"
#include "engine/scene/Object.h"
#include "engine/ui/LayoutBinding.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

namespace pond {

// The play layer's designer numbers (values of the layout's play layer).
struct FishGameTuning {
    int gameSeconds = 30;
    float vitalitySpeed = 0.5f;
    float refillFactor = 0.35f;
    float netUp = 300, netDown = 0, netTargetDown = -50;
    float netDownSpeed = 500, netUpSpeed = 300;
    float spawnWaitMax = 1;
    int fishSpeedMin = 400, fishSpeedMax = 650;
    int fishHeightMin = -100, fishHeightMax = 100;
    float fishEnterMargin = 10, fishLeaveMargin = 200;
    int bubbleSpeedMin = 100, bubbleSpeedMax = 300;
    float bubbleHeight = -200, bubbleSpread = 0.8f;
};

class FishGameMrg : public Singleton<FishGameMrg> {
  public:
    static constexpr char kFishPool[] = "LittleFish";
    static constexpr char kBubblePool[] = "Bubbles";
    static const engine::LayoutBinding<FishGameMrg>& Binding();

    engine::Ref<engine::Object> begin, beginWin;
    engine::Ref<engine::Object> win;
    engine::Ref<engine::UIProgressBar> vitalitySlider;
    engine::Ref<engine::Object> net;
    // Fish and bubbles swim here; its origin is the right edge of the water strip.
    engine::Ref<engine::Object> shoal;
    engine::Ref<engine::UILabel> timeText, scoreText;
    engine::Ref<engine::Object> guideWin, guideWinFrame, guideNet;
    engine::Ref<engine::Object> settlePanel, settleWin;
    engine::Ref<engine::UILabel> nowScoreText, highestScoreText, rewardFishText;
    FishGameTuning tuning;
    bool isEnd = false;

    void Active();
    void ConfirmBegin();
    void CancelBegin();
    void CloseGuide();
    void GameInit();
    void AddScore();
    void OpenSettlePanel();
    void CloseAllPanel();
    void ViewAd();
    void AdReward();

    bool IsStart() const { return isStart; }
    int NowScore() const { return nowScore; }
    int HighestScore() const { return highestScore; }
    int GameTime() const { return gameTime; }
    // "begin", "guide", "run", "result" or "hidden", for the driver.
    std::string State() const;
    // The width of the water strip in canvas units (the play layer's width).
    float StripWidth() const;

    // Makes this the instance and adds its fields to the driver's dump; the builder calls
    // it, since the mini-game's object stays hidden until first opened.
    void Setup();
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SpawnOnce();
    void MoveNet(bool lowered, float dt);
    void TouchContacts();

    bool isStart = false;
    bool isPress = false;
    bool settled = false;
    int gameTime = 30;
    float timer = 0;
    float speed = 0.5f;
    int nowScore = 0;
    int highestScore = 0;
};

}  // namespace pond
