/*
 * Moves ads between idle, loading, loaded, showing and gone under one mutex, and hands the
 * resulting notices to a worker thread that runs the listeners. Load just arms a timer; Tick
 * counts it down and settles the outcome. Show then claims the banner or full-screen slot, and
 * Tick runs the full-screen countdown. State changes are finished before Deliver queues their
 * notices, so a listener sees the new state and can act on it at once. Listeners run with the
 * mutex released while a main-thread caller blocks in Deliver.
 */
#include "engine/platform/AdNetwork.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/render/RenderTarget.h"

namespace engine {

namespace {

using Ad = AdNetwork::Ad;

// Frame times add up in floats; a countdown this close to zero has run out.
constexpr double kEpsilon = 1e-6;

// Shares ownership of the ad, so an ad destroyed while its notice is queued stays valid until the
// worker has dealt with it. The text is the error for Failed and the reward type for Reward.
struct Notice {
    enum class Type { Loaded, Failed, Opening, Reward, Closed };
    Type type;
    std::shared_ptr<Ad> ad;
    std::string text{};
    int amount = 0;
};

// The session: everything below is guarded by m.
struct Network {
    std::mutex m;
    std::condition_variable wake;  // the network's thread: notices queued, or stop
    std::condition_variable done;  // the caller: the queue has been delivered
    std::deque<Notice> queue;
    // True while the worker runs a listener with m released. The queue is already empty during the
    // last listener, so Deliver has to check this as well.
    bool busy = false;
    bool stop = false;
    bool running = false;
    std::thread thread;
    std::thread::id threadId;

    AdNetwork::Config config;
    std::mt19937_64 rng;
    // Goes up with each Init. An ad carries the number it was created under, which is how ads left
    // from an earlier session are told apart.
    uint64_t session = 0;
    std::vector<std::shared_ptr<Ad>> ads;
    std::deque<bool> steering;

    std::shared_ptr<Ad> onShow;  // the full-screen ad up now
    double countdown = 0;
    double secondsLeft = 0;
    bool closeEnabled = false;
    bool rewardEarned = false;
    std::shared_ptr<Ad> banner;

    ~Network() {
        // A program that never called Shutdown still ends without a running thread.
        if (thread.joinable()) {
            {
                std::lock_guard lk(m);
                stop = true;
            }
            wake.notify_all();
            thread.join();
        }
    }
};

Network& N() {
    static Network n;
    return n;
}

double Uniform01(std::mt19937_64& rng) {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53. The
    // result is at least 0 and below 1.
    return static_cast<double>(rng() >> 11) * 0x1.0p-53;
}

bool Live(const Network& n, uint64_t session) {
    return n.running && session == n.session;
}

// Turns a plain reference into the shared owner that the slots and notices need. Null means the
// network no longer holds the ad.
std::shared_ptr<Ad> Find(Network& n, const Ad* ad) {
    for (auto& a : n.ads)
        if (a.get() == ad) return a;
    return nullptr;
}

// Hands notices to the network's thread; a main-thread caller waits until all are
// delivered (lk is released meanwhile), a caller on the network's thread does not.
void Deliver(std::unique_lock<std::mutex>& lk, std::vector<Notice> notices) {
    auto& n = N();
    if (notices.empty() || !n.running) return;
    for (auto& x : notices) n.queue.push_back(std::move(x));
    n.wake.notify_one();
    // A listener that waited here would wait for itself, since busy stays true until it returns.
    // Its notices stay queued, and the main-thread caller keeps waiting until they have been
    // delivered too.
    if (std::this_thread::get_id() == n.threadId) return;
    n.done.wait(lk, [&] { return n.queue.empty() && !n.busy; });
}

}  // namespace

// ---- Ad ----

void Ad::SetReward(std::string type, int amount) {
    // The lock is needed because Tick and CloseOverlay copy these two fields into a Reward notice.
    // A change made after that does not alter the notice already queued.
    std::lock_guard lk(N().m);
    rewardType_ = std::move(type);
    rewardAmount_ = amount;
}

void Ad::Load() {
    AdNetwork::LoadAd(*this);
}

bool Ad::IsLoaded() const {
    auto& n = N();
    std::lock_guard lk(n.m);
    return Live(n, session_) && state_ == State::Loaded;
}

bool Ad::IsLoading() const {
    auto& n = N();
    std::lock_guard lk(n.m);
    return Live(n, session_) && state_ == State::Loading;
}

bool Ad::Show() {
    return AdNetwork::ShowAd(*this);
}

void Ad::Hide() {
    AdNetwork::HideAd(*this);
}

void Ad::Destroy() {
    AdNetwork::DestroyAd(*this);
}

// ---- AdNetwork ----

void AdNetwork::Init(const Config& config) {
    // Joins an earlier worker first, since assigning over a joinable std::thread would end the
    // program. It has to come before the lock, because Shutdown takes m itself.
    Shutdown();
    auto& n = N();
    std::lock_guard lk(n.m);
    n.config = config;
    n.rng.seed(config.seed);
    ++n.session;
    n.running = true;
    n.stop = false;
    n.busy = false;
    // The new thread blocks on m until Init returns, so it cannot run a listener before threadId
    // is set.
    n.thread = std::thread(&AdNetwork::ThreadMain);
    n.threadId = n.thread.get_id();
}

void AdNetwork::Shutdown() {
    auto& n = N();
    {
        std::lock_guard lk(n.m);
        // The worker cannot join itself, so a call from a listener is refused. Returning early
        // when nothing runs also leaves steering untouched, which lets outcomes queued before Init
        // reach the new session.
        if (!n.running || std::this_thread::get_id() == n.threadId) return;
        // Callers may still hold these ads. Gone makes their later calls do nothing and makes the
        // worker skip notices still queued for them.
        for (auto& ad : n.ads) ad->state_ = Ad::State::Gone;
        n.ads.clear();
        n.steering.clear();
        n.onShow.reset();
        n.banner.reset();
        n.running = false;
        n.stop = true;
    }
    n.wake.notify_all();
    // Joined with m released, because the worker needs m to wake up and see stop.
    n.thread.join();
    std::lock_guard lk(n.m);
    n.queue.clear();
    n.threadId = {};
}

bool AdNetwork::IsRunning() {
    auto& n = N();
    std::lock_guard lk(n.m);
    return n.running;
}

std::shared_ptr<Ad> AdNetwork::Create(AdKind kind, std::string unitId) {
    // IsRunning and Init each take m and let it go, so they must run before the lock below; m is
    // not recursive.
    if (!IsRunning()) Init();
    auto& n = N();
    std::lock_guard lk(n.m);
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<Ad> ad(new Ad(kind, std::move(unitId), n.session));
    n.ads.push_back(ad);
    return ad;
}

void AdNetwork::ThreadMain() {
    auto& n = N();
    std::unique_lock lk(n.m);
    for (;;) {
        n.wake.wait(lk, [&] { return n.stop || !n.queue.empty(); });
        // Reached with an empty queue only when stop is set. Notices still queued at a stop are
        // therefore drained before the thread ends.
        if (n.queue.empty()) break;
        Notice x = std::move(n.queue.front());
        n.queue.pop_front();
        std::function<void()> call;
        // The listener is copied under the lock, so replacing or destroying the ad's own copy
        // cannot disturb the call. For an ad that is Gone, call stays empty and the notice is
        // dropped.
        if (x.ad->state_ != Ad::State::Gone) {
            switch (x.type) {
                case Notice::Type::Loaded:
                    call = x.ad->onLoaded;
                    break;
                case Notice::Type::Failed:
                    // Wrapped only when a listener is set: the lambda itself would never test as
                    // empty, and calling an empty std::function throws.
                    if (auto f = x.ad->onFailedToLoad) call = [f, e = x.text] { f(e); };
                    break;
                case Notice::Type::Opening:
                    call = x.ad->onOpening;
                    break;
                case Notice::Type::Reward:
                    if (auto f = x.ad->onUserEarnedReward)
                        call = [f, t = x.text, a = x.amount] { f(t, a); };
                    break;
                case Notice::Type::Closed:
                    call = x.ad->onClosed;
                    break;
            }
        }
        n.busy = true;
        // Listeners may call Load, Show or Destroy, which lock m, so holding it here would
        // deadlock.
        lk.unlock();
        if (call) call();
        // Drops the captures and possibly the last owner of the ad while m is still free, since
        // their destructors can run listener-owned code.
        call = nullptr;
        x = {};
        lk.lock();
        n.busy = false;
        // If the listener queued more notices, the waiting caller is left asleep until those are
        // delivered as well.
        if (n.queue.empty()) n.done.notify_all();
    }
}

void AdNetwork::LoadAd(Ad& ad) {
    auto& n = N();
    std::lock_guard lk(n.m);
    // Only an idle ad starts, so a second Load neither restarts the timer nor replaces an ad that
    // is ready.
    if (!Live(n, ad.session_) || ad.state_ != Ad::State::Idle) return;
    ad.state_ = Ad::State::Loading;
    ad.loadLeft_ = n.config.loadSeconds;
}

bool AdNetwork::ShowAd(Ad& ad) {
    auto& n = N();
    std::unique_lock lk(n.m);
    if (!Live(n, ad.session_) || ad.state_ != Ad::State::Loaded) return false;
    std::shared_ptr<Ad> self = Find(n, &ad);
    if (!self) return false;
    if (ad.kind_ == AdKind::Banner) {
        // Takes the place of any banner already up. The state stays Loaded, so a hidden banner can
        // be shown again without another Load, and no Opening notice is sent.
        n.banner = self;
        return true;
    }
    // One full-screen ad at a time. The refused ad stays Loaded and can be shown later.
    if (n.onShow) return false;
    ad.state_ = Ad::State::Showing;
    n.onShow = self;
    n.countdown =
        ad.kind_ == AdKind::Rewarded ? n.config.rewardedSeconds : n.config.interstitialSeconds;
    n.secondsLeft = n.countdown;
    // A countdown configured as zero allows closing at once, without waiting for a Tick.
    n.closeEnabled = n.countdown <= kEpsilon;
    n.rewardEarned = false;
    Deliver(lk, {Notice{Notice::Type::Opening, self}});
    return true;
}

void AdNetwork::HideAd(Ad& ad) {
    auto& n = N();
    std::lock_guard lk(n.m);
    if (n.banner.get() == &ad) n.banner.reset();
}

void AdNetwork::DestroyAd(Ad& ad) {
    auto& n = N();
    // Declared before lk, so it is destroyed after lk has unlocked.
    std::shared_ptr<Ad> keep;  // released after the lock, in case it is the last owner
    std::lock_guard lk(n.m);
    if (!Live(n, ad.session_) || ad.state_ == Ad::State::Gone) return;
    ad.state_ = Ad::State::Gone;
    // An ad destroyed while on show leaves the screen without a Closed notice.
    if (n.onShow.get() == &ad) n.onShow.reset();
    if (n.banner.get() == &ad) n.banner.reset();
    auto it = std::find_if(n.ads.begin(), n.ads.end(), [&](auto& a) { return a.get() == &ad; });
    if (it != n.ads.end()) {
        keep = std::move(*it);
        n.ads.erase(it);
    }
}

void AdNetwork::Tick(float dt) {
    auto& n = N();
    std::unique_lock lk(n.m);
    // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
    if (!n.running || !(dt > 0)) return;
    std::vector<Notice> out;
    // Notices are only collected during this loop. Deliver releases m, and a listener could then
    // create or destroy ads and invalidate the iteration.
    for (auto& ad : n.ads) {
        if (ad->state_ != Ad::State::Loading) continue;
        ad->loadLeft_ -= dt;
        if (ad->loadLeft_ > kEpsilon) continue;
        bool ok = true;
        // Steered outcomes go to loads in the order they finish, not the order they started, and
        // draw no random number. With false then true queued, the first load to finish fails and
        // the second succeeds.
        if (!n.steering.empty()) {
            ok = n.steering.front();
            n.steering.pop_front();
        } else if (n.config.randomFailures) {
            // With failChance 0.1, a draw of 0.05 fails and 0.1 succeeds. A chance of 0 never
            // fails and 1 always does.
            ok = Uniform01(n.rng) >= n.config.failChance;
        }
        // A failed ad goes back to Idle, so its failure listener can call Load again straight
        // away.
        ad->state_ = ok ? Ad::State::Loaded : Ad::State::Idle;
        out.push_back(ok ? Notice{Notice::Type::Loaded, ad}
                         : Notice{Notice::Type::Failed, ad, "no fill"});
    }
    if (n.onShow && !n.closeEnabled) {
        n.secondsLeft -= dt;
        if (n.secondsLeft <= kEpsilon) {
            n.secondsLeft = 0;
            n.closeEnabled = true;
            // rewardEarned is shared with CloseOverlay, so one showing pays once whichever of them
            // gets there first.
            if (n.onShow->kind_ == AdKind::Rewarded && !n.rewardEarned) {
                n.rewardEarned = true;
                out.push_back({Notice::Type::Reward, n.onShow, n.onShow->rewardType_,
                               n.onShow->rewardAmount_});
            }
        }
    }
    Deliver(lk, std::move(out));
}

AdNetwork::OverlayState AdNetwork::Overlay() {
    auto& n = N();
    std::lock_guard lk(n.m);
    OverlayState o;
    o.bannerShown = n.banner != nullptr;
    if (!n.onShow) return o;
    o.showing = true;
    o.kind = n.onShow->kind_;
    o.unitId = n.onShow->unitId_;
    o.secondsLeft = static_cast<float>(n.secondsLeft);
    o.countdownSeconds = static_cast<float>(n.countdown);
    o.closeEnabled = n.closeEnabled;
    o.rewardEarned = n.rewardEarned;
    return o;
}

// Frees the slot and returns the ad to Idle before delivering, so an onClosed listener can load it
// again or show another ad. When a reward is still due it is queued ahead of Closed.
bool AdNetwork::CloseOverlay(bool withReward) {
    auto& n = N();
    std::unique_lock lk(n.m);
    if (!n.onShow) return false;
    std::shared_ptr<Ad> ad = std::move(n.onShow);
    n.onShow.reset();
    std::vector<Notice> out;
    if (withReward && ad->kind_ == AdKind::Rewarded && !n.rewardEarned) {
        n.rewardEarned = true;
        out.push_back({Notice::Type::Reward, ad, ad->rewardType_, ad->rewardAmount_});
    }
    out.push_back({Notice::Type::Closed, ad});
    ad->state_ = Ad::State::Idle;
    Deliver(lk, std::move(out));
    return true;
}

bool AdNetwork::ClickOverlay(float x01, float y01) {
    // Works on a snapshot, because Overlay has released m by the time CloseOverlay needs to lock
    // it.
    const OverlayState o = Overlay();
    if (o.showing) {
        if (o.closeEnabled && CloseButtonArea().Contains({x01, y01})) CloseOverlay(false);
        return true;  // a full-screen ad takes every click
    }
    return o.bannerShown && BannerArea().Contains({x01, y01});
}

void AdNetwork::SteerNextLoad(bool succeed) {
    auto& n = N();
    std::lock_guard lk(n.m);
    // Needs no running session; the entry waits until a load finishes.
    n.steering.push_back(succeed);
}

bool AdNetwork::DriverReward() {
    return CloseOverlay(true);
}

bool AdNetwork::DriverClose() {
    return CloseOverlay(false);
}

void AdNetwork::DrawOverlay(RenderTarget& target) {
    const OverlayState o = Overlay();
    const float w = static_cast<float>(target.Width());
    const float h = static_cast<float>(target.Height());
    // Scales screen fractions to pixels: on a target 1000 high, the banner's y of 0.92 becomes
    // 920.
    auto px = [&](Rect r) { return Rect{r.x * w, r.y * h, r.w * w, r.h * h}; };

    if (o.bannerShown) {
        const Rect b = px(BannerArea());
        target.FillRect(b, Color::Hex(0x2b3a55));
        const float pad = b.h * 0.15f;
        target.FillRect({b.x + pad, b.y + pad, b.h - 2 * pad, b.h - 2 * pad}, Color::Hex(0xf2b134));
        target.FillRect({b.x + b.h + pad, b.y + b.h * 0.3f, b.w * 0.45f, b.h * 0.14f},
                        Color::Hex(0xdfe6f0));
        target.FillRect({b.x + b.h + pad, b.y + b.h * 0.58f, b.w * 0.3f, b.h * 0.1f},
                        Color::Hex(0x9fb0c8));
        target.FillRect({b.x + b.w * 0.78f, b.y + b.h * 0.22f, b.w * 0.18f, b.h * 0.56f},
                        Color::Hex(0x3fb37f));
    }
    if (!o.showing) return;

    const Color accent = o.kind == AdKind::Rewarded ? Color::Hex(0xf2b134) : Color::Hex(0x3fa7b3);
    target.FillRect({0, 0, w, h}, Color::Hex(0x0d1220, 0.96f));
    const Rect card = px({0.1f, 0.22f, 0.8f, 0.42f});
    target.FillRect(card, Color::Hex(0x1f2a40));
    target.FillRect({card.x, card.y, card.w, card.h * 0.55f}, accent);
    target.FillRect(
        {card.x + card.w * 0.08f, card.y + card.h * 0.64f, card.w * 0.7f, card.h * 0.07f},
        Color::Hex(0xdfe6f0));
    target.FillRect(
        {card.x + card.w * 0.08f, card.y + card.h * 0.76f, card.w * 0.5f, card.h * 0.05f},
        Color::Hex(0x9fb0c8));

    // The countdown as a bar that empties; full width means it just started.
    const Rect bar = px({0.1f, 0.7f, 0.8f, 0.018f});
    target.FillRect(bar, Color::Hex(0x3a4560));
    // With 3.75 of 15 seconds left the bar is a quarter full. The test avoids dividing by a zero
    // countdown.
    const float left = o.countdownSeconds > 0 ? o.secondsLeft / o.countdownSeconds : 0;
    if (left > 0) target.FillRect({bar.x, bar.y, bar.w * left, bar.h}, accent);

    // The close button: a cross of small squares, bright once it can be used.
    const Rect c = px(CloseButtonArea());
    target.FillRect(c, o.closeEnabled ? Color::Hex(0xf0f3f8) : Color::Hex(0x4a5570, 0.8f));
    const Color mark = o.closeEnabled ? Color::Hex(0x1a2236) : Color::Hex(0x7d88a3);
    // The cross is laid out in the largest square centred in the button, so it keeps its shape
    // when the button is not square.
    const float side = std::min(c.w, c.h);
    const float dot = side * 0.12f;
    const float x0 = c.x + (c.w - side) / 2 + side * 0.25f;
    const float y0 = c.y + (c.h - side) / 2 + side * 0.25f;
    // Leaves room for the last square. With side 100, dot is 12 and span 38, so squares start from
    // 25 to 63 and the cross ends at 75, with equal margins.
    const float span = side * 0.5f - dot;
    constexpr int kDots = 7;
    for (int i = 0; i < kDots; ++i) {
        const float f = span * i / (kDots - 1);
        target.FillRect({x0 + f, y0 + f, dot, dot}, mark);
        target.FillRect({x0 + span - f, y0 + f, dot, dot}, mark);
    }
}

}  // namespace engine
