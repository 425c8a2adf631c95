// The player unit's death component: a hit lowers the soldier's life, a wound plays out and the walk
// goes on, a deadly hit ends what he was doing, lays him down dying and files his body; the saved
// record carries the component mid-reaction, and an older record without it still loads.
#include "EntornoJugador.h"

#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"

#include <cstring>

namespace {

class MuerteJugador : public EntornoJugador {
protected:
    // A hit of the cause's table damage from the rifleman on guard.
    void Golpea(int32_t causa) {
        CBicho* centinela = Bicho("CENTINELA");
        CDatosImpacto d;
        d.fuente = centinela;
        d.causa.Set(causa, -1, centinela);
        std::memcpy(d.pos, centinela->GetPosicion(), sizeof d.pos);
        d.sector = centinela->GetSector();
        soldado->RecibeMensaje(MSG_IMPACTO, &d);
    }
    bool Muerto() const { return (soldado->GetFlags(11) & EST_MUERTO) != 0; }
    template <class F> bool TickHasta(F condicion, int limite = 300) {
        for (int t = 0; t < limite && !condicion(); ++t)
            Tick();
        return condicion();
    }
    // A short walk onto the grass north of him.
    void Anda() {
        ASSERT_EQ(Ordena(OrdenPunto(V_VETE_A_PUNTO, 80, 140, false)), 0);
        ASSERT_NE(compor->GetAccionActual(), nullptr) << Todo();
    }
    // The demo loaded afresh with the soldier on the test engine.
    void Recarga() {
        mision.Free();
        trazas.clear();
        ASSERT_TRUE(CargaDemo());
        PreparaSoldado();
    }
    // Every behaviour of the world out and back from its saved form, as a whole-game load does (a
    // freed path tool moves the last live one into its slot, so they all go before any comes back).
    void RecargaComportamientos(const std::vector<uint8_t>& propio) {
        std::vector<std::pair<CComportamiento*, std::vector<uint8_t>>> otros;
        const CLista<CBicho*>& bichos = GetMundo()->GetBichos().GetElementos();
        for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
            CComportamiento* c = static_cast<const CNodoLista<CBicho*>*>(n)->m_item->GetComportamiento();
            if (!c || c == compor) continue;
            CFlujoPrueba f;
            ASSERT_EQ(c->Serialize(1, &f), 0);
            otros.emplace_back(c, f.Datos());
        }
        for (auto& o : otros)
            o.first->Reset();
        compor->Reset();
        CFlujoPrueba lectura(propio);
        ASSERT_EQ(compor->Serialize(0, &lectura), 0) << Todo();
        EXPECT_EQ(lectura.Quedan(), 0u);
        for (auto& o : otros) {
            CFlujoPrueba f(o.second);
            ASSERT_EQ(o.first->Serialize(0, &f), 0) << Todo();
        }
    }
    uint64_t Estado() {
        const std::vector<uint8_t> b = Guarda();
        uint64_t h = 1469598103934665603ull;
        auto mezcla = [&h](const void* p, size_t n) {
            for (size_t i = 0; i < n; ++i)
                h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
        };
        mezcla(b.data(), b.size());
        mezcla(soldado->GetPosicion(), 3 * sizeof(float));
        const int32_t vida = soldado->GetVida();
        const uint32_t flags[2] = {soldado->GetFlags(1), soldado->GetFlags(11)};
        mezcla(&vida, sizeof vida);
        mezcla(flags, sizeof flags);
        return h;
    }
};

} // namespace

TEST_F(MuerteJugador, HitsWoundOrKillTheSoldierThroughHisDeathComponent) {
    struct Caso {
        const char* que;
        int32_t causa;
        bool andando;   // a walk under way takes the hit first
        int32_t vida;   // left after the hit
        int32_t tipo;   // the death component's kind
    };
    const Caso casos[] = {
        {"a pistol shot wounds him while he walks", 1, true, 50, 0},
        {"a pistol shot wounds him standing", 1, false, 50, 0},
        {"a rifle shot kills him while he walks", 4, true, 0, 0},
        {"an explosion kills him standing", 11, false, 0, 14},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Recarga();
        Tick(2);
        ASSERT_NE(compor->GetMuerte(), nullptr);
        // Attached, he stands at his full life; the table's damage is against 100 of it.
        ASSERT_EQ(soldado->GetVida(), soldado->GetVidaMaxima());
        soldado->SetVida(100);
        if (c.andando) Anda();
        Tick(2);
        if (CAtencionesBicho* a = soldado->GetAtenciones()) a->contadores[0] = 2;
        Golpea(c.causa);
        EXPECT_EQ(soldado->GetVida(), c.vida);
        EXPECT_EQ(Lineas("Impacto en SOLDADO_1: causa " + std::to_string(c.causa) + ", vida " +
                         std::to_string(c.vida) + " de " + std::to_string(soldado->GetVidaMaxima()))
                      .size(),
                  1u)
            << Todo();
        EXPECT_EQ(compor->GetMuerte()->GetTipoMuerte(), c.tipo);
        EXPECT_EQ(compor->GetEstadoImpacto(), 1) << "the hit is being played out";
        if (c.vida > 0) {
            EXPECT_EQ(compor->GetMuerte()->GetEstadoSalud(), 1);
            EXPECT_EQ(Lineas("Muerte SOLDADO_1: herido").size(), 1u) << Todo();
            ASSERT_TRUE(TickHasta([&] { return compor->GetEstadoImpacto() == 2; }));
            EXPECT_EQ(compor->GetEstadoMuerte(), 1);
            if (c.andando) {
                // The wounded soldier walks on to where he was sent.
                TickHastaQuieto();
                EXPECT_EQ(Lineas("fin V_VETE_A_PUNTO terminada").size(), 1u) << Todo();
                EXPECT_LE(DistanciaA(80, 140), 2.0f) << Todo();
            }
            EXPECT_EQ(Ordena(OrdenPunto(V_VETE_A_PUNTO, 60, 120, false)), 0);
            EXPECT_NE(compor->GetAccionActual(), nullptr) << "he still takes orders";
            continue;
        }
        EXPECT_EQ(compor->GetMuerte()->GetEstadoSalud(), 2);
        EXPECT_EQ(Lineas("Muerte SOLDADO_1: muere").size(), 1u) << Todo();
        EXPECT_EQ(compor->GetAccionActual(), nullptr);
        EXPECT_EQ(Lineas("fin V_VETE_A_PUNTO").size(), c.andando ? 1u : 0u) << Todo();
        EXPECT_FALSE(compor->IsModoAgresivo());
        if (CAtencionesBicho* a = soldado->GetAtenciones()) {
            EXPECT_EQ(a->contadores[0], 0) << "nobody is dealing with him any more";
        }
        // Dying, he takes no order, and the enemy no longer sees a soldier in him.
        EXPECT_EQ(compor->GetEstadoMuerte(), 2);
        trazas.clear();
        Ordena(OrdenPunto(V_VETE_A_PUNTO, 60, 120, false));
        EXPECT_EQ(Lineas("fin V_VETE_A_PUNTO rechazada").size(), 1u) << Todo();
        Tick();
        EXPECT_EQ(soldado->GetFlags(1) & CATEGORIA_RECONOCIBLE, 0u);
        ASSERT_TRUE(TickHasta([&] { return Muerto(); })) << Todo();
        EXPECT_FALSE(soldado->EstaVivo());
        EXPECT_EQ(compor->GetEstadoImpacto(), 2);
        // A second hit on the body changes nothing.
        Golpea(1);
        EXPECT_EQ(soldado->GetVida(), 0);
        EXPECT_TRUE(Lineas("Impacto en SOLDADO_1: causa 1").empty());
    }
}

TEST_F(MuerteJugador, ASaveMidReactionReloadsByteIdenticallyAndGoesOnTheSame) {
    struct Caso {
        const char* que;
        int32_t causa;
    };
    for (const Caso& c : {Caso{"wounded", 1}, Caso{"dying", 4}, Caso{"thrown by a blast", 11}}) {
        SCOPED_TRACE(c.que);
        auto hasta = [&] {
            Recarga();
            Tick(2);
            soldado->SetVida(100);
            Anda();
            Tick(3);
            Golpea(c.causa);
            // A short blast fall may land him within a tick: the blast is saved on the tick it throws him.
            if (c.causa != 11) Tick(1);
        };
        hasta();
        ASSERT_EQ(compor->GetEstadoImpacto(), 1) << "saved while the hit is being played out";
        ASSERT_EQ(compor->GetMuerte()->GetEstado(), CComponenteMuerte::EN_CURSO);
        const std::vector<uint8_t> guardado = Guarda();
        std::vector<uint64_t> antes;
        for (int i = 0; i < 200; ++i) {
            Tick();
            antes.push_back(Estado());
        }
        EXPECT_EQ(compor->GetEstadoImpacto(), 2);

        hasta();
        RecargaComportamientos(guardado);
        EXPECT_EQ(Guarda(), guardado);
        std::vector<uint64_t> despues;
        for (int i = 0; i < 200; ++i) {
            Tick();
            despues.push_back(Estado());
        }
        EXPECT_EQ(antes, despues);

        // Every cut of the record fails and leaves the behaviour empty.
        for (size_t corte = 0; corte < guardado.size(); corte += 3) {
            CFlujoPrueba lectura(std::vector<uint8_t>(guardado.begin(), guardado.begin() + long(corte)));
            ASSERT_EQ(compor->Serialize(0, &lectura), 1) << corte;
            EXPECT_EQ(compor->GetMuerte(), nullptr);
        }
    }
}

TEST_F(MuerteJugador, ARecordWithoutTheComponentLoadsWithAFreshOneThatKeepsTheLife) {
    Tick(2);
    soldado->SetVida(100);
    Golpea(1);
    Tick(30);
    ASSERT_EQ(soldado->GetVida(), 50);
    const std::vector<uint8_t> guardado = Guarda();
    // The component's own bytes behind its presence word, as the record holds them.
    CFlujoPrueba propio;
    ASSERT_EQ(compor->GetMuerte()->Serialize(1, &propio), 0);
    std::vector<uint8_t> bloque = {1, 0, 0, 0};
    bloque.insert(bloque.end(), propio.Datos().begin(), propio.Datos().end());
    const auto i = std::search(guardado.begin(), guardado.end(), bloque.begin(), bloque.end());
    ASSERT_NE(i, guardado.end());
    std::vector<uint8_t> viejo(guardado.begin(), i);
    viejo.insert(viejo.end(), {0, 0, 0, 0});
    viejo.insert(viejo.end(), i + long(bloque.size()), guardado.end());
    RecargaComportamientos(viejo);
    ASSERT_NE(compor->GetMuerte(), nullptr);
    EXPECT_EQ(soldado->GetVida(), 50);
    // The reloaded unit is hurt and killed like any other.
    Golpea(1);
    EXPECT_EQ(soldado->GetVida(), 0);
    EXPECT_TRUE(TickHasta([&] { return Muerto(); }));
    // A presence word other than 0 or 1 is a corrupt record.
    std::vector<uint8_t> malo = guardado;
    malo[size_t(i - guardado.begin())] = 7;
    CFlujoPrueba lectura(malo);
    EXPECT_EQ(compor->Serialize(0, &lectura), 1);
}
