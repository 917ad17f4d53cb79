/*
 * Loads the camera settings and puts the movement and tap components on the camera. BuildCamera
 * copies values out of CameraData, so LoadCameraData has to run first. A null camera is left
 * alone.
 */
#include "scenes/CameraScene.h"

#include "engine/scene/Camera.h"
#include "ui/CameraData.h"
#include "ui/CameraMove.h"
#include "ui/ClickManager.h"
#include "ui/GameCamera.h"

namespace pond {

using namespace engine;

bool LoadCameraData(const std::string& dataDir, std::string* error) {
    return CameraData::Load(dataDir, error);
}

void BuildCamera(Scene&, Object* camera) {
    if (!camera) return;
    auto* cam = camera->GetComponent<Camera>();
    camera->AddComponent<GameCamera>();

    auto* move = camera->AddComponent<CameraMove>();
    move->mainCam = Ref<Camera>(cam);
    // Movement starts with the pond room's limits.
    const CameraRoom& pond = CameraData::Room(RoomType::Pond);
    move->xMin = pond.xMin;
    move->xMax = pond.xMax;
    move->yMin = pond.yMin;
    move->yMax = pond.yMax;
    move->boundsFollowZoom = pond.followsZoom;
    // Without a view in the room's data, pondView keeps its own default.
    if (pond.hasView) move->pondView = pond.view;
    move->minDistance = CameraData::minDistance;
    move->maxDistance = CameraData::maxDistance;

    auto* click = camera->AddComponent<ClickManager>();
    click->mainCam = Ref<Camera>(cam);
    click->tapMaxMove = CameraData::tapMaxMove;
}

}  // namespace pond
