#include <csignal>

#include "app/App.h"
#include "app/Host.h"

int main(int argc, char** argv) {
    int status = pond::RunApp(argc, argv);
    // Everything is closed and cleaned up by now; end as the signal asked.
    if (int sig = pond::Host::StopSignal()) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    return status;
}
