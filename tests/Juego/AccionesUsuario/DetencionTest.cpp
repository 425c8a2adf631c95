// Detention, interrogation and freeing: the prisoner's column speed always within 0.5..4.13 (a
// missing route counts as the straight distance, never as a speed), the patrol's messages to a held
// unit, the detention spot he is led to, an interrogation refused for a unit that is not an interrogable
// enemy, and the saved forms.
#include "Juego/Comportamientos/Patrulla/ContratoPatrulla.h"
#include "EntornoManos.h"

#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/AccionesUsuario/AccionesDetencion.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

TEST(VelocidadColumna, TheFactorKeepsUpWithTheColumnAndStaysWithinItsBounds) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Caso {
        const char* que;
        float distancia, recta;
        int32_t miembros, columnas;
        float factor;
    } casos[] = {
        {"near, three rows behind: the lower bound", 10.0f, 10.0f, 7, 2, 0.5f},
        {"mid distance, one row behind", 53.0f, 53.0f, 1, 1, 3.0f},
        {"five members in two columns: two rows", 110.0f, 110.0f, 5, 2, 20.0f},
        {"far: the upper bound", 5000.0f, 5000.0f, 6, 2, 4.13f},
        {"no route: the straight distance", AUDetenido::SIN_CAMINO, 52.0f, 1, 1, 2.0f},
        {"no route, far away: still bounded", AUDetenido::SIN_CAMINO, 900.0f, 1, 1, 4.13f},
        {"a negative length", -1.0f, 60.0f, 1, 1, 4.13f},
        {"not finite", inf, 60.0f, 1, 1, 4.13f},
        {"not a number, nor the straight one", nan, nan, 1, 1, 2.0f},
        {"no columns in the patrol", 80.0f, 80.0f, 3, 0, 4.13f},
    };
    for (const Caso& c : casos) {
        const float f = AUDetenido::FactorVelocidadColumna(c.distancia, c.recta, c.miembros, c.columnas);
        EXPECT_TRUE(f >= AUDetenido::FACTOR_MINIMO && f <= AUDetenido::FACTOR_MAXIMO) << c.que << " " << f;
        EXPECT_FLOAT_EQ(f, std::min(c.factor, AUDetenido::FACTOR_MAXIMO)) << c.que;
    }
}

namespace {

// The column a held unit walks in, as the unit sees it: the patrol's message target, and what it hears
// of a member leaving.
class ColumnaEspia : public CReceptorMensajes, public CPatrullaSoldados {
public:
    void RecibeMensaje(int32_t, void*) override {}
    void PercibirListas(CBicho*, const CEntradaPercibida*, int32_t, const CEntradaPercibida*, int32_t,
                        const CRuido* const*, int32_t) override {}
    void PercibirEstimulo(const CRegistroEstimulo&) override {}
    void OnMiembroBaja(CBicho* b, bool) override { bajas.push_back(b); }
    void QuitarMiembro(CBicho* b) override { quitados.push_back(b); }
    void InsertarMiembro(CBicho*) override {}
    void IncorporarMiembro(CBicho*) override {}
    void IncorporarMiembroAlerta(CBicho*) override {}
    bool IsRetaguardia(const CBicho*) const override { return false; }
    float GetEspaciado(float) const override { return 1.0f; }
    const char* GetAnimMiembro(const CBicho*) const override { return ""; }
    const char* GetAspectoMiembro(const CBicho*) const override { return ""; }
    uint32_t GetFlagsEstado() const override { return 0; }
    const float* GetPosDestino() const override { return destino; }
    std::vector<CBicho*> bajas, quitados;
    float destino[3] = {};
};

class Detencion : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        // The game's interface parts, which a saved game carries, with the tools and items its
        // controllers take.
        ASSERT_EQ(RegisterHerramientasInterfaz(), 0);
        ASSERT_EQ(RegisterItemsSimples(), 0);
        mision.SetFabrica(GetFabricaPartesInterfaz());
        ASSERT_TRUE(CargaVariante("( AUTransportaObjeto [ ] )",
                                  "( AUTransportaObjeto [ ] ) ( AUDetenido [ ] ) ( AUInterrogar [ .PREGUNTA CLAV ] )"
                                  " ( AULiberarChusma [ ] )"));
        Tick(2);
    }
    void TearDown() override {
        EntornoManos::TearDown();
        FreeHerramientasInterfaz();
    }
};

} // namespace

TEST_F(Detencion, AHeldUnitAnswersWhetherItStandsIdleAndWalksInTheColumn) {
    auto* d = dynamic_cast<AUDetenido*>(compor->FindAccionDeTipo(11));
    ASSERT_NE(d, nullptr);
    ColumnaEspia patrulla;
    compor->StartAccionInterna(d, AUDetenido::MSG_ARRESTADO, static_cast<CReceptorMensajes*>(&patrulla));
    ASSERT_EQ(d->GetFase(), AUDetenido::FASE_QUIETO);
    uint8_t quieto = 0;
    d->RecibeMensaje(AUDetenido::MSG_PREGUNTA_QUIETO, &quieto);
    EXPECT_EQ(quieto, 1);
    CLugar lugar;
    lugar.pos[0] = 60.0f, lugar.pos[1] = 150.0f;
    lugar.sector = GetMundo()->GetSectorBajo(soldado->GetEscenario(), lugar.pos);
    trazas.clear();
    d->RecibeMensaje(AUDetenido::MSG_ANDA_EN_COLUMNA, &lugar);
    EXPECT_EQ(d->GetFase(), AUDetenido::FASE_EN_COLUMNA);
    EXPECT_EQ(Cuenta("AUDetenido: SOLDADO_1 anda en la columna a"), 1) << Trazas();
    d->RecibeMensaje(AUDetenido::MSG_PREGUNTA_QUIETO, &quieto);
    EXPECT_EQ(quieto, 0) << "walking in the column is not idle";
    CompruebaGrabacion(*d);
    d->RecibeMensaje(AUDetenido::MSG_SOLTADO, nullptr);
    EXPECT_FALSE(d->IsActiva());
    // Leaving, he leaves the patrol's column, and only that: the patrol loses no soldier.
    EXPECT_EQ(patrulla.quitados, std::vector<CBicho*>{soldado});
    EXPECT_TRUE(patrulla.bajas.empty());
}

TEST_F(Detencion, AHeldUnitLedToADetentionSpotWalksThereAndSitsOrLeavesWithoutOne) {
    // The table: the demo's entry 0 holds one spot; no other entry has any.
    CBicho* punto = AUDetenido::GetPuntoDetencion(0);
    ASSERT_NE(punto, nullptr);
    EXPECT_STREQ(punto->GetNombre(), "PUNTO_DETENCION_0_1");
    for (int32_t n : {-1, 1, 7})
        EXPECT_EQ(AUDetenido::GetPuntoDetencion(n), nullptr) << n;
    // A spot entity that is not a plain marker is no spot.
    punto->SetTipoObjeto(TPB_POSTE, nullptr);
    EXPECT_EQ(AUDetenido::GetPuntoDetencion(0), nullptr);
    punto->SetTipoObjeto(0, nullptr);

    auto* d = dynamic_cast<AUDetenido*>(compor->FindAccionDeTipo(11));
    ASSERT_NE(d, nullptr);
    ColumnaEspia patrulla;
    struct Caso {
        const char* que;
        intptr_t entrada;
        int32_t fase;
    } casos[] = {
        {"an entry without a spot ends the detention", 3, AUDetenido::FASE_LIBRE},
        {"no entry ends it too", -1, AUDetenido::FASE_LIBRE},
        {"the demo's spot", 0, AUDetenido::FASE_A_DETENCION},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        compor->StartAccionInterna(d, AUDetenido::MSG_ARRESTADO, static_cast<CReceptorMensajes*>(&patrulla));
        ASSERT_EQ(d->GetFase(), AUDetenido::FASE_QUIETO);
        d->RecibeMensaje(AUDetenido::MSG_A_DETENCION, reinterpret_cast<void*>(c.entrada));
        EXPECT_EQ(d->GetFase(), c.fase);
        if (c.fase == AUDetenido::FASE_LIBRE) {
            EXPECT_TRUE(soldado->GetFlags(3) & 0x2u) << "free again";
        }
    }
    // On his way: held at the spot's bits, and his walk comes back alike from a saved game.
    EXPECT_FALSE(soldado->GetFlags(3) & 0x2u);
    EXPECT_EQ(soldado->GetFlags(11) & 0x401000u, 0x401000u);
    EXPECT_TRUE(soldado->GetFlags(PALABRA_INTERACCION) & 0x800u);
    EXPECT_EQ(Cuenta("AUDetenido: SOLDADO_1 va al punto de detencion PUNTO_DETENCION_0_1"), 1) << Trazas();
    CompruebaGrabacion(*d);
    // Saved on the way, the game comes back alike and both games walk on to the spot, where he sits
    // down and the detention ends once the pose is taken (mode 4).
    trazas.clear();
    ASSERT_NO_FATAL_FAILURE(CompruebaRecargaIgual()) << Trazas();
    EXPECT_EQ(Cuenta("AUDetenido: SOLDADO_1 deja la detencion (modo 4)"), 2) << Trazas();
    d = dynamic_cast<AUDetenido*>(compor->FindAccionDeTipo(11));
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->IsActiva());
    const float* p = soldado->GetPosicion();
    EXPECT_LT(std::hypot(p[0] - 80.0f, p[1] - 150.0f), 20.0f);
}

TEST_F(Detencion, AnInterrogationIsRefusedForAnyoneButAnInterrogableEnemy) {
    CBicho* guardia = Bicho("CENTINELA");
    auto* a = dynamic_cast<AUInterrogar*>(compor->FindAccionDeTipo(72));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetPregunta(), CodigoDeTexto("CLAV"));
    struct Caso {
        const char* que;
        const char* objetivo;
        bool interrogable;
        bool acepta;
    } casos[] = {
        {"an enemy without the flag", "CENTINELA_2", false, false},
        {"a friend with the flag", "SOLDADO_2", true, false},
        {"an enemy with the flag", "CENTINELA", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        CBicho* b = Bicho(c.objetivo);
        if (c.interrogable)
            b->Flags(PALABRA_INTERACCION) |= 0x400u;
        else
            b->Flags(PALABRA_INTERACCION) &= ~0x400u;
        trazas.clear();
        ASSERT_EQ(Ordena(V_INTERROGA_A_BICHO, b), 0);
        Tick();
        EXPECT_EQ(a->GetFase() == AUInterrogar::FASE_YENDO, c.acepta) << Trazas();
        EXPECT_EQ(Cuenta("no puede interrogar"), c.acepta ? 0 : 1) << Trazas();
        if (c.acepta) {
            CompruebaGrabacion(*a);
            // The whole game saved on the way to the guard comes back alike, and both games question him.
            trazas.clear();
            ASSERT_NO_FATAL_FAILURE(CompruebaRecargaIgual()) << Trazas();
            EXPECT_EQ(Cuenta("AUInterrogar: SOLDADO_1 interroga a CENTINELA"), 2) << Trazas();
        }
    }
    (void)guardia;
}

// A game saved with the badge or the interrogation as the spy's tool, while its order walks him to the
// sentry, loads to the same bytes with the same tool and plays the next 200 ticks to the same worlds.
TEST_F(Detencion, AGameSavedWithTheSpysBadgeOrInterrogationActiveAndItsOrderUnderWayComesBackAlike) {
    const struct {
        int32_t slot, verbo;
        int32_t item;
    } casos[] = {{HERRAMIENTA_INTERROGAR, V_INTERROGA_A_BICHO, 121}, {HERRAMIENTA_INSIGNIA, V_DISTRAE_A_BICHO, 28}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.slot);
        auto* interfaz = dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz());
        ASSERT_NE(interfaz, nullptr);
        CControladorMochila* control = interfaz->FindControlador(Bicho("SOLDADO_2"));
        ASSERT_NE(control, nullptr);
        // The spy's button takes the tool, which stays while its button stands.
        control->PulsaItem(k.item);
        ASSERT_EQ(control->GetSlotHerramienta(), k.slot);
        COrdenBicho orden;
        orden.Verbo = k.verbo;
        orden.SetRef(0, Bicho("CENTINELA"));
        ASSERT_EQ(mision.AddOrden(Bicho("SOLDADO_2"), orden), 0);
        Tick(5);
        trazas.clear();
        ASSERT_NO_FATAL_FAILURE(CompruebaRecargaIgual()) << Trazas();
        if (k.verbo == V_INTERROGA_A_BICHO) {
            // The loaded sentry can still be questioned: both games reach him.
            EXPECT_EQ(Cuenta("AUInterrogar: SOLDADO_2 interroga a CENTINELA"), 2) << Trazas();
        }
        interfaz = dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz());
        ASSERT_NE(interfaz, nullptr);
        control = interfaz->FindControlador(Bicho("SOLDADO_2"));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetSlotHerramienta(), k.slot);
    }
}

// A game saved with the spy in the corporal's uniform and no unit commanded (the camera's tool in hand)
// loads to the same bytes, plays the next 200 ticks to the same worlds with the spy still counting for
// the uniform's side, and no cut of it loads.
TEST_F(Detencion, AGameSavedWithTheSpyDisguisedAndNoUnitCommandedComesBackAlike) {
    auto* interfaz = dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz());
    ASSERT_NE(interfaz, nullptr);
    interfaz->ClearControladorActivo();
    CBicho* espia = Bicho("SOLDADO_2");
    auto* suyo = dynamic_cast<ComporUsuario*>(espia->GetComportamiento());
    ASSERT_NE(suyo, nullptr);
    suyo->SetTraje(Bicho("UNIFORME_CABO"));
    const int32_t bando = espia->GetBandoActual();
    ASSERT_NE(bando, espia->GetBando());
    Tick(3);
    ASSERT_NO_FATAL_FAILURE(CompruebaRecargaIgual()) << Trazas();
    EXPECT_EQ(Bicho("SOLDADO_2")->GetBandoActual(), bando);
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::ifstream f(std::filesystem::path(carpeta) / "QS.SAV", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(f), {}};
    for (size_t corte : {bytes.size() - 1, bytes.size() / 2, size_t(40)}) {
        std::ofstream(std::filesystem::path(carpeta) / "CORTO.SAV", std::ios::binary)
            .write(bytes.data(), long(corte));
        mision.Free();
        mision.SetFabrica(GetFabricaPartesInterfaz());
        mision.Init();
        EXPECT_NE(mision.LoadPartida("CORTO.SAV"), 0) << corte;
    }
}
