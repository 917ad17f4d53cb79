/*
 * Prepares a small scene in which tests drive partners of their own making. SetUp saves the shared
 * partner table; a test then calls UseCast() and launches build, which creates the camera, the
 * GameManager, the world and the partners in that order. Roster(), Control() and Record() look
 * into the running scene, so they are for use after the launch. TearDown restores the table.
 */
#pragma once
// A game scene with the game state and the partners of a cast the test chooses, built by
// the same builder as the game's.
#include <functional>
#include <string>
#include <vector>

#include "../core/GameFixture.h"
#include "core/GameManager.h"
#include "engine/render/Assets.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/Camera.h"
#include "partners/FishPartnersMrg.h"
#include "partners/PartnerControl.h"
#include "partners/PartnerTable.h"
#include "scenes/Subsystems.h"

namespace pond::test {

// All four names get the same text, and Frames is derived from it, so the name also picks the
// pictures. Fields not set here keep their defaults.
inline Partner MakePartner(int id, const std::string& name, int maxVP, int skill, int income,
                           float cd) {
    Partner p;
    p.ID = id;
    p.Name_en = name;
    p.Name_cn = p.Name_cntr = p.Name_ar = name;
    p.MaxVP = maxVP;
    p.Skill = skill;
    p.Income = income;
    p.CD = cd;
    p.Frames = "Sprites/Partners/" + name;
    return p;
}

class PartnerFixture : public GameFixture {
  protected:
    std::vector<Partner> savedCast;
    PartnerTable::Animation savedAnim;
    // Extra scene parts a test adds after the partners (seats, fish).
    std::function<void(engine::Scene&, engine::Object* world)> extra;

    void SetUp() override {
        GameFixture::SetUp();
        savedCast = PartnerTable::All();
        savedAnim = PartnerTable::Anim();
        engine::Assets::SetRoot(std::string(POND_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        GameFixture::TearDown();
        PartnerTable::Set(savedCast, savedAnim);
    }
    void UseCast(std::vector<Partner> cast) { PartnerTable::Set(std::move(cast), savedAnim); }

    std::function<void(engine::Scene&)> build = [this](engine::Scene& s) {
        s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        auto* gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
        engine::Object* world = s.CreateObject("World");
        gm->partnerList = engine::Ref<engine::Object>(world->CreateChild("PartnerList"));
        BuildPartners(s, world, nullptr);
        // Calling an empty std::function throws, so a test that adds nothing needs this check.
        if (extra) extra(s, world);
    };

    FishPartnersMrg* Roster() { return FishPartnersMrg::Instance(); }
    PartnerControl* Control(const std::string& name) { return Roster()->Find(name); }
    // Returns the live record held by the control, so changes reach the scene. The name must
    // belong to the current cast.
    Partner& Record(const std::string& name) { return *Control(name)->partnerData; }
};

}  // namespace pond::test
