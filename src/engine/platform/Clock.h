#pragma once
// The game's clocks. The device clock is local time as the device shows it (the player can
// move it); the trusted clock is not moved by changes of the device date: it counts time
// since boot, remembered across runs in the save store's meta table. Fake clocks stand in
// for both in headless runs and tests. All reads go through Clocks, so they can be swapped.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/DateTime.h"

namespace engine {

class SaveStore;

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() = 0;
};

// Local civil time from the system; moves when the player changes the device date.
class DeviceClock : public Clock {
  public:
    DateTime Now() override;
};

// A clock set and moved by hand, for headless runs and tests.
class FakeClock : public Clock {
  public:
    explicit FakeClock(DateTime start = DateTime::FromCivil(2021, 1, 1)) : now_(start) {}
    DateTime Now() override { return now_; }
    void Advance(int64_t seconds) { now_ = now_.AddSeconds(seconds); }
    void Set(DateTime t) { now_ = t; }

  private:
    DateTime now_;
};

// Time that changing the device date does not move. Within one boot it runs on
// CLOCK_BOOTTIME from a remembered anchor, so it continues exactly across runs; after a
// reboot it resumes from max(last remembered moment, device time). It never runs back.
class TrustedClock : public Clock {
  public:
    // Where the clock reads the world; injectable for tests.
    struct Sources {
        std::function<DateTime()> wall;        // the device's local time
        std::function<int64_t()> bootSeconds;  // seconds since boot, date changes aside
        std::function<std::string()> bootId;   // changes with every boot
        static Sources System();
    };

    // store may be null (nothing remembered). The clock reads and writes the meta key
    // kMetaKey.
    explicit TrustedClock(SaveStore* store, Sources sources = Sources::System());
    DateTime Now() override;

    static constexpr const char* kMetaKey = "engine.trustedClock";
    static constexpr int64_t kRememberEvery = 60;  // seconds of trusted time between saves

  private:
    void Remember(DateTime moment, int64_t boot);

    SaveStore* store_;
    Sources sources_;
    std::string bootId_;
    int64_t anchorBoot_ = 0;  // boot seconds at anchorMoment_
    DateTime anchorMoment_;
    DateTime last_;        // the latest moment returned
    DateTime remembered_;  // the moment last written to the store
};

// Global access to the two clocks the game reads.
class Clocks {
  public:
    static Clock& Device();
    // Until one is installed, a TrustedClock with no memory across runs: the program
    // installs one over its save store once the store is open.
    static Clock& Trusted();
    // Either may be null to return to the default. The caller keeps ownership.
    static void Install(Clock* device, Clock* trusted);
};

}  // namespace engine
