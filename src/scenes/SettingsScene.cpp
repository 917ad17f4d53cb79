/*
 * Checks the settings window's layout and builds the window, hidden, along with the BackManager
 * object; the numbers for its switches come from the layout.
 */
#include "engine/ui/Layout.h"
#include "scenes/Subsystems.h"
#include "settings/BackManager.h"
#include "settings/UISetUpPanel.h"

namespace pond {

using namespace engine;

namespace {
constexpr char kPanel[] = "UISetUpPanel";
// Keep these the same keys that BuildSettings reads through Layouts::Value, so that
// CheckSettingsLayouts reports a bad one before the window is built.
const char* const kSwitchValues[] = {"knobOn", "knobOff", "slideSeconds"};
}  // namespace

std::string CheckSettingsLayouts() {
    if (std::string e = UISetUpPanel::Binding().Check(); !e.empty()) return e;
    for (const char* key : kSwitchValues)
        if (std::string e = Layouts::CheckValue(kPanel, "Win", key); !e.empty()) return e;
    return "";
}

void BuildSettings(Scene& scene, Object* canvas) {
    scene.CreateObject("BackManager")->AddComponent<BackManager>();
    UISetUpPanel* panel = UISetUpPanel::Binding().Build(canvas);
    panel->knobOn = Layouts::Value(kPanel, "Win", "knobOn");
    panel->knobOff = Layouts::Value(kPanel, "Win", "knobOff");
    panel->slideSeconds = Layouts::Value(kPanel, "Win", "slideSeconds");
    panel->GetObject()->SetActive(false);
}

}  // namespace pond
