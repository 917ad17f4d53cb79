#pragma once
// Frame routines: a coroutine that waits with `co_await Wait{seconds}` or
// `co_await NextFrame{}` and is resumed by the scene on later frames.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct Wait {
    float seconds;
};
struct NextFrame {};

class Routine {
  public:
    struct promise_type {
        float waitLeft = 0;  // seconds still to wait; < 0 means "next frame"
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        std::suspend_always await_transform(Wait w) {
            waitLeft = w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            waitLeft = -1;
            return {};
        }
    };
    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    bool Done() const { return !h_ || h_.done(); }
    // Advances by dt; resumes the body when its wait is over. Returns false once finished.
    bool Step(float dt) {
        if (Done()) return false;
        auto& p = h_.promise();
        if (p.waitLeft > 0) {
            p.waitLeft -= dt;
            if (p.waitLeft > 0) return true;
        }
        p.waitLeft = 0;
        h_.resume();
        return !h_.done();
    }

  private:
    std::coroutine_handle<promise_type> h_{};
};

}  // namespace engine
