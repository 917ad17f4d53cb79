#pragma once
// The real game scene from the shipped data and assets, the tutorial done and the day signed in; a
// test prepares the store, then opens the scene with OpenGame().
#include "GameFixture.h"
#include "core/SaveKeys.h"
#include "engine/render/Assets.h"
#include "partners/PartnerTable.h"
#include "scenes/GameData.h"
#include "scenes/Scenes.h"

namespace pond::test {

class RealGameFixture : public GameFixture {
  protected:
    std::vector<Partner> savedCast;

    void SetUp() override {
        GameFixture::SetUp();
        savedCast = PartnerTable::All();
        engine::Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
        std::string error;
        ASSERT_TRUE(GameData::Load(std::string(POND_SOURCE_DIR) + "/data", &error)) << error;
        store->SetInt(SaveKeys::Guide, 1);
        // Signed in today: the sign-in window stays shut unless a test asks for a new day.
        store->SetString(SaveKeys::LastTime, device->Now().ToShortDate());
    }
    void TearDown() override {
        GameFixture::TearDown();
        PartnerTable::Set(savedCast);  // the data load replaced the cast
    }
    void OpenGame() {
        RegisterScenes();
        engine::SceneManager::LoadScene(1);
        engine::SceneManager::ApplyPending();
    }
};

}  // namespace pond::test
