#pragma once
// The partner a rest place takes in, as the place sees it. Partners implement it and the
// partner roster answers Find, so the staff room needs no partner code.
#include <string>

#include "engine/scene/Object.h"

namespace pond {

class Rest;

class RestGuest {
  public:
    virtual ~RestGuest() = default;

    virtual engine::Object* GetObject() const = 0;
    // The name the save knows the guest by; empty for a guest without partner data.
    virtual std::string GuestName() const = 0;
    // The guest now belongs to the place and reads as resting.
    virtual void MarkResting(Rest& place) = 0;
    virtual void SetRest() = 0;
    virtual void SitRest(Rest& place) = 0;
    virtual void CompletedRest() = 0;
    virtual void Selected() = 0;

    static RestGuest* Find(const std::string& name) { return finder ? finder(name) : nullptr; }
    // Set by the roster when the partners are part of the game.
    static inline RestGuest* (*finder)(const std::string& name) = nullptr;
};

}  // namespace pond
