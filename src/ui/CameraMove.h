#pragma once
// Sits on the main camera: drags the view with the mouse or one finger inside the bounds,
// zooms it with the wheel or two fingers inside the size limits, and glides it to a pond
// building or into a room when other parts ask. In a room drag and zoom are off.
#include <optional>

#include "core/InterfaceEvents.h"
#include "core/Singleton.h"
#include "core/Types.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Math.h"
#include "engine/tween/Tween.h"

namespace pond {

class CameraMove : public Singleton<CameraMove>,
                   public Tool::IEventListener<Tool::MoveCamToBuildEvent>,
                   public Tool::IEventListener<Tool::ResetCamPosEvent> {
  public:
    static constexpr float kDragPerSize = 0.0007f;  // world units per pixel per unit of size
    static constexpr float kDragMin = 0.006f, kDragMax = 0.022f;
    static constexpr float kDragGlide = 0.01f, kZoomGlide = 0.1f, kMoveGlide = 0.3f;

    engine::Ref<engine::Camera> mainCam;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // camera centre while dragging
    // The bounds above hold the view's edges instead, so they widen as the view zooms in.
    bool boundsFollowZoom = false;
    // Where the view starts and returns to in the pond, as a camera centre (designer data).
    std::optional<engine::Vec2> pondView;
    engine::Vec3 offset{};                   // pointer travel since the press, pixels
    float maxDistance = 0, minDistance = 0;  // camera size while zooming
    Operate curOperate = Operate::Exit;
    bool isCanMove = true;

    // Glides to a point of the pond (the camera 2 below it) and frees drag and zoom.
    void MoveCamToBuild(engine::Vec3 pos);
    // Glides to a room's anchor (the camera 1 above it) and locks drag and zoom.
    void MoveCamToRoom(engine::Vec3 pos);
    // Glides back to where the last programmed move started.
    void ResetCamPos();

    // A camera centre held inside the bounds at the current zoom.
    engine::Vec2 ClampToBounds(engine::Vec2 centre) const;
    // The point MoveCamToBuild takes to bring the view back to the pond.
    engine::Vec3 PondPoint() const;
    // World units the view moves per pixel of drag at a camera size.
    static float DragProportion(float cameraSize);
    float RoomCamSize() const { return roomCamsize; }
    float ZoomTarget() const { return cameraSize; }
    bool IsPad() const { return isPad; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnEvent(Tool::MoveCamToBuildEvent e) override { MoveCamToBuild(e.position); }
    void OnEvent(Tool::ResetCamPosEvent) override { ResetCamPos(); }

  private:
    void BeginDrag(engine::Vec2 pointer);
    void DragStep(engine::Vec2 pointer);
    void ZoomStep();
    void ZoomTo(float size);
    void Glide(engine::Vec3 to, float size);
    engine::Camera* Cam() const;

    engine::Vec3 mouseStart{}, cameraStart{}, mousePos{}, camPos{};
    float proportion = 0;
    float cameraSize = 0;
    float oldScrollDistance = 0, newScrollDistance = 0;
    float roomCamsize = 0;
    bool isPad = false;
    engine::Vec3 camOldPos{};
    float camOrSizes = 0;

    bool pressOverUI = false;  // the press in progress began on the interface
    bool dragArmed = false;    // the press in progress began a drag
    bool rebase = false;       // a second finger came and went: restart the drag from here
    engine::Tween dragGlide, zoomTween, moveGlide, moveSize;
};

}  // namespace pond
