// Items made from the demo's macros while the mission runs: stacks split into named entities, a
// magazine taken out of a weapon, and creators that cannot make their item add nothing.
#include "../Manejables/EntornoJugador.h"

#include "Juego/Comportamientos/Objetos/ComporArmas.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Comportamientos/Objetos/ComporLanzables.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Comportamientos/Objetos/ComporHerramientas.h"
#include "Juego/Manejables/ComporTraje.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/CGeneradorMacros.h"
#include "Juego/Objetos/GraficosItem.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "../FlujoPrueba.h"

#include <cstring>
#include <string>

namespace {

class GeneradorMacros : public EntornoJugador {
protected:
    // The macros live in the demo's pack, which the game mounts at start-up.
    void SetUp() override {
        EntornoJugador::SetUp();
        ASSERT_EQ(g_pGestorFicheros->MountPack((std::string(ZELMAR_DEMO_DIR) + "/DATA.PCK").c_str()), 0);
    }
    template <class T> T* Compor(CBicho* b) { return b ? dynamic_cast<T*>(b->GetComportamiento()) : nullptr; }
};

TEST_F(GeneradorMacros, GrenadesSplitOffAStackAreNamedByTheirPrefixsCounter) {
    CBicho* pila = Bicho("GRANADA_1");
    auto* g = Compor<ComporGranada>(pila);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(CGeneradorMacros::SeparaUnidad(pila), nullptr) << "a stack of 1 is never split";
    g->m_datos.cantidad = 3;
    CBicho* a = CGeneradorMacros::SeparaUnidad(pila);
    CBicho* b = CGeneradorMacros::SeparaUnidad(pila);
    ASSERT_NE(a, nullptr) << Todo();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(g->m_datos.cantidad, 1);
    const std::string na = a->GetNombre(), nb = b->GetNombre();
    ASSERT_EQ(na.size(), std::strlen("13ADANARG13") + 5);
    EXPECT_EQ(na.substr(0, 11), "13ADANARG13");
    EXPECT_EQ(na.substr(0, 11), nb.substr(0, 11));
    EXPECT_EQ(std::stoi(nb.substr(11)), std::stoi(na.substr(11)) + 1);
    EXPECT_EQ(a->GetTipoObjeto(), TPB_GRANADA);
    EXPECT_EQ(Compor<ComporGranada>(a)->m_datos.cantidad, 1);
    EXPECT_EQ(Bicho(na.c_str()), a) << "in the world";
    EXPECT_EQ(Lineas("Macros: creado 13ADANARG13").size(), 2u) << Todo();
}

TEST_F(GeneradorMacros, MagazinesSplitOnlyAboveOneMagazinesWorthAndComeOutOfWeapons) {
    CBicho* cargador = Bicho("CARGADOR_1");
    auto* c = Compor<ComporCargador>(cargador);
    ASSERT_NE(c, nullptr);
    // A stack of 8 rounds holds no more than one magazine's worth (8): nothing is split.
    EXPECT_EQ(CGeneradorMacros::SeparaUnidad(cargador), nullptr);
    EXPECT_EQ(c->m_datos.balas, 8);
    c->m_datos.balas = 20;
    CBicho* nuevo = CGeneradorMacros::SeparaUnidad(cargador);
    ASSERT_NE(nuevo, nullptr) << Todo();
    EXPECT_EQ(std::string(nuevo->GetNombre()).substr(0, 12), "13RODAGRAC13");
    EXPECT_EQ(Compor<ComporCargador>(nuevo)->m_datos.balas, 8);
    EXPECT_EQ(c->m_datos.balas, 12);

    // Out of the weapon: (ammunition, rounds left in the weapon, rounds in the magazine), and none
    // from an unlimited weapon or one with fewer than 2 rounds.
    const struct {
        int32_t municion, queda, balas;
        bool hay;
    } casos[] = {
        {20, 12, 8, true}, {8, 0, 8, true}, {5, 0, 5, true}, {1, 1, 0, false}, {32000, 32000, 0, false}};
    CBicho* pistola = Bicho("PISTOLA_1");
    auto* p = Compor<ComporPistola>(pistola);
    for (const auto& k : casos) {
        p->m_datos.municion = k.municion;
        EXPECT_EQ(CGeneradorMacros::TieneMunicionSeparable(pistola), k.hay) << k.municion;
        CBicho* m = CGeneradorMacros::SeparaMunicion(pistola);
        EXPECT_EQ(m != nullptr, k.hay) << k.municion;
        EXPECT_EQ(p->m_datos.municion, k.queda) << k.municion;
        if (m) {
            EXPECT_EQ(Compor<ComporCargador>(m)->m_datos.balas, k.balas) << k.municion;
        }
    }
}

TEST_F(GeneradorMacros, WeaponsMinesAndCigarettesSplitAsTheirKindsSay) {
    // A weapon off a stack of Japanese models is one too, with no rounds.
    auto* p = Compor<ComporPistola>(Bicho("PISTOLA_1"));
    p->m_datos.cantidad = 2;
    p->m_datos.japonesa = 1;
    CBicho* arma = CGeneradorMacros::SeparaUnidad(Bicho("PISTOLA_1"));
    ASSERT_NE(arma, nullptr) << Todo();
    EXPECT_EQ(p->m_datos.cantidad, 1);
    auto* a = Compor<ComporPistola>(arma);
    EXPECT_EQ(a->m_datos.japonesa, 1);
    EXPECT_EQ(a->m_datos.municion, 0);
    EXPECT_EQ(a->m_datos.cantidad, 1);

    // A mine off a stack lies where the stack lies, owned by the stack's side, and disarmed.
    CBicho* pila = Bicho("MINA_1");
    auto* m = Compor<ComporMina>(pila);
    m->m_datos.cantidad = 2;
    CBicho* mina = CGeneradorMacros::SeparaUnidad(pila);
    ASSERT_NE(mina, nullptr) << Todo();
    EXPECT_EQ(m->m_datos.cantidad, 1);
    EXPECT_EQ(std::string(mina->GetNombre()).substr(0, 8), "13ANIM13");
    EXPECT_EQ(mina->GetTipoObjeto(), TPB_MINA);
    EXPECT_EQ(std::memcmp(mina->GetPosicion(), pila->GetPosicion(), 3 * sizeof(float)), 0);
    auto* nueva = Compor<ComporMina>(mina);
    EXPECT_EQ(nueva->m_datos.bandoDueno, 2);
    EXPECT_FALSE(nueva->m_datos.flags & CDatosExplosivo::ARMADO);

    // Cigarettes: 2 packets with 15 cigarettes give a new empty packet; 2 with 50 give one of 20.
    const struct { int32_t cigarros, quedan, nuevos; } tabacos[] = {{15, 15, 0}, {50, 30, 20}};
    for (const auto& k : tabacos) {
        CBicho* t = CGeneradorMacros::CreaTabaco();
        ASSERT_NE(t, nullptr) << Todo();
        auto* d = Compor<ComporTabaco>(t);
        d->m_datos.unidades = 2;
        d->m_datos.cigarros = k.cigarros;
        CBicho* n = CGeneradorMacros::SeparaUnidad(t);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(d->m_datos.unidades, 1);
        EXPECT_EQ(d->m_datos.cigarros, k.quedan);
        EXPECT_EQ(Compor<ComporTabaco>(n)->m_datos.cigarros, k.nuevos);
    }
}

// The demo's uniform kinds with a macro: 1 rifleman (soldier's rank), 3 corporal; 2 (sniper) has none.
constexpr int32_t FUSILERO = 1, FRANCOTIRADOR = 2, CABO = 3;

TEST_F(GeneradorMacros, UniformsTearIntoRagsDownToTheClothThatMustStay) {
    CBicho* u = CGeneradorMacros::CreaTraje(FUSILERO);
    ASSERT_NE(u, nullptr) << Todo();
    EXPECT_EQ(std::string(u->GetNombre()).substr(0, 9), "13EJART13");
    auto* d = &Compor<ComporTraje>(u)->m_datos;
    EXPECT_EQ(d->tipoTraje, CDatosTrajeMapa::UNIFORME);
    EXPECT_EQ(d->rango, 1);
    EXPECT_EQ(d->variantes[0], FUSILERO);
    // The demo's parameters: 5 pieces of cloth a uniform, 2 uniforms' worth must stay (10 pieces).
    EXPECT_EQ(d->trapos, 5);
    EXPECT_EQ(d->traposPorUnidad, 5);
    EXPECT_FALSE(CGeneradorMacros::TieneMunicionSeparable(u)) << "one uniform keeps all it has";
    EXPECT_EQ(CGeneradorMacros::SeparaTrapo(u), nullptr);
    // (cloth before, a rag torn, cloth after, pieces of the rag); -1 never wears out and gives none.
    const struct {
        int32_t antes;
        bool hay;
        int32_t despues, piezas;
    } casos[] = {{15, true, 14, 1}, {11, true, 10, 1}, {10, false, 10, 0}, {-1, false, -1, 0}};
    d->cantidad = 3;
    for (const auto& k : casos) {
        d->trapos = k.antes;
        EXPECT_EQ(CGeneradorMacros::TieneMunicionSeparable(u), k.hay) << k.antes;
        CBicho* trapo = CGeneradorMacros::SeparaTrapo(u);
        EXPECT_EQ(trapo != nullptr, k.hay) << k.antes;
        EXPECT_EQ(d->trapos, k.despues) << k.antes;
        if (!trapo) continue;
        EXPECT_EQ(std::string(trapo->GetNombre()).substr(0, 9), "13OPART13");
        auto* t = Compor<ComporTrapo>(trapo);
        EXPECT_EQ(t->m_datos[0], k.piezas) << k.antes;
        EXPECT_EQ(t->m_datos[1], 1) << "the uniform's rank";
    }
    // No uniform of the empty kind, no rags of no rank.
    EXPECT_EQ(CGeneradorMacros::CreaTraje(41), nullptr);
    EXPECT_EQ(CGeneradorMacros::CreaTrapo(0, false), nullptr);
    CBicho* fijo = CGeneradorMacros::CreaTrapo(3, true);
    ASSERT_NE(fijo, nullptr);
    EXPECT_STREQ(fijo->GetNombre(), "13noUSAResteNOMBRE13");
    EXPECT_EQ(Compor<ComporTrapo>(fijo)->m_datos[1], 3);
}

TEST_F(GeneradorMacros, AUniformOffAStackIsTheVariantTornOffWithItsShareOfTheCloth) {
    CBicho* pila = CGeneradorMacros::CreaTraje(FUSILERO);
    ASSERT_NE(pila, nullptr) << Todo();
    auto* d = &Compor<ComporTraje>(pila)->m_datos;
    EXPECT_EQ(CGeneradorMacros::SeparaUnidad(pila), nullptr) << "a stack of 1 is never split";
    d->cantidad = 3;
    d->trapos = 15;
    d->variantes[1] = CABO;
    d->variantes[2] = FUSILERO;
    // Rotated to corporal, rifleman, rifleman: the last goes, and the stack looks like a corporal's.
    CBicho* nuevo = CGeneradorMacros::SeparaUnidad(pila);
    ASSERT_NE(nuevo, nullptr) << Todo();
    const auto* n = &Compor<ComporTraje>(nuevo)->m_datos;
    EXPECT_EQ(n->variantes[0], FUSILERO);
    EXPECT_EQ(n->rango, 1);
    EXPECT_EQ(n->trapos, 5) << "15 / (2 + 1)";
    EXPECT_EQ(d->cantidad, 2);
    EXPECT_EQ(d->trapos, 10);
    EXPECT_EQ(d->variantes[0], CABO);
    EXPECT_EQ(d->variantes[2], 41);
    EXPECT_EQ(d->rango, 2) << "the corporal's rank";
    EXPECT_STREQ(GetNombreGraficoItem(nuevo->m_tamanoCuadricula[2]), "CUFUSI");
    EXPECT_STREQ(GetNombreGraficoItem(pila->m_tamanoCuadricula[2]), "CUCABO") << "and the corporal's picture";

    // A variant with no macro makes nothing, and the stack stays as it was.
    d->variantes[0] = d->variantes[1] = FRANCOTIRADOR;
    const CDatosTrajeMapa antes = *d;
    EXPECT_EQ(CGeneradorMacros::SeparaUnidad(pila), nullptr);
    EXPECT_EQ(std::memcmp(d, &antes, sizeof antes), 0);
}

// Cycling a held uniform's variants: the new first variant gives its rank and picture; a list whose
// first variant stays (one variant and empty slots) changes nothing.
TEST_F(GeneradorMacros, ACycledUniformTakesItsNewFirstVariantsRankAndPicture) {
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* u = CGeneradorMacros::CreaTraje(FUSILERO);
    auto* usuario = Compor<ComporUsuario>(soldado);
    ASSERT_TRUE(u && usuario) << Todo();
    auto* d = &Compor<ComporTraje>(u)->m_datos;
    const int32_t fusilero = u->m_tamanoCuadricula[2];
    EXPECT_STREQ(GetNombreGraficoItem(fusilero), "CUFUSI") << "read from the macro's picture key";
    EXPECT_FALSE(usuario->RotaUniforme(u)) << "held by nobody";
    soldado->AddItem(u, false, -1, -1);
    EXPECT_TRUE(usuario->RotaUniforme(u));
    EXPECT_EQ(u->m_tamanoCuadricula[2], fusilero) << "its only variant stays first";
    d->cantidad = 2;
    d->variantes[1] = CABO;
    EXPECT_TRUE(usuario->RotaUniforme(u));
    EXPECT_EQ(d->variantes[0], CABO);
    EXPECT_EQ(d->rango, 2);
    EXPECT_STREQ(GetNombreGraficoItem(u->m_tamanoCuadricula[2]), "CUCABO");
    EXPECT_TRUE(usuario->RotaUniforme(u));
    EXPECT_EQ(d->rango, 1);
    EXPECT_EQ(u->m_tamanoCuadricula[2], fusilero);
}

TEST(GraficosItem, NamesAreFoundWhateverTheirCaseAndUnknownOnesGiveNoPicture) {
    const struct {
        const char* nombre;
        int32_t indice;
    } casos[] = {{"cpistola", 4}, {"CUFUSI", 21}, {"CMORADO", 130}, {"CSENUELO", 0}, {"CNADA", 131}, {"", 131},
                 {nullptr, 131}};
    for (const auto& c : casos)
        EXPECT_EQ(FindGraficoItem(c.nombre), c.indice) << (c.nombre ? c.nombre : "null");
    EXPECT_EQ(GetNombreGraficoItem(131), nullptr);
    EXPECT_EQ(GetNombreGraficoItem(-1), nullptr);
}

TEST_F(GeneradorMacros, RagsHeldMendAUniformThatJoinsThemAndAJoiningUniformBringsItsVariant) {
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* trapo = CGeneradorMacros::CreaTrapo(1, false);
    CBicho* u = CGeneradorMacros::CreaTraje(FUSILERO);
    ASSERT_TRUE(soldado && trapo && u) << Todo();
    auto* d = &Compor<ComporTraje>(u)->m_datos;
    d->trapos = 3;
    soldado->AddItem(trapo, false, -1, -1);
    // The rags' block has two words: the uniform takes their piece, and the rags go.
    EXPECT_EQ(soldado->FusionaItem(u), trapo);
    EXPECT_EQ(d->trapos, 4);
    EXPECT_EQ(Compor<ComporTrapo>(trapo)->m_datos[1], 1) << "the rags' block is untouched";
    soldado->RemoveItem(trapo);
    soldado->AddItem(u, false, -1, -1);
    CBicho* otro = CGeneradorMacros::CreaTraje(FUSILERO);
    ASSERT_NE(otro, nullptr);
    EXPECT_EQ(soldado->FusionaItem(otro), otro);
    EXPECT_EQ(d->cantidad, 2);
    EXPECT_EQ(d->variantes[1], FUSILERO);
    CBicho* vuelta = CGeneradorMacros::SeparaUnidad(u);
    ASSERT_NE(vuelta, nullptr) << "the joined uniform splits off again";
    EXPECT_EQ(Compor<ComporTraje>(vuelta)->m_datos.variantes[0], FUSILERO);
}

TEST_F(GeneradorMacros, ASuitsSavedFormRoundTripsAndRefusesWhatIsOutOfRange) {
    CBicho* u = CGeneradorMacros::CreaTraje(CABO);
    ASSERT_NE(u, nullptr) << Todo();
    auto* c = Compor<ComporTraje>(u);
    c->m_datos.trapos = 7;
    CFlujoPrueba f;
    ASSERT_EQ(c->Serialize(1, &f), 0);
    // Loaded byte, owner, 32 bytes, side, ten kinds, owner again.
    ComporTraje b;
    CFlujoPrueba l(f.Datos());
    ASSERT_EQ(b.Serialize(0, &l), 0) << Todo();
    EXPECT_EQ(l.Quedan(), 0u);
    EXPECT_EQ(b.m_pDueno, u);
    CFlujoPrueba g;
    ASSERT_EQ(b.Serialize(1, &g), 0);
    EXPECT_EQ(g.Datos(), f.Datos());
    for (size_t i = 0; i < f.Datos().size(); i++) {
        ComporTraje corto;
        CFlujoPrueba cf(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(i)));
        EXPECT_NE(corto.Serialize(0, &cf), 0) << "cut at " << i;
    }
    // A suit kind past the table and a variant that names no uniform are refused.
    const size_t referencia = (f.Datos().size() - 1 - 32 - 4 - 40) / 2;
    const size_t inicio = 1 + referencia;
    for (const size_t desp : {inicio, inicio + 32 + 4}) {
        std::vector<uint8_t> malo = f.Datos();
        malo[desp] = 77;
        ComporTraje m;
        CFlujoPrueba mf(malo);
        EXPECT_NE(m.Serialize(0, &mf), 0) << desp;
    }
    // The entity gets its own behaviour's record back.
    CFlujoPrueba otra(f.Datos());
    EXPECT_EQ(c->Serialize(0, &otra), 0);
}

TEST_F(GeneradorMacros, CreatorsThatCannotMakeTheirItemAddNothing) {
    // No molotov macro in the demo's library; no macro names for a kind that is no weapon.
    EXPECT_EQ(CGeneradorMacros::CreaMolotov(true), nullptr);
    EXPECT_EQ(CGeneradorMacros::CreaArma(TPB_GRANADA, 0), nullptr);
    EXPECT_EQ(CGeneradorMacros::CreaCargador(TPB_CUCHILLO, 0, 0, false), nullptr);
    EXPECT_EQ(CGeneradorMacros::SeparaUnidad(nullptr), nullptr);
    EXPECT_TRUE(Lineas("Macros: creado").empty()) << Todo();
    EXPECT_EQ(Lineas("MACRO MOLOTOV").size(), 1u) << "the unknown macro is traced";
    // The fixed token of a magazine made for the interface.
    CBicho* c = CGeneradorMacros::CreaCargador(TPB_PISTOLA, 3, 2, true);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->GetNombre(), "13noUSAResteNOMBRE13");
    EXPECT_EQ(Compor<ComporCargador>(c)->m_datos.balas, 3);
    EXPECT_EQ(Compor<ComporCargador>(c)->m_datos.cantidad, 2);
    EXPECT_TRUE(CGeneradorMacros::PuedenApilarse(c, Bicho("CARGADOR_1")));
    EXPECT_TRUE(CGeneradorMacros::PuedenApilarse(c, Bicho("PISTOLA_1")));
    EXPECT_FALSE(CGeneradorMacros::PuedenApilarse(Bicho("CUCHILLO_1"), Bicho("CUCHILLO_1")));
}

} // namespace
