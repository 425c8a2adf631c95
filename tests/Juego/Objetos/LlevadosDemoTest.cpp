// The demo's carried and placed objects in the running mission: what the soldier and the crate hold,
// the weapon in hand, a grenade taken from the crate and thrown, the mine on the verge set off by a
// step, and their saved forms.
#include "../Manejables/EntornoJugador.h"

#include "Juego/Comportamientos/Objetos/ComporArmas.h"
#include "Juego/Comportamientos/Objetos/ComporCajas.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Comportamientos/Objetos/ComporHerramientas.h"
#include "Juego/Comportamientos/Objetos/ComporLanzables.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/ListaNinos.h"
#include "Juego/Manejables/InventarioUsuario.h"
#include "Juego/Objetos/CGeneradorMacros.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

namespace {

class LlevadosDemo : public EntornoJugador {
protected:
    void Coloca(CBicho* b, float x, float y) {
        const int32_t e = GetMundo()->GetNumEscenario("EXTERIOR");
        const float p[3] = {x, y, 0.0f};
        b->SetPosicionYSector(e, p, GetServiciosMundo()->GetSectorBajo(e, p));
    }
    template <class T> T* Compor(const char* nombre) {
        CBicho* b = Bicho(nombre);
        return b ? dynamic_cast<T*>(b->GetComportamiento()) : nullptr;
    }
    // Writes the behaviour, reads the bytes into a fresh one, writes that again; every cut of the
    // record fails the read.
    template <class T> void IdaYVueltaCompleta(const char* nombre) {
        T* a = Compor<T>(nombre);
        ASSERT_NE(a, nullptr) << nombre;
        CFlujoPrueba f;
        ASSERT_EQ(a->Serialize(1, &f), 0);
        T b;
        CFlujoPrueba l(f.Datos());
        ASSERT_EQ(b.Serialize(0, &l), 0) << nombre;
        EXPECT_EQ(l.Quedan(), 0u);
        CFlujoPrueba g;
        ASSERT_EQ(b.Serialize(1, &g), 0);
        EXPECT_EQ(g.Datos(), f.Datos()) << nombre;
        for (size_t n = 0; n < f.Datos().size(); n++) {
            T c;
            CFlujoPrueba corto(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(n)));
            EXPECT_NE(c.Serialize(0, &corto), 0) << nombre << " cut at " << n;
        }
        // The read one published its block in the entity: give the entity its own behaviour's back.
        CFlujoPrueba otra(f.Datos());
        EXPECT_EQ(a->Serialize(0, &otra), 0);
    }
};

} // namespace

TEST_F(LlevadosDemo, TheSoldierCarriesPistolMagazineAndKnifeAndTheWeaponInHandReadsTheirRounds) {
    for (const char* nombre : {"PISTOLA_1", "CARGADOR_1", "CUCHILLO_1"}) {
        CBicho* o = Bicho(nombre);
        ASSERT_NE(o, nullptr) << nombre;
        EXPECT_EQ(o->GetPortador(), soldado) << nombre;
        EXPECT_NE(soldado->GetInventario()->FindEntrada(o), nullptr) << nombre;
    }
    EXPECT_EQ(Bicho("PISTOLA_1")->GetTipoObjeto(), TPB_PISTOLA);
    EXPECT_EQ(Bicho("CARGADOR_1")->GetTipoObjeto(), TPB_CARGADOR);
    EXPECT_EQ(Bicho("CUCHILLO_1")->GetTipoObjeto(), TPB_CUCHILLO);
    EXPECT_EQ(Lineas("Arma de SOLDADO_1: en mano el arma 11 con 8 balas y 8 en cargadores").size(), 1u)
        << Todo();
    for (const char* nombre : {"GRANADA_1", "BOTIQUIN_1"})
        EXPECT_EQ(Bicho(nombre)->GetPortador(), Bicho("CAJA_1")) << nombre;
    EXPECT_EQ(Bicho("CAJA_1")->GetTipoObjeto(), TPB_CAJA);
    EXPECT_TRUE(Bicho("CAJA_1")->GetFlags(PALABRA_INTERACCION) & INTERACCION_INVENTARIO) << "left open";
    EXPECT_EQ(Compor<ComporBotiquin>("BOTIQUIN_1")->m_usos, 3);
}

TEST_F(LlevadosDemo, AGrenadeTakenFromTheCrateFliesByItsDistanceAndGoesOff) {
    CBicho* caja = Bicho("CAJA_1");
    CBicho* granada = Bicho("GRANADA_1");
    caja->DaItemSiCabe(granada, soldado);
    ASSERT_EQ(granada->GetPortador(), soldado);
    soldado->DropItem(granada);
    // The world takes it back into its lists at the end of the tick.
    Tick();
    trazas.clear();
    // 31 units away: one tick of flight, it goes off on the second.
    CRegistroLanzamiento r;
    r.lanzador = soldado;
    const float* p = soldado->GetPosicion();
    r.pos[0] = p[0] + 31.0f;
    r.pos[1] = p[1];
    r.pos[2] = p[2];
    r.sector = soldado->GetSector();
    granada->RecibeMensaje(128, &r);
    EXPECT_EQ(Compor<ComporGranada>("GRANADA_1")->m_vuelo, 1);
    Tick();
    EXPECT_TRUE(Lineas("GRANADA_1: explota").empty());
    Tick();
    EXPECT_EQ(Lineas("GRANADA_1: explota").size(), 1u) << Todo();
    Tick();
    EXPECT_EQ(Bicho("GRANADA_1"), nullptr) << "gone from the world";
    const float desde[3] = {0, 0, 0}, a29[3] = {29, 0, 0}, a31[3] = {0, 31, 0};
    EXPECT_EQ(GetTicksVuelo(desde, a29), 0);
    EXPECT_EQ(GetTicksVuelo(desde, a31), 1);
}

TEST_F(LlevadosDemo, StepOnTheMineSetsItOffOnceAndItTellsTheMissionOnce) {
    CBicho* mina = Bicho("MINA_1");
    ASSERT_NE(mina, nullptr);
    auto* m = Compor<ComporMina>("MINA_1");
    EXPECT_EQ(mina->GetTipoObjeto(), TPB_MINA);
    EXPECT_TRUE(m->m_datos.flags & CDatosExplosivo::ARMADO);
    EXPECT_EQ(m->m_datos.bandoDueno, 2);
    // The walk east along the road passes by.
    Coloca(soldado, 180, 60);
    Tick(3);
    EXPECT_TRUE(Lineas("MINA_1: explota").empty()) << Todo();
    Coloca(soldado, 112, 187);
    Tick(2);
    EXPECT_EQ(Lineas("MINA_1: la pisa SOLDADO_1").size(), 1u) << Todo();
    EXPECT_EQ(Lineas("MINA_1: explota en").size(), 1u) << Todo();
    EXPECT_TRUE(m->m_datos.flags & CDatosExplosivo::EXPLOTADO);
    EXPECT_FALSE(m->m_datos.flags & CDatosExplosivo::ARMADO);
    EXPECT_EQ(m->m_eventoEnviado, 1);
    mina->RecibeMensaje(124, nullptr);
    Tick(3);
    EXPECT_EQ(Lineas("MINA_1: explota en").size(), 1u);
}

TEST_F(LlevadosDemo, MineSidesAndHitsFollowTheirTables) {
    auto* m = Compor<ComporMina>("MINA_1");
    CBicho* mina = Bicho("MINA_1");
    CBicho* centinela = Bicho("CENTINELA");
    // A unit of the owner's side never sets it off; the excluded unit neither.
    mina->RecibeMensaje(38, centinela);
    EXPECT_EQ(m->m_disparada, 0);
    mina->RecibeMensaje(125, soldado);
    mina->RecibeMensaje(38, soldado);
    EXPECT_EQ(m->m_disparada, 0);
    mina->RecibeMensaje(126, nullptr);
    // A knife does not set it off; a pistol shot does, unless a child stands within radius + 100.
    CDatosImpacto impacto;
    impacto.causa.codigo = 2;
    mina->RecibeMensaje(MSG_IMPACTO, &impacto);
    EXPECT_EQ(m->m_disparada, 0);
    impacto.causa.codigo = 1;
    SetListaNinos({soldado});
    Coloca(soldado, 110 + 119, 190);
    mina->RecibeMensaje(MSG_IMPACTO, &impacto);
    EXPECT_EQ(m->m_disparada, 0) << "a child 119 units away";
    SetListaNinos({});
    mina->RecibeMensaje(MSG_IMPACTO, &impacto);
    EXPECT_EQ(m->m_disparada, 1);
    // Revealed by a unit of side 0: side 0 knows of it now, the owner's side (its enemy) no longer.
    mina->RecibeMensaje(127, soldado);
    EXPECT_EQ(m->m_datos.conocidoPorBando[0], 1);
    EXPECT_EQ(m->m_datos.conocidoPorBando[2], 0);
}

TEST_F(LlevadosDemo, TheObjectsSavedFormsRoundTripAndEveryCutFails) {
    IdaYVueltaCompleta<ComporPistola>("PISTOLA_1");
    IdaYVueltaCompleta<ComporCargador>("CARGADOR_1");
    IdaYVueltaCompleta<ComporCuchillo>("CUCHILLO_1");
    IdaYVueltaCompleta<ComporCaja>("CAJA_1");
    IdaYVueltaCompleta<ComporGranada>("GRANADA_1");
    IdaYVueltaCompleta<ComporBotiquin>("BOTIQUIN_1");
    IdaYVueltaCompleta<ComporMina>("MINA_1");
}

TEST_F(LlevadosDemo, TheInventoryVerbsSplitTheGrenadeStackAndMakeAMagazineFromThePistol) {
    // The item macros live in the demo's pack, which the game mounts at start-up.
    ASSERT_EQ(g_pGestorFicheros->MountPack((std::string(ZELMAR_DEMO_DIR) + "/DATA.PCK").c_str()), 0);
    CCuadriculaInventario* cuadricula = soldado->GetCuadricula();
    ASSERT_NE(cuadricula, nullptr);
    CBicho* pila = Bicho("GRANADA_2");
    ASSERT_EQ(GetCantidadApilada(pila), 2);
    COrdenBicho divide;
    divide.Verbo = V_DUPLICA_EL_OBJETO;
    divide.SetRef(0, cuadricula->FindEntry(pila));
    ASSERT_EQ(RunVerboInventario(*compor, divide), 0) << Todo();
    EXPECT_EQ(GetCantidadApilada(pila), 1);
    ASSERT_EQ(Lineas("Inventario: SOLDADO_1 separa ").size(), 1u) << Todo();
    // A stack of one is never split.
    divide.SetRef(0, cuadricula->FindEntry(pila));
    EXPECT_NE(RunVerboInventario(*compor, divide), 0);
    // The pistol's 8 rounds go into a new magazine, at the cell asked for when it is free.
    CBicho* pistola = Bicho("PISTOLA_1");
    COrdenBicho cargador;
    cargador.Verbo = V_CREA_CARGADOR;
    cargador.SetRef(0, cuadricula->FindEntry(pistola));
    cargador.SetEntero(1, 4);
    cargador.SetEntero(2, 3);
    ASSERT_EQ(RunVerboInventario(*compor, cargador), 0) << Todo();
    EXPECT_LT(CGeneradorMacros::GetMunicion(pistola), 8);
    ASSERT_EQ(Lineas("Inventario: SOLDADO_1 saca el cargador ").size(), 1u) << Todo();
    CCeldaItem* celda = cuadricula->EntryAt(4, 3);
    ASSERT_NE(celda, nullptr);
    EXPECT_EQ(celda->objeto->GetTipoObjeto(), TPB_CARGADOR);
    // An empty weapon gives no magazine.
    cargador.SetRef(0, cuadricula->FindEntry(pistola));
    EXPECT_NE(RunVerboInventario(*compor, cargador), 0);
}

TEST_F(LlevadosDemo, TheCombinedVerbsDropOrHandOverWhatTheySplitOff) {
    ASSERT_EQ(g_pGestorFicheros->MountPack((std::string(ZELMAR_DEMO_DIR) + "/DATA.PCK").c_str()), 0);
    CBicho* pila = Bicho("GRANADA_2");
    // The crate takes what is handed to it (the other soldier holds no inventory).
    CBicho* companero = Bicho("CAJA_1");
    ASSERT_NE(companero, nullptr);
    // Split and drop: the grenade split off falls, the stack stays held.
    COrdenBicho suelta;
    suelta.Verbo = V_DUPLICA_Y_SUELTA;
    suelta.SetRef(0, soldado);
    suelta.SetRef(1, pila);
    ASSERT_EQ(RunVerboInventario(*compor, suelta), 0) << Todo();
    EXPECT_EQ(GetCantidadApilada(pila), 1);
    EXPECT_EQ(pila->GetPortador(), soldado);
    const auto separada = Lineas("Inventario: SOLDADO_1 separa ");
    ASSERT_EQ(separada.size(), 1u) << Todo();
    CBicho* caida = soldado->GetInventario()->FindItem(TPB_GRANADA, pila);
    EXPECT_EQ(caida, nullptr) << "the split-off grenade is not held";
    // A stack of one does not split: the stack itself falls.
    ASSERT_EQ(RunVerboInventario(*compor, suelta), 0);
    EXPECT_EQ(pila->GetPortador(), nullptr);

    // Make a magazine and hand it over: the pistol's rounds go into the crate.
    CBicho* pistola = Bicho("PISTOLA_1");
    COrdenBicho pasa;
    pasa.Verbo = V_CREA_CARGADOR_Y_PASA;
    pasa.SetRef(0, companero);
    pasa.SetRef(1, soldado);
    pasa.SetRef(2, pistola);
    pasa.SetEntero(3, -1);
    pasa.SetEntero(4, -1);
    ASSERT_EQ(RunVerboInventario(*compor, pasa), 0) << Todo();
    CBicho* cargador = companero->GetInventario() ? companero->GetInventario()->FindItem(TPB_CARGADOR, nullptr)
                                                  : nullptr;
    ASSERT_NE(cargador, nullptr) << Todo();
    EXPECT_EQ(cargador->GetPortador(), companero);
    EXPECT_EQ(CGeneradorMacros::GetMunicion(pistola), 0);
    EXPECT_EQ(pistola->GetPortador(), soldado);
    // An empty weapon makes no magazine, and then nothing is handed over or dropped.
    EXPECT_NE(RunVerboInventario(*compor, pasa), 0);
    COrdenBicho sueltaCargador;
    sueltaCargador.Verbo = V_CREA_CARGADOR_Y_SUELTA;
    sueltaCargador.SetRef(0, soldado);
    sueltaCargador.SetRef(1, pistola);
    EXPECT_NE(RunVerboInventario(*compor, sueltaCargador), 0);
    EXPECT_EQ(pistola->GetPortador(), soldado);
}

TEST_F(LlevadosDemo, AFootprintLeavesTheWorldOnTheTickAfterItsLifetime) {
    // (lifetime, ticks until it is queued to leave)
    const struct {
        int32_t vida, ticks;
    } casos[] = {{0, 1}, {2, 3}};
    for (const auto& k : casos) {
        auto* b = new CBicho;
        b->SetNombre(k.vida ? "PISADA_B" : "PISADA_A");
        auto* p = new ComporPisada;
        CDatosPisada d;
        d.dueno = soldado;
        d.vida = k.vida;
        ASSERT_EQ(p->Load(d), 0);
        ASSERT_EQ(b->SetComportamiento(p), 0);
        Coloca(b, 120.0f, 60.0f);
        ASSERT_EQ(GetMundo()->AddBicho(b), 0);
        int t = 0;
        while (t < 10 && !(b->m_estadoMundo & CMundo::EST_EN_BAJAS)) {
            p->Tick();
            t++;
        }
        EXPECT_EQ(t, k.ticks) << "lifetime " << k.vida;
    }
}
