/*
 * Supplies the device's local time and a second clock that counts on from an anchor, a moment
 * paired with a boot-seconds reading. The constructor takes the anchor from the store's saved pair
 * or from the device time, and Now adds the boot seconds elapsed since. Clocks hands out the
 * installed clocks, or built-in ones when none is installed.
 */
#include "engine/platform/Clock.h"

#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/platform/SaveStore.h"

namespace engine {

namespace {

DateTime LocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DateTime::FromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                               tm.tm_sec);
}

int64_t BootSeconds() {
    timespec ts{};
#ifdef CLOCK_BOOTTIME
    // This clock also counts time spent suspended, which the monotonic fallback on Linux does not.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0) return ts.tv_sec;
#endif
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec;
}

std::string BootId() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

Clock* gDevice = nullptr;
Clock* gTrusted = nullptr;

}  // namespace

DateTime DeviceClock::Now() {
    return LocalNow();
}

TrustedClock::Sources TrustedClock::Sources::System() {
    return {LocalNow, BootSeconds, BootId};
}

TrustedClock::TrustedClock(SaveStore* store, Sources sources)
    : store_(store), sources_(std::move(sources)) {
    bootId_ = sources_.bootId();
    int64_t boot = sources_.bootSeconds();
    DateTime wall = sources_.wall();

    // Memory: "<moment seconds> <boot seconds> <boot id>".
    bool haveMemory = false, sameBoot = false;
    int64_t moment = 0, memBoot = 0;
    if (store_) {
        std::istringstream in(store_->GetMeta(kMetaKey));
        std::string id;
        if (in >> moment >> memBoot) {
            haveMemory = true;
            in >> id;
            // An empty boot id never matches. With "1000 50 X" saved and the same boot now at 80,
            // the clock continues at 1030, whatever the device date says.
            sameBoot = !bootId_.empty() && id == bootId_ && boot >= memBoot;
        }
    }
    if (sameBoot) {
        anchorMoment_ = DateTime::FromSeconds(moment);
        anchorBoot_ = memBoot;
    } else {
        DateTime m = DateTime::FromSeconds(moment);
        // After a reboot, a saved 1000 beats a device time of 900 but gives way to 1200.
        anchorMoment_ = haveMemory && m > wall ? m : wall;
        anchorBoot_ = boot;
    }
    last_ = anchorMoment_.AddSeconds(boot - anchorBoot_);
    if (haveMemory && DateTime::FromSeconds(moment) > last_) last_ = DateTime::FromSeconds(moment);
    Remember(last_, boot);
}

DateTime TrustedClock::Now() {
    int64_t boot = sources_.bootSeconds();
    DateTime now = anchorMoment_.AddSeconds(boot - anchorBoot_);
    if (now < last_) now = last_;
    last_ = now;
    // A moment saved at 1000 is next replaced at 1060 or later, which spares the store a write on
    // each read.
    if (now - remembered_ >= kRememberEvery) Remember(now, boot);
    return now;
}

void TrustedClock::Remember(DateTime moment, int64_t boot) {
    remembered_ = moment;
    if (!store_) return;
    // The pair (moment, boot) lies on the same line as the anchor, so any saved pair
    // continues the clock exactly within this boot.
    store_->SetMeta(kMetaKey,
                    std::to_string(moment.Seconds()) + " " + std::to_string(boot) + " " + bootId_);
}

Clock& Clocks::Device() {
    static DeviceClock device;
    return gDevice ? *gDevice : device;
}

Clock& Clocks::Trusted() {
    if (gTrusted) return *gTrusted;
    // Without a store: the fallback must not outlive one it would point at.
    static TrustedClock fallback(nullptr);
    return fallback;
}

void Clocks::Install(Clock* device, Clock* trusted) {
    // Only the pointers are kept, so a clock must be uninstalled before it is destroyed.
    gDevice = device;
    gTrusted = trusted;
}

}  // namespace engine
