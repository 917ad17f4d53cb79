/*
 * Runs the task, record and sign-in windows on tables that a test may still alter before launch.
 * SetUp fills data, and Start() launches build, which creates the camera, GameManager and canvas
 * and hands data to BuildProgression. build also sets window and daily, so the row and slot
 * helpers work only once a scene has been started. HintCounter listens for as long as the fixture
 * lives.
 */
#pragma once
// The task and record window and the sign-in window in a miniature game scene, with small
// designer tables, a count of the main screen's hints and helpers that tap like a player.
#include <gtest/gtest.h>

#include "../core/GameFixture.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InterfaceEvents.h"
#include "core/SaveKeys.h"
#include "core/SaveValues.h"
#include "engine/ui/UIButton.h"
#include "progression/DailyReward.h"
#include "progression/ProgressionData.h"
#include "progression/Record.h"
#include "progression/RecordManager.h"
#include "progression/Task.h"
#include "progression/UIDailyPanel.h"
#include "progression/UITaskPanel.h"
#include "progression/UITaskRecordPanel.h"
#include "scenes/Subsystems.h"

namespace pond::test {

// Counts the hints the main screen is asked to show.
struct HintCounter : Tool::IEventListener<Tool::TaskOrRecordTipsEvent> {
    int task = 0, record = 0;
    // The event manager is given a pointer to this object, so the destructor has to take it out
    // again before the memory goes away.
    HintCounter() { Tool::EventManager::AddListener<Tool::TaskOrRecordTipsEvent>(this); }
    ~HintCounter() override {
        Tool::EventManager::RemoveListener<Tool::TaskOrRecordTipsEvent>(this);
    }
    // The conditional picks the counter itself, not a copy, so the increment lands in task or
    // record.
    void OnEvent(Tool::TaskOrRecordTipsEvent e) override { ++(e.isTask ? task : record); }
};

struct ProgressionFixture : GameFixture {
    ProgressionData data;
    HintCounter hints;
    UITaskRecordPanel* window = nullptr;
    UIDailyPanel* daily = nullptr;

    std::function<void(engine::Scene&)> build = [this](engine::Scene& s) {
        s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        s.CreateObject("GameManager")->AddComponent<GameManager>();
        engine::Object* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        BuildProgression(s, canvas, data);
        // Looked up again on every build, because a restart creates new windows and the old
        // pointers would no longer be valid.
        window = s.FindAll<UITaskRecordPanel>().front();
        daily = s.FindAll<UIDailyPanel>().front();
    };

    void SetUp() override {
        GameFixture::SetUp();
        SaveValues::SetMark(SaveKeys::Guide);
        data.tasks = {{"LoginTask", false, 5},
                      {"FishTask", true, 2000},
                      {"RestTask", true, 1000},
                      {"SellTask", true, 800},
                      {"WatchTask", false, 10}};
        // Targets and rewards pair up by position: reaching 300 fish pays 10, and the second seat
        // target, 4, pays 7.
        data.records = {{RecordType::FishRecord, true, {300, 500, 1000, 3000}, {10, 20, 30, 40}},
                        {RecordType::SeatRecord, false, {2, 4}, {5, 7}}};
        // Odd days give coins and even days tickets, so day 1 is 100 coins and day 2 is 200
        // tickets.
        for (int i = 1; i <= 7; ++i) data.signIn.push_back({i % 2 == 1, i * 100});
    }
    void Start() {
        Launch(build);
        Run(0.1);
    }
    // This function hides the base class's Restart, so the base has to be named to reach it.
    void Restart(double seconds) { GameFixture::Restart(seconds, build); }
    engine::Object* Node(engine::Object* root, const std::string& path) {
        engine::Object* o = root->Find(path);
        // A missing node is recorded as a failure but null is still returned. Button() passes that
        // null on, while the row helpers below need a path that exists.
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    engine::UIButton* Button(engine::Object* root, const std::string& path) {
        engine::Object* o = Node(root, path);
        return o ? o->GetComponent<engine::UIButton>() : nullptr;
    }
    Task* TaskRow(const std::string& name) {
        return Node(window->GetObject(), "Win/TaskPanel/List/Content/" + name)
            ->GetComponent<Task>();
    }
    Record* RecordRow(const std::string& name) {
        return Node(window->GetObject(), "Win/RecordPanel/List/Content/" + name)
            ->GetComponent<Record>();
    }
    // Days count from 1, unlike the indexes of data.signIn.
    DailyReward* Slot(int day) {
        return Node(daily->GetObject(), "Win/Days/Day" + std::to_string(day))
            ->GetComponent<DailyReward>();
    }
    // Built from the device clock, so the key changes once a test moves that clock to another day.
    std::string TodayKey(const std::string& word) { return SaveKeys::DayKey(word, device->Now()); }
};

}  // namespace pond::test
