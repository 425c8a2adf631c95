#include "utils/Hilos/CHilo.h"

#include "Plataforma/Reloj.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Spins on the stop flag with no sleep: only an atomic flag is guaranteed to be seen.
class CHiloGiratorio : public CHilo {
public:
    ~CHiloGiratorio() override { Stop(); }
    std::atomic<int64_t> vueltas{0};
    std::atomic<bool> terminado{false};

protected:
    void Run() override {
        while (!IsParadaPedida())
            vueltas.fetch_add(1, std::memory_order_relaxed);
        terminado.store(true);
        SetParado();
    }
};

// Finishes its work at once and forgets to acknowledge.
class CHiloOlvidadizo : public CHilo {
protected:
    void Run() override {}
};

} // namespace

TEST(Hilo, StopWithoutAThreadAndTwice) {
    CHilo h;
    EXPECT_FALSE(h.Stop());
    EXPECT_FALSE(h.Pausa());
    EXPECT_FALSE(h.Reanuda());
    EXPECT_FALSE(h.SetPrioridad(plat::PRIORIDAD_HILO_MAXIMA));

    ASSERT_TRUE(h.Start(true, plat::PRIORIDAD_HILO_MAXIMA));
    EXPECT_TRUE(h.IsPausado());
    EXPECT_TRUE(h.Reanuda());
    EXPECT_TRUE(h.Pausa());
    EXPECT_FALSE(h.Pausa());
    EXPECT_TRUE(h.Reanuda());
    EXPECT_TRUE(h.Stop());
    EXPECT_TRUE(h.IsParado());
    EXPECT_TRUE(h.Stop()); // already stopped: at once
}

TEST(Hilo, BusyWorkerSeesTheStopAndDestructionWaitsForIt) {
    auto* h = new CHiloGiratorio;
    ASSERT_TRUE(h->Start(true, plat::PRIORIDAD_HILO_NORMAL));
    while (h->vueltas.load() == 0)
        plat::Dormir(1);
    std::atomic<bool>* terminado = &h->terminado;
    EXPECT_FALSE(terminado->load());
    EXPECT_TRUE(h->Stop());
    EXPECT_TRUE(terminado->load());
    // Restart, then destroy while running: the destructor blocks until the acknowledgement.
    ASSERT_TRUE(h->Start(true, plat::PRIORIDAD_HILO_NORMAL));
    EXPECT_FALSE(h->IsParado());
    delete h;
}

TEST(Hilo, AWorkerThatForgetsToAcknowledgeDoesNotHangStop) {
    CHiloOlvidadizo h;
    ASSERT_TRUE(h.Start(true, plat::PRIORIDAD_HILO_NORMAL));
    EXPECT_TRUE(h.Stop());
}
