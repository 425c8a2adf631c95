// A quick load draws the mission as it was saved: the soldiers standing where they stood, and a soldier
// sent walking after the load drawn as the same walk without the load draws him (his size, his pose and
// his shadow), on the software path's frames.
#include "MisionVisor.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "../Juego/FlujoPrueba.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"

#include <string>

namespace {

constexpr const char* kSoldados[] = {"SOLDADO_1", "SOLDADO_2", "CENTINELA"};

class PartidaVisor : public MisionVisor {
protected:
    CBicho* Bicho(const char* nombre) const { return GetMundo()->FindBicho(nombre); }
    // The picture's top left corner at the screen's, at zoom 1, so that two runs frame alike.
    void Encuadra() { Vista()->GetCamara().SetPosicion(0, 0, 1.0f); }
    // The demo's child plays from its first ticks, and a figure saved mid-stride is not drawn in the
    // same stride after a load: these frames judge the soldiers, so the child is left out of them.
    std::vector<uint16_t> Foto() {
        Encuadra();
        if (CBicho* nino = Bicho("NINO_1"); nino && nino->GetAnimador()) nino->GetAnimador()->SetVisible(false);
        return Fotograma();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            mision.Tick(true);
    }
    // Pixels that differ between two frames.
    static size_t Distintos(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i] != b[i];
        return n;
    }
    // The pixels a unit's figure (body and shadow) adds to the frame.
    size_t PixelesDe(const char* nombre) {
        Animador* a = Bicho(nombre)->GetAnimador();
        const std::vector<uint16_t> con = Foto();
        a->SetVisible(false);
        const std::vector<uint16_t> sin = Foto();
        a->SetVisible(true);
        return Distintos(con, sin);
    }
};

// Saved with nobody moving and loaded at once: the frame is the one before the save, every soldier in it.
TEST_F(PartidaVisor, AQuickLoadDrawsTheSoldiersAsTheyWereSaved) {
    ASSERT_TRUE(Carga());
    Ticks(4);
    const std::vector<uint16_t> antes = Foto();
    size_t pixeles[3];
    for (int i = 0; i < 3; ++i) {
        pixeles[i] = PixelesDe(kSoldados[i]);
        ASSERT_GT(pixeles[i], 150u) << kSoldados[i];
    }
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    if (CVisorMundo* v = Visor()) v->SetInterfazMundo(&interfaz);
    const std::vector<uint16_t> despues = Foto();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PixelesDe(kSoldados[i]), pixeles[i]) << kSoldados[i] << " is not drawn as before";
    EXPECT_EQ(Distintos(antes, despues), 0u);
}

// A walk ordered after the load is drawn as the same walk ordered without it: the same size, pose and
// shadow, pixel for pixel.
TEST_F(PartidaVisor, AWalkAfterAQuickLoadIsDrawnAsWithoutTheLoad) {
    auto anda = [&](bool recarga) {
        mision.Free();
        if (!Carga()) return std::vector<uint16_t>{};
        Ticks(4);
        if (recarga) {
            if (mision.SavePartida("QS.SAV") != 0 || mision.LoadPartida("QS.SAV") != 0) return std::vector<uint16_t>{};
            if (CVisorMundo* v = Visor()) v->SetInterfazMundo(&interfaz);
        }
        Foto();
        if (Ordena(Bicho("SOLDADO_1"), 250.0f, 50.0f) != 0) return std::vector<uint16_t>{};
        Ticks(12);
        return Foto();
    };
    const std::vector<uint16_t> seguido = anda(false);
    const std::vector<uint16_t> recargado = anda(true);
    ASSERT_FALSE(seguido.empty());
    ASSERT_FALSE(recargado.empty());
    EXPECT_EQ(Distintos(seguido, recargado), 0u);
    EXPECT_GT(PixelesDe("SOLDADO_1"), 150u);
}

// Which scenarios a view shows is the local player's alone: the same game played with its frames drawn and
// with none saves the same scenario descriptions, and the drawn one, saved whole and loaded, saves them so
// again although no frame has shown anything since the load.
TEST_F(PartidaVisor, TheScenarioDescriptionsSaveAlikeDrawnAndHeadless) {
    auto descripciones = [] {
        CFlujoPrueba f;
        EXPECT_EQ(GetMundo()->GetDescEscenarios()->Serialize(1, &f), 0);
        return f.Datos();
    };
    auto juega = [&](bool dibujado) {
        mision.Free();
        if (!Carga()) return std::vector<uint8_t>{};
        for (int i = 0; i < 6; ++i) {
            if (dibujado) Fotograma();
            mision.Tick(true);
        }
        if (dibujado) Fotograma();
        return descripciones();
    };
    const std::vector<uint8_t> sinDibujo = juega(false);
    const std::vector<uint8_t> dibujado = juega(true);
    ASSERT_TRUE(GetMundo()->GetDescEscenarios()->GetDescripcion(0)->m_bMostrado) << "the frames showed nothing";
    ASSERT_FALSE(sinDibujo.empty());
    EXPECT_EQ(dibujado, sinDibujo);
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    EXPECT_FALSE(GetMundo()->GetDescEscenarios()->GetDescripcion(0)->m_bMostrado) << "left to the next frame";
    EXPECT_EQ(descripciones(), dibujado);
    Fotograma();
    EXPECT_TRUE(GetMundo()->GetDescEscenarios()->GetDescripcion(0)->m_bMostrado);
}

// The load's trace names the unit whose posture it restores.
TEST_F(PartidaVisor, TheLoadedPostureIsTracedWithItsUnitsName) {
    ASSERT_TRUE(Carga());
    Ticks(2);
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::vector<std::string> lineas;
    plat::SetCapturaTraza(
        [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->emplace_back(l); }, &lineas);
    const int32_t r = mision.LoadPartida("QS.SAV");
    plat::SetCapturaTraza(nullptr, nullptr);
    ASSERT_EQ(r, 0);
    size_t posturas = 0;
    for (const std::string& l : lineas)
        if (l.rfind("Postura de ", 0) == 0) {
            ++posturas;
            EXPECT_TRUE(l == "Postura de SOLDADO_1: NORMAL" || l == "Postura de SOLDADO_2: NORMAL") << l;
        }
    EXPECT_EQ(posturas, 2u);
}

} // namespace
