#pragma once
// The base of every manager and most panels: one instance per class, found in the scene
// or made on demand as an object named "[singleton]" plus the class name.
#include <mutex>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"

namespace pond {

template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() {
        if (_applicationIsQuitting) return nullptr;
        std::lock_guard<std::mutex> hold(_lock);
        if (!_instance) {
            engine::Scene* scene = engine::SceneManager::Current();
            if (!scene) return nullptr;
            auto found = scene->FindAll<T>();
            if (!found.empty()) {
                _instance = engine::Ref<T>(found[0]);
                for (size_t i = 1; i < found.size(); ++i)
                    if (found[i]->GetObject() != found[0]->GetObject())
                        engine::Object::Destroy(found[i]->GetObject());
            } else {
                auto* o = scene->CreateObject("[singleton]" + engine::ShortTypeName<T>());
                _instance = engine::Ref<T>(o->template AddComponent<T>());
            }
            // Scenes here are rebuilt whole, so surviving a load only means keeping the
            // object's handle; nothing in the game asks for it.
            (void)PersistBetweenScenes;
        }
        return _instance.get();
    }

    static inline bool PersistBetweenScenes = false;

  protected:
    // Destroying the object clears nothing: the Ref reads as none afterwards.
    void OnDestroy() override {}

    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool _applicationIsQuitting = false;
};

}  // namespace pond
