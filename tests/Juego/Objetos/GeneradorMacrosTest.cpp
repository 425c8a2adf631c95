// Items made from the demo's macros while the mission runs: stacks split into named entities, a
// magazine taken out of a weapon, and creators that cannot make their item add nothing.
#include "../Manejables/EntornoJugador.h"

#include "Juego/Comportamientos/Objetos/ComporArmas.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Comportamientos/Objetos/ComporLanzables.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Objetos/CGeneradorMacros.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstring>
#include <string>

namespace {

class GeneradorMacros : public EntornoJugador {
protected:
    // The macros live in the demo's pack, which the game mounts at start-up.
    void SetUp() override {
        EntornoJugador::SetUp();
        ASSERT_EQ(g_pGestorFicheros->MountPack(ZELMAR_DEMO_DIR "/DATA.PCK"), 0);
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

TEST_F(GeneradorMacros, CreatorsThatCannotMakeTheirItemAddNothing) {
    // No molotov macro in the demo's library; no macro names for a kind that is no weapon.
    EXPECT_EQ(CGeneradorMacros::CreaMolotov(true), nullptr);
    EXPECT_EQ(CGeneradorMacros::CreaArma(TPB_GRANADA, 0), nullptr);
    EXPECT_EQ(CGeneradorMacros::CreaCargador(TPB_CUCHILLO, 0, 0, false), nullptr);
    EXPECT_EQ(CGeneradorMacros::SeparaUnidad(nullptr), nullptr);
    EXPECT_TRUE(Lineas("Macros: creado").empty()) << Todo();
    EXPECT_EQ(Lineas("MOLOTOV").size(), 1u) << "the unknown macro is traced";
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
