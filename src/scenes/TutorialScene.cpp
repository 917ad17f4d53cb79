/*
 * Loads the tutorial's steps from JSON into one shared GuideData and later turns them into UI.
 * LoadTutorialData has to run before BuildTutorial, which would otherwise find no steps and empty
 * highlight paths. BuildTutorial sets up the mask with its guides, makes one hidden step object
 * per entry, and finally points the main screen's highlights at world objects.
 * CheckTutorialLayouts covers the nodes that the builder requires.
 */
#include "scenes/TutorialScene.h"

#include "core/DataFile.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILabel.h"
#include "tutorial/CircleGuide.h"
#include "tutorial/GuideController.h"
#include "tutorial/RectGuide.h"
#include "tutorial/UIGuidePanel.h"
#include "ui/UIMain.h"

namespace pond {

using namespace engine;
using json = nlohmann::json;

namespace {

constexpr char kFile[] = "guide.json";
constexpr char kPanel[] = "UIGuidePanel";
constexpr char kStep[] = "GuideStep";

struct StepData {
    std::string eventName, target, world, text;
    // Kept as ints for DataReader::Choice and cast to GuideType and TranslateType in
    // BuildTutorial, so the name lists in Read must stay in step with those enums.
    int guideType = 1, translateType = 0;
    float scale = 1, scaleTime = 1, tranTime = 1, bubbleY = 0;
    bool hand = false;
};

struct GuideData {
    std::vector<StepData> steps;
    // The main screen's highlight places and the world objects they lie over.
    std::string hire, seat, rest;
};

// Created empty on first use and shared by the loader and the builder.
GuideData& Current() {
    static GuideData d;
    return d;
}

// On failure `out` may hold the steps read so far, so the caller must discard it.
bool Read(const json& doc, GuideData* out, DataReader& c) {
    const json* places = c.Object(doc, "", "highlights");
    if (!places || !c.Text(*places, "highlights", "hire", &out->hire) ||
        !c.Text(*places, "highlights", "seat", &out->seat) ||
        !c.Text(*places, "highlights", "rest", &out->rest))
        return false;
    const json* steps = c.List(doc, "", "steps", 0, 1);
    if (!steps) return false;
    constexpr DataRange scales{0, 20, true}, seconds{0, 60};
    for (size_t i = 0; i < steps->size(); ++i) {
        const json& n = (*steps)[i];
        std::string at = DataReader::At("steps", i);
        StepData s;
        if (!c.Text(n, at, "eventName", &s.eventName) || !c.Text(n, at, "text", &s.text) ||
            !c.Choice(n, at, "guideType", {"Rect", "Circle"}, &s.guideType) ||
            !c.Choice(n, at, "translateType", {"Direct", "Slow"}, &s.translateType) ||
            !c.Number(n, at, "scale", &s.scale, scales) ||
            !c.Number(n, at, "scaleTime", &s.scaleTime, seconds) ||
            !c.Number(n, at, "tranTime", &s.tranTime, seconds) ||
            !c.Number(n, at, "bubbleY", &s.bubbleY, DataRange{-2000, 2000}) ||
            !c.Bool(n, at, "hand", &s.hand))
            return false;
        // No target: the step darkens nothing and waits for the game.
        if (c.Field(n, at, "target", true) && !c.Text(n, at, "target", &s.target)) return false;
        // `world` may be left out too and then stays empty; if it is present but is not valid
        // text, the load fails.
        if (c.Field(n, at, "world", true) && !c.Text(n, at, "world", &s.world)) return false;
        out->steps.push_back(s);
    }
    return true;
}

}  // namespace

bool LoadTutorialData(const std::string& dataDir, std::string* error) {
    DataReader r(dataDir + "/" + kFile);
    json doc;
    GuideData data;
    if (!r.Open(&doc) || !Read(doc, &data, r)) {
        if (error) *error = r.Error();
        return false;
    }
    // Replaced only after the whole file has been read, so a failed load leaves the earlier data
    // untouched.
    Current() = std::move(data);
    return true;
}

std::string CheckTutorialLayouts() {
    // These names repeat the ones passed to Layouts::Require in BuildTutorial; a node newly
    // required there belongs here as well.
    for (const std::string& e : {Layouts::Check(kPanel, {"Mask", "Steps"}),
                                 Layouts::Check(kStep, {"Bubble", "Bubble/Text", "Hand"})})
        if (!e.empty()) return e;
    return "";
}

void BuildTutorial(Scene& scene, Object* canvas) {
    const GuideData& data = Current();
    Object* root = Layouts::Build(kPanel, canvas);
    Object* maskObject = Layouts::Require(kPanel, root, "Mask");
    // The shapes first: the controller finds them when it wakes.
    maskObject->AddComponent<CircleGuide>();
    maskObject->AddComponent<RectGuide>();
    auto* controller = maskObject->AddComponent<GuideController>();
    auto* panel = root->AddComponent<UIGuidePanel>();
    panel->canvas = Ref<Object>(canvas);
    panel->guideController = Ref<GuideController>(controller);
    Object* steps = Layouts::Require(kPanel, root, "Steps");
    // stepList keeps the order of the file, and each object is named after its event.
    for (const StepData& d : data.steps) {
        Object* o = Layouts::Build(kStep, steps, d.eventName);
        auto* step = o->AddComponent<Step>();
        step->eventName = d.eventName;
        step->guideType = GuideType(d.guideType);
        step->translateType = TranslateType(d.translateType);
        step->scale = d.scale;
        step->scaleTime = d.scaleTime;
        step->tranTime = d.tranTime;
        step->world = d.world;
        step->targetPath = d.target;
        Object* bubble = Layouts::Require(kStep, o, "Bubble");
        // Only the height comes from the step; the bubble's x stays as the layout has it.
        if (auto* rt = bubble->GetComponent<RectTransform>()) rt->anchoredPosition.y = d.bubbleY;
        if (auto* text = Layouts::Require(kStep, o, "Bubble/Text")->GetComponent<UILabel>())
            text->SetKey(d.text);
        Object* hand = Layouts::Require(kStep, o, "Hand");
        hand->SetActive(d.hand);
        // A step without a hand leaves targetPos unset, and its hand node is hidden.
        if (d.hand) step->targetPos = Ref<Object>(hand);
        o->SetActive(false);
        panel->stepList.push_back(Ref<Step>(step));
    }

    // The main screen must exist by now: without a UIMain instance the highlights are left
    // unlinked, though the guide panel is still built.
    if (auto* ui = UIMain::Instance()) {
        Object* world = nullptr;
        // There is no early exit, so the last root named "World" is used.
        for (Object* r : scene.Roots())
            if (r->name == "World") world = r;
        // Paths are looked up from the World root; without that root all three highlights get a
        // null reference.
        auto place = [world](const std::string& path) {
            return Ref<Object>(world ? world->Find(path) : nullptr);
        };
        ui->hireSprite = place(data.hire);
        ui->seatSprite = place(data.seat);
        ui->restSprite = place(data.rest);
    }
}

}  // namespace pond
