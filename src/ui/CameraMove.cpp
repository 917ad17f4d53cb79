#include "ui/CameraMove.h"

#include <cmath>

#include "core/GameManager.h"
#include "engine/platform/Input.h"
#include "engine/scene/DebugState.h"
#include "engine/tween/Tweens.h"
#include "ui/CameraData.h"
#include "ui/GameCamera.h"
#include "ui/WorldPointer.h"

namespace pond {

using namespace engine;

namespace {

// Screen pixels turned y up, so a drag's offset points the way the world moves.
Vec3 UpPixels(Vec2 p) {
    return {p.x, (float)Camera::screenHeight - p.y, 0};
}

float FingerDistance() {
    return Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
}

}  // namespace

Camera* CameraMove::Cam() const {
    if (Camera* c = mainCam.get()) return c;
    return GetObject()->GetComponent<Camera>();
}

float CameraMove::DragProportion(float size) {
    return Clamp(size * kDragPerSize, kDragMin, kDragMax);
}

namespace {
Vec2 HalfView(const Camera* cam) {
    float h = cam ? cam->orthographicSize : 0;
    return {h * (float)Camera::screenWidth / (float)Camera::screenHeight, h};
}
}  // namespace

Vec2 CameraMove::ClampToBounds(Vec2 c) const {
    CameraRoom pond;
    pond.xMin = xMin;
    pond.xMax = xMax;
    pond.yMin = yMin;
    pond.yMax = yMax;
    pond.followsZoom = boundsFollowZoom;
    pond.reach = Rect{xMin, yMin, xMax - xMin, yMax - yMin};
    return pond.Clamp(c, HalfView(Cam()));
}

void CameraMove::Awake() {
    Tool::EventRegister::EventStartListening<Tool::MoveCamToBuildEvent>(this);
    Tool::EventRegister::EventStartListening<Tool::ResetCamPosEvent>(this);
    DebugState::Register("camera", [self = Ref<CameraMove>(this)] {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        Camera* cam = self ? self->Cam() : nullptr;
        if (!cam) return j;
        auto round = [](float v) { return std::round((double)v * 1000) / 1000 + 0.0; };
        Vec3 p = cam->GetObject()->Position();
        j["pos"] = {round(p.x), round(p.y)};
        j["size"] = round(cam->orthographicSize);
        j["canMove"] = self->isCanMove;
        return j;
    });
}

void CameraMove::Start() {
    isCanMove = true;
    float a = (float)Camera::screenWidth / (float)Camera::screenHeight;
    if (a >= GameCamera::kPadAspect) {
        isPad = true;
        roomCamsize = GameCamera::kDesignSize;
        if (Camera* cam = Cam()) cam->GetObject()->SetPosition({0, 0, -10});
    } else {
        roomCamsize = GameCamera::kDesignSize * GameCamera::kDesignAspect / a;
    }
    if (Camera* cam = Cam(); cam && pondView)
        cam->GetObject()->SetPosition({pondView->x, pondView->y, -10});
    // The driver's `view` holds the camera as a drag would: the pond by these bounds,
    // a room at its fixed spot.
    Camera::dragBounds = [self = Ref<CameraMove>(this)](Vec2 c) {
        if (CameraData::rooms.empty() || CameraData::RoomAt(c).room == RoomType::Pond)
            return self ? self->ClampToBounds(c) : c;
        return CameraData::ClampToRoom(c, HalfView(self ? self->Cam() : nullptr));
    };
}

void CameraMove::OnDestroy() {
    Tool::EventRegister::EventStopListening<Tool::MoveCamToBuildEvent>(this);
    Tool::EventRegister::EventStopListening<Tool::ResetCamPosEvent>(this);
    Camera::dragBounds = nullptr;
}

void CameraMove::LateUpdate() {
    Camera* cam = Cam();
    if (!cam) return;
    bool down = WorldPointer::Down(), held = WorldPointer::Held();
    if (down) {
        pressOverUI = WorldPointer::OverUI();
        dragArmed = false;
    }
    if (!GameManager::isCompletedGuide || !isCanMove) {
        dragArmed = false;
        return;
    }
    // A press that began on the interface belongs to it until it is let go.
    if (held && pressOverUI) return;
    // Only a pointer that acts needs the interface's hit test, which visits every element.
    bool acting = down || held || Input::mouseScrollDelta() != 0 || Input::touchCount() > 0;
    if (acting && WorldPointer::OverUI()) return;

    if (Input::touchCount() <= 1) {
        Vec2 p = WorldPointer::Position();
        if (down || (held && rebase)) BeginDrag(p);
        if (held && dragArmed) DragStep(p);
    } else {
        rebase = true;
    }
    ZoomStep();
    // Zooming out near an edge would show past the reach: the view slides back in.
    if (boundsFollowZoom && !moveGlide.IsActive() && !dragGlide.IsActive()) {
        Vec3 at = cam->GetObject()->Position();
        Vec2 held = ClampToBounds(at.xy());
        if (held.x != at.x || held.y != at.y) cam->GetObject()->SetPosition({held.x, held.y, at.z});
    }
}

void CameraMove::BeginDrag(Vec2 pointer) {
    mouseStart = UpPixels(pointer);
    cameraStart = Cam()->GetObject()->Position();
    dragArmed = true;
    rebase = false;
    // The finger takes the view over from a programmed glide.
    moveGlide.Kill();
}

void CameraMove::DragStep(Vec2 pointer) {
    Camera* cam = Cam();
    mousePos = UpPixels(pointer);
    offset = mousePos - mouseStart;
    proportion = DragProportion(cam->orthographicSize);
    camPos = cameraStart - offset * proportion;
    Vec2 held = ClampToBounds(camPos.xy());
    camPos = {held.x, held.y, -10};
    dragGlide.Kill();
    dragGlide = Tweens::Move(cam->GetObject(), camPos, kDragGlide).SetEase(Ease::Linear);
}

void CameraMove::ZoomStep() {
    Camera* cam = Cam();
    // Zoom steps work from the last target; before the first one, from the size on screen.
    if (cameraSize <= 0) cameraSize = cam->orthographicSize;
    float w = Input::mouseScrollDelta();
    if (WorldPointer::Held() && curOperate == Operate::Exit) {
        curOperate = Operate::Drag;
    } else if (w != 0) {
        ZoomTo(Clamp(cameraSize - w, minDistance, maxDistance));
    } else if (curOperate != Operate::Scroll) {
        if (Input::touchCount() == 2) {
            curOperate = Operate::Scroll;
            oldScrollDistance = FingerDistance();
        }
    } else if (Input::touchCount() == 2) {
        float d = FingerDistance();
        newScrollDistance = d;
        if (d > 0 && oldScrollDistance > 0)
            ZoomTo(Clamp(cameraSize * oldScrollDistance / d, minDistance, maxDistance));
        oldScrollDistance = d;
    } else {
        curOperate = Operate::Exit;
    }
}

void CameraMove::ZoomTo(float size) {
    // A glide already on its way there runs on; restarting it every frame would only crawl.
    if (size == cameraSize && zoomTween.IsActive()) return;
    cameraSize = size;
    zoomTween.Kill();
    zoomTween =
        Tweens::OrthoSize(Cam(), size, kZoomGlide).SetEase(Ease::Linear).SetIgnoreTimeScale();
}

void CameraMove::Glide(Vec3 to, float size) {
    Camera* cam = Cam();
    for (Tween* t : {&dragGlide, &zoomTween, &moveGlide, &moveSize}) t->Kill();
    dragArmed = false;
    cameraSize = size;
    moveGlide = Tweens::Move(cam->GetObject(), to, kMoveGlide).SetEase(Ease::Linear);
    moveSize = Tweens::OrthoSize(cam, size, kMoveGlide).SetEase(Ease::Linear);
}

Vec3 CameraMove::PondPoint() const {
    // MoveCamToBuild puts the camera 2 below the point it is given.
    return pondView ? Vec3{pondView->x, pondView->y + 2, 0} : Vec3{0, 4, 0};
}

void CameraMove::MoveCamToBuild(Vec3 pos) {
    Camera* cam = Cam();
    if (!cam) return;
    isCanMove = true;
    camOldPos = cam->GetObject()->Position();
    camOrSizes = cam->orthographicSize;
    Glide({pos.x, pos.y - 2, pos.z - 10}, roomCamsize);
}

void CameraMove::MoveCamToRoom(Vec3 pos) {
    Camera* cam = Cam();
    if (!cam) return;
    isCanMove = false;
    camOldPos = cam->GetObject()->Position();
    camOrSizes = cam->orthographicSize;
    // A room with a view of its own in the designer's data is shown from there.
    const CameraRoom& room = CameraData::RoomAt(pos.xy());
    Vec2 to = !CameraData::rooms.empty() && room.hasView ? room.view : Vec2{pos.x, pos.y + 1};
    Glide({to.x, to.y, pos.z - 10}, roomCamsize);
}

void CameraMove::ResetCamPos() {
    // Nothing saved yet: a glide to size 0 would collapse the view.
    if (!Cam() || camOrSizes <= 0) return;
    Glide(camOldPos, camOrSizes);
}

}  // namespace pond
