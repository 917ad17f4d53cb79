#pragma once
// Object templates addressed by resource path ("Fish/Ticket"): a builder per path fills a
// new object; each copy is made hidden so that nothing of it runs before it is placed.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class Prefabs {
  public:
    using Builder = std::function<void(Object&)>;
    static void Register(const std::string& path, Builder b) { Builders()[path] = std::move(b); }
    static bool Has(const std::string& path) { return Builders().count(path) > 0; }
    // A new hidden root object of scene built from the template; nullptr when unknown.
    static Object* Instantiate(const std::string& path, Scene& scene) {
        auto it = Builders().find(path);
        if (it == Builders().end()) return nullptr;
        Object* o = scene.CreateObject(path.substr(path.rfind('/') + 1));
        o->SetActive(false);
        it->second(*o);
        return o;
    }
    static void Clear() { Builders().clear(); }

  private:
    static std::map<std::string, Builder>& Builders() {
        static std::map<std::string, Builder> b;
        return b;
    }
};

}  // namespace engine
