#include "engine/scene/DebugState.h"

#include <cmath>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

using json = nlohmann::ordered_json;

double DebugState::Round3(double v) {
    double r = std::round(v * 1000) / 1000;
    return r == 0 ? 0 : r;
}

json DebugState::Pair(Vec2 v) {
    return json::array({Round3(v.x), Round3(v.y)});
}

json DebugState::Show(Object& o) {
    json j;
    j["path"] = o.Path();
    j["active"] = o.ActiveInHierarchy();
    j["tag"] = o.tag;
    j["pos"] = Pair(o.Position().xy());
    j["scale"] = Pair(o.LossyScale().xy());
    json parts = json::object();
    for (const auto& c : o.Components()) c->Describe(parts);
    // Scripts' expected outputs are diffed: the order of the fields never depends on the
    // order the components were added in.
    static const char* const order[] = {"text", "fill", "interactable", "sprite", "rect", "inView"};
    for (const char* key : order)
        if (auto it = parts.find(key); it != parts.end()) j[key] = *it;
    for (auto& [key, value] : parts.items())
        if (!j.contains(key)) j[key] = value;
    return j;
}

}  // namespace engine
