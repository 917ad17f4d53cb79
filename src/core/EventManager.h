#pragma once
// The game's typed publish-subscribe channel: an event type is an empty record, a listener
// implements IEventListener<T>. Used by the room chooser and the settings switches.
#include <cstddef>
#include <map>
#include <typeindex>
#include <vector>

namespace Tool {

class IEventListenerBase {
  public:
    virtual ~IEventListenerBase() = default;
};

template <class T>
class IEventListener : public IEventListenerBase {
  public:
    virtual void OnEvent(T eventType) = 0;
};

class EventManager {
  public:
    template <class T>
    static void AddListener(IEventListener<T>* listener) {
        auto& list = _subscribersList[typeid(T)];
        if (!SubscriptionExists(typeid(T), listener)) list.push_back(listener);
    }

    template <class T>
    static void RemoveListener(IEventListener<T>* listener) {
        auto it = _subscribersList.find(typeid(T));
        if (it == _subscribersList.end()) return;
        auto& list = it->second;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == static_cast<IEventListenerBase*>(listener)) {
                list.erase(list.begin() + (long)i);
                if (list.empty()) _subscribersList.erase(it);
                return;
            }
    }

    template <class T>
    static void TriggerEvent(T newEvent) {
        // The list is read anew each step: listeners added during the dispatch are heard
        // in it, and a removal shifts the rest down by one.
        for (std::size_t i = 0;; ++i) {
            auto it = _subscribersList.find(typeid(T));
            if (it == _subscribersList.end() || i >= it->second.size()) return;
            if (auto* l = dynamic_cast<IEventListener<T>*>(it->second[i])) l->OnEvent(newEvent);
        }
    }

    static bool SubscriptionExists(std::type_index type, const IEventListenerBase* receiver) {
        auto it = _subscribersList.find(type);
        if (it == _subscribersList.end()) return false;
        for (auto* l : it->second)
            if (l == receiver) return true;
        return false;
    }

    static bool HasEntry(std::type_index type) { return _subscribersList.count(type) > 0; }

  private:
    static inline std::map<std::type_index, std::vector<IEventListenerBase*>> _subscribersList;
};

class EventRegister {
  public:
    template <class T>
    static void EventStartListening(IEventListener<T>* caller) {
        EventManager::AddListener<T>(caller);
    }
    template <class T>
    static void EventStopListening(IEventListener<T>* caller) {
        EventManager::RemoveListener<T>(caller);
    }
};

// The events the game sends.
struct ClickPondDownEvent {};
struct ClickStaffRoomDownEvent {};
struct ClickCollectionDownEvent {};
struct ClickVoiceDownEvent {};
struct ClickShockDownEvent {};

}  // namespace Tool
