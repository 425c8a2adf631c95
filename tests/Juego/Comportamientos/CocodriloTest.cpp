// The crocodile in the demo world's river: what it takes as prey, giving a prey it cannot reach up for a
// hundred ticks, going to where a hit came from, and its saved form.
#include "EntornoSentidos.h"

#include "tests/Juego/FlujoPrueba.h"
#include "tests/SemillaFuzz.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Animales/ComporCocodrilo.h"
#include "Juego/Comportamientos/Componentes/CReproductorAnimacion.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

std::string Cocodrilo(float x, float y, int angulo, const std::string& token = "COCO") {
    return "[ .TOKEN " + token + " .BANDO NEUTRAL .ANGULO " + std::to_string(angulo) + " .POS [ .ESC EXTERIOR .XYZ ( " +
           std::to_string(x) + " " + std::to_string(y) +
           " -10 ) ] .VIDA 100 .GESTOR_IMPACTOS [ ] .TIPOCOLISION PEATON .MOTOR ( MotorPeaton [ ] ) "
           ".VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 10 ] ) .VISTA ( VistaTriangular [ .AMPLITUD 90 ] ) "
           ".COMPORTAMIENTO ( ComporCocodrilo [ .VIGILADOR [ .LONG_NORMAL 400 .AMPL_NORMAL 90 ] "
           ".GESTOR_MOVIMIENTO [ ] ] ) .LISTAS ( VISI EJEC CHOC ) ]";
}

// A unit of some kind standing at a point.
std::string Unidad(const std::string& token, float x, float y) {
    return "[ .TOKEN " + token + " .BANDO ALIADO .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " +
           std::to_string(y) + " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .LISTAS ( VISI EJEC ) ]";
}

class CocodriloMundo : public EntornoSentidos {
protected:
    void Prepara(float x, float y, const std::string& otros, int angulo = 180, const char* token = "COCO") {
        Carga(Cocodrilo(x, y, angulo, token) + " " + otros);
        coco = Bicho(token);
        ASSERT_NE(coco, nullptr);
        compor = dynamic_cast<ComporCocodrilo*>(coco->GetComportamiento());
        ASSERT_NE(compor, nullptr) << Trazas();
        compor->Tick(); // the first tick sends it on patrol
        ASSERT_EQ(compor->GetEstado(), ComporCocodrilo::PATRULLA);
    }
    // A unit of that kind at that point, laid into the crocodile's sight for its next step.
    CBicho* Presa(const char* nombre, int32_t tipo, float x, float y) {
        CBicho* b = Bicho(nombre);
        Coloca(b, x, y);
        b->SetTipoObjeto(tipo, nullptr);
        return b;
    }
    // Its sight holds nothing until it looks again.
    void Vacia() {
        Vista* v = coco->GetVista();
        v->PideVaciado();
        v->Update();
        v->Update();
        v->Activa(true);
    }
    // Its sight holds only that unit, where it stands now, for its next step.
    void Ve(CBicho* b) {
        Vacia();
        coco->GetVista()->AddVisto(b);
        compor->Tick();
    }
    CBicho* coco = nullptr;
    ComporCocodrilo* compor = nullptr;
};

} // namespace

TEST_F(CocodriloMundo, ItIsAKindNinetySevenShootableWaterAnimalWithItsFourComponents) {
    Prepara(620, 160, "");
    EXPECT_EQ(coco->GetTipoObjeto(), TPB_COCODRILO);
    EXPECT_EQ(coco->GetDatosTipo(), nullptr);
    const uint32_t f = coco->GetFlags(PALABRA_OBJETO);
    EXPECT_TRUE(f & OBJ_DISPARABLE);
    EXPECT_TRUE(f & ComporCocodrilo::OBJ_COCODRILO);
    EXPECT_TRUE(f & ComporCocodrilo::OBJ_ANIMAL_ACUATICO);
    EXPECT_TRUE(compor->GetGestor() && compor->GetReproductor() && compor->GetVistaComponente() && compor->GetMuerte());
    EXPECT_EQ(coco->GetVista()->GetFlags() & ComporCocodrilo::FLAGS_VISTA_COCODRILO,
              ComporCocodrilo::FLAGS_VISTA_COCODRILO);
    // In the open water it moves as an amphibian; only under the surface it asks to dive.
    EXPECT_EQ(compor->GetTipoMovimiento(), ComporCocodrilo::MOV_ANFIBIO);
    EXPECT_EQ(compor->GetPeticion(), 0);
}

// A player's unit off the sectors, an object or another crocodile is no prey: it patrols on.
TEST_F(CocodriloMundo, WhatItTakesAsPrey) {
    const struct {
        int32_t tipo;
        float x, y;
        bool sinSector;
        int32_t estado;
    } casos[] = {
        {TPB_MANEJABLE, 480, 150, true, ComporCocodrilo::PATRULLA},
        {TPB_BOMBA, 480, 150, false, ComporCocodrilo::PATRULLA},
        {TPB_COCODRILO, 650, 150, false, ComporCocodrilo::PATRULLA},
    };
    Prepara(620, 160, Unidad("OTRO", 480, 150));
    CBicho* otro = Bicho("OTRO");
    for (const auto& c : casos) {
        compor->GetGestor()->Stop();
        compor->Reset();
        ASSERT_EQ(compor->Load(const_cast<CNodoEtiqueta*>(Doc("[ .VIGILADOR [ ] .GESTOR_MOVIMIENTO [ ] ]"))), 0);
        ASSERT_EQ(compor->SetBicho(coco), 0);
        compor->Tick();
        Presa("OTRO", c.tipo, c.x, c.y);
        if (c.sinSector) {
            const float p[3] = {c.x, c.y, 0};
            otro->SetPosicion(p, nullptr, 0);
        }
        Ve(otro);
        EXPECT_EQ(compor->GetEstado(), c.estado) << c.tipo << " at " << c.x << " " << c.y << "\n" << Trazas();
        EXPECT_EQ(compor->GetPresa(), c.estado == ComporCocodrilo::PATRULLA ? nullptr : otro) << c.tipo;
    }
}

TEST_F(CocodriloMundo, ASwimmerInItsWaterIsStalkedThenBittenAndLeftAfterTheBite) {
    Prepara(620, 160, Unidad("NADADOR", 560, 160));
    CBicho* presa = Presa("NADADOR", TPB_SOLDADO, 570, 160);
    ASSERT_TRUE(presa->GetSector() && presa->GetSector()->IsAcuatico()) << "the swimmer is in the river";
    Ve(presa);
    // Both in the water: it closes in at once, however far.
    ASSERT_EQ(compor->GetEstado(), ComporCocodrilo::ACOSANDO) << Trazas();
    EXPECT_EQ(compor->GetPresa(), presa);
    EXPECT_TRUE(TrazaContiene("Cocodrilo COCO: acosa a NADADOR")) << Trazas();
    // Each step on its way marks it as closing in; at the swimmer it bites, once.
    bool marcado = false;
    int t = 0;
    for (; t < 200 && compor->GetEstado() == ComporCocodrilo::ACOSANDO; ++t) {
        Ve(presa);
        Ticks(1);
        marcado |= (coco->GetFlags(PALABRA_OBJETO) & ComporCocodrilo::OBJ_ACOSANDO) != 0;
    }
    EXPECT_TRUE(marcado);
    ASSERT_EQ(compor->GetEstado(), ComporCocodrilo::MORDIENDO) << "after " << t << " ticks\n" << Trazas();
    EXPECT_EQ(std::count_if(trazas.begin(), trazas.end(),
                            [](const std::string& l) { return l.find("Cocodrilo COCO: muerde a NADADOR") != std::string::npos; }),
              1);
    EXPECT_LT(std::hypot(coco->GetPosicion()[0] - 570.0f, coco->GetPosicion()[1] - 160.0f), 40.0f);
    // The bite's animation runs its course; then it patrols again.
    for (t = 0; t < 300 && compor->GetEstado() == ComporCocodrilo::MORDIENDO; ++t)
        Ticks(1);
    EXPECT_NE(compor->GetEstado(), ComporCocodrilo::MORDIENDO) << Trazas();
}

TEST_F(CocodriloMundo, APreyItCannotReachIsLeftAloneForAHundredTicks) {
    // Behind the rocks that reach the ceiling west of the house: no way leads there.
    Prepara(620, 160, Unidad("ENCERRADO", 50, 250));
    CBicho* presa = Bicho("ENCERRADO");
    const float p[3] = {50, 250, 0};
    presa->SetPosicion(p, mundo.GetSectorBajo(0, p), 0);
    presa->SetTipoObjeto(TPB_SOLDADO, nullptr);
    ASSERT_NE(presa->GetSector(), nullptr);
    Ve(presa);
    EXPECT_EQ(compor->GetEstado(), ComporCocodrilo::PATRULLA) << Trazas();
    EXPECT_TRUE(compor->GetIgnoradas().Contains(presa));
    EXPECT_TRUE(TrazaContiene("Cocodrilo COCO: renuncia a ENCERRADO")) << Trazas();
    // Seen again and again, it is skipped until its hundred ticks are out; then it is tried again.
    auto renuncias = [this] {
        return std::count_if(trazas.begin(), trazas.end(), [](const std::string& t) {
            return t.find("Cocodrilo COCO: renuncia a ENCERRADO") != std::string::npos;
        });
    };
    int t = 0;
    while (t < 150 && renuncias() == 1) {
        Ve(presa);
        t++;
    }
    EXPECT_GE(t, 98);
    EXPECT_LE(t, 100);
}

TEST_F(CocodriloMundo, AHitSendsItToWhereTheShotCameFrom) {
    Prepara(620, 160, "");
    CDatosImpacto impacto;
    impacto.causa.Set(1, -1, nullptr);
    const float desde[3] = {640, 250, 0};
    std::memcpy(impacto.pos, desde, sizeof desde);
    impacto.sector = mundo.GetSectorBajo(0, desde);
    compor->RecibeMensaje(MSG_IMPACTO, &impacto);
    EXPECT_EQ(compor->GetEstado(), ComporCocodrilo::YENDO_A_LUGAR);
    EXPECT_EQ(compor->GetUltimoLugar()[0], 640.0f);
    EXPECT_EQ(compor->GetUltimoLugar()[1], 250.0f);
    EXPECT_TRUE(TrazaContiene("Cocodrilo COCO: herido, va a ( 640.0 250.0 0.0 )")) << Trazas();
    // Once that walk is over, whatever its end, it patrols again.
    for (int i = 0; i < 300 && compor->GetEstado() == ComporCocodrilo::YENDO_A_LUGAR; i++)
        Ticks(1);
    EXPECT_EQ(compor->GetEstado(), ComporCocodrilo::PATRULLA) << Trazas();
}

TEST_F(CocodriloMundo, ItsSavedFormReadsBackWholeAndEveryCutFails) {
    Prepara(620, 160, Unidad("ENCERRADO", 50, 250));
    CBicho* presa = Presa("ENCERRADO", TPB_SOLDADO, 50, 250);
    Ve(presa);
    ASSERT_TRUE(compor->GetIgnoradas().Contains(presa));
    CFlujoPrueba f;
    ASSERT_EQ(compor->Serialize(1, &f), 0);
    for (size_t n = 0; n < f.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(n)));
        EXPECT_NE(compor->Serialize(0, &corto), 0) << n;
    }
    CFlujoPrueba l(f.Datos());
    ASSERT_EQ(compor->Serialize(0, &l), 0) << Trazas();
    EXPECT_EQ(l.Quedan(), 0u);
    compor->Restaura();
    EXPECT_EQ(compor->GetEstado(), ComporCocodrilo::PATRULLA);
    EXPECT_TRUE(compor->GetIgnoradas().Contains(presa));
    EXPECT_EQ(coco->GetTipoObjeto(), TPB_COCODRILO);
    CFlujoPrueba g;
    ASSERT_EQ(compor->Serialize(1, &g), 0);
    EXPECT_EQ(g.Datos(), f.Datos());
    // A state it does not know is a damaged record.
    std::vector<uint8_t> malo = f.Datos();
    const uint8_t cabeza[8] = {ComporCocodrilo::PATRULLA, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};
    const auto estado = std::search(malo.begin(), malo.end(), cabeza, cabeza + 8);
    ASSERT_NE(estado, malo.end());
    *estado = 10;
    CFlujoPrueba m(malo);
    EXPECT_NE(compor->Serialize(0, &m), 0);
}

// The objects' fuzz target starts from a crocodile's record as that target's world names its units.
TEST_F(CocodriloMundo, ItsRecordIsASeedOfTheObjectsFuzzTarget) {
    Prepara(620, 160, Unidad("OTRO", 50, 250), 180, "OBJETO");
    Ve(Presa("OTRO", TPB_SOLDADO, 50, 250));
    ASSERT_EQ(compor->GetIgnoradas().GetNum(), 1);
    CFlujoPrueba f;
    ASSERT_EQ(compor->Serialize(1, &f), 0);
    // The target's class 42, read from a saved record (bit 0 clear).
    CompruebaSemillaFuzz("fuzz_objetos", "cocodrilo_presa_ignorada", {42 << 1}, f.Datos());
}
