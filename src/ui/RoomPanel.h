#pragma once
// The room chooser: one button per room, heard through the event bus while the chooser is
// shown, and the room change itself behind the main screen's cover.
#include <vector>

#include "core/EventManager.h"
#include "core/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"

namespace pond {

class RoomPanel : public engine::Component,
                  public Tool::IEventListener<Tool::ClickPondDownEvent>,
                  public Tool::IEventListener<Tool::ClickStaffRoomDownEvent>,
                  public Tool::IEventListener<Tool::ClickCollectionDownEvent> {
  public:
    engine::Ref<engine::Object> win;
    std::vector<engine::Ref<engine::UIButton>> btnList;  // indexed by RoomType

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Active();
    void UnActive();
    void ShowBuildEntrance();
    void MoveToRoom(RoomType roomType);

    void OnEvent(Tool::ClickPondDownEvent) override { MoveToRoom(RoomType::Pond); }
    void OnEvent(Tool::ClickStaffRoomDownEvent) override { MoveToRoom(RoomType::StaffRoom); }
    void OnEvent(Tool::ClickCollectionDownEvent) override { MoveToRoom(RoomType::Collection); }
};

}  // namespace pond
