// The path tool driving the stand-in engine: arrival across scenarios and water, routes dropped by
// changes ahead, the two tries of a request, the live array, and the saved form.
#include "EntornoCaminos.h"

#include "Juego/Caminos/CPathTool.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Caminos/CSeguidorRuta.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/CSector.h"
#include "tests/Juego/FlujoPrueba.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <memory>
#include <vector>

namespace {

class PathToolTest : public EntornoPathTool {
protected:
    // Asks for a path from where the creature stands to the centre of s. Gives 0 when the request
    // is accepted and 1 when it is refused, in which case the tool is left in the failed state.
    int32_t Pide(CSector* s, uint32_t flags, int32_t tipo = TMOV_MANEJABLE) {
        float p[3];
        mapas::CParMapas::Centro(s, p);
        return tool->RequestCamino(s, p, 10.0f, tipo, 0, flags, 0.0f, 1);
    }
    // Engine and tool tick by tick until the tool stops moving; the ticks taken.
    int Anda(CPathTool* t, int maxTicks = 2000) {
        // The cap turns a route that never ends into a return of maxTicks, which a caller can test
        // for, instead of a hang.
        int n = 0;
        while (t->GetEstado() == PATHTOOL_MOVIENDO && n < maxTicks) {
            // The engine goes first so that the tool sees a leg that ended in this tick and can
            // order the next one at once.
            motor->Update();
            t->Update();
            ++n;
        }
        return n;
    }
};

TEST_F(PathToolTest, LlegaAOtroEscenarioPorLaPuertaYPorLaAutotransfer) {
    struct {
        uint32_t flags;
        // The first row allows door transfers and rules out auto-transfers; the second, with no
        // flags, has to get across by an auto-transfer. The targets differ as well.
        int c, r;
    } casos[] = {{FL_USA_TRANSFERS | FL_NO_USA_AUTOTRANSFERS, 2, 2}, {0, 4, 3}};
    for (const auto& k : casos) {
        // The previous case left the creature in the other scenario, so it is put back.
        Coloca(8, 4);
        ASSERT_EQ(0, Pide(mapa.B(k.c, k.r), k.flags));
        EXPECT_EQ(PATHTOOL_MOVIENDO, tool->GetEstado());
        EXPECT_GT(tool->GetLongitudRuta(), 0.0f);
        Anda(tool);
        EXPECT_EQ(PATHTOOL_LLEGADO, tool->GetEstado());
        EXPECT_EQ(mapa.B(k.c, k.r), bicho.GetSector());
        EXPECT_EQ(mapa.b, bicho.GetSector()->escenario);
        EXPECT_FLOAT_EQ(mapa.B(k.c, k.r)->cx, bicho.GetPosicion()[0]);
        // A placement is counted when the engine puts the creature somewhere at once, which proves
        // it went through a passage. The counter is cleared afterwards so that the next case has
        // to earn its own.
        EXPECT_GE(motor->colocaciones, 1);
        motor->colocaciones = 0;
    }
}

TEST_F(PathToolTest, CruzaElAguaCambiandoDeMedioEnLaOrilla) {
    Coloca(7, 6);
    ASSERT_EQ(0, Pide(mapa.A(10, 8), 0, TMOV_MANEJABLE_ANFIBIO));
    Anda(tool);
    EXPECT_EQ(PATHTOOL_LLEGADO, tool->GetEstado());
    EXPECT_EQ(mapa.A(10, 8), bicho.GetSector());
    // One change on entering the water and one on leaving it, in that order; a repeated order at
    // either shore would show as an extra entry.
    EXPECT_EQ((std::vector<int32_t>{MEDIO_CAMINO_NADAR, MEDIO_CAMINO_A_PIE}), motor->cambiosMedio);
    // On foot there is no way over the water: the follower is stopped with state 3.
    Coloca(7, 6);
    // The same start and target as before with the default movement type, so the type alone makes
    // the difference.
    EXPECT_EQ(1, Pide(mapa.A(10, 8), 0));
    EXPECT_EQ(PATHTOOL_FALLADO, tool->GetEstado());
}

TEST_F(PathToolTest, UnCambioDelanteAbandonaLaRutaYDetrasLaConserva) {
    Coloca(1, 4);
    ASSERT_EQ(0, Pide(mapa.A(13, 4), 0));
    // Thirty ticks leave the creature between columns 2 and 10, so that the notices below fall one
    // behind it and one ahead.
    for (int i = 0; i < 30; ++i) {
        motor->Update();
        tool->Update();
    }
    ASSERT_EQ(PATHTOOL_MOVIENDO, tool->GetEstado());
    // A flag change that leaves bit 0 alone, and one behind, keep the route.
    NotifyPathToolsFlagsSector(mapa.A(10, 4), FlagSector::SOLOAGACHADO);
    NotifyPathToolsFlagsSector(mapa.A(2, 4), FlagSector::TRANSITABLE);
    tool->Update();
    EXPECT_EQ(PATHTOOL_MOVIENDO, tool->GetEstado());
    // Ahead, the route is dropped: the follower says 4 and the next update copies it.
    NotifyPathToolsFlagsSector(mapa.A(10, 4), FlagSector::TRANSITABLE);
    EXPECT_EQ(PATHTOOL_PARADO, tool->GetEstado());
    tool->Update();
    EXPECT_EQ(PATHTOOL_RUTA_ABANDONADA, tool->GetEstado());
}

TEST_F(PathToolTest, ElMotorQueFallaDejaElEstado3) {
    Coloca(1, 4);
    // The first leg starts normally, so the request is accepted and the failure comes up while
    // walking. The engine compares with >=, so later orders would fail too.
    motor->fallaEnOrden = 2;
    ASSERT_EQ(0, Pide(mapa.A(13, 4), 0));
    Anda(tool);
    EXPECT_EQ(PATHTOOL_FALLADO, tool->GetEstado());
}

TEST_F(PathToolTest, SoloSiNecesarioEncuentraLaPuertaEnElSegundoIntento) {
    Coloca(8, 4);
    // With auto-transfers ruled out and doors not allowed, no way into the other scenario is left.
    EXPECT_EQ(1, Pide(mapa.B(1, 1), FL_NO_USA_AUTOTRANSFERS));
    EXPECT_EQ(PATHTOOL_FALLADO, tool->GetEstado());
    // The if-necessary flag holds the passages back from the first try. That try finds nothing,
    // and the second, with the door allowed, finds the route.
    ASSERT_EQ(0, Pide(mapa.B(1, 1), FL_USA_TRANSFERS | FL_USA_TRANSFERS_O_AUTOTRANSFERS_SOLO_SI_NECESARIO));
    Anda(tool);
    EXPECT_EQ(PATHTOOL_LLEGADO, tool->GetEstado());
    EXPECT_EQ(mapa.B(1, 1), bicho.GetSector());
}

TEST_F(PathToolTest, LaMismaPosicionLlegaSinBuscarYUnDestinoFueraDelSueloFalla) {
    Coloca(3, 4);
    float p[3];
    mapas::CParMapas::Centro(mapa.A(3, 4), p);
    // Arrival is reported by the request itself: no tick runs between this call and the check of
    // the state.
    EXPECT_EQ(0, tool->RequestCamino(mapa.A(3, 4), p, 10.0f, TMOV_MANEJABLE, 0, 0, 0.0f, 1));
    EXPECT_EQ(PATHTOOL_LLEGADO, tool->GetEstado());
    mapas::CParMapas::Centro(mapa.A(5, 4), p);
    // The plan position still lies in the sector, but a height of 60 takes the point off its
    // floor.
    p[2] = 60.0f;
    EXPECT_EQ(1, tool->RequestCamino(mapa.A(5, 4), p, 10.0f, TMOV_MANEJABLE, 0, 0, 0.0f, 1));
    EXPECT_EQ(PATHTOOL_FALLADO, tool->GetEstado());
    // A point outside its sector is refused before anything changes.
    mapas::CParMapas::Centro(mapa.A(6, 4), p);
    // The point is the centre of column 6 while the sector named is column 5.
    EXPECT_EQ(1, tool->RequestCamino(mapa.A(5, 4), p, 10.0f, TMOV_MANEJABLE, 0, 0, 0.0f, 1));
    EXPECT_EQ(PATHTOOL_FALLADO, tool->GetEstado());
}

TEST_F(PathToolTest, DobleDestinoYLoteDeCandidatos) {
    Coloca(8, 4);
    // Both destinations can be reached, the first through the door and the second on foot in the
    // same scenario. The index that comes back counts from 0.
    CParDestinos par;
    par.sector1 = mapa.B(1, 1);
    mapas::CParMapas::Centro(par.sector1, par.punto1);
    par.sector2 = mapa.A(12, 4);
    mapas::CParMapas::Centro(par.sector2, par.punto2);
    int32_t indice = -1;
    ASSERT_EQ(0, tool->RequestCaminoDoble(TMOV_MANEJABLE, FL_USA_TRANSFERS, &par, &indice));
    EXPECT_EQ(1, indice) << "the straight walk to the second point";

    // Candidates are given between BeginCandidatos and EndCandidatos, and the shortest is asked
    // for before the end.
    ASSERT_EQ(0, tool->BeginCandidatos(TMOV_MANEJABLE, 0.0f, 0, FL_USA_ENCARAMARSE, 0.0f, 1));
    float p[3];
    mapas::CParMapas::Centro(mapa.A(12, 7), p);
    EXPECT_EQ(0, tool->AddCandidato(mapa.A(12, 7), p));
    mapas::CParMapas::Centro(mapa.A(5, 8), p);
    EXPECT_EQ(1, tool->AddCandidato(mapa.A(5, 8), p)); // closed to searches
    mapas::CParMapas::Centro(mapa.A(4, 4), p);
    EXPECT_EQ(0, tool->AddCandidato(mapa.A(4, 4), p));
    ASSERT_NE(nullptr, tool->GetCandidatoMasCorto(&indice));
    // A refused candidate still uses up its number: (12, 7) is 0, the refused (5, 8) is 1 and (4,
    // 4) is 2. From (8, 4) the last is four columns away, the first four columns and three rows.
    EXPECT_EQ(2, indice);
    tool->EndCandidatos();
    // Ending the batch drops its results, so the same question now has no answer.
    EXPECT_EQ(nullptr, tool->GetCandidatoMasCorto(&indice));
}

TEST_F(PathToolTest, ElArrayVivoMueveElUltimoAlHuecoYNoPasaDe450) {
    // With the fixture's tool these nine fill slots 0 to 9: t[i] sits in slot i + 1.
    std::vector<CPathTool*> t(9);
    for (CPathTool*& x : t)
        ASSERT_EQ(0, CreatePathTool(&x));
    CPathTool* ultimo = t[8];
    DestroyPathTool(&t[2]); // slot 3: the tool of the fixture holds slot 0
    EXPECT_EQ(nullptr, t[2]);
    // The tool from slot 9 fills the hole and learns its new index. An index kept from before a
    // destroy may therefore name another tool; the pointer stays good.
    EXPECT_EQ(ultimo, GetPathTool(3));
    EXPECT_EQ(3, ultimo->GetIndice());
    EXPECT_EQ(9, GetNumPathTools());
    std::vector<CPathTool*> mas;
    CPathTool* x = nullptr;
    // Runs until creation is refused, which must happen at 450 live tools with the nine already
    // there counted in.
    while (CreatePathTool(&x) == 0)
        mas.push_back(x);
    EXPECT_EQ(450, GetNumPathTools());
    for (CPathTool*& y : mas)
        DestroyPathTool(&y);
    // t[2] became null above, so this loop passes a null tool too, and the count must still come
    // down to the fixture's one.
    for (CPathTool*& y : t)
        DestroyPathTool(&y);
    EXPECT_EQ(1, GetNumPathTools());
}

TEST_F(PathToolTest, UnaHerramientaRestauradaMasAllaDeLaCuentaSeDestruyeSinDejarSuRanura) {
    // A loaded game restores slot 5 before the slots below it: the tool lies beyond the count.
    CPathTool* cargada = new CPathTool;
    ASSERT_EQ(0, RestorePathTool(5, cargada));
    // The count tells how many tools live, not the highest slot: here slots 0 and 5 are taken.
    EXPECT_EQ(2, GetNumPathTools());
    CPathTool* x = nullptr;
    ASSERT_EQ(0, CreatePathTool(&x)); // slot 2, at the count
    // Slot 5 is past the three live tools. Moving the last one into the hole, as an ordinary
    // destroy does, would push x from slot 2 up to slot 5.
    DestroyPathTool(&cargada);
    EXPECT_EQ(nullptr, cargada);
    EXPECT_EQ(nullptr, GetPathTool(5));
    EXPECT_EQ(x, GetPathTool(2)) << "the tools below keep their slots";
    EXPECT_EQ(2, GetNumPathTools());
    DestroyPathTool(&x);
    EXPECT_EQ(1, GetNumPathTools());
}

// A creature inside an obstacle of its split sector is put on a free point round a polygon before the
// search; round a cylinder there is none to give, and the request is refused where it stands.
TEST_F(PathToolTest, DentroDeUnObstaculoDelSectorDivididoSaleAntesDeBuscar) {
    CSector* s = mapa.A(16, 1);
    ASSERT_TRUE(s->IsDividido());
    // The creature stands at the very centre of the obstacle, which is inside both shapes.
    const float dentro[3] = {1620.0f, 150.0f, 0.0f};
    CForma caja, cilindro;
    const CPunto2D v[4] = {{-10.0f, -10.0f}, {-10.0f, 10.0f}, {10.0f, 10.0f}, {10.0f, -10.0f}};
    ASSERT_EQ(0, caja.InitPoligono(50.0f, 4, v));
    ASSERT_EQ(0, cilindro.InitCilindro(50.0f, 10.0f));
    CObjetoVolumen objeto;
    objeto.posicion = {1620.0f, 150.0f, 0.0f};
    objeto.sector = s;
    s->obstaculos = new CArrayPunteros<CRefColisionable>(1);
    // The reference points at the local objeto. Changing objeto.forma in the loop therefore
    // changes the obstacle without listing it again.
    s->obstaculos->Add(new CRefColisionable(&objeto));
    struct {
        CForma* forma;
        int32_t resultado;
    } casos[] = {{&cilindro, 1}, {&caja, 0}};
    for (const auto& k : casos) {
        objeto.forma = k.forma;
        // Put back inside for each case, since the polygon case moves the creature out.
        bicho.SetPosicion(dentro, s, 0);
        motor->colocaciones = 0;
        EXPECT_EQ(k.resultado, Pide(mapa.A(15, 3), 0));
        const float* p = bicho.GetPosicion();
        // Tested against the box in both cases: after the refusal the creature is still at the
        // centre, which lies inside the box as well.
        const bool fuera = !CForma::ContainsPunto({p[0], p[1]}, &caja, objeto.posicion, 0);
        EXPECT_EQ(k.resultado == 0, fuera);
        // Leaving the obstacle is one placement by the engine, not a walk; a refused request makes
        // none.
        EXPECT_EQ(k.resultado == 0 ? 1 : 0, motor->colocaciones);
    }
    // The sector must let go of the obstacle here, because objeto and its shapes end with this
    // test.
    s->ClearObstaculos();
}

TEST(PathToolHolgura, UnPoligonoEnsanchaLaRutaPorSuSemianchoNoPorSuLargo) {
    CForma largo;
    const CPunto2D v[4] = {{-40.0f, -3.0f}, {40.0f, -3.0f}, {40.0f, 5.0f}, {-40.0f, 5.0f}};
    ASSERT_EQ(0, largo.InitPoligono(10.0f, 4, v));
    // The shape spans 80 in x and from -3 to 5 in y. The result is the farther side from its
    // origin on the narrow axis, 5, not half of the 8 it measures across.
    EXPECT_FLOAT_EQ(5.0f, GetSemiAnchoForma(&largo));
    CForma vacio;
    ASSERT_EQ(0, vacio.Init(CForma::TIPO_POLIGONO, 10.0f));
    // A polygon without points has no width to give, and -1 tells this apart from a width of 0.
    EXPECT_FLOAT_EQ(-1.0f, GetSemiAnchoForma(&vacio));
}

// The tool's whole saved form as bytes, so that two tools can be compared without reading their
// fields.
std::vector<uint8_t> Guarda(CPathTool* t) {
    CFlujoPrueba f;
    EXPECT_EQ(0, t->Serialize(1, &f));
    return f.Datos();
}

// Mixes the saved tool with the creature's position and sector into one number per tick. The
// sector goes in as its address, so hashes can be compared within one run over the same map, not
// between runs or stored.
uint64_t Hash(const std::vector<uint8_t>& bytes, const CBicho& b) {
    uint64_t h = 1469598103934665603ull;
    auto mezcla = [&h](const void* p, size_t n) {
        // Multiplying after each byte makes the order of the bytes count, not just their values.
        for (size_t i = 0; i < n; ++i)
            h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
    };
    mezcla(bytes.data(), bytes.size());
    mezcla(b.GetPosicion(), 3 * sizeof(float));
    const CSector* s = b.GetSector();
    mezcla(&s, sizeof(s));
    return h;
}

TEST_F(PathToolTest, LaRutaPorLaPuertaInteriorYElAccesoAEscalaLlega) {
    Coloca(15, 6);
    ASSERT_EQ(0, Pide(mapa.A(18, 6), FL_USA_PUERTAS_INTERIORES | FL_USA_ESCALAS));
    Anda(tool);
    EXPECT_EQ(PATHTOOL_LLEGADO, tool->GetEstado());
    EXPECT_EQ(mapa.A(18, 6), bicho.GetSector());
    EXPECT_EQ(1, motor->escalas) << "the ladder is climbed by the engine's own move";
}

TEST_F(PathToolTest, UnaEscalaQueElMotorNoTomaFallaLaRutaSinPonerloAlOtroLado) {
    // The engine ignores the order to take a ladder and reports nothing, so the tool itself has to
    // notice that the leg did not start.
    motor->tomaEscalas = false;
    Coloca(15, 6);
    ASSERT_EQ(0, Pide(mapa.A(18, 6), FL_USA_PUERTAS_INTERIORES | FL_USA_ESCALAS));
    // Anda gives 2000 when its cap is reached, so a smaller number means the tool ended the route
    // by itself.
    EXPECT_LT(Anda(tool), 2000) << "the route ends, it does not wait at the ladder";
    EXPECT_EQ(PATHTOOL_FALLADO, tool->GetEstado()) << "a leg that cannot be issued fails the route";
    EXPECT_EQ(0, motor->colocaciones);
    EXPECT_EQ(mapa.A(17, 6), bicho.GetSector()) << "left at the ladder's foot";
}

// A tool saved mid-route (one route through a door transfer, one through an interior door and a
// ladder access) reads back to the same bytes and ticks on alike.
class GuardadoPathToolTest : public PathToolTest, public ::testing::WithParamInterface<int> {};

TEST_P(GuardadoPathToolTest, GuardadoAMitadDeRutaSeReleeIgualYSigueIgual) {
    if (GetParam() == 0) {
        Coloca(8, 4);
        ASSERT_EQ(0, Pide(mapa.B(2, 2), FL_USA_TRANSFERS | FL_NO_USA_AUTOTRANSFERS));
    } else {
        Coloca(15, 6);
        ASSERT_EQ(0, Pide(mapa.A(18, 6), FL_USA_PUERTAS_INTERIORES | FL_USA_ESCALAS));
    }
    // Twelve ticks are enough to be under way and too few to arrive, which the check below makes
    // sure of.
    for (int i = 0; i < 12; ++i) {
        motor->Update();
        tool->Update();
    }
    ASSERT_EQ(PATHTOOL_MOVIENDO, tool->GetEstado());
    const std::vector<uint8_t> guardado = Guarda(tool);
    // The fuzz target's seeds are these saves; ZELMAR_ESCRIBE_SEMILLAS writes them anew.
    const std::string semilla = (std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_pathtool/") +
                                (GetParam() == 0 ? "ruta_a_b" : "puerta_interior_y_escala");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read back below.
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS"))
        std::ofstream(semilla, std::ios::binary)
            .write(reinterpret_cast<const char*>(guardado.data()), long(guardado.size()));
    std::ifstream f(semilla, std::ios::binary);
    // Compares with the stored file byte for byte, so any change to the saved form or to these two
    // routes shows up here and needs the seeds written again.
    EXPECT_EQ(guardado,
              std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()));
    const CMotorPrueba::CFoto foto = motor->Foto();
    std::vector<uint64_t> antes;
    for (int i = 0; i < 200; ++i) {
        motor->Update();
        tool->Update();
        antes.push_back(Hash(Guarda(tool), bicho));
    }
    // Arriving within the 200 ticks means the two runs are compared over the rest of the route and
    // its end.
    EXPECT_EQ(PATHTOOL_LLEGADO, tool->GetEstado());

    // A fresh live array, as a loaded game has; the tool takes its saved slot.
    DestroyPathTool(&tool);
    ASSERT_EQ(0, InitPathTools(450));
    // Both runs use the same creature and engine, and the first run left them at the destination,
    // so they go back to the moment of the save.
    motor->Restaura(foto);
    auto cargado = std::make_unique<CPathTool>();
    CFlujoPrueba lectura(guardado);
    ASSERT_EQ(0, cargado->Serialize(0, &lectura));
    // The load takes in exactly the bytes that were written, with none left over.
    EXPECT_EQ(0u, lectura.Quedan());
    EXPECT_EQ(cargado.get(), GetPathTool(0));
    // Saving right after loading must give the same bytes, before any tick could hide a field that
    // was read wrongly.
    EXPECT_EQ(guardado, Guarda(cargado.get()));
    std::vector<uint64_t> despues;
    for (int i = 0; i < 200; ++i) {
        motor->Update();
        cargado->Update();
        despues.push_back(Hash(Guarda(cargado.get()), bicho));
    }
    // Compared tick by tick, so two runs that part on the way and meet again at the target still
    // fail.
    EXPECT_EQ(antes, despues);
    // The fixture's pointer was nulled by the destroy above; it takes over the loaded tool, which
    // has to outlive this body.
    tool = cargado.release();
}
INSTANTIATE_TEST_SUITE_P(Rutas, GuardadoPathToolTest, ::testing::Values(0, 1));

TEST_F(PathToolTest, UnGuardadoCortadoOCorruptoNoCargaNada) {
    Coloca(8, 4);
    ASSERT_EQ(0, Pide(mapa.B(2, 2), FL_USA_TRANSFERS | FL_NO_USA_AUTOTRANSFERS));
    for (int i = 0; i < 12; ++i) {
        motor->Update();
        tool->Update();
    }
    const std::vector<uint8_t> guardado = Guarda(tool);
    DestroyPathTool(&tool);
    // Cuts at each length short of the full save, the empty one included, with a new live array
    // for each.
    for (size_t n = 0; n < guardado.size(); ++n) {
        ASSERT_EQ(0, InitPathTools(450));
        CPathTool t;
        CFlujoPrueba lectura(std::vector<uint8_t>(guardado.begin(), guardado.begin() + std::ptrdiff_t(n)));
        ASSERT_EQ(1, t.Serialize(0, &lectura)) << "cut at " << n;
        // A load that fails at any point must not leave its tool in a slot, even when the cut
        // comes late.
        EXPECT_EQ(0, GetNumPathTools()) << "cut at " << n;
        CFlujoPrueba vacio;
        EXPECT_EQ(0, t.Serialize(1, &vacio));
        // An uninitialised tool saves as a single zero byte, which is how the test can tell that
        // nothing was kept.
        EXPECT_EQ(std::vector<uint8_t>{0}, vacio.Datos()) << "a failed load leaves the tool uninitialised";
    }
    // Counts and indices out of range: every byte in turn set to 0xFF.
    for (size_t n = 0; n < guardado.size(); ++n) {
        ASSERT_EQ(0, InitPathTools(450));
        std::vector<uint8_t> roto = guardado;
        roto[n] = 0xFF;
        CPathTool t;
        CFlujoPrueba lectura(roto);
        // Both outcomes are allowed, since 0xFF may land where it still makes a valid value. What
        // is asked is that a load that was accepted can be saved again.
        if (t.Serialize(0, &lectura) == 0) {
            CFlujoPrueba otra;
            EXPECT_EQ(0, t.Serialize(1, &otra));
        }
        FreePathTools();
    }
    ASSERT_EQ(0, InitPathTools(450));
    // The fixture's tool was destroyed before the loops, so a new array and a new tool take its
    // place.
    ASSERT_EQ(0, CreatePathTool(&tool));
}

} // namespace

TEST_F(PathToolTest, QuienRepteSeLevantaAlSalirDeLaZonaBaja) {
    struct {
        const char* que;
        int c, r; // the creature's cell
        uint32_t opciones;
        // The changes of medium ordered by Start alone: no tick runs before the check, and an
        // empty list means that the creature stays as it was.
        std::vector<int32_t> cambios;
    } casos[] = {
        {"on open ground with the option: stands up", 3, 4, SEGUIDOR_OPCION_LEVANTARSE, {MEDIO_CAMINO_A_PIE}},
        {"still under the low roof: keeps crawling", 1, 7, SEGUIDOR_OPCION_LEVANTARSE, {}},
        {"without the option: keeps crawling", 3, 4, 0, {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        Coloca(k.c, k.r);
        // Set after Coloca, so that the follower finds the creature already crawling when it
        // starts.
        bicho.SetPostura(11);
        motor->cambiosMedio.clear();
        CRuta ruta;
        ASSERT_EQ(0, ruta.Init());
        // A route within one sector: it starts and ends where the creature stands. With no border
        // to cross, a change of medium can come from the start of the follower and not from the
        // way.
        ASSERT_EQ(0, ruta.Alloc(1));
        ruta.primero.sector = mapa.A(k.c, k.r);
        mapas::CParMapas::Centro(mapa.A(k.c, k.r), ruta.fin);
        ruta.sectorFinal = mapa.A(k.c, k.r);
        CSeguidorRuta seguidor;
        ASSERT_EQ(0, seguidor.Init(&bicho));
        seguidor.SetRuta(&ruta);
        seguidor.Start(k.opciones);
        EXPECT_EQ(k.cambios, motor->cambiosMedio);
        // Stopped while its route is still in scope; both are locals of this pass of the loop.
        seguidor.Stop();
    }
}
