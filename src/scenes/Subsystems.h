#pragma once
// Each subsystem's share of start-up: reading its designer data, and its part of the game
// scene. Called in this order by GameData::Load and the game scene's builder.
#include <string>

#include "engine/scene/Scene.h"

namespace pond {

struct ProgressionData;

bool LoadFishData(const std::string& dataDir, std::string* error);
bool LoadFacilitiesData(const std::string& dataDir, std::string* error);
bool LoadPartnersData(const std::string& dataDir, std::string* error);
bool LoadAdsData(const std::string& dataDir, std::string* error);
bool LoadProgressionData(const std::string& dataDir, std::string* error);
bool LoadCollectionData(const std::string& dataDir, std::string* error);

// `world` is the root of the pond world; `canvas` the main screen's canvas.
void BuildFish(engine::Scene& scene, engine::Object* world, engine::Object* canvas);
void BuildFacilities(engine::Scene& scene, engine::Object* world, engine::Object* canvas);
void BuildPartners(engine::Scene& scene, engine::Object* world, engine::Object* canvas);
// The collection room's places, its catalogue and its manager.
void BuildCollection(engine::Scene& scene, engine::Object* world);
// The collection room's windows under the main canvas.
void BuildCollectionPanels(engine::Scene& scene, engine::Object* canvas);
std::string CheckCollectionLayouts();
// The ad service and the register of ad buttons.
void BuildAds(engine::Scene& scene);
// The reward offers' windows under the main canvas, and their ad reactions.
void BuildOffers(engine::Scene& scene, engine::Object* canvas);
std::string CheckOffersLayouts();
// The task and record window, the record manager and the sign-in window.
void BuildProgression(engine::Scene& scene, engine::Object* canvas);
void BuildProgression(engine::Scene& scene, engine::Object* canvas, const ProgressionData& data);
std::string CheckProgressionLayouts();

}  // namespace pond
