// A creature out of its own control: knocked down while others push it, thrown back along the floor
// until it lies (or stops short in water and floats dead), falling dead onto the floor, and a body
// drifting on the current until a shore or the end of the water holds it.
#include "../../FlujoPrueba.h"
#include "EntornoAndar.h"

#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

class Derribos : public EntornoAndar {
protected:
    void SetUp() override {
        plat::SetCapturaTraza(
            [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
    }
    void TearDown() override {
        plat::SetCapturaTraza(nullptr, nullptr);
        EntornoAndar::TearDown();
    }
    bool Traza(const std::string& texto) const {
        return std::any_of(trazas.begin(), trazas.end(),
                           [&](const std::string& l) { return l.find(texto) != std::string::npos; });
    }
    // Thrown back along x with `ticks` left of the knock-back.
    static void Empuja(MotorPeaton* m, float vx, uint32_t ticks) {
        m->m_vectorEmpuje[0] = vx;
        m->m_vectorEmpuje[1] = 0.0f;
        m->m_ticksAnimacion = ticks;
        m->m_numTicksEmpuje = int32_t(ticks) + 1;
        m->SetEstado(EP_EMPUJADO);
        m->m_congelado = 1;
    }
    // Every sector of the row flows east.
    void CorrienteAlEste(float velocidad) {
        for (int c = 0; c < nx; ++c)
            Celda(c, 0)->SetCorriente(velocidad, 0);
    }
    std::vector<std::string> trazas;
};

TEST_F(Derribos, UnEmpujeSobreElSueloFrenaAlCuboYAcabaTendido) {
    Carga({"...."});
    Andante& a = Pon("EMPUJADO", 50, 50);
    Empuja(a.motor, 6.0f, 6);
    for (int i = 0; i < 7; ++i)
        Tick();
    // 6 x ((1 + 8 + 27 + 64 + 125 + 216) / 343): each tick takes the cube of the share left.
    EXPECT_NEAR(50.0f + 6.0f * 441.0f / 343.0f, a.bicho->GetPosicion()[0], 1e-3f);
    EXPECT_EQ(EP_MUERTO, a.motor->GetEstadoPeaton());
    EXPECT_EQ(0.0f, a.motor->m_vectorEmpuje[0]);
    EXPECT_TRUE(Traza("queda tendido tras el empuje"));
}

// A knock-back never walks a body over the water: it stays where it fell, and with fewer than 20
// ticks left it ends at once, floating dead.
TEST_F(Derribos, EnElAguaElEmpujeAcabaAntesDeVeinteTicksYElCuerpoFlota) {
    Carga({"~~~~"});
    Andante& a = Pon("AL_AGUA", 150, 50);
    Andante& b = Pon("AUN_NO", 350, 50);
    Empuja(a.motor, 5.0f, 19);
    Empuja(b.motor, 5.0f, 25);
    Tick();
    EXPECT_EQ(EP_MUERTO_AGUA, a.motor->GetEstadoPeaton());
    EXPECT_EQ(EP_EMPUJADO, b.motor->GetEstadoPeaton());
    EXPECT_FLOAT_EQ(150.0f, a.bicho->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(350.0f, b.bicho->GetPosicion()[0]);
    EXPECT_TRUE(Traza("cae al agua derribado"));
}

TEST_F(Derribos, DerribadoSigueMientrasLoEmpujanYElPrimerTickSinEmpujeLoLanza) {
    Carga({"...."});
    Andante& a = Pon("DERRIBADO", 150, 50);
    a.motor->m_velocidad[0] = 4.0f;
    a.motor->SetEstado(EP_DERRIBADO);
    a.motor->m_congelado = 1;
    a.motor->m_ticksAnimacion = 10;
    a.motor->m_empujadoEsteTick = 1;
    Tick();
    EXPECT_EQ(EP_DERRIBADO, a.motor->GetEstadoPeaton());
    EXPECT_EQ(9u, a.motor->m_ticksAnimacion);
    Tick();
    // Without a runner the knock-back takes the creature's own velocity.
    EXPECT_EQ(EP_EMPUJADO, a.motor->GetEstadoPeaton());
    EXPECT_FLOAT_EQ(4.0f, a.motor->m_vectorEmpuje[0]);
    EXPECT_GT(a.bicho->GetPosicion()[0], 150.0f);
}

TEST_F(Derribos, UnCuerpoQueCaeMuertoQuedaEnElSueloOLoArrastraLaMuerteInstantanea) {
    Carga({"...."});
    Celda(3, 0)->SetFlags(FlagSector::MUERTE_INST);
    Andante& suelo = Pon("CAE", 150, 50);
    Andante& mortal = Pon("CAE_MORTAL", 350, 50);
    for (Andante* a : {&suelo, &mortal}) {
        const float alto[3] = {a->bicho->GetPosicion()[0], 50, 40};
        a->bicho->SetPosicion(alto, a->bicho->GetSector(), 0);
        a->motor->EnterCaidaMuerto();
    }
    for (int i = 0; i < 20 && suelo.motor->GetEstadoPeaton() == EP_CAIDA_MUERTO; ++i)
        Tick();
    EXPECT_FLOAT_EQ(0.0f, suelo.bicho->GetPosicion()[2]);
    EXPECT_FLOAT_EQ(0.0f, mortal.bicho->GetPosicion()[2]);
    EXPECT_EQ(EP_MUERTO, suelo.motor->GetEstadoPeaton());
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, suelo.motor->GetEstado());
    EXPECT_EQ(EP_ARRASTRADO_CORRIENTE, mortal.motor->GetEstadoPeaton());
}

TEST_F(Derribos, ElCuerpoDerivaConLaCorrienteHastaPararse) {
    // Lying on the water's floor, the drift slows by a twentieth a tick until the body stays.
    Carga({"~~~~"});
    CorrienteAlEste(4.0f);
    Andante& a = Pon("AHOGADO", 50, 50);
    a.motor->EnterMuertoEnAgua();
    for (int n = 0; n < 200 && a.motor->GetEstadoPeaton() == EP_MUERTO_AGUA; ++n)
        Tick();
    EXPECT_EQ(EP_MUERTO, a.motor->GetEstadoPeaton());
    EXPECT_NEAR(50.0f + 4.0f * 10.5f, a.bicho->GetPosicion()[0], 2.0f);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
}

TEST_F(Derribos, ElCuerpoQueLlegaALaOrillaQuedaVarado) {
    Carga({"~~s."});
    CorrienteAlEste(4.0f);
    Andante& a = Pon("VARADO", 180, 50);
    a.motor->EnterMuertoEnAgua();
    for (int n = 0; n < 200 && a.motor->GetEstadoPeaton() == EP_MUERTO_AGUA; ++n)
        Tick();
    EXPECT_EQ(EP_MUERTO, a.motor->GetEstadoPeaton());
    EXPECT_GE(a.bicho->GetPosicion()[0], 200.0f);
    EXPECT_LT(a.bicho->GetPosicion()[0], 210.0f);
    EXPECT_TRUE(Traza("varado en la orilla"));
}

TEST_F(Derribos, LaCorrienteMortalSueltaElCuerpoDondeAcabaSuSuelo) {
    Carga({"...."});
    Celda(0, 0)->SetFlags(FlagSector::MUERTE_INST);
    Celda(1, 0)->SetFlags(FlagSector::MUERTE_INST);
    CorrienteAlEste(4.0f);
    Andante& a = Pon("ARRASTRADO", 50, 50);
    a.motor->EnterCaidaMortal();
    for (int n = 0; n < 200 && a.motor->GetEstadoPeaton() == EP_ARRASTRADO_CORRIENTE; ++n)
        Tick();
    EXPECT_EQ(EP_MUERTO, a.motor->GetEstadoPeaton());
    EXPECT_GT(a.bicho->GetPosicion()[0], 150.0f);
    EXPECT_LT(a.bicho->GetPosicion()[0], 200.0f);
}


// Knock-down and get-up timing. The knock-down lasts its animation plus one tick and the knock-back
// closes a tick later, however long the separation held the creature; held past its count, it falls
// back on the first tick without a push. Lying, it stays frozen and refuses orders until released;
// the release stands it up at once where the ground lets it, and leaves it lying where it does not.
TEST_F(Derribos, TiemposDelDerriboYDelLevantarse) {
    Carga({"..c."});
    struct Caso {
        int frames;
        int empujado; // ticks the separation keeps pushing
        float x;
        int postura; // after the release
    };
    for (const Caso c : {Caso{8, 0, 50, 1}, Caso{8, 3, 50, 1}, Caso{8, 9, 50, 1}, Caso{8, 15, 50, 1},
                         Caso{1, 0, 50, 1}, Caso{4, 2, 250, 11}}) {
        SCOPED_TRACE(testing::Message() << "frames " << c.frames << " empujado " << c.empujado);
        Andante& a = Pon("DERRIBO", c.x, 50);
        for (const char* n : {"EXPLOSION_0", "EXPLOSION_1", "EXPLOSION_2", "EXPLOSION_3"})
            a.animador->Define(n, c.frames);
        a.motor->EnterDerribado();
        int n = 0;
        for (; n < 100 && a.motor->GetEstadoPeaton() != EP_MUERTO; ++n) {
            a.motor->m_empujadoEsteTick = n < c.empujado ? 1 : 0;
            Tick();
        }
        EXPECT_EQ(std::max(c.frames, c.empujado) + 2, n);
        EXPECT_EQ(TEP_DERRIBADO, a.motor->GetTipoEstado());
        const float meta[3] = {c.x + 20.0f, 60, 0};
        a.motor->GoToPunto(meta, 1.5f, 0);
        EXPECT_NE(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
        for (int i = 0; i < 50; ++i)
            Tick();
        EXPECT_EQ(EP_MUERTO, a.motor->GetEstadoPeaton());

        a.motor->Descongela();
        EXPECT_EQ(TEP_LIBRE, a.motor->GetTipoEstado());
        EXPECT_EQ(c.postura, a.bicho->GetPostura());
        a.motor->GoToPunto(meta, 1.5f, 0);
        EXPECT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
        QuitaUltimo();
    }
}


// Nobody outside releases a runner's or a blast's knock-down, so the engine ends it itself once the
// creature has lain still for its get-up time: standing on open ground, still down on crouch-only
// ground. A dead or unconscious creature, or one frozen again from outside, stays where it lies.
TEST_F(Derribos, ElDerribadoSeLevantaSoloTrasSuTiempoEnElSuelo) {
    Carga({"..c."});
    struct Caso {
        const char* nombre;
        float x;
        uint32_t condicion; // the creature's condition word while it lies
        bool congelaDeFuera;
        bool seLevanta;
        int postura;
    };
    for (const Caso c : {Caso{"ABIERTO", 50, 0, false, true, 1}, Caso{"AGACHADO", 250, 0, false, true, 11},
                         Caso{"MUERTO", 50, EST_MUERTO, false, false, 0},
                         Caso{"INCONSCIENTE", 50, EST_INACTIVO2, false, false, 0},
                         Caso{"CONGELADO", 50, 0, true, false, 0}}) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        Andante& a = Pon(c.nombre, c.x, 50);
        for (const char* n : {"EXPLOSION_0", "EXPLOSION_1", "EXPLOSION_2", "EXPLOSION_3"})
            a.animador->Define(n, 6);
        a.motor->EnterDerribado();
        for (int n = 0; n < 20 && a.motor->GetEstadoPeaton() != EP_MUERTO; ++n)
            Tick();
        ASSERT_EQ(EP_MUERTO, a.motor->GetEstadoPeaton());
        a.bicho->Flags(11) |= c.condicion;
        if (c.congelaDeFuera) a.motor->Congela();
        int tendido = 0;
        for (; tendido < 300 && a.motor->GetEstadoPeaton() == EP_MUERTO; ++tendido)
            Tick();
        if (!c.seLevanta) {
            EXPECT_EQ(300, tendido);
            EXPECT_EQ(TEP_DERRIBADO, a.motor->GetTipoEstado());
            EXPECT_FALSE(Traza("se levanta"));
            QuitaUltimo();
            continue;
        }
        // The tick it comes to rest is its first lying still.
        EXPECT_EQ(TICKS_LEVANTARSE - 1, tendido);
        EXPECT_EQ(TEP_LIBRE, a.motor->GetTipoEstado());
        EXPECT_EQ(c.postura, a.bicho->GetPostura());
        EXPECT_TRUE(Traza("se levanta tras el derribo"));
        const float meta[3] = {c.x + 20.0f, 60, 0};
        a.motor->GoToPunto(meta, 1.5f, 0);
        EXPECT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
        QuitaUltimo();
    }
}

// Saved while knocked down, thrown back or lying, a unit loaded in its place goes through the same
// ticks, gets up on the same tick, and its record reads back byte for byte; every cut of it fails.
TEST_F(Derribos, UnDerriboGuardadoAMitadSigueIgualTrasCargarse) {
    Carga({"...."});
    struct Huella {
        int32_t estado, tipo, postura;
        float x, y;
        bool operator==(const Huella&) const = default;
    };
    const auto huella = [](const Andante& a) {
        return Huella{a.motor->GetEstadoPeaton(), a.motor->GetTipoEstado(), a.bicho->GetPostura(),
                      a.bicho->GetPosicion()[0], a.bicho->GetPosicion()[1]};
    };
    const auto define = [](Andante& a) {
        for (const char* n : {"EXPLOSION_0", "EXPLOSION_1", "EXPLOSION_2", "EXPLOSION_3"})
            a.animador->Define(n, 6);
    };
    for (const int ticksAntes : {3, 8, 40}) {
        SCOPED_TRACE(ticksAntes);
        Andante& a = Pon("GUARDADO", 150, 50);
        define(a);
        a.motor->m_velocidad[0] = 3.0f;
        a.motor->EnterDerribado();
        for (int i = 0; i < ticksAntes; ++i)
            Tick();
        ASSERT_EQ(TEP_DERRIBADO, a.motor->GetTipoEstado());
        CFlujoPrueba guardado;
        ASSERT_EQ(0, a.motor->Serialize(1, &guardado));
        // The walking engine's fuzz target starts from these records too.
        if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) {
            const std::string ruta = std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_motor_peaton/DERRIBO_" +
                                     std::to_string(ticksAntes) + ".bin";
            std::ofstream(ruta, std::ios::binary)
                .write(reinterpret_cast<const char*>(guardado.Datos().data()), long(guardado.Datos().size()));
        }
        const float pos[3] = {a.bicho->GetPosicion()[0], a.bicho->GetPosicion()[1], a.bicho->GetPosicion()[2]};
        const uint32_t rumbo = a.bicho->GetAngulo();
        std::vector<Huella> antes;
        for (int i = 0; i < 200; ++i) {
            Tick();
            antes.push_back(huella(a));
        }
        EXPECT_EQ(TEP_LIBRE, a.motor->GetTipoEstado());
        QuitaUltimo();

        Andante& b = Pon("GUARDADO", pos[0], pos[1], rumbo);
        define(b);
        b.bicho->SetPosicion(pos, escenario.GetSector(pos[0], pos[1]), rumbo);
        CFlujoPrueba lectura(guardado.Datos());
        ASSERT_EQ(0, b.motor->Serialize(0, &lectura));
        EXPECT_EQ(0u, lectura.Quedan());
        CFlujoPrueba reescrito;
        ASSERT_EQ(0, b.motor->Serialize(1, &reescrito));
        EXPECT_EQ(guardado.Datos(), reescrito.Datos());
        int distintos = 0;
        for (int i = 0; i < 200; ++i) {
            Tick();
            if (!(huella(b) == antes[size_t(i)]) && distintos++ == 0) ADD_FAILURE() << "parts at tick " << i;
        }
        QuitaUltimo();

        for (size_t n = 0; n < guardado.Datos().size(); n += 11) {
            CFlujoPrueba corto(std::vector<uint8_t>(guardado.Datos().begin(), guardado.Datos().begin() + long(n)));
            MotorPeaton libre;
            EXPECT_NE(0, libre.Serialize(0, &corto)) << n;
        }
    }
}

// The hand mode travels in the record and a value out of range fails the load.
TEST_F(Derribos, ElModoDeManosSeGuardaYSeCompruebaAlCargar) {
    Carga({"...."});
    Andante& a = Pon("MANOS", 150, 50);
    a.motor->SetModoManos(2);
    CFlujoPrueba guardado;
    ASSERT_EQ(0, a.motor->Serialize(1, &guardado));
    MotorPeaton otro;
    CFlujoPrueba lectura(guardado.Datos());
    ASSERT_EQ(0, otro.Serialize(0, &lectura));
    EXPECT_EQ(2, otro.GetModoManos());

    // The mode's word lies where the record once held zeros: find it by the last byte that changes (the
    // stance the mode asked for changes the animation requests earlier in the record too).
    a.motor->SetModoManos(0);
    CFlujoPrueba cero;
    ASSERT_EQ(0, a.motor->Serialize(1, &cero));
    ASSERT_EQ(cero.Datos().size(), guardado.Datos().size());
    size_t i = cero.Datos().size();
    while (i > 0 && cero.Datos()[i - 1] == guardado.Datos()[i - 1])
        --i;
    ASSERT_GT(i, 0u);
    --i;
    std::vector<uint8_t> malo = guardado.Datos();
    malo[i] = 11;
    CFlujoPrueba lecturaMala(malo);
    MotorPeaton roto;
    EXPECT_NE(0, roto.Serialize(0, &lecturaMala));
}

} // namespace
