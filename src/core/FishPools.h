#pragma once
// The pool of drops and other short-lived pictures: parked copies of the "Fish/" templates
// (or of any template named by its path), hidden under the pool's own object and handed out
// again instead of being made anew.
#include <deque>
#include <map>
#include <string>

#include "core/Singleton.h"

namespace pond {

class FishPools : public Singleton<FishPools> {
  public:
    engine::Object* GetObject(const std::string& name, engine::Object* parent);
    engine::Object* GetObjectHide(const std::string& name, engine::Object* parent);
    void PushObject(const std::string& name, engine::Object* object);
    size_t Parked(const std::string& name) const;
    using engine::Component::GetObject;

  private:
    engine::Object* Take(const std::string& name, engine::Object* parent);
    static inline std::map<std::string, std::deque<engine::Ref<engine::Object>>> pool;
};

}  // namespace pond
