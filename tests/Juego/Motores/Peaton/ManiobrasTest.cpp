// The railing jump (sides, landings level, into a deep pit and into water, bad railings), the
// entries into the water from the shore (glide length, odd counts, the turn first), the head-first
// dive's flight into the water, and the push into a neighbouring sector.
#include "EntornoAndar.h"

#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class Maniobras : public EntornoAndar {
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
    // Ticks the order until it ends; the states it went through.
    std::vector<int32_t> Sigue(MotorPeaton* m, int limite = 300) {
        std::vector<int32_t> estados;
        for (int n = 0; n < limite && m->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++n) {
            Tick();
            if (estados.empty() || estados.back() != m->GetEstadoPeaton())
                estados.push_back(m->GetEstadoPeaton());
        }
        return estados;
    }
    static bool Paso(const std::vector<int32_t>& estados, int32_t e) {
        return std::find(estados.begin(), estados.end(), e) != estados.end();
    }
    std::vector<std::string> trazas;
};

// A railing on the border between cells 0 and 1 of row r (x = 100), jumpable from the west (its left
// side) or the east.
CBarandaSalto Baranda(int r, uint8_t izquierda, uint8_t derecha) {
    CBarandaSalto b;
    b.p0[0] = 100, b.p0[1] = 100.0f * float(r), b.p1[0] = 100, b.p1[1] = 100.0f * float(r + 1);
    b.altura = 30;
    b.desdeIzquierda = izquierda;
    b.desdeDerecha = derecha;
    return b;
}

TEST_F(Maniobras, SaltoDeBarandaPorCasos) {
    // Row 0 level ground, row 1 a deep pit beyond the railing, row 2 water, row 3 a wall.
    Carga({".#", ".~", ".K", ".."});
    struct Caso {
        int fila;
        CBarandaSalto baranda;
        float x;
        uint32_t rumbo;
        bool llega;
        int32_t estadoVisto; // a state the jump passes through
        int postura;
        float zFinal;
    };
    const Caso casos[] = {
        {0, Baranda(0, 1, 0), 50, 0, true, EP_SALTO_BARANDA, 1, 0.0f},
        // Facing away: it turns across the railing first.
        {0, Baranda(0, 1, 0), 60, 0x80000000u, true, EP_GIRAR_ANTES_BARANDA, 1, 0.0f},
        // A landing floor far below the arc's end: the jump falls on and lands in the pit.
        {1, Baranda(1, 1, 0), 50, 0, true, EP_CAIDA_TRAS_SALTO, 1, -60.0f},
        // Over the railing into the water: it ends swimming.
        {2, Baranda(2, 1, 0), 50, 0, true, EP_SALTO_BARANDA, 5, 0.0f},
        // Not from this side, a railing of no length, no ground beyond: refused where it stands.
        {0, Baranda(0, 0, 1), 50, 0, false, -1, 1, 0.0f},
        {0, CBarandaSalto{{100, 0}, {100, 0}, 30, 1, 1}, 50, 0, false, -1, 1, 0.0f},
        {3, Baranda(3, 1, 0), 50, 0, false, -1, 1, 0.0f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "fila " << c.fila << " x " << c.x << " rumbo " << c.rumbo);
        trazas.clear();
        const float y = 100.0f * float(c.fila) + 50.0f;
        Andante& a = Pon("BARANDA", c.x, y, c.rumbo);
        a.animador->Define("SALTO_BARANDA_T1", 10);
        a.animador->Define("SALTO_BARANDA_T2", 8);
        a.animador->Define("SALTO_BARANDA_T4", 4);
        a.motor->SaltarValla(reinterpret_cast<intptr_t>(&c.baranda));
        if (!c.llega) {
            EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
            EXPECT_FLOAT_EQ(c.x, a.bicho->GetPosicion()[0]);
            EXPECT_FLOAT_EQ(y, a.bicho->GetPosicion()[1]);
            QuitaUltimo();
            continue;
        }
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
        const std::vector<int32_t> estados = Sigue(a.motor);
        EXPECT_TRUE(Paso(estados, c.estadoVisto));
        EXPECT_TRUE(Paso(estados, EP_SALTO_BARANDA));
        EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
        EXPECT_EQ(Celda(1, c.fila), a.bicho->GetSector());
        EXPECT_GT(a.bicho->GetPosicion()[0], 100.0f);
        EXPECT_FLOAT_EQ(c.zFinal, a.bicho->GetPosicion()[2]);
        EXPECT_EQ(c.postura, a.bicho->GetPostura());
        EXPECT_TRUE(Traza("salta la baranda"));
        QuitaUltimo();
    }
}

TEST_F(Maniobras, EntradasAlAguaDesdeLaOrilla) {
    struct Caso {
        const char* nombre;
        int framesDeCabeza; // 0: the figure has no DE_CABEZA
        bool conDestino, deCabeza;
        uint32_t rumboDestino;
        int ticksEsperados; // from the order to swimming at the surface
        int32_t primerEstado;
    };
    const Caso casos[] = {
        {"TIRARSE", 6, false, false, 0, 6, EP_TIRARSE_AGUA},
        {"TIRARSE_SIN_FIGURA", 0, false, false, 0, 2, EP_TIRARSE_AGUA},
        // A three-frame dive runs four ticks.
        {"TIRARSE_IMPAR", 3, false, false, 0, 4, EP_TIRARSE_AGUA},
        {"ENTRAR", 6, true, false, 0, 2, EP_ENTRAR_AGUA},
        {"DE_CABEZA", 6, true, true, 0, 6, EP_TIRARSE_AGUA_DESTINO},
        // Facing elsewhere: it turns to the destination first.
        {"GIRA", 6, true, true, 0x20000000u, -1, EP_GIRAR_ANTES_SALTAR_AGUA},
    };
    Carga({"s~~"});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        Andante& a = Pon(c.nombre, 80, 50);
        if (c.framesDeCabeza) a.animador->Define("DE_CABEZA", c.framesDeCabeza);
        const float punto[3] = {80, 50, 0};
        const float destino[3] = {150, 50, 0};
        const uint32_t rumbo = 0;
        if (c.conDestino)
            a.motor->EnterAguaDestino(punto, Celda(0, 0), &rumbo, destino, &c.rumboDestino, c.deCabeza);
        else
            a.motor->EnterAgua(punto, Celda(0, 0), rumbo);
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
        EXPECT_EQ(c.primerEstado, a.motor->GetEstadoPeaton());
        int ticks = 0;
        while (ticks < 200 && a.motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE) {
            Tick();
            ++ticks;
        }
        if (c.ticksEsperados >= 0) {
            EXPECT_EQ(c.ticksEsperados, ticks);
        }
        EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
        EXPECT_EQ(5, a.bicho->GetPostura());
        EXPECT_EQ(1, a.motor->m_modoMarcha);
        EXPECT_EQ(TEP_LIBRE, a.motor->GetTipoEstado());
        EXPECT_TRUE(a.bicho->GetSector() && a.bicho->GetSector()->medio == MEDIO_AGUA);
        // Toward the destination, or 50 units ahead.
        EXPECT_GT(a.bicho->GetPosicion()[0], 120.0f);
        EXPECT_TRUE(Traza("nada en"));
        QuitaUltimo();
    }
}

TEST_F(Maniobras, EntradaSinAguaNiDatosFalla) {
    Carga({"..~"});
    Andante& a = Pon("SECO", 50, 50);
    const float punto[3] = {50, 50, 0};
    // No sector, no destination heading: refused at once.
    a.motor->EnterAgua(punto, nullptr, 0);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    const float destino[3] = {150, 50, 0};
    const uint32_t rumbo = 0;
    a.motor->EnterAguaDestino(punto, Celda(0, 0), &rumbo, destino, nullptr, 0);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    // A glide over dry ground takes no step and settles nowhere: the order fails, the unit on its feet.
    a.motor->EnterAgua(punto, Celda(0, 0), rumbo);
    HastaFin(a.motor);
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    EXPECT_EQ(1, a.bicho->GetPostura());
    EXPECT_EQ(Celda(0, 0), a.bicho->GetSector());
}

TEST_F(Maniobras, TirarseDeCabezaVuelaYCaeAlAgua) {
    struct Caso {
        int framesVuelo;
        float distancia, altura; // TIRAR_CABEZA_T2's general relative place
        bool vuela;
    };
    Carga({"s~~"});
    for (const Caso c : {Caso{10, 70, -20, true}, Caso{0, 70, -20, false}, Caso{10, 70, 50, false}}) {
        SCOPED_TRACE(testing::Message() << c.framesVuelo << " " << c.altura);
        Andante& a = Pon("CABEZA", 80, 50);
        if (c.framesVuelo) a.animador->Define("TIRAR_CABEZA_T1", c.framesVuelo);
        auto& fin = a.animador->Define("TIRAR_CABEZA_T2", 6, c.altura);
        fin.posRelGen[1] = c.distancia;
        const float punto[3] = {80, 50, 0};
        a.motor->TirarseAlAgua(reinterpret_cast<intptr_t>(punto), reinterpret_cast<intptr_t>(Celda(0, 0)), 0);
        if (!c.vuela) {
            EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
            EXPECT_FLOAT_EQ(80.0f, a.bicho->GetPosicion()[0]);
            QuitaUltimo();
            continue;
        }
        EXPECT_EQ(EP_VUELO_SALTO, a.motor->GetEstadoPeaton());
        EXPECT_EQ(23, a.bicho->GetPostura());
        const std::vector<int32_t> estados = Sigue(a.motor);
        EXPECT_TRUE(Paso(estados, EP_CAIDA_AL_AGUA));
        EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
        EXPECT_EQ(5, a.bicho->GetPostura());
        // The flight reaches the water, ending early once the arc passes below it.
        EXPECT_GT(a.bicho->GetPosicion()[0], 140.0f);
        EXPECT_LE(a.bicho->GetPosicion()[0], 150.01f);
        EXPECT_TRUE(Traza("cae al agua"));
        QuitaUltimo();
    }
}

TEST_F(Maniobras, EmpujeAlSectorVecino) {
    Carga({"..."});
    Andante& a = Pon("EMPUJADO", 50, 40);
    // No shared border: nothing moves, and the order fails all the same.
    a.motor->EsquivaColisionable(reinterpret_cast<intptr_t>(Celda(2, 0)));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    EXPECT_EQ(Celda(0, 0), a.bicho->GetSector());
    EXPECT_FLOAT_EQ(50.0f, a.bicho->GetPosicion()[0]);
    // Just inside the neighbour: from the border 0.2 toward its centre.
    a.motor->EsquivaColisionable(reinterpret_cast<intptr_t>(Celda(1, 0)));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, a.motor->GetEstado());
    EXPECT_EQ(Celda(1, 0), a.bicho->GetSector());
    EXPECT_NEAR(100.0f + 0.2f * 50.0f / std::hypot(50.0f, 10.0f), a.bicho->GetPosicion()[0], 1e-3f);
    EXPECT_NEAR(40.0f + 0.2f * 10.0f / std::hypot(50.0f, 10.0f), a.bicho->GetPosicion()[1], 1e-3f);
    EXPECT_TRUE(Traza("empujado al sector"));
    // A frozen unit is not pushed.
    a.motor->Congela();
    a.motor->EsquivaColisionable(reinterpret_cast<intptr_t>(Celda(0, 0)));
    EXPECT_EQ(Celda(1, 0), a.bicho->GetSector());
}

// Water 40 deep over the pit cells: the surface at height 0.
float SuperficieCero(const CSector* s, float, float) {
    return s && IsMedioAgua(s->medio) ? 0.0f : SIN_SUPERFICIE_PEATON;
}

class Buceo : public Maniobras {
protected:
    void SetUp() override {
        Maniobras::SetUp();
        MotorPeaton::s_zSuperficie = &SuperficieCero;
    }
    void TearDown() override {
        MotorPeaton::s_zSuperficie = &MotorPeaton::ZSuperficieMundo;
        Maniobras::TearDown();
    }
    // A diver 20 under the surface of cell 1 of the row, at rest in the diving kind.
    Andante& Buzo(float x, float y) {
        Carga({"KKK"});
        for (int c = 0; c < 3; ++c)
            Celda(c, 0)->medio = MEDIO_SUBMARINO;
        Andante& a = Pon("BUZO", x, y);
        const float p[3] = {x, y, -20.0f};
        a.bicho->SetPosicion(p, Celda(int(x / 100), 0), 0);
        a.bicho->SetPostura(6);
        a.motor->m_tipoEstado = TEP_BUCEO;
        a.motor->m_modoBuceo = 1;
        a.motor->SetFiltroSector(4);
        a.motor->SetEstado(EP_BUCEANDO);
        return a;
    }
};

TEST_F(Buceo, BucearAUnPuntoLlegaYQuedaBuceando) {
    Andante& a = Buzo(150, 50);
    const float destino[3] = {220, 60, -45};
    a.motor->DiveToPunto(reinterpret_cast<intptr_t>(destino), MotorPeaton::ArgDeFloat(2.0f));
    ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, a.motor->GetEstado());
    EXPECT_EQ(EP_BUCEAR_A_PUNTO, a.motor->GetEstadoPeaton());
    HastaFin(a.motor, 200);
    EXPECT_EQ(ESTADO_MOTOR_LLEGADO, a.motor->GetEstado());
    EXPECT_EQ(EP_BUCEANDO, a.motor->GetEstadoPeaton());
    EXPECT_LT(std::hypot(a.bicho->GetPosicion()[0] - 220.0f, a.bicho->GetPosicion()[1] - 60.0f), 3.0f);
    EXPECT_NEAR(-45.0f, a.bicho->GetPosicion()[2], 3.0f);
    // Never below one unit over the floor (-60), never above the surface.
    EXPECT_GE(a.bicho->GetPosicion()[2], -59.0f);
    EXPECT_TRUE(Traza("llega buceando"));
}

TEST_F(Buceo, ElBuzoQuietoFrenaSuSubidaYSeDetieneEnLaSuperficie) {
    Andante& a = Buzo(150, 50);
    // Rising with no control: the vertical speed fades by seven tenths a tick.
    a.motor->m_velVertical = 1.0f;
    Tick();
    EXPECT_NEAR(0.7f, a.motor->m_velVertical, 1e-5f);
    const float z1 = a.bicho->GetPosicion()[2];
    EXPECT_NEAR(-19.0f, z1, 1e-4f);
    // A diver held rising stops exactly at the surface with no vertical speed.
    for (int i = 0; i < 40; ++i) {
        a.motor->m_velVertical = 2.0f;
        a.motor->m_controlVerticalBuceo = 1;
        Tick();
    }
    EXPECT_FLOAT_EQ(0.0f, a.bicho->GetPosicion()[2]);
    EXPECT_FLOAT_EQ(0.0f, a.motor->m_velVertical);
    // The pitch saturates at 70 degrees.
    EXPECT_FLOAT_EQ(MotorPeaton::GetAnguloCabeceo(5.0f), MotorPeaton::GetAnguloCabeceo(2.0f));
    EXPECT_NEAR(70.0f * 3.14159265f / 180.0f, MotorPeaton::GetAnguloCabeceo(2.0f), 1e-5f);
}

TEST_F(Buceo, ElBuzoQueSeDetieneSubeALaSuperficie) {
    Andante& a = Buzo(150, 50);
    a.motor->SetEstado(EP_BUCEO_DETENERSE);
    a.motor->m_estado = ESTADO_MOTOR_MOVIENDOSE;
    bool subio = false;
    for (int t = 0; t < 200 && a.bicho->GetPosicion()[2] < -0.01f; ++t) {
        Tick();
        subio = subio || a.motor->GetEstadoPeaton() == EP_BUCEAR_A_PUNTO;
    }
    EXPECT_TRUE(subio);
    EXPECT_NEAR(0.0f, a.bicho->GetPosicion()[2], 2.0f);
    EXPECT_EQ(Celda(1, 0), a.bicho->GetSector());
}

} // namespace

namespace {

// Direct control of a diver: a second start is refused, the thrust drives him along his heading, the
// vertical controls step the vertical speed by 0.2 up to 2 either way, a turn backing up goes the
// other way, controls without direct control do nothing, and a diver who must surface goes up.
TEST_F(Buceo, ElBuzoBajoControlDirectoObedeceSusControles) {
    Andante& a = Buzo(150, 50);
    const uint32_t giro = AngulosPeaton::Grados(5.0f);
    a.motor->SetControles(CONTROL_ACCION_A);
    EXPECT_FLOAT_EQ(0.0f, a.motor->m_velVertical) << "no control before it is started";
    ASSERT_TRUE(a.motor->StartControlDirecto(intptr_t(giro), MotorPeaton::ArgDeFloat(2.0f),
                                             MotorPeaton::ArgDeFloat(4.0f), 0, 0));
    EXPECT_FALSE(a.motor->StartControlDirecto(intptr_t(giro), MotorPeaton::ArgDeFloat(2.0f),
                                              MotorPeaton::ArgDeFloat(4.0f), 0, 0));
    EXPECT_EQ(EP_BUCEANDO, a.motor->GetEstadoPeaton());
    for (int i = 0; i < 20; ++i)
        a.motor->ControlAccionA();
    EXPECT_FLOAT_EQ(2.0f, a.motor->m_velVertical);
    for (int i = 0; i < 20; ++i)
        a.motor->ControlAccionB();
    EXPECT_FLOAT_EQ(-2.0f, a.motor->m_velVertical);
    a.motor->m_velVertical = 0.0f;
    // Thrust east for 20 ticks, then a left turn held: the heading grows by the turn rate a tick.
    for (int t = 0; t < 20; ++t) {
        a.motor->SetControles(CONTROL_AVANZAR);
        Tick();
    }
    EXPECT_GT(a.bicho->GetPosicion()[0], 153.0f);
    EXPECT_NEAR(50.0f, a.bicho->GetPosicion()[1], 0.01f);
    const uint32_t antes = a.bicho->GetAngulo();
    a.motor->SetControles(CONTROL_AVANZAR | CONTROL_GIRAR_IZQUIERDA);
    Tick();
    EXPECT_EQ(antes + giro, a.bicho->GetAngulo());
    // Backing up (a negative speed in use), the same control turns the other way.
    a.motor->m_umbralVelBuceo = -2.0f;
    a.motor->ControlGirarIzquierda();
    EXPECT_EQ(0u - giro, a.motor->m_velGiro);
    EXPECT_TRUE(a.motor->StopControlDirecto());
    EXPECT_FALSE(a.motor->StopControlDirecto());
    a.motor->m_velVertical = 0.0f;
    a.motor->ControlAccionA();
    EXPECT_FLOAT_EQ(0.0f, a.motor->m_velVertical) << "off again, the controls do nothing";
    // Must surface: any control sends him up, on or off.
    a.bicho->Flags(1) |= 0x80000u;
    a.motor->ControlAvanzar();
    EXPECT_EQ(EP_EMERGER, a.motor->GetEstadoPeaton());
    EXPECT_FLOAT_EQ(1.3f, a.motor->m_velVertical);
}

} // namespace
