// The village's loading ramp off the quay: its sectors and edges once read, the swing down and up with
// the borders and flags it leaves, a lowering refused while units dodge below, units moved out from
// under it and carried on it, a soldier walking it, the reading's refusals, and a ramp saved mid-swing.
#include "../Motores/Peaton/EntornoPueblo.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/Rampas/ComporRampa.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <string>
#include <vector>

namespace {

class Rampa : public EntornoPueblo {
protected:
    void SetUp() override {
        EntornoPueblo::SetUp();
        rampa = Bicho("RAMPA_MUELLE");
        ASSERT_TRUE(rampa) << Todo();
        compor = dynamic_cast<ComporRampa*>(rampa->GetComportamiento());
        ASSERT_TRUE(compor) << Todo();
    }
    CSector* Sector(float x, float y, float z) const {
        CMundo* mundo = GetMundo();
        return mundo->GetEscenario(mundo->GetNumEscenario("PUEBLO"))->GetSectorBajo(x, y, z + 1.0f);
    }
    void PonEn(CBicho* b, float x, float y, float z) {
        CMundo* mundo = GetMundo();
        const float p[3] = {x, y, z};
        b->SetPosicionYSector(mundo->GetNumEscenario("PUEBLO"), p, Sector(x, y, z));
    }
    uint8_t Envia(int32_t codigo) {
        uint8_t aceptado = 0xEE;
        rampa->RecibeMensaje(codigo, &aceptado);
        return aceptado;
    }
    // Down, once the swing is over.
    void Baja() {
        ASSERT_EQ(1, Envia(MSG_RAMPA_BAJAR));
        Tick(compor->GetDatos().framesBajada + 1);
        ASSERT_EQ(CDatosRampa::ABAJO, compor->GetDatos().estado);
    }
    const CDatosRampa& D() const { return compor->GetDatos(); }
    // The borders as the sector file links them: the quay to the ramp, the water below to the quay.
    static void EnlacesDeFichero(const CDatosRampa& d) {
        d.bordeConexion->gemelo = d.bordeBisagra;
        d.bordeBisagra->gemelo = d.bordeConexion;
        d.bordeDebajo->gemelo = d.bordeConexion;
    }
    CBicho* rampa = nullptr;
    ComporRampa* compor = nullptr;
};

TEST_F(Rampa, ReadsItsSectorsAndEdgesAndStartsRaisedWithTheQuayEndingAtTheWater) {
    EXPECT_EQ(TPB_RAMPA, rampa->GetTipoObjeto());
    EXPECT_EQ(&D(), rampa->GetDatosTipo());
    EXPECT_EQ(Sector(720, 250, -4), D().sectorRampa);
    EXPECT_EQ(Sector(720, 250, -10), D().sectorDebajo);
    EXPECT_EQ(Sector(650, 250, 0), D().sectorConexion);
    EXPECT_EQ(Sector(760, 250, -8), D().sectorPlataforma);
    EXPECT_NE(D().sectorRampa, D().sectorDebajo);
    EXPECT_EQ(D().sectorRampa, D().bordeBisagra->sector);
    EXPECT_EQ(D().sectorConexion, D().bordeConexion->sector);
    EXPECT_EQ(D().sectorDebajo, D().bordeDebajo->sector);
    EXPECT_FLOAT_EQ(0.0f, D().alturasAbajo[0]);
    EXPECT_FLOAT_EQ(-8.0f, D().alturasArriba[0]);
    // The animation's 60 frames give the swing's length and the free end's step.
    EXPECT_EQ(60, D().framesBajada);
    EXPECT_NEAR(-8.0f / 60.0f, D().pasoBajada[0], 1e-6f);
    EXPECT_EQ(CDatosRampa::ARRIBA, D().estado);
    EXPECT_EQ(nullptr, D().bordeBisagra->gemelo);
    EXPECT_EQ(D().bordeDebajo, D().bordeConexion->gemelo);
    EXPECT_TRUE(D().sectorDebajo->HasFlags(FlagSector::TRANSITABLE));
    EXPECT_TRUE(TrazaContiene("Rampa RAMPA_MUELLE: subida")) << Todo();
}

TEST_F(Rampa, SwingsDownAndUpRelinkingTheQuayAndSettingTheFlagsAtEachEnd) {
    struct Caso {
        const char* nombre;
        int32_t mensaje, durante, fin;
        bool bisagraEnlazada, debajoTransitable, rampaEscalera;
        float extremo;
    };
    const Caso casos[] = {
        {"lowered", MSG_RAMPA_BAJAR, CDatosRampa::BAJANDO, CDatosRampa::ABAJO, true, false, true, 0.0f},
        {"raised", MSG_RAMPA_SUBIR, CDatosRampa::SUBIENDO, CDatosRampa::ARRIBA, false, true, false, -8.0f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_EQ(1, Envia(c.mensaje));
        EXPECT_EQ(c.durante, D().estado);
        // While it swings the quay leads nowhere and the water below is closed.
        EXPECT_EQ(nullptr, D().bordeConexion->gemelo);
        EXPECT_EQ(nullptr, D().bordeBisagra->gemelo);
        EXPECT_EQ(nullptr, D().bordeDebajo->gemelo);
        EXPECT_FALSE(D().sectorDebajo->HasFlags(FlagSector::TRANSITABLE));
        Tick(30);
        EXPECT_EQ(c.durante, D().estado);
        EXPECT_NEAR(-4.0f, D().alturasExtremo[0], 0.2f);
        Tick(40);
        EXPECT_EQ(c.fin, D().estado);
        EXPECT_FLOAT_EQ(c.extremo, D().alturasExtremo[0]);
        EXPECT_EQ(c.bisagraEnlazada, D().bordeBisagra->gemelo == D().bordeConexion);
        EXPECT_EQ(c.bisagraEnlazada, D().bordeConexion->gemelo == D().bordeBisagra);
        EXPECT_EQ(!c.bisagraEnlazada, D().bordeConexion->gemelo == D().bordeDebajo);
        EXPECT_EQ(c.debajoTransitable, D().sectorDebajo->HasFlags(FlagSector::TRANSITABLE));
        EXPECT_EQ(c.rampaEscalera, D().sectorRampa->HasFlags(FlagSector::ESCALERA));
    }
    // The hinge's step is the drop while down, and what the file gave once raised again.
    EXPECT_FLOAT_EQ(D().alturaBisagra, D().bordeBisagra->alturaEscalon);
    EXPECT_TRUE(TrazaContiene("Rampa RAMPA_MUELLE: se baja")) << Todo();
    EXPECT_TRUE(TrazaContiene("Rampa RAMPA_MUELLE: se levanta")) << Todo();
}

TEST_F(Rampa, ALoweringIsRefusedWhileUnitsDodgeBelowAndLeavesTheRampUp) {
    D().sectorDebajo->SetFlags(FlagSector::HAY_BICHOS_ESQUIV);
    EXPECT_EQ(0, Envia(MSG_RAMPA_BAJAR));
    Tick(70);
    EXPECT_EQ(CDatosRampa::ARRIBA, D().estado);
    EXPECT_EQ(D().bordeDebajo, D().bordeConexion->gemelo);
    D().sectorDebajo->ClearFlags(FlagSector::HAY_BICHOS_ESQUIV);
    EXPECT_EQ(1, Envia(MSG_RAMPA_BAJAR));
}

TEST_F(Rampa, AUnitUnderTheRampIsMovedOutAtOnceAndOneOnItKeepsToItsFloor) {
    PonEn(soldado, 720, 240, -10);
    ASSERT_EQ(D().sectorDebajo, soldado->GetSector());
    ASSERT_EQ(1, Envia(MSG_RAMPA_BAJAR));
    EXPECT_EQ(D().sectorEscape, soldado->GetSector());
    EXPECT_FLOAT_EQ(660.0f, soldado->GetPosicion()[0]);
    EXPECT_TRUE(TrazaContiene("Rampa RAMPA_MUELLE: SOLDADO_1 sale de debajo")) << Todo();
    Tick(70);
    // Down, a unit on the ramp a little off its floor is put back on it while the ramp swings.
    PonEn(soldado, 720, 250, -4);
    ASSERT_EQ(D().sectorRampa, soldado->GetSector());
    const float p[3] = {720, 250, -1.0f};
    soldado->SetPosicion(p, D().sectorRampa, soldado->GetAngulo());
    ASSERT_EQ(1, Envia(MSG_RAMPA_SUBIR));
    Tick();
    EXPECT_FLOAT_EQ(-4.0f, soldado->GetPosicion()[2]);
    EXPECT_EQ(D().sectorRampa, soldado->GetSector());
}

TEST_F(Rampa, ASoldierWalksDownTheLoweredRampOntoTheLandingStageAndBackUpOntoTheQuay) {
    Baja();
    auto* usuario = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_TRUE(usuario);
    PonEn(soldado, 670, 250, 0);
    Tick(2);
    struct Caso {
        float x, z;
    };
    for (const Caso& c : {Caso{765, -8}, Caso{670, 0}}) {
        SCOPED_TRACE(c.x);
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        o.SetPunto(0, {c.x, 250.0f, c.z});
        o.SetRef(3, Sector(c.x, 250, c.z));
        usuario->RecibeMensaje(ComporUsuario::MSG_ORDEN, &o);
        for (int t = 0; t < 600 && std::abs(soldado->GetPosicion()[0] - c.x) > 2.0f; ++t)
            Tick();
        EXPECT_NEAR(c.x, soldado->GetPosicion()[0], 2.0f) << Todo();
        EXPECT_NEAR(c.z, soldado->GetPosicion()[2], 0.01f);
        EXPECT_EQ(Sector(c.x, 250, c.z), soldado->GetSector());
    }
}

TEST_F(Rampa, ARampWithoutItsSectorsEdgesOrLidIsRefusedAtLoad) {
    const std::string base = ".POS_ENCIMA [ .ESC PUEBLO .XYZ ( 720 250 0 ) ] .POS_DEBAJO [ .XYZ ( 720 250 -9 ) ] ";
    const std::string conexion = ".POS_CONEXION [ .XYZ ( 650 250 1 ) ] ";
    const std::string plataforma = ".POS_PLATAFORMA [ .XYZ ( 760 250 -7 ) ] ";
    const std::string tapa = ".TAPA ( ( 700 200 0 ) ( 700 300 0 ) ( 740 300 -8 ) ) ";
    struct Caso {
        const char* nombre;
        std::string texto;
        int32_t resultado;
    };
    const Caso casos[] = {
        {"whole", base + conexion + plataforma + tapa, 0},
        {"no platform", base + conexion + tapa, 1},
        {"a connection that is no neighbour", base + ".POS_CONEXION [ .XYZ ( 450 250 1 ) ] " + plataforma + tapa, 1},
        {"an unknown scenario", ".POS_ENCIMA [ .ESC NINGUNO .XYZ ( 720 250 0 ) ] " + conexion + plataforma + tapa, 1},
        {"no lid", base + conexion + plataforma, 1},
        {"a lid of two points", base + conexion + plataforma + ".TAPA ( ( 700 200 0 ) ( 700 300 0 ) ) ", 1},
        {"a lid point of two numbers", base + conexion + plataforma + ".TAPA ( ( 700 200 0 ) ( 700 300 ) ( 740 300 -8 ) ) ",
         1},
    };
    // The edges are found by the file's links, which the village's own ramp has changed.
    EnlacesDeFichero(D());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CFicheroEtiquetas* d = parser.ParseTexto(("[ " + c.texto + "]").c_str(), nullptr);
        ASSERT_TRUE(d);
        ComporRampa r;
        EXPECT_EQ(c.resultado, r.Load(d->GetRaiz())) << Todo();
        EXPECT_EQ(c.resultado == 0, r.GetDatos().sectorRampa != nullptr);
        parser.Release(d);
    }
    EXPECT_TRUE(TrazaContiene("ERROR: la rampa")) << Todo();
}

// Saved mid-swing and read back over itself: the record writes the same bytes, the borders and the hinge
// come back as the game never saved left them, the 200 ticks after go alike, and every cut fails.
TEST_F(Rampa, ARampSavedMidSwingReadsBackAndGoesOnAlikeAndEveryCutFails) {
    for (int32_t mensaje : {MSG_RAMPA_BAJAR, MSG_RAMPA_SUBIR}) {
        SCOPED_TRACE(mensaje);
        ASSERT_EQ(1, Envia(mensaje));
        Tick(25);
        CFlujoPrueba escrito;
        ASSERT_EQ(0, compor->Serialize(1, &escrito));
        const std::vector<uint8_t> bytes = escrito.Datos();
        auto sigue = [&] {
            std::vector<float> v;
            for (int t = 0; t < 200; ++t) {
                if (t == 120) Envia(D().estado == CDatosRampa::ABAJO ? MSG_RAMPA_SUBIR : MSG_RAMPA_BAJAR);
                Tick();
                v.insert(v.end(), {float(D().estado), float(D().pasos), D().alturasExtremo[0], D().alturasExtremo[1],
                                   D().bordeBisagra->alturaEscalon, float(D().bordeConexion->gemelo == D().bordeBisagra),
                                   float(D().bordeConexion->gemelo == D().bordeDebajo),
                                   float(D().bordeBisagra->gemelo != nullptr),
                                   float(D().sectorDebajo->HasFlags(FlagSector::TRANSITABLE))});
            }
            return v;
        };
        // The world's save brings the sectors' flags back itself.
        const uint64_t flags[3] = {D().sectorDebajo->GetFlags(), D().sectorRampa->GetFlags(),
                                   D().sectorConexion->GetFlags()};
        const std::vector<float> nunca = sigue();
        const CDatosRampa antes = D();
        if (mensaje == MSG_RAMPA_BAJAR) CompruebaSemillaObjeto(bytes, 19, "rampa_grabada");
        for (size_t n = 0; n < bytes.size(); ++n) {
            CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
            EXPECT_NE(0, compor->Serialize(0, &corto)) << n;
        }
        // What the file gave the borders, as a loaded game finds them.
        EnlacesDeFichero(antes);
        antes.sectorDebajo->ReemplazaFlags(flags[0]);
        antes.sectorRampa->ReemplazaFlags(flags[1]);
        antes.sectorConexion->ReemplazaFlags(flags[2]);
        CFlujoPrueba lectura(bytes);
        ASSERT_EQ(0, compor->Serialize(0, &lectura));
        EXPECT_EQ(0u, lectura.Quedan());
        compor->Restaura();
        CFlujoPrueba otra;
        ASSERT_EQ(0, compor->Serialize(1, &otra));
        EXPECT_EQ(bytes, otra.Datos());
        EXPECT_EQ(nunca, sigue());
    }
}

} // namespace
