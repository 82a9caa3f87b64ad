// Leaks one block on purpose: the soak runs it under the memory checker first and fails unless the
// checker reports it, so a checker that is off or misconfigured cannot let the soak pass.
#include <cstdio>

namespace {

int* volatile g_lost = nullptr;

[[gnu::noinline]] void Leak() {
    g_lost = new int[64]{};
    g_lost = nullptr;
}

}  // namespace

int main() {
    Leak();
    std::puts("leak canary: 256 bytes lost on purpose");
    return 0;
}
