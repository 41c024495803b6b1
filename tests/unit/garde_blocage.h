// Test guard against a call that blocks (a read from a pipe would wait for ever): the test program ends loudly.
#pragma once

#include <csignal>

#include <unistd.h>

namespace garde {

// A few seconds are far more than any of the guarded calls needs and far less than the run's own time-out.
class GardeBlocage {
public:
    explicit GardeBlocage(unsigned secondes = 5) {
        std::signal(SIGALRM, &Bloque);
        alarm(secondes);
    }
    ~GardeBlocage() {
        alarm(0);
        std::signal(SIGALRM, SIG_DFL);
    }
    GardeBlocage(const GardeBlocage&) = delete;
    GardeBlocage& operator=(const GardeBlocage&) = delete;

private:
    // Only async-signal-safe calls here.
    static void Bloque(int) {
        constexpr char message[] = "\nBLOQUÉ : l'appel gardé attend encore (un tube ouvert comme un fichier ?)\n";
        [[maybe_unused]] const auto ecrit = write(STDERR_FILENO, message, sizeof message - 1);
        _exit(1);
    }
};

}  // namespace garde
