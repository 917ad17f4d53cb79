#pragma once
// The return window and the check behind it: once a minute, ended trips are closed, and the
// window shows who came home and the souvenir they brought, drawn by what the trip cost.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "travel/CollectionInfo.h"

namespace engine {
template <class T>
class LayoutBinding;
class UIImage;
}  // namespace engine

namespace pond {

struct Partner;

class UITravelCompleted : public Singleton<UITravelCompleted> {
  public:
    static constexpr float kFirstCheck = 10;
    static constexpr float kCheckEvery = 60;
    // Coins from which a trip draws from the middle and from the high pool.
    static constexpr int kMidFrom = 10000;
    static constexpr int kHighFrom = 15000;

    static const engine::LayoutBinding<UITravelCompleted>& Binding();

    // The head of the partner with ID n is entry n - 1.
    std::vector<engine::TextureRef> headList;
    engine::Ref<engine::Object> win;
    engine::Ref<engine::UIImage> head;
    engine::Ref<engine::UIImage> collectionImg;
    engine::Ref<engine::Object> souvenirInfo;
    engine::Ref<engine::Object> nothing;  // says so when the trip brought nothing
    engine::Ref<engine::Object> airplane;

    // Starts the repeating check; the scene builder calls it once.
    void Init();
    void OnDestroy() override;
    void TravelTimer();
    void TravelCompleted(Partner& partner);
    void SouvenirByCoin(int coin);
    void AirplaneMove();
    void Active();
    void UnActive();

    // The pool a trip of that cost draws from.
    static const std::vector<std::string>& PoolFor(int coin);
    // The souvenir of the last return; empty when it brought nothing.
    const std::string& LastSouvenir() const { return collection.Name_en; }

  private:
    CollectionInfo collection;
    std::vector<std::string> travelInfo;
};

}  // namespace pond
