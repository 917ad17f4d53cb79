#pragma once
// A game scene in miniature for tests of the managers: a store in a temp folder, fake
// clocks, a camera and a canvas, and frames run by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/physics/Physics2D.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextTables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace pond::test {

class GameFixture : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    std::unique_ptr<engine::SaveStore> store;
    std::unique_ptr<engine::FakeClock> device, trusted;
    double carry = 0;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pond-game-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        ASSERT_EQ(engine::Layouts::Load(std::string(POND_SOURCE_DIR) + "/data/ui"), "");
        ASSERT_EQ(engine::TextTables::Load(std::string(POND_SOURCE_DIR) + "/assets/Text"), "");
        ASSERT_TRUE(engine::TextTables::SetLanguage("English"));
        OpenStore();
        auto now = engine::DateTime::FromCivil(2026, 3, 1, 9, 0, 0);
        device = std::make_unique<engine::FakeClock>(now);
        trusted = std::make_unique<engine::FakeClock>(now);
        engine::Clocks::Install(device.get(), trusted.get());
        engine::Random::Main().Seed(7);
        engine::Scene::afterUpdate = [](float dt) { engine::Tweens::Tick(dt); };
        engine::Scene::beforeUpdate = [](engine::Scene& s) { engine::Physics2D::Step(s); };
        engine::SceneManager::onSceneUnloading = [](engine::Scene&) { engine::Tweens::Clear(); };
    }
    void TearDown() override {
        engine::SceneManager::Clear();
        engine::Scene::afterUpdate = nullptr;
        engine::Scene::beforeUpdate = nullptr;
        engine::SceneManager::onSceneUnloading = nullptr;
        engine::Clocks::Install(nullptr, nullptr);
        engine::SaveStore::SetMain(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }
    void OpenStore() {
        std::string err;
        store = engine::SaveStore::Open((dir / "save.db").string(), &err);
        ASSERT_TRUE(store) << err;
        engine::SaveStore::SetMain(store.get());
    }
    // Opens a scene built by `build` as scene 1 (and 0), as a launch would.
    void Launch(std::function<void(engine::Scene&)> build, int index = 1) {
        engine::SceneManager::Register(index, "test", build);
        engine::SceneManager::LoadScene(index);
        engine::SceneManager::ApplyPending();
    }
    // Closes the scene, lets time pass on both clocks and opens it again.
    void Restart(double seconds, std::function<void(engine::Scene&)> build, int index = 1) {
        engine::SceneManager::Unload();
        device->Advance((int64_t)seconds);
        trusted->Advance((int64_t)seconds);
        Launch(std::move(build), index);
    }
    void Run(double seconds) {
        int n = (int)std::llround(seconds * 60);
        for (int i = 0; i < n; ++i) {
            engine::SceneManager::Frame(1 / 60.f);
            carry += 1 / 60.0;
            if (carry >= 1) {
                device->Advance(1);
                trusted->Advance(1);
                carry -= 1;
            }
        }
    }
};

}  // namespace pond::test
