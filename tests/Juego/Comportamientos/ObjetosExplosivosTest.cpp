// The bomb and the smaller explosives: the bomb's kinds, its countdown, the children that hold it back,
// the hits that set it off and its handlers; the time bomb, the barrel, the explosive object's
// thresholds and the detonator; and every saved form round trip with its truncations.
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/UtilesCompor/ParametrosDemo.h"

#include "Juego/Comportamientos/Objetos/ComporBomba.h"
#include "Juego/Comportamientos/Objetos/ComporDetonables.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/ListaNinos.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A unit that keeps the messages it hears.
class Oyente : public CBicho {
public:
    void RecibeMensaje(int32_t codigo, void* datos) override { oidos.emplace_back(codigo, datos); }
    int32_t Cuenta(int32_t codigo) const {
        int32_t n = 0;
        for (const auto& m : oidos)
            n += m.first == codigo;
        return n;
    }
    std::vector<std::pair<int32_t, void*>> oidos;
};

class ServiciosUnBicho : public CServiciosMundo {
public:
    CBicho* bicho = nullptr;
    CBicho* otro = nullptr; // a second unit the world knows, when a test needs one
    CBicho* BuscaBicho(const char* nombre) override {
        for (CBicho* b : {bicho, otro})
            if (b && std::strcmp(nombre, b->GetNombre()) == 0) return b;
        return nullptr;
    }
};

constexpr const char* kBomba =
    ".RADIOINI 0 .RADIOFIN 50 .ALTURA 20 .VELEXPANSION 10 .DURACION 11 .NUM_BRAZOS 2 "
    ".NUM_TROZOS 3 .TIPO_EFECTO NORMAL .TROZOS CscTierra";

class Explosivos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(demo.Carga(), 0);
        SetServiciosMundo(&servicios);
        g_pParametrosGlobales = &demo.parametros;
    }
    void TearDown() override {
        SetListaNinos({});
        g_pParametrosGlobales = nullptr;
        SetServiciosMundo(nullptr);
    }
    // Reads the behaviour, attaches it to a fresh entity named OBJETO of side 0 and enters the world.
    template <class T> T* Lee(const std::string& parametros, int32_t* resultado = nullptr) {
        CFicheroEtiquetas* doc = demo.parser.ParseTexto(("[ " + parametros + " ]").c_str(), nullptr);
        if (!doc) return nullptr;
        auto* c = new T;
        const int32_t r = c->Load(doc->GetRaiz());
        demo.parser.Release(doc);
        if (resultado) *resultado = r;
        bicho = std::make_unique<CBicho>();
        bicho->SetNombre("OBJETO");
        bicho->SetBandoActual(0);
        if (bicho->SetComportamiento(c) != 0) return nullptr;
        c->OnInsertaEnMundo();
        servicios.bicho = bicho.get();
        return c;
    }
    ComporBomba* Bomba(int32_t retardo) {
        return Lee<ComporBomba>(std::string(kBomba) + " .RETARDO " + std::to_string(retardo));
    }
    static CDatosImpacto Impacto(const char* causa) {
        CDatosImpacto i;
        i.causa.codigo = GetCausaMuertePorNombre(causa);
        return i;
    }
    // A child standing at that distance from the object.
    void NinoA(CBicho& nino, float distancia) {
        const float p[3] = {distancia, 0.0f, 0.0f};
        nino.SetPosicion(p, nullptr, 0);
        SetListaNinos({&nino});
    }
    ParametrosDemo demo;
    ServiciosUnBicho servicios;
    std::unique_ptr<CBicho> bicho;
};

TEST_F(Explosivos, BombKindFollowsTheDelayAndAMissingRequiredKeyStopsTheReading) {
    const struct {
        const char* extra;
        int32_t tipo;
    } tipos[] = {{".RETARDO 0", TPB_BOMBA_ACT}, {"", TPB_BOMBA_ACT}, {".RETARDO 50", TPB_BOMBA}};
    for (const auto& k : tipos) {
        ComporBomba* b = Lee<ComporBomba>(std::string(kBomba) + " " + k.extra);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(bicho->GetTipoObjeto(), k.tipo) << k.extra;
        EXPECT_EQ(bicho->GetDatosTipo(), &b->m_datos);
        EXPECT_EQ(b->m_tipoEfecto, 1);
        EXPECT_TRUE(bicho->GetFlags(PALABRA_OBJETO) & OBJ_BOMBA);
        EXPECT_TRUE(bicho->GetFlags(PALABRA_OBJETO) & OBJ_DISPARABLE);
    }
    // Without "ALTURA" the keys after it stay 0, "RETARDO" is not read and neither are the texts.
    int32_t r = 0;
    ComporBomba* b = Lee<ComporBomba>(".RADIOINI 1 .RADIOFIN 50 .VELEXPANSION 10 .DURACION 11 .NUM_BRAZOS 2 "
                                      ".NUM_TROZOS 3 .RETARDO 9 .DE_ARCOS 1 .TIPO_EFECTO TOCHA .TROZOS X",
                                      &r);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(b->m_radioIni, 1.0f);
    EXPECT_EQ(b->m_datos.radio, 50.0f);
    EXPECT_EQ(b->m_velExpansion, 0.0f);
    EXPECT_EQ(b->m_numTrozos, 0);
    EXPECT_EQ(b->m_retardo, 0);
    EXPECT_EQ(b->m_datos.deArcos, 1) << "read in every case";
    EXPECT_EQ(b->m_tipoEfecto, 0);
    EXPECT_EQ(b->m_trozos[0], 0);
}

TEST_F(Explosivos, ABombArmedWithDelayFiftyGoesOffOnTheFiftyFirstTick) {
    ComporBomba* b = Bomba(50);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_retardoVeintavos, 2.0f);
    Oyente armador;
    bicho->RecibeMensajeComportamiento(123, &armador);
    ASSERT_TRUE(b->IsArmada());
    EXPECT_EQ(GetExplosivosArmados(), std::vector<CBicho*>{bicho.get()});
    for (int i = 1; i <= 50; i++) {
        b->Tick();
        ASSERT_FALSE(b->IsExplotada()) << "tick " << i;
    }
    b->Tick();
    EXPECT_TRUE(b->IsExplotada());
    EXPECT_FALSE(b->IsArmada());
    EXPECT_TRUE(GetExplosivosArmados().empty());
    EXPECT_FALSE(bicho->GetFlags(PALABRA_OBJETO) & OBJ_DISPARABLE);
    EXPECT_TRUE(bicho->GetFlags(11) & EST_INACTIVO);
    EXPECT_EQ(bicho->m_bPintable, 0);
}

TEST_F(Explosivos, AChildWithinTheRadiusHoldsATimedBombAndDisarmsAnInstantOne) {
    CBicho nino;
    // Timed: its time runs out while the child stands inside; it goes off on the tick the child left.
    ComporBomba* b = Bomba(2);
    NinoA(nino, 40.0f);
    bicho->RecibeMensajeComportamiento(190, nullptr);
    for (int i = 0; i < 10; i++)
        b->Tick();
    EXPECT_TRUE(b->IsArmada());
    EXPECT_FALSE(b->IsExplotada());
    NinoA(nino, 60.0f);
    b->Tick();
    EXPECT_TRUE(b->IsExplotada());
    // Instant: one tick later it is unarmed again, and it has not gone off.
    ComporBomba* i = Bomba(0);
    NinoA(nino, 40.0f);
    bicho->RecibeMensajeComportamiento(190, nullptr);
    ASSERT_TRUE(i->IsArmada());
    i->Tick();
    EXPECT_FALSE(i->IsArmada());
    EXPECT_FALSE(i->IsExplotada());
    EXPECT_TRUE(GetExplosivosArmados().empty());
}

TEST_F(Explosivos, HitsThatSetABombOff) {
    const struct {
        const char* causa;
        float nino; // distance of a child, 0 for none
        bool explota;
    } casos[] = {
        {"PISTOLA", 0, true},    {"RIFLE", 0, true},     {"CANION", 0, true},    {"LANZALLAMAS", 0, true},
        {"EXPLOSION", 0, true},  {"CUCHILLO", 0, false}, {"SUBFUSIL", 0, false}, {"CAIDA", 0, false},
        {"PISTOLA", 140, false}, // radius 50 + 100 still covers the child
        {"PISTOLA", 160, true},
    };
    for (const auto& k : casos) {
        CBicho nino;
        ComporBomba* b = Bomba(50); // unarmed: a hit is enough
        if (k.nino > 0) NinoA(nino, k.nino);
        Oyente manipulador;
        bicho->RecibeMensajeComportamiento(188, &manipulador);
        CDatosImpacto i = Impacto(k.causa);
        bicho->RecibeMensajeComportamiento(MSG_IMPACTO, &i);
        EXPECT_EQ(manipulador.Cuenta(191), k.explota ? 1 : 0) << k.causa;
        EXPECT_FALSE(b->IsExplotada()) << "only on the next tick";
        b->Tick();
        EXPECT_EQ(b->IsExplotada(), k.explota) << k.causa << " " << k.nino;
        SetListaNinos({});
    }
}

TEST_F(Explosivos, HoldersAndHandlersOfABomb) {
    ComporBomba* b = Bomba(10);
    Oyente amigo, enemigo;
    amigo.SetBandoActual(0);
    enemigo.SetBandoActual(2);
    // In a friend's inventory the arming is refused; a detonation still arms it and tells him to drop it.
    bicho->SetPortador(&amigo);
    bicho->RecibeMensajeComportamiento(123, &amigo);
    EXPECT_FALSE(b->IsArmada());
    bicho->RecibeMensajeComportamiento(190, nullptr);
    EXPECT_TRUE(b->IsArmada());
    EXPECT_EQ(amigo.Cuenta(205), 1);
    // Taken into the enemy's inventory: disarmed, and it changes side with its holder.
    bicho->SetPortador(&enemigo);
    bicho->RecibeMensajeComportamiento(43, nullptr);
    EXPECT_FALSE(b->IsArmada());
    EXPECT_EQ(bicho->GetBandoActual(), 2);
    // Back on side 0 while the enemy holds it: the arming works, and the enemy is not told to drop it.
    bicho->SetBandoActual(0);
    bicho->RecibeMensajeComportamiento(123, &amigo);
    EXPECT_TRUE(b->IsArmada());
    EXPECT_EQ(enemigo.Cuenta(205), 0) << "an enemy holder is not told to drop it";
    // A second handler displaces the first, who hears 187 with the bomb.
    Oyente uno, dos;
    bicho->RecibeMensajeComportamiento(188, &uno);
    bicho->RecibeMensajeComportamiento(188, &dos);
    ASSERT_EQ(uno.Cuenta(187), 1);
    EXPECT_EQ(uno.oidos.back().second, bicho.get());
    EXPECT_EQ(b->m_datos.manipulador, &dos);
    bicho->RecibeMensajeComportamiento(189, nullptr);
    EXPECT_EQ(b->m_datos.manipulador, nullptr);
    bicho->RecibeMensajeComportamiento(124, nullptr);
    EXPECT_FALSE(b->IsArmada());
    bicho->SetPortador(nullptr);
}

TEST_F(Explosivos, TimeBombExplodesOnlyOnItsEventAndOnce) {
    ComporBombaRetardo* t =
        Lee<ComporBombaRetardo>(".EVENTO_QUE_LANZA ARMA .EVENTO_QUE_ME_HACE_EXPLOTAR BUMM");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(bicho->GetTipoObjeto(), TPB_BOMBA_RETARDO);
    EXPECT_EQ(t->m_datos.numBrazos, 5);
    EXPECT_EQ(t->m_datos.numTrozos, 3);
    EXPECT_STREQ(t->m_datos.trozos, "CscTierra");
    const auto evento = [](const char* c) { return reinterpret_cast<void*>(uintptr_t(CodigoDeTexto(c))); };
    bicho->RecibeMensajeComportamiento(50, evento("OTRO"));
    EXPECT_FALSE(t->m_datos.explotada);
    // Never switched on, it still goes off on its event.
    bicho->RecibeMensajeComportamiento(50, evento("BUMM"));
    EXPECT_TRUE(t->m_datos.explotada);
    EXPECT_FALSE(bicho->GetFlags(PALABRA_OBJETO) & OBJ_BOMBA_RETARDO);
    // Switched on after the explosion it stays exploded, and a second event does nothing.
    bicho->RecibeMensajeComportamiento(46, nullptr);
    EXPECT_FALSE(t->m_datos.armada);
    bicho->Flags(PALABRA_OBJETO) |= OBJ_BOMBA_RETARDO;
    bicho->RecibeMensajeComportamiento(50, evento("BUMM"));
    EXPECT_TRUE(bicho->GetFlags(PALABRA_OBJETO) & OBJ_BOMBA_RETARDO) << "no second explosion";
    // Without an exploding event nothing sets it off.
    ComporBombaRetardo* sin = Lee<ComporBombaRetardo>("");
    bicho->RecibeMensajeComportamiento(50, nullptr);
    EXPECT_FALSE(sin->m_datos.explotada);
}

TEST_F(Explosivos, BarrelBlowsUpWhenShotOrRammedByAVehicleButNotWhileCarried) {
    const struct {
        int32_t colision;
        bool motor, llevado, explota;
    } casos[] = {
        {2, true, false, true},   {3, true, false, true}, {1, true, false, false},
        {2, false, false, false}, {3, true, true, false},
    };
    for (const auto& k : casos) {
        ComporBarril* b = Lee<ComporBarril>("");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(bicho->GetTipoObjeto(), TPB_BARRIL);
        Oyente otro, portador;
        otro.m_tipoColision = k.colision;
        // Only the presence of an engine is asked; the unit never runs it.
        if (k.motor) otro.SetMotor(reinterpret_cast<CMotor*>(&portador));
        if (k.llevado) bicho->RecibeMensajeComportamiento(196, &portador);
        bicho->RecibeMensajeComportamiento(38, &otro);
        otro.SetMotor(nullptr);
        EXPECT_EQ(b->m_explotado, k.explota) << k.colision << k.motor << k.llevado;
    }
    for (const auto& [causa, explota] : {std::pair{"PISTOLA", true}, {"CUCHILLO", false}}) {
        ComporBarril* b = Lee<ComporBarril>("");
        CDatosImpacto i = Impacto(causa);
        bicho->RecibeMensajeComportamiento(MSG_IMPACTO, &i);
        EXPECT_EQ(b->m_explotado, explota) << causa;
    }
}

TEST_F(Explosivos, ExplosiveObjectNeedsABlastOfItsThreshold) {
    const struct {
        const char* intensidad;
        const char* causa;
        int32_t valor;
        bool destruido;
    } casos[] = {
        {"EXPLOSION_MAYOR", "EXPLOSION", 299, false},
        {"EXPLOSION_MAYOR", "EXPLOSION", 300, true},
        {"EXPLOSION_MEDIANA", "EXPLOSION", 199, false},
        {"EXPLOSION_MEDIANA", "EXPLOSION", 200, true},
        {"OTRA", "EXPLOSION", 99, false},
        {"OTRA", "EXPLOSION", 100, true},
        {"EXPLOSION_MENOR", "CANION", 5000, false},
        {"EXPLOSION_MENOR", "EXPLOSION", -1, true},
    };
    for (const auto& k : casos) {
        ComporExplotable* e = Lee<ComporExplotable>(std::string(".INTENSIDAD_DETECCION ") + k.intensidad +
                                                    " .EVENTO ROTO .CACHE 1");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(bicho->GetTipoObjeto(), TPB_EXPLOTABLE);
        CDatosImpacto i = Impacto(k.causa);
        i.causa.valor = k.valor;
        bicho->RecibeMensajeComportamiento(MSG_IMPACTO, &i);
        EXPECT_EQ(e->m_explotado, k.destruido) << k.intensidad << " " << k.valor;
    }
}

TEST_F(Explosivos, DetonatorLightAtItsOwnPlaceAndDisarmedOnce) {
    ComporDetonadorAlicates* d = Lee<ComporDetonadorAlicates>(".EVENTO_AL_DESACTIVARSE LIBR");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(bicho->GetFlags(PALABRA_OBJETO) & OBJ_DETONADOR);
    EXPECT_EQ(d->m_eventoAlDesactivar, CodigoDeTexto("LIBR"));
    EXPECT_EQ(std::memcmp(d->m_luz.pos, bicho->GetPosicion(), sizeof d->m_luz.pos), 0);
    bicho->RecibeMensajeComportamiento(46, nullptr);
    EXPECT_EQ(d->m_activo, 0);
    EXPECT_FALSE(bicho->GetFlags(PALABRA_OBJETO) & OBJ_DETONADOR);
    bicho->Flags(PALABRA_OBJETO) |= OBJ_DETONADOR;
    bicho->RecibeMensajeComportamiento(46, nullptr);
    EXPECT_TRUE(bicho->GetFlags(PALABRA_OBJETO) & OBJ_DETONADOR) << "a second disarm does nothing";
}

// Writes the behaviour, reads it into a fresh one and writes that again; every cut fails the read.
template <class T> void CompruebaGrabacion(T* a, size_t tamPropio) {
    ASSERT_NE(a, nullptr);
    T b;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(*a, b, &igual);
    EXPECT_TRUE(igual);
    // Loaded flag, the owner's name ("OBJETO": length, text, terminator), the class's own bytes.
    EXPECT_EQ(bytes.size(), 1 + 4 + 7 + tamPropio);
    for (size_t n = 0; n < bytes.size(); n++) {
        T c;
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        EXPECT_NE(c.Serialize(0, &corto), 0) << n;
    }
}

TEST_F(Explosivos, SavedFormsRoundTripAndEveryTruncationFails) {
    {
        ComporBomba* b = Bomba(30);
        bicho->RecibeMensajeComportamiento(190, nullptr);
        b->Tick();
        // Record 31, two empty unit references (a length and a terminator each), the bomb's own 120.
        CompruebaGrabacion(b, 31 + 10 + 120);
        ComporBomba leida;
        CFlujoPrueba f;
        ASSERT_EQ(b->Serialize(1, &f), 0);
        CFlujoPrueba l(f.Datos());
        ASSERT_EQ(leida.Serialize(0, &l), 0);
        EXPECT_EQ(leida.m_cuenta, 29);
        EXPECT_TRUE(leida.IsArmada());
        EXPECT_EQ(bicho->GetTipoObjeto(), TPB_BOMBA);
        EXPECT_EQ(bicho->GetDatosTipo(), &leida.m_datos);
        leida.ClearBicho();
    }
    {
        auto* t = Lee<ComporBombaRetardo>(".EVENTO_QUE_ME_HACE_EXPLOTAR BUMM .TROZOS Piedra");
        bicho->RecibeMensajeComportamiento(46, nullptr);
        CompruebaGrabacion(t, 2 + 78 + 8);
    }
    {
        auto* b = Lee<ComporBarril>("");
        CompruebaGrabacion(b, 5);
    }
    CompruebaGrabacion(Lee<ComporExplotable>(".INTENSIDAD_DETECCION EXPLOSION_MAYOR .ANIEXPLOSION ROTA.ANI"),
                       4 + 1 + 1 + 100 + 16);
    // Active, event, light position (12) and sector (two words), the light's presence word.
    CompruebaGrabacion(Lee<ComporDetonadorAlicates>(".EVENTO_AL_DESACTIVARSE LIBR"), 1 + 4 + 12 + 8 + 4);
}

// A mine that a unit armed, took charge of and is told to spare names that unit in its saved form:
// the form reads back into a fresh mine while the world knows the unit, and fails cleanly once the
// unit is gone, never reading a mine with a dangling reference.
TEST_F(Explosivos, AMineNamesTheUnitsItKnowsInItsSavedForm) {
    auto* m = Lee<ComporMina>(".RADIOINI 0 .RADIOFIN 20 .ALTURA 20 .VELEXPANSION 10 .DURACION 11 "
                              ".NUM_BRAZOS 0 .NUM_TROZOS 0 .BANDOINICIAL ALEMAN");
    ASSERT_NE(m, nullptr);
    Oyente otro;
    otro.SetNombre("OTRO");
    for (int32_t codigo : {38, 123, 188, 124, 125})
        bicho->RecibeMensajeComportamiento(codigo, &otro);
    ASSERT_EQ(m->m_pExcluido, &otro);
    ASSERT_EQ(m->m_datos.armador, &otro);
    ASSERT_EQ(m->m_datos.manipulador, &otro);
    CFlujoPrueba f;
    ASSERT_EQ(m->Serialize(1, &f), 0);
    {
        servicios.otro = &otro;
        ComporMina leida;
        CFlujoPrueba l(f.Datos()), r;
        ASSERT_EQ(leida.Serialize(0, &l), 0);
        EXPECT_EQ(leida.m_pExcluido, &otro);
        ASSERT_EQ(leida.Serialize(1, &r), 0);
        EXPECT_EQ(r.Datos(), f.Datos());
        leida.ResetBicho();
        servicios.otro = nullptr;
    }
    ComporMina huerfana;
    CFlujoPrueba l(f.Datos());
    EXPECT_NE(huerfana.Serialize(0, &l), 0);
    EXPECT_EQ(huerfana.m_pExcluido, nullptr);
    EXPECT_EQ(huerfana.m_datos.armador, nullptr);
}

} // namespace
