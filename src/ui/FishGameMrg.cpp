/*
 * Runs a round of the fishing mini-game from the start window, through a guide on the first play,
 * to the result and payout. ConfirmBegin or CloseGuide leads to GameInit; from there SpawnOnce
 * keeps rescheduling itself while Update counts the time, drains or refills vitality, moves the
 * net and reports contacts. The round ends when time or vitality runs out, and CloseAllPanel then
 * pays fish for half the score. The flags isStart, isEnd and settled separate these phases, so
 * GameInit resets them together.
 */
#include "ui/FishGameMrg.h"

#include <algorithm>
#include <vector>

#include "ads/GoogleAdManager.h"
#include "core/FishPools.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Input.h"
#include "engine/platform/Random.h"
#include "engine/scene/DebugState.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "fish/FishInfo.h"
#include "settings/BackManager.h"
#include "ui/Bubbles.h"
#include "ui/Edge.h"
#include "ui/FishNet.h"
#include "ui/LittleFish.h"

namespace pond {

using namespace engine;

namespace {

constexpr char kDumpField[] = "fishGame";
constexpr float kWindowSeconds = 0.5f;
constexpr float kSecondSlack = 1e-4f;

void ChangeMusic(const std::string& name, float volume) {
    if (auto* back = BackManager::Instance()) back->ChangeMusic(name, volume);
}

void ScaleIn(Object* o) {
    // Drops tweens still running on the object, so an opening and a closing scale do not fight
    // over it.
    Tweens::Kill(o);
    o->localScale = {0, 0, 1};
    Tweens::Scale(o, 1.0f, kWindowSeconds).SetEase(Ease::OutBack);
}

Tween ScaleOut(Object* o) {
    Tweens::Kill(o);
    return Tweens::Scale(o, 0.0f, kWindowSeconds).SetEase(Ease::InBack);
}

RectTransform* Rt(Object* o) {
    return o ? o->GetComponent<RectTransform>() : nullptr;
}

bool Overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so boxes that only touch do not overlap: x 0 to 10 against x 10
    // to 20 is no contact.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

const LayoutBinding<FishGameMrg>& FishGameMrg::Binding() {
    static const auto b =
        LayoutBinding<FishGameMrg>("FishGameMrg")
            .Field("Begin", &FishGameMrg::begin)
            .Field("Begin/Win", &FishGameMrg::beginWin)
            .Field("Win", &FishGameMrg::win)
            .Field("Win/VitalitySlider", &FishGameMrg::vitalitySlider)
            .Field("Win/Net", &FishGameMrg::net)
            .Field("Win/Shoal", &FishGameMrg::shoal)
            .Field("Win/TimeText", &FishGameMrg::timeText)
            .Field("Win/ScoreText", &FishGameMrg::scoreText)
            .Field("GuideWin", &FishGameMrg::guideWin)
            .Field("GuideWin/Win", &FishGameMrg::guideWinFrame)
            .Field("GuideWin/Win/GuideNet", &FishGameMrg::guideNet)
            .Field("SettlePanel", &FishGameMrg::settlePanel)
            .Field("SettlePanel/SettleWin", &FishGameMrg::settleWin)
            .Field("SettlePanel/SettleWin/NowScoreText", &FishGameMrg::nowScoreText)
            .Field("SettlePanel/SettleWin/HighestScoreText", &FishGameMrg::highestScoreText)
            .Field("SettlePanel/SettleWin/RewardFishText", &FishGameMrg::rewardFishText)
            .Button("Begin/Win/ConfirmBegin", &FishGameMrg::ConfirmBegin)
            .Button("Begin/Win/CancelBegin", &FishGameMrg::CancelBegin)
            .Button("GuideWin/Win/CloseGuide", &FishGameMrg::CloseGuide)
            .Button("SettlePanel/SettleWin/CloseAllPanel", &FishGameMrg::CloseAllPanel)
            .Button("SettlePanel/SettleWin/ViewAd", &FishGameMrg::ViewAd);
    return b;
}

void FishGameMrg::Setup() {
    _instance = Ref<FishGameMrg>(this);
    DebugState::Register(kDumpField, [] {
        nlohmann::ordered_json out;
        // Read through _instance rather than a captured this, so the dump reports "hidden" when no
        // panel is left.
        FishGameMrg* m = _instance.get();
        out["state"] = m ? m->State() : std::string("hidden");
        out["score"] = m ? m->nowScore : 0;
        out["best"] = SaveValues::GetInt(SaveKeys::FishGameScore, 0);
        return out;
    });
}

void FishGameMrg::OnDestroy() {
    // A panel that is not the registered one must not take down the dump field of the one that is.
    if (_instance.get() != this) return;
    DebugState::Unregister(kDumpField);
}

std::string FishGameMrg::State() const {
    if (!GetObject()->ActiveSelf()) return "hidden";
    if (settlePanel && settlePanel->ActiveSelf()) return "result";
    // A round lost to vitality leaves isStart set, so isEnd is needed to tell a running round from
    // a finished one.
    if (isStart && !isEnd) return "run";
    if (guideWin && guideWin->ActiveSelf()) return "guide";
    return "begin";
}

float FishGameMrg::StripWidth() const {
    RectTransform* rt = Rt(win.get());
    return rt ? rt->CanvasRect().w : 0;
}

void FishGameMrg::Active() {
    GetObject()->SetActive(true);
}

void FishGameMrg::OnEnable() {
    if (begin) {
        begin->SetActive(true);
        if (beginWin) ScaleIn(beginWin.get());
    }
    if (win) win->SetActive(false);
    if (settlePanel) settlePanel->SetActive(false);
    if (guideWin) guideWin->SetActive(false);
    if (auto* fi = FishInfo::Instance(); fi && fi->gameFish) fi->gameFish->SetActive(false);
}

void FishGameMrg::CancelBegin() {
    Audio::PlaySound("Active", 1);
    // The callback runs after the shrink; the Ref lets it notice that the object was destroyed in
    // the meantime.
    Ref<Object> self(GetObject());
    if (beginWin)
        ScaleOut(beginWin.get()).OnComplete([self] {
            if (self) self->SetActive(false);
        });
    else
        GetObject()->SetActive(false);
    if (auto* fi = FishInfo::Instance()) fi->ResetFishGameNum(0);
}

void FishGameMrg::ConfirmBegin() {
    Audio::PlaySound("Active", 1);
    Ref<Object> b(begin.get());
    // Only hiding the start window waits for the shrink. The round or the guide below starts at
    // once.
    if (beginWin)
        ScaleOut(beginWin.get()).OnComplete([b] {
            if (b) b->SetActive(false);
        });
    ChangeMusic("background2", 1);
    // The mark is set in CloseGuide, not here, so a guide that was never closed is shown again
    // next time.
    if (SaveValues::HasMark(SaveKeys::FishGameGuide)) {
        GameInit();
        return;
    }
    Audio::PlaySound("Active", 1);
    if (guideNet) {
        // The yoyo below loops without end, so one left from an earlier showing has to be killed
        // before another starts.
        Tweens::Kill(guideNet.get());
        if (auto* rt = Rt(guideNet.get()))
            Tweens::AnchorPos(rt, {rt->anchoredPosition.x, tuning.netDown}, 4)
                .SetLoops(-1, LoopType::Yoyo);
    }
    if (guideWin) {
        guideWin->SetActive(true);
        if (guideWinFrame) ScaleIn(guideWinFrame.get());
    }
}

void FishGameMrg::CloseGuide() {
    Audio::PlaySound("Active", 1);
    Ref<FishGameMrg> self(this);
    // Shared by both paths below: the guide is marked as seen and the round starts once the frame
    // has shrunk, or immediately when there is no frame.
    auto done = [self] {
        if (!self) return;
        if (self->guideWin) self->guideWin->SetActive(false);
        SaveValues::SetMark(SaveKeys::FishGameGuide);
        self->GameInit();
    };
    if (guideWinFrame)
        ScaleOut(guideWinFrame.get()).OnComplete(done);
    else
        done();
}

void FishGameMrg::GameInit() {
    if (vitalitySlider) vitalitySlider->SetValue(1);
    if (auto* rt = Rt(net.get())) rt->anchoredPosition.y = tuning.netUp;
    gameTime = tuning.gameSeconds;
    speed = tuning.vitalitySpeed;
    isStart = true;
    isEnd = false;
    isPress = false;
    settled = false;
    if (timeText) {
        timeText->SetText("");
        timeText->GetObject()->SetActive(true);
    }
    nowScore = 0;
    if (scoreText) scoreText->SetText("0");
    // The saved best is loaded before play, for OpenSettlePanel to compare against.
    highestScore = SaveValues::GetInt(SaveKeys::FishGameScore, 0);
    if (win) win->SetActive(true);
    // Must come after isEnd is cleared, or SpawnOnce would return without scheduling the next
    // spawn.
    SpawnOnce();
}

// Puts out one fish and one bubble, then books its own next call after a random wait of up to
// spawnWaitMax seconds. The chain breaks when isEnd is set or OpenSettlePanel cancels the pending
// call.
void FishGameMrg::SpawnOnce() {
    if (isEnd || !shoal) return;
    FishPools* pools = FishPools::Instance();
    Object* fish = pools->GetObjectHide(kFishPool, shoal.get());
    fish->GetComponent<LittleFish>()->SetColor(Random::Main().Range(0, 3));
    fish->SetActive(true);
    Object* bubble = pools->GetObjectHide(kBubblePool, shoal.get());
    // Placed before activation, so the bubble does not appear at its last position. With a spread
    // of 0.5 and a strip 800 wide, x falls between -400 and 0.
    if (auto* rt = Rt(bubble))
        rt->anchoredPosition = {Random::Main().Range(-tuning.bubbleSpread * StripWidth(), 0.0f),
                                tuning.bubbleHeight};
    bubble->SetActive(true);
    Invoke(
        "SpawnOnce", [this] { SpawnOnce(); }, Random::Main().Range(0.0f, tuning.spawnWaitMax));
}

void FishGameMrg::AddScore() {
    nowScore += 1;
    if (scoreText) scoreText->SetText(std::to_string(nowScore));
}

void FishGameMrg::Update() {
    if (!isStart || isEnd) return;
    const float dt = float(Time::deltaTime);
    timer += dt;
    // Sixty frames of 1/60 s add up to a hair under 1 in floats.
    if (timer >= 1 - kSecondSlack) {
        gameTime -= 1;
        // Starting again from 0 means a frame takes at most one second off the clock: 0.9 plus a
        // frame of 0.3 counts once, and the extra 0.2 is dropped.
        timer = 0;
        if (timeText) timeText->SetText(std::to_string(gameTime));
        if (gameTime <= 0) {
            isStart = false;
            isEnd = true;
            if (timeText) {
                timeText->SetText("");
                timeText->GetObject()->SetActive(false);
            }
            OpenSettlePanel();
            // Leaving here keeps contacts from changing the score after the result has been
            // written.
            return;
        }
    }
    const bool held = Input::GetMouseButton(0) || Input::touchCount() > 0;
    // Speed is a share of the slider per second: at 0.2 a full slider of 1 lasts 5 seconds of
    // holding, and a refillFactor of 0.5 gives back 0.1 per second when let go.
    if (vitalitySlider) {
        float v = vitalitySlider->Value();
        if (held) {
            v -= speed * dt;
            vitalitySlider->SetValue(v);
            // Tests the computed value, so the end of the round does not depend on how the slider
            // treats values below 0.
            if (v <= 0) {
                isEnd = true;
                OpenSettlePanel();
                return;
            }
        } else
            vitalitySlider->SetValue(v + speed * tuning.refillFactor * dt);
    }
    // The net needs a press made during the round. A button held since before it drains vitality
    // but does not lower the net.
    if (Input::GetMouseButtonDown(0)) isPress = true;
    const bool released = Input::GetMouseButtonUp(0);
    if (released) isPress = false;
    MoveNet(isPress && !released, dt);
    TouchContacts();
}

void FishGameMrg::MoveNet(bool lowered, float dt) {
    RectTransform* rt = Rt(net.get());
    if (!rt) return;
    float& y = rt->anchoredPosition.y;
    const float target = lowered ? tuning.netTargetDown : tuning.netUp;
    const float step = (lowered ? tuning.netDownSpeed : tuning.netUpSpeed) * dt;
    // Moves by one step at most and stops on the target: with target 0 and step 30, y goes from
    // 100 to 70, but from 20 to 0.
    y = target < y ? std::max(target, y - step) : std::min(target, y + step);
    // If netTargetDown lies below netDown, the net still stops at netDown. std::clamp requires
    // netDown not to exceed netUp.
    y = std::clamp(y, tuning.netDown, tuning.netUp);
}

void FishGameMrg::TouchContacts() {
    if (!shoal) return;
    FishNet* catcher = net ? net->GetComponentInChildren<FishNet>(true) : nullptr;
    const Rect netRect = catcher ? RectTransform::CanvasRectOf(catcher->GetObject()) : Rect{};
    std::vector<Edge*> edges;
    if (win) win->GetComponentsInChildren(edges, false);
    // A touch may send a body back to the pool, which reorders the shoal.
    const std::vector<Object*> bodies = shoal->Children();
    for (Object* body : bodies) {
        if (!body->ActiveSelf()) continue;
        const Rect r = RectTransform::CanvasRectOf(body);
        if (catcher && Overlap(r, netRect)) catcher->OnTouch(body);
        // The active check is repeated for each edge, so a body put away by the net or by an
        // earlier edge is not handled again.
        for (Edge* e : edges)
            if (body->ActiveSelf() && Overlap(r, RectTransform::CanvasRectOf(e->GetObject())))
                e->OnTouch(body);
    }
}

void FishGameMrg::OpenSettlePanel() {
    // Stops the spawn already booked, which would otherwise fire after the round.
    CancelInvoke("SpawnOnce");
    if (win) win->SetActive(false);
    // Equalling the best neither cheers nor saves. This runs before any doubling in AdReward, so a
    // doubled score does not become the record.
    if (nowScore > highestScore) {
        Audio::PlaySound("Cheers", 0.3f);
        highestScore = nowScore;
        SaveValues::SetInt(SaveKeys::FishGameScore, highestScore);
    }
    if (nowScoreText) nowScoreText->SetText(std::to_string(nowScore));
    if (highestScoreText) highestScoreText->SetText(std::to_string(highestScore));
    // Whole-number halving rounds down: 7 points show x3.
    if (rewardFishText)
        rewardFishText->SetText(std::string("x").append(std::to_string(nowScore / 2)));
    if (settleWin) ScaleIn(settleWin.get());
    if (settlePanel) settlePanel->SetActive(true);
}

void FishGameMrg::CloseAllPanel() {
    // A second tap while the result shrinks pays nothing more.
    if (settled) return;
    settled = true;
    // Walks a copy of the children, since destroying them may change the list itself.
    if (shoal)
        for (Object* o : std::vector<Object*>(shoal->Children())) Object::Destroy(o);
    Ref<Object> self(GetObject());
    Ref<Object> panel(settlePanel.get());
    auto hide = [self, panel] {
        if (panel) panel->SetActive(false);
        if (self) self->SetActive(false);
    };
    if (settleWin)
        ScaleOut(settleWin.get()).OnComplete(hide);
    else
        hide();
    // The payout does not wait for the shrink; only hiding the panel does.
    const int h = nowScore / 2;
    if (auto* fi = FishInfo::Instance()) {
        fi->RandomCreateFish(h);
        fi->ResetFishGameNum(h);
    }
    ChangeMusic("background", 1);
}

void FishGameMrg::ViewAd() {
    // After the payout an ad could earn nothing, because CloseAllPanel returns early once settled
    // is set.
    if (settled) return;
    if (auto* ads = GoogleAdManager::Instance()) ads->ShowRewardAd(AdType::GameFish);
}

void FishGameMrg::AdReward() {
    // Doubling before the halving pays one fish per point: 7 points become 14 and give 7 fish
    // instead of 3.
    nowScore = 2 * nowScore;
    CloseAllPanel();
}

}  // namespace pond
