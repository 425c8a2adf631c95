// Steady-clock backend of the game clock, with the swap-in hook for tests.
#include "Plataforma/Reloj.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace plat {

namespace {

// Sends time reads and sleeps through one atomic pointer to the current clock, which starts at the
// steady clock and is swapped by SetReloj. GetTickCount and GetContador share one counter read, so
// with a hand-driven clock either may move time on.
class CRelojSistema : public IReloj {
public:
    int64_t Microsegundos() override {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void Dormir(uint32_t milisegundos) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milisegundos));
    }
};

CRelojSistema g_sistema;
std::atomic<IReloj*> g_reloj{&g_sistema};

int64_t Ahora() {
    return g_reloj.load()->LeeContador();
}

} // namespace

uint32_t GetTickCount() {
    return static_cast<uint32_t>(Ahora() / 1000);
}
int64_t GetContador() {
    return Ahora();
}
int64_t GetFrecuenciaContador() {
    return 1000000;
}
void Dormir(uint32_t milisegundos) {
    g_reloj.load()->Dormir(milisegundos);
}

void SetReloj(IReloj* reloj) {
    // The pointer is not owned: a swapped-in clock must outlive its use here.
    g_reloj.store(reloj ? reloj : &g_sistema);
}
IReloj* GetReloj() {
    return g_reloj.load();
}

} // namespace plat
