/*
 * Tests write saved values first, then call Start(), which builds a camera, a canvas and a world
 * object and hands the last two to BuildFacilities. SetUp loads the designer data from the source
 * tree before that, so the scene has seats and decor to build from. The accessors for seats and
 * decor dereference manager singletons, so they need a started scene.
 */
#pragma once
// The game scene's facilities in miniature: the real designer data and pictures, the seats,
// the decor and their managers, over the temp store and fake clocks of GameFixture.
#include <gtest/gtest.h>

#include <string>

#include "../core/GameFixture.h"
#include "core/GameManager.h"
#include "engine/render/Assets.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "facilities/FishSeatsManager.h"
#include "facilities/FurnitureCatalogue.h"
#include "facilities/FurnitureManager.h"
#include "scenes/Subsystems.h"

namespace pond::test {

inline const std::string kSourceDir = POND_SOURCE_DIR;

class FacilitiesFixture : public GameFixture {
  protected:
    engine::Object* world = nullptr;
    engine::Object* canvas = nullptr;

    // Each launch assigns world and canvas anew, so pointers taken from an earlier scene must not
    // be kept.
    std::function<void(engine::Scene&)> build = [this](engine::Scene& s) {
        s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        canvas = s.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        world = s.CreateObject("World");
        BuildFacilities(s, world, canvas);
    };

    void SetUp() override {
        GameFixture::SetUp();
        engine::Assets::SetRoot(kSourceDir + "/assets");
        std::string error;
        ASSERT_TRUE(LoadFacilitiesData(kSourceDir + "/data", &error)) << error;
        // The total is static and outlives a scene; a value left by another test would be added to
        // this one's income.
        GameManager::incomeMinute = 0;
    }
    void TearDown() override {
        GameFixture::TearDown();
        GameManager::incomeMinute = 0;
    }

    void Start() {
        Launch(build);
        Run(0.1);
    }
    const FurnitureCatalogue& Data() const { return FurnitureCatalogue::Get(); }
    FishSeatsManager& Seats() { return *FishSeatsManager::Instance(); }
    FurnitureManager& Decor() { return *FurnitureManager::Instance(); }
    Seat& SeatAt(int i) { return *Seats().seatList.at(i); }
    // An unknown name records a failure and falls back to the first entry, because a reference has
    // to be returned.
    Furniture& DecorNamed(const std::string& name) {
        for (auto& f : Decor().furnitureList)
            if (f && f->GetObject()->name == name) return *f;
        ADD_FAILURE() << "no decor " << name;
        return *Decor().furnitureList.front();
    }
};

}  // namespace pond::test
