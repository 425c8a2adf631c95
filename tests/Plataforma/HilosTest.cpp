/*
 * Has two native threads add to one counter under a critical section, then takes events through
 * set, wait and reset, first on one thread and then between two. The threads get pointers to
 * objects on the test's stack, so each test waits for its threads before those objects go.
 */
#include "Plataforma/Hilos.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {
struct CContador {
    plat::CSeccionCritica seccion;
    int64_t total = 0;
};

void Suma(void* p) {
    auto* c = static_cast<CContador*>(p);
    for (int i = 0; i < 100000; ++i) {
        plat::CCerrojo cerrojo(c->seccion);
        plat::CCerrojo otraVez(c->seccion); // the holder may enter again
        // A plain increment: without the lock both threads could read 5 and both write 6.
        ++c->total;
    }
}
} // namespace

TEST(Hilos, ThreadsUnderACriticalSectionLoseNoUpdate) {
    CContador c;
    plat::CHiloNativo a, b;
    ASSERT_TRUE(a.Arranca(&Suma, &c));
    ASSERT_TRUE(b.Arranca(&Suma, &c));
    EXPECT_FALSE(a.Arranca(&Suma, &c)); // already holds a thread
    EXPECT_TRUE(a.SetPrioridad(plat::PRIORIDAD_HILO_MAXIMA));
    EXPECT_EQ(a.GetPrioridad(), plat::PRIORIDAD_HILO_MAXIMA);
    a.Espera();
    b.Espera();
    // Two threads of 100000 rounds; read without the lock, which is sound only after both waits.
    EXPECT_EQ(c.total, 200000);
    EXPECT_FALSE(a.IsArrancado());
    EXPECT_FALSE(a.SetPrioridad(plat::PRIORIDAD_HILO_NORMAL));
    EXPECT_FALSE(a.Arranca(nullptr, nullptr));
}

TEST(Hilos, EventsAutomaticAndManual) {
    plat::CEvento automatico;
    EXPECT_FALSE(automatico.Espera(0));
    automatico.Set();
    EXPECT_TRUE(automatico.Espera(0));
    EXPECT_FALSE(automatico.IsActivado()); // let one waiter through

    plat::CEvento manual(true, true);
    EXPECT_TRUE(manual.Espera(0));
    EXPECT_TRUE(manual.Espera(0));
    manual.Reset();
    EXPECT_FALSE(manual.Espera(1));

    // A waiter on another thread is woken by Set.
    struct CPar {
        plat::CEvento listo, respuesta;
    } par;
    plat::CHiloNativo h;
    ASSERT_TRUE(h.Arranca(
        [](void* p) {
            auto* q = static_cast<CPar*>(p);
            q->listo.Espera();
            q->respuesta.Set();
        },
        &par));
    // Set may run before the thread reaches its wait; the event stays set until then.
    par.listo.Set();
    EXPECT_TRUE(par.respuesta.Espera());
    h.Espera();
}
