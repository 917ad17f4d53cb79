#pragma once
// A caught fish or a ticket lying beside a seat: it jumps out when shown, waits to be
// tapped, then flies to the bag or the ticket counter and goes back to the pool.
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace pond {

class Drop : public engine::Component {
  public:
    // The tag every drop template carries: taps and the quick pick-up find drops by it.
    static constexpr char kTag[] = "Fish";
    static constexpr char kTicketName[] = "Ticket";

    explicit Drop(bool isTicket = false) : isTicket(isTicket) {}

    // Runs each time the drop is taken from the pool and shown.
    void ShowFish();
    // The tap on the drop (world input, quick pick-up, auto pick-up).
    void Selected();

    bool IsClick() const { return isClick; }
    bool IsTicket() const { return isTicket; }
    // Drops lying in the world, waiting for a tap.
    static int LyingCount(const engine::Scene& scene);

    void OnEnable() override { ShowFish(); }

  private:
    float RestY() const;  // where the drop lies, above the object it came from
    void Land(bool isLeft);
    void Park();

    bool isClick = false;
    bool isTicket = false;
};

}  // namespace pond
