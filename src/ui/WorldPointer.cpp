/*
 * Merges mouse and first finger into one pointer by asking the mouse first and using touch 0 only
 * while no mouse button is active.
 */
#include "ui/WorldPointer.h"

#include "core/Common.h"
#include "engine/platform/Input.h"
#include "engine/ui/UIEventSystem.h"

namespace pond {

using engine::Input;
using engine::Touch;

// The release frame counts as mouse use too, so a click's Up and Position still come from the
// mouse while a finger is on the screen.
bool WorldPointer::TouchIsPrimary() {
    return Input::touchCount() > 0 && !Input::GetMouseButton() && !Input::GetMouseButtonDown() &&
           !Input::GetMouseButtonUp();
}

bool WorldPointer::Down() {
    if (Input::GetMouseButtonDown()) return true;
    return TouchIsPrimary() && Input::GetTouch(0).phase == Touch::Began;
}

// Any phase but Ended counts, which includes Began, so Down and Held are both true in the first
// frame.
bool WorldPointer::Held() {
    if (Input::GetMouseButton()) return true;
    return TouchIsPrimary() && Input::GetTouch(0).phase != Touch::Ended;
}

bool WorldPointer::Up() {
    if (Input::GetMouseButtonUp()) return true;
    return TouchIsPrimary() && Input::GetTouch(0).phase == Touch::Ended;
}

engine::Vec2 WorldPointer::Position() {
    return TouchIsPrimary() ? Input::GetTouch(0).position : Input::mousePosition();
}

bool WorldPointer::OverUI() {
    // The interface's own test follows the mouse; a finger is tested where it is.
    if (TouchIsPrimary()) return !engine::UIEventSystem::RaycastAll(Position()).empty();
    return Common::IsPointerOverUI();
}

}  // namespace pond
