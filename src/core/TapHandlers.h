#pragma once
// What a tap on the world does, by the tag of the object under the finger. Each subsystem
// registers the tags of its own objects where it defines them; the click manager asks here.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/Object.h"

namespace pond {

class TapHandlers {
  public:
    using Handler = std::function<void(engine::Object*)>;

    static void Register(const std::string& tag, Handler handler) {
        Table()[tag] = std::move(handler);
    }
    // Objects with this tag take a tap before anything they lie on.
    static void TakesFirst(const std::string& tag) { First()[tag] = true; }
    static bool IsFirst(const std::string& tag) { return First().count(tag) > 0; }
    static const Handler* Find(const std::string& tag) {
        auto it = Table().find(tag);
        return it == Table().end() ? nullptr : &it->second;
    }

    // Registers, at namespace scope, a tag whose tap selects the object's T.
    template <class T>
    struct Selects {
        explicit Selects(const std::string& tag, bool first = false) {
            if (first) TakesFirst(tag);
            Register(tag, [](engine::Object* o) {
                if (auto* c = o->GetComponent<T>()) c->Selected();
            });
        }
    };

  private:
    static std::map<std::string, bool>& First() {
        static std::map<std::string, bool> first;
        return first;
    }
    static std::map<std::string, Handler>& Table() {
        static std::map<std::string, Handler> table;
        return table;
    }
};

}  // namespace pond
