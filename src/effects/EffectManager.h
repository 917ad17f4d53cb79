#pragma once
// The pond's two clouds: a small one that puffs where a place is built, upgraded or filled,
// and a large one. Each is one effect moved to where it is asked for, so however often the
// game asks, there are only ever two.
#include "core/InterfaceEvents.h"
#include "core/Singleton.h"
#include "engine/render/ParticlePuff.h"
#include "engine/scene/Math.h"

namespace pond {

class EffectManager : public Singleton<EffectManager>,
                      public Tool::IEventListener<Tool::PlayCloudEvent> {
  public:
    engine::Ref<engine::ParticlePuff> smallCloud, bigCloud;

    void PlaySmallCloud(engine::Vec3 point);
    void PlayBigCloud(engine::Vec3 point);

    void Awake() override;
    void OnDestroy() override;
    void OnEvent(Tool::PlayCloudEvent e) override;

  private:
    static void PlayAt(engine::ParticlePuff* cloud, engine::Vec3 point);
};

}  // namespace pond
