#include "engine/app/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace rt {

namespace {

volatile std::sig_atomic_t received = 0;

// Only an async-signal-safe store here: the frame loop does the rest.
extern "C" void NoteQuit(int) { received = 1; }

}  // namespace

void QuitSignals::Install() {
    struct sigaction action = {};
    action.sa_handler = NoteQuit;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

bool QuitSignals::Received() { return received != 0; }

}  // namespace rt
