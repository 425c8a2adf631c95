// The collision passes over a small outdoor world: who touches whom, the scenario filter, wall
// sections and push-out cylinders, and the world's own walls touched during its tick.
#include "EntornoMundo.h"

#include "../UtilesCompor/ObjetosPrueba.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CGestorBichosPorEsc.h"
#include "Juego/Geometria/CRejillaCeldas.h"
#include "Juego/Geometria/CGestorColisionables.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Volumenes/CInfoValla.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Three creatures on the grass: A and B 15 apart, C 35 east of B; the crate CAJA overlaps C only.
std::string Criatura(const char* token, int x, int y) {
    return std::string("[ .TOKEN ") + token + " .BANDO ALIADO .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) +
           " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .TIPOCOLISION PEATON "
           ".MOTOR ( MotorPeaton [ ] ) .LISTAS ( CHOC ) ]";
}
const std::string kBichos = ".BICHOS ( " + Criatura("A", 20, 50) + Criatura("B", 35, 50) + Criatura("C", 70, 50) +
                            "[ .TOKEN CAJA .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 60 62 0 ) ] "
                            ".VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 20 ] ) .LISTAS ( CHOC ) ] ) ";

// A section that counts its steps.
class CSeccionContada : public CSeccionColisionable {
public:
    void Step() override { pasos++; }
    int32_t pasos = 0;
};

// The passes' view of a world the test lays out.
class CEntornoPrueba : public CEntornoColisionables {
public:
    const uint8_t* GetFiltro(int32_t* num) override {
        *num = 1;
        return conFiltro ? &filtro : nullptr;
    }
    int32_t GetNumSecciones() override { return int32_t(secciones.size()); }
    CSeccionColisionable* GetSeccion(int32_t i) override { return secciones[size_t(i)]; }
    int32_t GetNumCilindros() override { return int32_t(cilindros.size()); }
    const CCilindroEmpuje* GetCilindro(int32_t i) override { return &cilindros[size_t(i)]; }
    bool conFiltro = false;
    uint8_t filtro = 1;
    std::vector<CSeccionColisionable*> secciones;
    std::vector<CCilindroEmpuje> cilindros;
};

class Colisionables : public EntornoMundo {
protected:
    void SetUp() override {
        EntornoMundo::SetUp();
        InitPathTools(450);
        mundo = std::make_unique<CMundo>();
        SetMundo(mundo.get());
        ASSERT_EQ(mundo->LoadMundo(Doc("[ " + kBichos + kParedes + " .INTENDENCIA [ ] ]"), MundoBase(), CARPETA), 0);
        for (const char* n : {"A", "B", "C", "CAJA"}) {
            CBicho* b = mundo->FindBicho(n);
            ASSERT_NE(b, nullptr) << n;
            ASSERT_EQ(b->SetComportamiento(new CComporEspia(&mensajes)), 0);
        }
        mundo->AplicaCambios();
    }
    void TearDown() override {
        mundo.reset();
        SetMundo(nullptr);
        FreePathTools();
        EntornoMundo::TearDown();
    }
    void Pasa(CEntornoColisionables* entorno) {
        mensajes.clear();
        // As the world's tick does, the unit grids start empty.
        LimpiaRejillasUnidades(mundo->GetEscenarios()->GetEscenarios(), mundo->GetEscenarios()->GetNum());
        mundo->GetColisionables()->Update(mundo->GetLista(CMundo::CAT_CHOC).GetElementos(), mundo->GetEscenarios(),
                                          entorno);
    }
    // "receiver<-sender:code" for each message, sorted.
    std::vector<std::string> Oidos() const {
        std::vector<std::string> r;
        for (const auto& m : mensajes) {
            const CBicho* otro = static_cast<const CBicho*>(m.datos);
            r.push_back(m.bicho + "<-" + (m.codigo == CGestorColisionables::MSG_APARTATE ? "punto" : otro->GetNombre()) +
                        ":" + std::to_string(m.codigo));
        }
        std::sort(r.begin(), r.end());
        return r;
    }

    std::string kParedes;
    std::unique_ptr<CMundo> mundo;
    std::vector<CComporEspia::CMensaje> mensajes;
};

using Lista = std::vector<std::string>;

TEST_F(Colisionables, CreaturesTouchOncePerPairAndAPlacedEntityIsSortedOnlyOnce) {
    CEntornoPrueba entorno;
    const CGestorColisionables& g = *mundo->GetColisionables();
    Pasa(&entorno);
    EXPECT_EQ(g.GetMoviles().GetNum(), 3u);
    ASSERT_EQ(g.GetMarcados().GetNum(), 1u) << "the crate was just placed";
    // The placed crate touches C in its own pass and again through the cells it covers.
    EXPECT_EQ(Oidos(), (Lista{"A<-B:38", "B<-A:38", "C<-CAJA:38", "C<-CAJA:38", "CAJA<-C:38", "CAJA<-C:38"}));
    Pasa(&entorno);
    EXPECT_EQ(g.GetMarcados().GetNum(), 0u) << "sorting cleared its bit";
    EXPECT_EQ(g.GetOtros().GetNum(), 1u);
    EXPECT_EQ(Oidos(), (Lista{"A<-B:38", "B<-A:38", "C<-CAJA:38", "CAJA<-C:38"}));
}

TEST_F(Colisionables, AnUnflaggedScenarioSkipsItsContactsButPushesOutOfItsCylinders) {
    CSeccionContada seccion;
    seccion.escenario = 0, seccion.activa = 1, seccion.altura = 30;
    seccion.a[0] = 20, seccion.a[1] = 40, seccion.b[0] = 20, seccion.b[1] = 60; // through A
    seccion.dueno = mundo->FindBicho("CAJA");
    CEntornoPrueba entorno;
    entorno.secciones = {&seccion};
    entorno.cilindros = {{0, {30, 50, 0}, 8.0f, 40.0f}}; // holds B only
    Pasa(&entorno);                                      // sorts the crate out of the placed ones
    const struct {
        bool conFiltro;
        uint8_t filtro;
        Lista oidos;
        int32_t pasos;
    } casos[] = {
        {false, 0, {"A<-B:38", "A<-CAJA:38", "B<-A:38", "B<-punto:158", "C<-CAJA:38", "CAJA<-A:39", "CAJA<-C:38"}, 1},
        {true, 1, {"A<-B:38", "A<-CAJA:38", "B<-A:38", "C<-CAJA:38", "CAJA<-A:39", "CAJA<-C:38"}, 1},
        {true, 0, {"B<-punto:158"}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.conFiltro) + " " + std::to_string(c.filtro));
        entorno.conFiltro = c.conFiltro;
        entorno.filtro = c.filtro;
        seccion.pasos = 0;
        Pasa(&entorno);
        EXPECT_EQ(Oidos(), c.oidos);
        EXPECT_EQ(seccion.pasos, c.pasos);
    }
    // B is pushed straight out past the rim, east of the axis.
    entorno.conFiltro = false;
    Pasa(&entorno);
    auto it = std::find_if(mensajes.begin(), mensajes.end(), [](const auto& m) { return m.codigo == 158; });
    ASSERT_NE(it, mensajes.end());
    const float* punto = static_cast<const float*>(it->datos);
    EXPECT_NEAR(punto[0], 38.5f, 1e-4f);
    EXPECT_NEAR(punto[1], 50.0f, 1e-4f);
    // An inactive section still touches but takes no step.
    seccion.activa = 0;
    seccion.pasos = 0;
    Pasa(&entorno);
    EXPECT_EQ(seccion.pasos, 0);
    EXPECT_EQ(std::count_if(mensajes.begin(), mensajes.end(), [](const auto& m) { return m.codigo == 39; }), 1);
}

class ColisionablesParedes : public Colisionables {
protected:
    void SetUp() override {
        // A wall along x = 12, right beside A.
        kParedes = ".PAREDES_GOLPEABLES ( [ .NOMBRE MURETE .ESCENARIO EXTERIOR .BASEIZ ( 12 30 0 ) "
                   ".BASEDER ( 12 70 0 ) .ALTURA 40 ] [ .NOMBRE LEJOS .ESCENARIO EXTERIOR .BASEIZ ( 90 90 0 ) "
                   ".BASEDER ( 95 95 0 ) .ALTURA 40 ] ) ";
        Colisionables::SetUp();
    }
};

TEST_F(ColisionablesParedes, TheWorldsTickTellsAWallTheCreaturesThatTouchIt) {
    // Contacts are handled in the active scenarios only: A keeps the outdoor one active.
    mundo->GetGestorBichosPorEsc()->AddForzado(mundo->FindBicho("A"));
    const int32_t tick = mundo->GetTick();
    mundo->Update();
    const CMapaMundo& mapa = GetMapaMundo();
    EXPECT_EQ(mapa.FindParedGolpeable("MURETE")->contactos, 1u);
    EXPECT_EQ(mapa.FindParedGolpeable("MURETE")->tickContacto, tick);
    EXPECT_EQ(mapa.FindParedGolpeable("LEJOS")->contactos, 0u);
}

} // namespace
