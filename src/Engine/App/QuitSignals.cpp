#include "Engine/App/QuitSignals.h"

#include <csignal>

namespace Engine {
namespace {

// A signal handler may only set a flag like this one.
volatile std::sig_atomic_t received = 0;

extern "C" void NoteQuitSignal(int signal) { received = signal; }

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // the writer thread's system calls carry on
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

int QuitSignals::Received() { return received; }

}  // namespace Engine
