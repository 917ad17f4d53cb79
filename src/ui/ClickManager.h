#pragma once
// Sits on the main camera: turns a tap on the world into a call on the object under the
// finger, chosen by that object's tag. A press that starts on the interface, travels
// further than a tap may, or becomes a two-finger gesture is not a tap.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace pond {

class ClickManager : public engine::Component {
  public:
    using Handler = std::function<void(engine::Object*)>;

    engine::Ref<engine::Camera> mainCam;
    float tapMaxMove = 12;  // screen pixels a press may travel and still tap

    ClickManager();

    // Calls the operation the object's tag stands for; other tags do nothing.
    void ControlByTag(engine::Object* o);
    // Sets the call of a tag, adding the tag when the table lacks it.
    void SetHandler(const std::string& tag, Handler handler);
    bool Handles(const std::string& tag) const;
    // The object of the top-most collider under a screen point, or null.
    engine::Object* ObjectAt(engine::Vec2 screen) const;

    void Update() override;

  private:
    struct Entry {
        std::string tag;
        Handler call;  // empty: the class that answers the tag is not in the game yet
    };
    std::vector<Entry> table;

    engine::Camera* Cam() const;
    bool pressing = false;
    engine::Vec2 pressAt{};
};

}  // namespace pond
