#pragma once
// Lets `perf record` sample only a benchmark's timed loop, not its set-up: with BENCH_PERF_CONTROL
// naming perf's control fifo, the window enables perf's events while it lives and disables them
// when it ends. Without the variable it does nothing. It writes through the system calls, so the
// frames' allocation counts stay the same. See README.md for the command.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace bench {

class ProfileWindow {
  public:
    ProfileWindow() { Send("enable\n"); }
    ~ProfileWindow() { Send("disable\n"); }
    ProfileWindow(const ProfileWindow&) = delete;
    ProfileWindow& operator=(const ProfileWindow&) = delete;

  private:
    static void Send(const char* command) {
        const char* fifo = std::getenv("BENCH_PERF_CONTROL");
        if (!fifo) return;
        const int control = ::open(fifo, O_WRONLY);
        if (control < 0) return;
        // A failed write (perf went away) leaves the run unprofiled, nothing more.
        [[maybe_unused]] const ssize_t written = ::write(control, command, std::strlen(command));
        ::close(control);
    }
};

}  // namespace bench
