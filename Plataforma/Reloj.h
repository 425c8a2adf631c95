// The one clock the game reads: milliseconds, a high-resolution counter and sleeps.
// Tests swap in a clock they advance by hand, so waits are exact and cost no CPU.
#pragma once

#include <atomic>
#include <cstdint>

namespace plat {

class IReloj {
public:
    virtual ~IReloj() = default;
    virtual int64_t Microsegundos() = 0;            // monotonic, arbitrary origin
    virtual void Dormir(uint32_t milisegundos) = 0; // a hand-driven clock advances instead of sleeping
    // One read of the high-resolution counter; a hand-driven clock may move on at each read.
    virtual int64_t LeeContador() { return Microsegundos(); }
};

// Milliseconds since an arbitrary origin, wrapping at 2^32 like the system tick count.
uint32_t GetTickCount();
// The high-resolution counter and its counts per second.
int64_t GetContador();
int64_t GetFrecuenciaContador();
void Dormir(uint32_t milisegundos);

// Clock used by every call above; nullptr restores the steady clock.
void SetReloj(IReloj* reloj);
IReloj* GetReloj();

// A clock that only moves when told to: Dormir advances it, as do busy-waits on the counter. Worker
// threads (an intro video's) sleep on it too, so its time is atomic.
class CRelojManual : public IReloj {
public:
    explicit CRelojManual(int64_t inicio = 1000000) : m_us(inicio) {}
    int64_t Microsegundos() override { return m_us.load(); }
    void Dormir(uint32_t milisegundos) override { m_us.fetch_add(int64_t(milisegundos) * 1000); }
    void Avanza(int64_t microsegundos) { m_us.fetch_add(microsegundos); }
    // Each read of the counter advances by this much, so a spin on the counter ends.
    void SetPasoPorLectura(int64_t microsegundos) { m_pasoLectura.store(microsegundos); }
    int64_t LeeContador() override { return m_us.fetch_add(m_pasoLectura.load()); }

private:
    std::atomic<int64_t> m_us;
    std::atomic<int64_t> m_pasoLectura{0};
};

} // namespace plat
