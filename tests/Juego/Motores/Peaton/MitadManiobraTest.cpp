// Units saved in the middle of a special move (a jump off a ledge, over a railing or across a gap, a
// swim, a dive from the shore, a dive under water, the swim up to the surface, a posture change) and loaded
// into a fresh world: the record writes back byte for byte and both worlds go on alike for 200 ticks; every
// truncation of such a record fails to load and leaves the engine free.
#include "../../FlujoPrueba.h"
#include "MundoPeaton.h"
#include "PoseUnidad.h"

#include "Juego/Geometria/CSector.h"

#include <bit>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {

class MitadManiobra : public PruebaPeaton {};

struct CasoManiobra {
    const char* nombre;
    int c, r;  // the unit's cell of the hall
    int ticks; // before the save
    std::function<void(MotorPeaton*, mapas::CParMapas&)> orden;
    int32_t tipoAlGuardar;
    std::function<void(AnimadorGrabador&)> animaciones;
};

TEST_F(MitadManiobra, SeGuardaEnPlenoMovimientoYSigueIgual) {
    const auto baranda = [](AnimadorGrabador& a) {
        a.Define("SALTO_BARANDA_T1", 10);
        a.Define("SALTO_BARANDA_T2", 8);
    };
    MotorPeaton::s_zSuperficie = [](const CSector* s, float x, float y) {
        return s && IsMedioAgua(s->medio) ? s->GetAltura(x, y) + 40.0f : SIN_SUPERFICIE_PEATON;
    };
    const auto transicion = [](AnimadorGrabador& a) {
        a.Define("DE_PIE_A_EN_TIERRA", 12);
        a.Define("EN_TIERRA_A_DE_PIE", 12);
    };
    const CasoManiobra casos[] = {
        {"SALTA_VUELO", 12, 7, 8,
         [](MotorPeaton* m, mapas::CParMapas& k) { m->JumpPrecipicio(&k.A(12, 7)->bordes[mapas::SUR], 0); },
         TEP_SALTO, nullptr},
        {"SALTA_CAIDA", 12, 7, 15,
         [](MotorPeaton* m, mapas::CParMapas& k) { m->JumpPrecipicio(&k.A(12, 7)->bordes[mapas::SUR], 0); },
         TEP_SALTO, nullptr},
        {"NADA", 7, 8, 6,
         [](MotorPeaton* m, mapas::CParMapas& k) {
             // A swim across its water cell, corner to corner (a walk to a point stays in its sector).
             float p[3];
             mapas::CParMapas::Centro(k.A(7, 8), p);
             p[0] -= 40.0f;
             p[1] -= 40.0f;
             m->GoToPunto(p, 2.9f, 0);
         },
         TEP_LIBRE, nullptr},
        {"TUMBA", 5, 6, 4, [](MotorPeaton* m, mapas::CParMapas&) { m->Tumbate(); }, TEP_TRANSICION,
         transicion},
        {"BARANDA", 5, 5, 6,
         [](MotorPeaton* m, mapas::CParMapas&) {
             // A railing across the hall at x = 600, jumped eastward.
             CBarandaSalto b;
             b.p0[0] = 600, b.p0[1] = 500, b.p1[0] = 600, b.p1[1] = 600;
             b.altura = 30;
             b.desdeIzquierda = 1;
             m->JumpBaranda(&b);
         },
         TEP_SALTO, baranda},
        {"PARACAIDAS", 5, 5, 20,
         [](MotorPeaton* m, mapas::CParMapas& k) {
             // Dropped by parachute onto the middle of the hall: twenty ticks into the descent.
             float p[3];
             mapas::CParMapas::Centro(k.A(5, 5), p);
             m->StartParacaidas(ArgReal(p[0]), ArgReal(p[1]), ArgReal(p[2]), intptr_t(k.A(5, 5)));
         },
         TEP_SALTO, nullptr},
        {"TIRARSE", 9, 8, 3,
         [](MotorPeaton* m, mapas::CParMapas& k) {
             // From the shore of the water crossing, head first into the water to the west.
             float p[3];
             mapas::CParMapas::Centro(k.A(9, 8), p);
             m->EnterAgua(p, k.A(9, 8), 0x80000000u);
         },
         TEP_LIBRE, [](AnimadorGrabador& a) { a.Define("DE_CABEZA", 12); }},
        {"BUCEA", 8, 8, 5,
         [](MotorPeaton* m, mapas::CParMapas& k) {
             // A diver in the water crossing, which lies 40 deep here, diving toward its far corner.
             CBicho* b = m->GetBichoMotor();
             float p[3];
             mapas::CParMapas::Centro(k.A(8, 8), p);
             p[2] = 30.0f;
             b->SetPosicion(p, k.A(8, 8), 0);
             b->SetPostura(6);
             m->m_tipoEstado = TEP_BUCEO;
             m->m_modoBuceo = 1;
             m->SetFiltroSector(4);
             m->SetEstado(EP_BUCEANDO);
             const float destino[3] = {p[0] - 40.0f, p[1] - 40.0f, 5.0f};
             m->DiveToPunto(destino, 1.5f);
         },
         TEP_BUCEO, nullptr},
        {"HUECO", 1, 6, 8,
         [](MotorPeaton* m, mapas::CParMapas& k) {
             // Across the bottom row of the second scenario: its middle cell stands for the gap.
             CBicho* b = m->GetBichoMotor();
             float p[3];
             mapas::CParMapas::Centro(k.B(1, 0), p);
             b->SetPosicion(p, k.B(1, 0), 0);
             m->JumpHueco(intptr_t(k.B(1, 0)->GetBorde(mapas::ESTE)));
         },
         TEP_SALTO,
         [](AnimadorGrabador& a) {
             a.Define("SALTO_VAGONES", 20);
             a.DefineMarca("SALTO_VAGONES", "INICIO_SALTO", 4);
             a.DefineMarca("SALTO_VAGONES", "FIN_SALTO", 12);
         }},
        {"EMERGE", 8, 8, 5,
         [](MotorPeaton* m, mapas::CParMapas& k) {
             // A diver near the floor of the water crossing swims up to the surface above it.
             CBicho* b = m->GetBichoMotor();
             float p[3];
             mapas::CParMapas::Centro(k.A(8, 8), p);
             p[2] = 3.0f;
             b->SetPosicion(p, k.A(8, 8), 0);
             b->SetPostura(6);
             m->m_tipoEstado = TEP_BUCEO;
             m->m_modoBuceo = 1;
             m->SetFiltroSector(4);
             m->SetEstado(EP_BUCEANDO);
             m->StopBucear();
         },
         TEP_BUCEO, nullptr},
    };
    for (const CasoManiobra& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetServiciosMundo(&mundo);
        CBicho* u = Crea(c.nombre, c.c, c.r, "[ ]", c.animaciones);
        ASSERT_NE(u, nullptr);
        MotorPeaton* m = Motor(u);
        c.orden(m, mapa);
        for (int i = 0; i < c.ticks; i++)
            u->Update();
        ASSERT_EQ(m->GetTipoEstado(), c.tipoAlGuardar) << m->GetEstadoPeaton();
        ASSERT_EQ(m->GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
        CFlujoPrueba guardado;
        ASSERT_EQ(m->Serialize(1, &guardado), 0);
        const CPoseUnidad pose = Pose(*u);
        // The walking engine's fuzz target starts from these records.
        if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) {
            const std::string ruta =
                (std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_motor_peaton/") + c.nombre + ".bin";
            std::ofstream(ruta, std::ios::binary)
                .write(reinterpret_cast<const char*>(guardado.Datos().data()), long(guardado.Datos().size()));
        }

        mapas::CParMapas mapa2;
        ASSERT_TRUE(Prepara(mapa2));
        CMundoPeaton mundo2;
        mundo2.escenarios = &mapa2.escenarios;
        SetServiciosMundo(&mundo2);
        CBicho u2;
        u2.SetNombre(c.nombre);
        mundo2.bichos.push_back(&u2);
        auto* animador = new AnimadorGrabador;
        if (c.animaciones) c.animaciones(*animador);
        u2.SetAnimadorObjeto(animador);
        Coloca(u2, pose);
        auto* m2 = new MotorPeaton;
        u2.SetMotor(m2);
        CFlujoPrueba lectura(guardado.Datos());
        ASSERT_EQ(m2->Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        u2.RestauraTrasCarga();
        CFlujoPrueba reescrito;
        ASSERT_EQ(m2->Serialize(1, &reescrito), 0);
        EXPECT_EQ(reescrito.Datos(), guardado.Datos());

        int distintos = 0;
        for (int t = 0; t < 200; t++) {
            SetServiciosMundo(&mundo);
            u->Update();
            const uint64_t h1 = Hash(*u);
            SetServiciosMundo(&mundo2);
            u2.Update();
            if ((Hash(u2) != h1 || u2.GetPostura() != u->GetPostura()) && distintos++ == 0)
                ADD_FAILURE() << "the worlds part at tick " << t;
        }
        EXPECT_EQ(distintos, 0);
        EXPECT_EQ(m2->GetEstado(), ESTADO_MOTOR_LLEGADO);
        EXPECT_EQ(m2->GetEstado(), m->GetEstado());
        EXPECT_EQ(m2->GetEstadoPeaton(), m->GetEstadoPeaton());

        // Every truncation of the record fails and leaves a fresh engine free.
        for (size_t n = 0; n < guardado.Datos().size(); n += 7) {
            std::vector<uint8_t> corto(guardado.Datos().begin(), guardado.Datos().begin() + long(n));
            CFlujoPrueba truncado(corto);
            MotorPeaton libre;
            EXPECT_NE(libre.Serialize(0, &truncado), 0) << n;
            EXPECT_FALSE(libre.IsEnganchado());
        }
        SetServiciosMundo(&mundo);
        u2.SetMotor(nullptr);
        delete m2;
    }
    MotorPeaton::s_zSuperficie = &MotorPeaton::ZSuperficieMundo;
}

} // namespace

namespace {

// A unit steered by a held direction saved while it walks along the heading and while it brakes its run:
// the record reads back byte for byte and the engine stays in its state; the fuzz target starts from both.
TEST_F(MitadManiobra, SeGuardaGuiadoYFrenandoYSeLeeIgual) {
    SetServiciosMundo(&mundo);
    for (const char* nombre : {"GUIADO", "FRENADA_GUIADA"}) {
        SCOPED_TRACE(nombre);
        const bool frena = std::string(nombre) == "FRENADA_GUIADA";
        CBicho* u = Crea(nombre, 5, 5, "[ ]", [](AnimadorGrabador& a) { a.Define("CORRER_FRENADA", 12); });
        ASSERT_NE(u, nullptr);
        MotorPeaton* m = Motor(u);
        m->m_modoMarcha = 2;
        for (int i = 0; i < 6; i++) {
            m->GirarEnSitio(intptr_t(GradosAAnguloMotor(30.0f)), intptr_t(std::bit_cast<uint32_t>(7.0f)), 1);
            u->Update();
        }
        if (frena) u->Update();
        ASSERT_EQ(m->GetEstadoPeaton(), frena ? EP_FRENADA_DIRECCION : EP_DIRECCION);
        CFlujoPrueba guardado;
        ASSERT_EQ(m->Serialize(1, &guardado), 0);
        if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) {
            const std::string ruta =
                (std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_motor_peaton/") + nombre + ".bin";
            std::ofstream(ruta, std::ios::binary)
                .write(reinterpret_cast<const char*>(guardado.Datos().data()), long(guardado.Datos().size()));
        }
        MotorPeaton otro;
        CFlujoPrueba lectura(guardado.Datos());
        ASSERT_EQ(otro.Serialize(0, &lectura), 0);
        EXPECT_EQ(otro.GetEstadoPeaton(), m->GetEstadoPeaton());
        CFlujoPrueba reescrito;
        ASSERT_EQ(otro.Serialize(1, &reescrito), 0);
        EXPECT_EQ(reescrito.Datos(), guardado.Datos());
    }
}

} // namespace
