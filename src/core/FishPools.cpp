#include "core/FishPools.h"

#include <stdexcept>

#include "engine/scene/Prefabs.h"

namespace pond {

engine::Object* FishPools::Take(const std::string& name, engine::Object* parent) {
    engine::Object* o = nullptr;
    auto& list = pool[name];
    while (!o && !list.empty()) {  // a parked object destroyed with its scene is skipped
        o = list.front().get();
        list.pop_front();
    }
    if (!o) {
        // A bare name is a drop of "Fish/"; a name with a folder is a template path itself.
        const bool bare = name.find('/') == std::string::npos;
        const std::string path = bare ? "Fish/" + name : name;
        o = engine::Prefabs::Instantiate(path, *GetObject()->GetScene());
        if (!o) throw std::logic_error("no template " + path);
        o->name = path.substr(path.rfind('/') + 1);
    }
    o->SetParent(parent, false);
    return o;
}

engine::Object* FishPools::GetObject(const std::string& name, engine::Object* parent) {
    engine::Object* o = Take(name, parent);
    o->SetActive(true);  // after parenting, so its show step runs in the new parent's space
    return o;
}

engine::Object* FishPools::GetObjectHide(const std::string& name, engine::Object* parent) {
    engine::Object* o = Take(name, parent);
    o->SetActive(false);
    o->localScale = engine::Vec3::One();
    return o;
}

void FishPools::PushObject(const std::string& name, engine::Object* object) {
    object->SetActive(false);
    object->SetParent(GetObject(), true);
    pool[name].push_back(engine::Ref<engine::Object>(object));
}

size_t FishPools::Parked(const std::string& name) const {
    auto it = pool.find(name);
    return it == pool.end() ? 0 : it->second.size();
}

}  // namespace pond
