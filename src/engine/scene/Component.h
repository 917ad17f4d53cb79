#pragma once
// Behaviour attached to an object. The scene calls Awake when the object is first shown,
// OnEnable/OnDisable as it is shown and hidden, Start once before its first Update, then
// Update and LateUpdate every frame while shown; OnDestroy when the object goes.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class Collider2D;

class Component {
  public:
    virtual ~Component() = default;
    Object* GetObject() const { return object_; }
    Object* gameObject() const { return object_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Shown, enabled and awake: the component takes part in frames.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    // Adds the fields this component owns to the driver's `show` of its object.
    virtual void Describe(nlohmann::ordered_json&) {}

    // Timed calls, named so they can be tested and cancelled. They run while the component
    // lives, shown or not, and stop with it.
    void Invoke(const std::string& name, std::function<void()> fn, float delay);
    void InvokeRepeating(const std::string& name, std::function<void()> fn, float firstDelay,
                         float interval);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;
    void CancelInvoke(const std::string& name);
    void CancelInvoke();

    // Frame routines stop when the object is hidden or destroyed.
    void StartRoutine(Routine r);
    void StopAllRoutines();

  private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool framed_ = true;  // has frame calls of its own to run
};

}  // namespace engine
