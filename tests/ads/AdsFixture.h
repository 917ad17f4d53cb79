#pragma once
// A scene holding the ad service and two ad buttons with their spinners, over the
// simulated network; frames run as the program runs them (network first, then the scene).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <thread>

#include "../core/GameFixture.h"
#include "ads/AdBtnManager.h"
#include "ads/FailWait.h"
#include "ads/GoogleAdManager.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/platform/AdNetwork.h"
#include "engine/scene/Time.h"

namespace pond::test {

class AdsFixture : public GameFixture {
  protected:
    engine::AdNetwork::Config config;
    GoogleAdManager* ads = nullptr;
    std::array<engine::UIButton*, 2> buttons{};
    std::array<engine::Object*, 2> spinners{};
    std::string sceneName = "Game";
    float dt = 1.f / 60;
    double clock = 0;  // seconds of frames run by this test

    void SetUp() override {
        GameFixture::SetUp();
        config.loadSeconds = 1;
        config.rewardedSeconds = 2;
        config.interstitialSeconds = 1;
    }
    void TearDown() override {
        GameFixture::TearDown();  // the scene goes first: its handles are still live
        engine::AdNetwork::Shutdown();
    }

    void Build(engine::Scene& s) {
        ads = s.CreateObject("GoogleAdManager")->AddComponent<GoogleAdManager>();
        auto* list = s.CreateObject("AdBtnManager")->AddComponent<AdBtnManager>();
        for (size_t i = 0; i < buttons.size(); ++i) {
            engine::Object* b = s.CreateObject("AdButton" + std::to_string(i));
            buttons[i] = b->AddComponent<engine::UIButton>();
            spinners[i] = b->CreateChild(AdBtnManager::kFailWaitName);
            spinners[i]->AddComponent<FailWait>();
            spinners[i]->SetActive(false);
            list->BtnList.push_back(engine::Ref<engine::UIButton>(buttons[i]));
        }
    }
    void Open() {
        engine::AdNetwork::Init(config);
        engine::SceneManager::Register(1, sceneName, [this](engine::Scene& s) { Build(s); });
        engine::SceneManager::LoadScene(1);
        engine::SceneManager::ApplyPending();
    }

    void Frame() {
        engine::AdNetwork::Tick(dt);
        engine::SceneManager::Frame(dt);
        clock += dt;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs frames until pred holds; false if it did not within `seconds`.
    bool RunUntil(const std::function<bool()>& pred, double seconds = 30) {
        for (double end = clock + seconds; clock < end;) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    void Loaded() {
        ASSERT_TRUE(RunUntil([&] { return ads->AdIsLoaded(); }));
    }

    int WatchSteps() const {
        return SaveValues::GetInt(SaveKeys::DayKey(SaveKeys::WatchTask, device->Now()), 0);
    }
};

}  // namespace pond::test
