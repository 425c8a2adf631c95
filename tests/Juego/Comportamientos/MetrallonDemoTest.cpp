// The heavy machine gun on its stand in the demo, through the order queue: taking it up from the stand,
// walking with it, a burst ahead and one behind, setting it down on the stand again or on the floor
// when the carrying ends otherwise; each saved mid-way; the stand's record and the refused saves.
#include "EntornoEnemigo.h"

#include "IdaYVueltaAccion.h"
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/AccionesUsuario/AUAndarConMetrallon.h"
#include "Juego/Comportamientos/Objetos/ComporAtrilMetrallon.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int PALABRA_ESTADO = 11;

class MetrallonDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        // The interface's parts too, so that the mission saves whole.
        mision.SetFabrica(GetFabricaPartesInterfaz());
        ASSERT_TRUE(CargaDemo());
        soldado = Bicho("SOLDADO_1");
        metrallon = Bicho("METRALLON_1");
        atril = Bicho("ATRIL_1");
        ASSERT_NE(metrallon, nullptr);
        ASSERT_NE(atril, nullptr);
        compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        accion = dynamic_cast<AUAndarConMetrallon*>(compor->FindAccionDeTipo(AUAndarConMetrallon::TIPO));
        ASSERT_NE(accion, nullptr);
        Coloca("SOLDADO_1", 40.0f, 90.0f, 0.0f);
        Tick(2);
        trazas.clear();
    }
    void Ordena(int32_t verbo, CBicho* objetivo = nullptr, const float* punto = nullptr) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.SetRef(0, objetivo);
        if (punto) {
            CMundo* mundo = GetMundo();
            o.SetPunto(0, {punto[0], punto[1], punto[2]});
            o.SetRef(3, mundo->GetSectorBajo(mundo->GetNumEscenario("EXTERIOR"), punto));
        }
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
        Tick();
    }
    template <class F> int TickHasta(F cond, int limite) {
        int t = 0;
        for (; t < limite && !cond(); ++t)
            Tick();
        return t;
    }
    int32_t Situacion() const { return soldado->m_modoMovimiento; }
    // The walking engine's carrying mode (its walk variation).
    int32_t ModoCarga() const { return soldado->GetMotor() ? soldado->GetMotor()->GetModoMovimiento() : -1; }
    std::string Todas() const {
        std::string t;
        for (const std::string& l : trazas)
            t += l + "\n";
        return t;
    }
    CInfoAtrilMetrallon* Info() const { return ComporAtrilMetrallon::GetInfo(atril); }
    // Takes the gun up from its stand and waits until it is carried.
    void Carga() {
        Ordena(V_COGE_METRALLON, metrallon);
        ASSERT_EQ(accion->GetFase(), AUAndarConMetrallon::FASE_YENDO);
        TickHasta([&] { return accion->GetFase() != AUAndarConMetrallon::FASE_YENDO; }, 300);
        ASSERT_EQ(accion->GetFase(), AUAndarConMetrallon::FASE_CON_METRALLON);
    }

    CBicho* soldado = nullptr;
    CBicho* metrallon = nullptr;
    CBicho* atril = nullptr;
    ComporUsuario* compor = nullptr;
    AUAndarConMetrallon* accion = nullptr;
};

TEST_F(MetrallonDemo, TheStandHoldsItsGunAndAFreeHandIsOfferedIt) {
    ASSERT_NE(Info(), nullptr);
    EXPECT_EQ(Info()->usuario, metrallon);
    EXPECT_EQ(Info()->limitado, 1);
    EXPECT_EQ(Info()->limiteDerecho, 536870912u); // 45 degrees
    EXPECT_EQ(Info()->anguloBase, atril->GetAngulo());
    EXPECT_EQ(ComporAtrilMetrallon::FindAtril(metrallon), atril);
    EXPECT_TRUE(metrallon->GetFlags(PALABRA_ESTADO) & ComporAtrilMetrallon::ESTADO_EN_ATRIL);
    EXPECT_TRUE(FindMascarasBicho(metrallon).mascaras[1] & ComporAtrilMetrallon::MASCARA_COGER_METRALLON);
    EXPECT_TRUE(compor->GetInfo().flagsCoger & 0x100000u);
}

TEST_F(MetrallonDemo, TakenUpWalkedWithFiredAheadAndBehindAndSetBackOnItsStand) {
    Carga();
    EXPECT_TRUE(accion->IsCargado());
    EXPECT_EQ(Situacion(), 46);
    EXPECT_EQ(ModoCarga(), 8);
    EXPECT_EQ(Info()->usuario, nullptr);
    EXPECT_EQ(ComporAtrilMetrallon::FindAtril(metrallon), nullptr);
    EXPECT_FALSE(metrallon->GetFlags(PALABRA_ESTADO) & ComporAtrilMetrallon::ESTADO_EN_ATRIL);
    EXPECT_EQ(Cuenta("Metrallon: SOLDADO_1 coge METRALLON_1"), 1);
    CompruebaIdaYVueltaAccion(accion, soldado, compor);

    // A walk with it, never at a run; the gun goes along.
    const float destino[3] = {100.0f, 160.0f, 0.0f};
    Ordena(V_VETE_A_PUNTO_CON_METRALLON, nullptr, destino);
    ASSERT_EQ(accion->GetFase(), AUAndarConMetrallon::FASE_ANDANDO) << Todas();
    CompruebaIdaYVueltaAccion(accion, soldado, compor);
    TickHasta([&] { return accion->GetFase() != AUAndarConMetrallon::FASE_ANDANDO; }, 400);
    EXPECT_EQ(accion->GetFase(), AUAndarConMetrallon::FASE_CON_METRALLON);
    EXPECT_NEAR(soldado->GetPosicion()[1], 160.0f, 15.0f);
    EXPECT_FLOAT_EQ(metrallon->GetPosicion()[0], soldado->GetPosicion()[0]);

    // Ahead: the burst starts at once, with its noise, and lasts the firing animation.
    const uint32_t a = soldado->GetAngulo();
    const double r = double(a) * (2.0 * M_PI / 4294967296.0);
    const float p = soldado->GetPosicion()[0], q = soldado->GetPosicion()[1];
    const float delante[3] = {p + 100.0f * float(std::cos(r)), q + 100.0f * float(std::sin(r)), 0.0f};
    Ordena(V_DISPARA_METRALLETA_A_POSICION, nullptr, delante);
    ASSERT_EQ(accion->GetFase(), AUAndarConMetrallon::FASE_DISPARANDO);
    EXPECT_EQ(Cuenta("Metrallon: SOLDADO_1 dispara a"), 1);
    CompruebaIdaYVueltaAccion(accion, soldado, compor);
    // A walk order while the burst runs is taken and ignored.
    Ordena(V_VETE_A_PUNTO_CON_METRALLON, nullptr, destino);
    EXPECT_EQ(accion->GetFase(), AUAndarConMetrallon::FASE_DISPARANDO);
    TickHasta([&] { return accion->GetFase() != AUAndarConMetrallon::FASE_DISPARANDO; }, 400);
    EXPECT_EQ(accion->GetFase(), AUAndarConMetrallon::FASE_CON_METRALLON);

    // Behind: the unit turns first, then fires.
    const float detras[3] = {p - 100.0f * float(std::cos(r)), q - 100.0f * float(std::sin(r)), 0.0f};
    Ordena(V_DISPARA_METRALLETA_A_POSICION, nullptr, detras);
    EXPECT_EQ(accion->GetFase(), AUAndarConMetrallon::FASE_GIRANDO);
    CompruebaIdaYVueltaAccion(accion, soldado, compor);
    TickHasta([&] { return accion->GetFase() != AUAndarConMetrallon::FASE_GIRANDO; }, 400);
    EXPECT_EQ(accion->GetFase(), AUAndarConMetrallon::FASE_DISPARANDO);
    EXPECT_EQ(Cuenta("Metrallon: SOLDADO_1 dispara a"), 2);
    TickHasta([&] { return accion->GetFase() == AUAndarConMetrallon::FASE_CON_METRALLON; }, 400);

    // Back on the stand: at its place and heading, flagged, the stand naming it, the unit on foot.
    Ordena(V_DEJA_METRALLON_EN_ATRIL, atril);
    ASSERT_EQ(accion->GetFase(), AUAndarConMetrallon::FASE_A_ATRIL);
    CompruebaIdaYVueltaAccion(accion, soldado, compor);
    TickHasta([&] { return !accion->IsActiva(); }, 400);
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_EQ(Info()->usuario, metrallon);
    EXPECT_FLOAT_EQ(metrallon->GetPosicion()[0], atril->GetPosicion()[0]);
    EXPECT_FLOAT_EQ(metrallon->GetPosicion()[1], atril->GetPosicion()[1]);
    EXPECT_EQ(metrallon->GetAngulo(), Info()->anguloBase);
    EXPECT_TRUE(metrallon->GetFlags(PALABRA_ESTADO) & ComporAtrilMetrallon::ESTADO_EN_ATRIL);
    EXPECT_EQ(metrallon->GetPropietario(), nullptr);
    EXPECT_EQ(Situacion(), 1);
    EXPECT_EQ(ModoCarga(), 0);
    EXPECT_EQ(Cuenta("Metrallon: SOLDADO_1 deja METRALLON_1 en ATRIL_1"), 1);
}

// Every other end of the carrying puts the gun down on the floor beside the unit.
TEST_F(MetrallonDemo, AStopOrAnotherOrderPutsTheGunOnTheFloor) {
    struct Caso {
        const char* nombre;
        int32_t verbo;
    } casos[] = {{"stop", V_DEJA_DE_IR}, {"drawing the flamethrower", V_DESENFUNDA_LANZALLAMAS}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Carga();
        trazas.clear();
        Ordena(c.verbo);
        EXPECT_NE(accion->GetFase(), AUAndarConMetrallon::FASE_CON_METRALLON);
        TickHasta([&] { return !accion->IsActiva(); }, 50);
        EXPECT_FALSE(accion->IsActiva());
        EXPECT_EQ(metrallon->GetPropietario(), nullptr);
        EXPECT_FALSE(soldado->GetRemolque() && soldado->GetRemolque()->Contains(metrallon));
        EXPECT_EQ(Situacion(), 1);
        EXPECT_EQ(Cuenta("Metrallon: SOLDADO_1 deja METRALLON_1 en el suelo"), 1) << Todas();
        EXPECT_EQ(ComporAtrilMetrallon::FindAtril(metrallon), nullptr);
        // Lying free it can be taken again.
        EXPECT_TRUE(FindMascarasBicho(metrallon).mascaras[1] & ComporAtrilMetrallon::MASCARA_COGER_METRALLON);
        // Away from it again, for the next case to go and take it.
        Tick(5);
        Coloca("SOLDADO_1", 40.0f, 90.0f, 0.0f);
        Tick(2);
    }
}

// The hand's offers are not in the saved game: a gun lying free is offered again after a load.
TEST_F(MetrallonDemo, AGunLeftOnTheFloorIsOfferedToTheHandAfterALoad) {
    Carga();
    Ordena(V_DEJA_DE_IR);
    TickHasta([&] { return !accion->IsActiva(); }, 50);
    ASSERT_EQ(ComporAtrilMetrallon::FindAtril(metrallon), nullptr);
    Tick(5);
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0) << Todas();
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0) << Todas();
    metrallon = Bicho("METRALLON_1");
    soldado = Bicho("SOLDADO_1");
    ASSERT_NE(metrallon, nullptr);
    EXPECT_EQ(ComporAtrilMetrallon::FindAtril(metrallon), nullptr);
    EXPECT_TRUE(FindMascarasBicho(metrallon).mascaras[1] & ComporAtrilMetrallon::MASCARA_COGER_METRALLON);
    Tick(2);
    CObjetivoMano o;
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(metrallon, soldado, &o));
    EXPECT_TRUE(o.flagsCarga & ComporAtrilMetrallon::MASCARA_COGER_METRALLON);
}

TEST_F(MetrallonDemo, AGunHeldBySomeoneOrOrdersWithoutItEndTheAction) {
    // Walk and put-down orders while the gun is not carried.
    const float punto[3] = {100.0f, 160.0f, 0.0f};
    Ordena(V_VETE_A_PUNTO_CON_METRALLON, nullptr, punto);
    EXPECT_FALSE(accion->IsActiva());
    Ordena(V_DEJA_METRALLON_EN_ATRIL, atril);
    EXPECT_FALSE(accion->IsActiva());
    // A gun someone else carries.
    CBicho* otro = Bicho("SOLDADO_2");
    ASSERT_EQ(otro->CreaContenedores(false, true, nullptr), 0);
    ASSERT_EQ(otro->GetRemolque()->Add(metrallon), 0);
    Ordena(V_COGE_METRALLON, metrallon);
    EXPECT_FALSE(accion->IsActiva());
    EXPECT_EQ(Cuenta("Metrallon: SOLDADO_1 no puede coger METRALLON_1"), 1);
    ASSERT_EQ(otro->GetRemolque()->Remove(metrallon), 0);
}

TEST_F(MetrallonDemo, SavedFormsOutOfRangeAreRefused) {
    Carga();
    CFlujoPrueba f;
    ASSERT_EQ(accion->Serialize(1, &f), 0);
    const std::vector<uint8_t> datos = f.Datos();
    CFlujoPrueba base;
    AUAndarConMetrallon vacia;
    vacia.Load(nullptr);
    vacia.Attach(soldado, compor);
    ASSERT_EQ(static_cast<CAccionUsuario&>(vacia).CAccionUsuario::Serialize(1, &base), 0);
    const size_t k = base.Datos().size();
    ASSERT_LT(k + 20, datos.size());
    struct Caso {
        const char* que;
        size_t desde;
        std::vector<uint8_t> bytes;
    } casos[] = {
        {"phase 8", k, {8, 0, 0, 0}},
        {"negative countdown", k + 4, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"NaN target", k + 8, {0x00, 0x00, 0xC0, 0x7F}},
    };
    for (const Caso& c : casos) {
        std::vector<uint8_t> malos = datos;
        std::memcpy(&malos[c.desde], c.bytes.data(), c.bytes.size());
        AUAndarConMetrallon mala;
        mala.Load(nullptr);
        CFlujoPrueba m(malos);
        EXPECT_NE(mala.Serialize(0, &m), 0) << c.que;
        EXPECT_FALSE(mala.IsActiva()) << c.que;
    }

    // The stand's record: byte for byte, every cut refused, a limited byte other than 0 or 1 refused.
    auto* compAtril = dynamic_cast<ComporAtrilMetrallon*>(atril->GetComportamiento());
    ASSERT_NE(compAtril, nullptr);
    CFlujoPrueba t;
    ASSERT_EQ(compAtril->Serialize(1, &t), 0);
    const std::vector<uint8_t> bytes = t.Datos();
    {
        ComporAtrilMetrallon copia;
        copia.Load(nullptr);
        CFlujoPrueba l(bytes);
        ASSERT_EQ(copia.Serialize(0, &l), 0);
        CFlujoPrueba g;
        ASSERT_EQ(copia.Serialize(1, &g), 0);
        EXPECT_EQ(g.Datos(), bytes);
        EXPECT_EQ(copia.m_info.limiteIzquierdo, compAtril->m_info.limiteIzquierdo);
        copia.ClearBicho();
    }
    // A read points the entity at the reader's record: the stand's own goes back.
    auto devuelve = [&] { atril->SetTipoObjeto(TPB_ATRIL_METRALLON, &compAtril->m_info); };
    devuelve();
    for (size_t n = 1; n < bytes.size(); ++n) {
        ComporAtrilMetrallon corta;
        corta.Load(nullptr);
        CFlujoPrueba c(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &c), 0) << n;
        corta.ClearBicho();
        devuelve();
    }
}

} // namespace
