// The firearms and the magazine: what they read, the defaults of the global parameters, the stack and
// ammunition corrections on world entry, the counters, and their saved forms.
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/UtilesCompor/ParametrosDemo.h"
#include "tests/SemillaFuzz.h"

#include "Juego/Comportamientos/Objetos/ComporArmas.h"
#include "Juego/Comportamientos/Objetos/ComporCajas.h"
#include "Juego/Comportamientos/Objetos/ComporHerramientas.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Manejables/ComporTraje.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

namespace {

// Builds each object behaviour from a short parameter text, attaches it to a fresh entity and
// checks the data, type, flags, counter text and saved bytes that result. The fixture's Lee does
// the building, against the demo's global parameters, and by default also runs world entry, where
// counts are corrected. Saved forms name their owner, so this one-entity lookup lets a read find
// it again. Tests that need another entity found point the lookup at it after Lee, which resets it
// to the entity just made.
class ServiciosUnBicho : public CServiciosMundo {
public:
    CBicho* bicho = nullptr;
    CBicho* BuscaBicho(const char* nombre) override {
        return bicho && std::strcmp(nombre, bicho->GetNombre()) == 0 ? bicho : nullptr;
    }
};

class Armas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(demo.Carga(), 0);
        SetServiciosMundo(&servicios);
        g_pParametrosGlobales = &demo.parametros;
    }
    // The entity is a fixture member and is destroyed after this runs, so its destruction happens
    // with both globals already null.
    void TearDown() override {
        g_pParametrosGlobales = nullptr;
        SetServiciosMundo(nullptr);
    }
    // Reads the behaviour from a parameter text, attaches it to a fresh entity and enters the world.
    template <class T> T* Lee(const std::string& parametros, bool inserta = true) {
        // Null means the text did not parse, Load refused it or the entity did not take the
        // behaviour, and tests use it to check for refusals. A later successful read replaces the
        // entity, so behaviours from earlier calls should not be used after it.
        CFicheroEtiquetas* doc = demo.parser.ParseTexto(("[ " + parametros + " ]").c_str(), nullptr);
        if (!doc) return nullptr;
        auto* c = new T;
        const int32_t leido = c->Load(doc->GetRaiz());
        // Released right after Load, so a behaviour must have taken all it needs from the tree by
        // then.
        demo.parser.Release(doc);
        if (leido != 0) {
            delete c;
            return nullptr;
        }
        bicho = std::make_unique<CBicho>();
        bicho->SetNombre("OBJETO");
        if (bicho->SetComportamiento(c) != 0) return nullptr;
        // Tests pass false when they must change the lookup first or want to see the values as
        // Load left them.
        if (inserta) c->OnInsertaEnMundo();
        servicios.bicho = bicho.get();
        return c;
    }
    // The marker stands for a behaviour that declines to give a counter, which keeps that case
    // apart from an empty text.
    std::string Contador(CComportamiento* c) {
        char texto[64];
        return c->GetTextoContador(texto, sizeof texto) ? texto : "(ninguno)";
    }
    ParametrosDemo demo;
    ServiciosUnBicho servicios;
    std::unique_ptr<CBicho> bicho;
};

TEST_F(Armas, AmmunitionComesFromTheDataOrTheGlobalDefaultAndAlliedWeaponsNeverRunOut) {
    // Demo defaults: pistol 8, short rifle (and submachine gun) 5, sniper 5, machine gun 50, harpoon 3.
    struct Caso {
        const char* parametros;
        int32_t tipo, municion, cantidad;
        uint8_t japonesa;
    };
    const auto prueba = [&](CComporArmaFuego* c, const Caso& k) {
        ASSERT_NE(c, nullptr) << k.parametros;
        EXPECT_EQ(bicho->GetTipoObjeto(), k.tipo) << k.parametros;
        // The entity points at the behaviour's own data, so a change to either is seen through
        // both.
        EXPECT_EQ(bicho->GetDatosTipo(), &c->m_datos);
        EXPECT_EQ(c->m_datos.municion, k.municion) << k.parametros;
        EXPECT_EQ(c->m_datos.cantidad, k.cantidad) << k.parametros;
        EXPECT_EQ(c->m_datos.japonesa, k.japonesa) << k.parametros;
        EXPECT_TRUE(bicho->GetFlags(PALABRA_CLASE_HERRAMIENTA) & HERR_ARMA);
    };
    // The third case gives rounds, units and the Japanese flag but no ALEMANA, and all three are
    // overridden: unlimited ammunition, a count of 1 and a flag of 0.
    const Caso pistolas[] = {
        {".ALEMANA 1", TPB_PISTOLA, 8, 1, 0},
        {".ALEMANA 1 .NUMBALAS 12 .NUMUNIDADES 2 .ARMAJAPO 1", TPB_PISTOLA, 12, 2, 1},
        {".NUMBALAS 12 .NUMUNIDADES 2 .ARMAJAPO 1", TPB_PISTOLA, MUNICION_ILIMITADA, 1, 0},
    };
    for (const Caso& k : pistolas)
        prueba(Lee<ComporPistola>(k.parametros), k);
    // From here on the first field is only a label for failure messages; the text actually read is
    // the argument of Lee.
    prueba(Lee<ComporSubfusil>(".ALEMANA 1"), {"subfusil", TPB_SUBFUSIL, 5, 1, 0});
    prueba(Lee<ComporRifle>(".ALEMANA 1"), {"rifle", TPB_RIFLECORTO, 5, 1, 0});
    // The sniper rifle does not read "ALEMANA": it is always limited.
    prueba(Lee<ComporRifleFranco>(".ALEMANA 0 .ARMAJAPO 1"), {"franco", TPB_RIFLE_FRANCO, 5, 1, 1});
    // The machine gun and the harpoon gun never take the Japanese flag.
    prueba(Lee<ComporMetralleta>(".ALEMANA 1 .ARMAJAPO 1"), {"metralleta", TPB_METRALLETA, 50, 1, 0});
    prueba(Lee<ComporArpon>(".ALEMANA 1 .ARMAJAPO 1"), {"arpon", TPB_ARPON, 3, 1, 0});
}

// A count of 0 is raised to 1 and one of 7 cut to 3. As unsigned 32-bit values, -1 is 4294967295
// and -5 is 4294967291, so both end at the top limit, not the bottom. Without ALEMANA the
// ammunition stays unlimited and is not cut to 60.
TEST_F(Armas, WorldEntryCorrectsCountAndAmmunitionAgainstTheKindsLimits) {
    // Pistol limits of the demo: 3 per stack, 60 rounds.
    const struct {
        const char* parametros;
        int32_t cantidad, municion;
    } casos[] = {
        {".ALEMANA 1 .NUMUNIDADES 0 .NUMBALAS 10", 1, 10},
        {".ALEMANA 1 .NUMUNIDADES 7 .NUMBALAS 61", 3, 60},
        {".ALEMANA 1 .NUMUNIDADES -1 .NUMBALAS -5", 3, 60}, // unsigned: negative is above the limit
        {"", 1, MUNICION_ILIMITADA},
    };
    for (const auto& k : casos) {
        ComporPistola* p = Lee<ComporPistola>(k.parametros);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_datos.cantidad, k.cantidad) << k.parametros;
        EXPECT_EQ(p->m_datos.municion, k.municion) << k.parametros;
    }
}

TEST_F(Armas, CountersShowAmmunitionInRedWhenEmptyAndNoneWhenUnlimited) {
    // A tab and three digits set the colour, and the digits after them are the text. So "\t9000"
    // is colour 900, red, and then 0 rounds, while "\t9992/3" is colour 999 and then a stack of 2
    // out of 3. No rounds is a valid amount and is not raised on world entry.
    EXPECT_EQ(Contador(Lee<ComporPistola>(".ALEMANA 1 .NUMBALAS 0 .NUMUNIDADES 2")), "\t9000\t999/60 \t9992/3");
    EXPECT_EQ(Contador(Lee<ComporRifle>(".ALEMANA 1 .NUMBALAS 4")), "\t9994\t999/50        \t9991/4");
    EXPECT_EQ(Contador(Lee<ComporMetralleta>(".ALEMANA 1 .NUMBALAS 9")), "\t9999\t999/200     \t9991/5");
    // The harpoon gun puts the stack first.
    EXPECT_EQ(Contador(Lee<ComporArpon>(".ALEMANA 1 .NUMBALAS 2")), "\t9991/6     \t9992\t999/20");
    EXPECT_EQ(Contador(Lee<ComporPistola>("")), "(ninguno)");
    // A magazine shows its bullets alone, 30 out of the machine gun's 200, with no stack part.
    EXPECT_EQ(Contador(Lee<ComporCargador>(".NUMBALAS 30 .TIPO_CARGADOR CARGADOR_ZETA")), "\t99930/200");
}

// The text picks the weapon whatever its case, and an unknown or absent one falls back to the
// pistol. The weapon then sets the cap: 500 bullets become 60 for a pistol but 200 for a machine
// gun. The -1 is again taken as unsigned and so ends at 60.
TEST_F(Armas, MagazineKindByTextAndBulletsCappedByTheWeaponsLimitOnAttaching) {
    const struct {
        const char* parametros;
        int32_t arma, balas;
    } casos[] = {
        {".NUMBALAS 500 .TIPO_CARGADOR \"cargador_pistola\"", TPB_PISTOLA, 60},
        {".NUMBALAS 500 .TIPO_CARGADOR CARGADOR_ZETA", TPB_METRALLETA, 200},
        {".NUMBALAS 7 .TIPO_CARGADOR CARGADOR_RIFLE", TPB_RIFLE_FRANCO, 7},
        {".NUMBALAS 7 .TIPO_CARGADOR CARGADOR_RIFLECORTO", TPB_RIFLECORTO, 7},
        {".NUMBALAS 7 .TIPO_CARGADOR CARGADOR_SUBFUSIL", TPB_SUBFUSIL, 7},
        {".NUMBALAS 7 .TIPO_CARGADOR CARGADOR_ARPON", TPB_ARPON, 7},
        {".NUMBALAS 7 .TIPO_CARGADOR CARGADOR_BAZOOKA", TPB_BAZOOKA, 7},
        {".NUMBALAS 7 .TIPO_CARGADOR OTRA_COSA", TPB_PISTOLA, 7},
        {".NUMBALAS -1", TPB_PISTOLA, 60},
    };
    for (const auto& k : casos) {
        ComporCargador* c = Lee<ComporCargador>(k.parametros);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(bicho->GetTipoObjeto(), TPB_CARGADOR);
        EXPECT_EQ(c->m_datos.tipoArma, k.arma) << k.parametros;
        EXPECT_EQ(c->m_datos.balas, k.balas) << k.parametros;
        EXPECT_EQ(c->m_datos.cantidad, 1);
        EXPECT_TRUE(bicho->GetFlags(PALABRA_CLASE_HERRAMIENTA) & HERR_CARGADOR);
    }
}

TEST_F(Armas, SavedFormsRoundTripAndEveryTruncationFails) {
    // Saves a, reads it into b and compares the two; tam is the size of the kind's own part. A
    // pistol's 9 bytes on top of the common 12 make 21, so cuts of 0 to 20 bytes are tried. Each
    // cut gets a new reader, so nothing left by one failed read can help the next.
    const auto comprueba = [&](CComportamiento* a, auto* b, size_t tam) {
        ASSERT_NE(a, nullptr);
        bool igual = false;
        const std::vector<uint8_t> bytes = IdaYVuelta(*static_cast<decltype(b)>(a), *b, &igual);
        EXPECT_TRUE(igual);
        // Loaded flag, the owner's name (its length, "OBJETO" and its terminator), the kind's own bytes.
        EXPECT_EQ(bytes.size(), 1 + 4 + 7 + tam);
        // Reading also attaches: b finds the entity by its saved name and takes it over from a.
        EXPECT_EQ(b->GetBicho(), bicho.get());
        for (size_t n = 0; n < bytes.size(); n++) {
            std::remove_pointer_t<decltype(b)> c;
            CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
            EXPECT_NE(c.Serialize(0, &corto), 0) << n;
        }
    };
    {
        ComporPistola leida;
        comprueba(Lee<ComporPistola>(".ALEMANA 1 .NUMBALAS 9 .NUMUNIDADES 2 .ARMAJAPO 1"), &leida, 9);
        EXPECT_EQ(leida.m_datos.municion, 9);
        EXPECT_EQ(leida.m_datos.cantidad, 2);
        EXPECT_EQ(leida.m_datos.japonesa, 1);
        // Checked after all the cut reads, so it also shows that a failed read does not take the
        // entity's data pointer away from the good one.
        EXPECT_EQ(bicho->GetDatosTipo(), &leida.m_datos);
    }
    {
        ComporCargador leido;
        comprueba(Lee<ComporCargador>(".NUMBALAS 20 .TIPO_CARGADOR CARGADOR_ZETA"), &leido, 12);
        EXPECT_EQ(leido.m_datos.balas, 20);
        EXPECT_EQ(leido.m_datos.tipoArma, TPB_METRALLETA);
    }
    {
        ComporCuchillo leido;
        // A knife has no data of its own, so its record is just the common 12 bytes.
        comprueba(Lee<ComporCuchillo>(""), &leido, 0);
        EXPECT_EQ(bicho->GetTipoObjeto(), TPB_CUCHILLO);
    }
    {
        // Wire cutters are a generic object declared of their kind, which its record keeps.
        ComporGenerico leido;
        comprueba(Lee<ComporGenerico>(".TIPO_OBJETO TPB_TENAZAS"), &leido, 4);
        EXPECT_EQ(leido.m_tipo, TPB_TENAZAS);
        EXPECT_EQ(bicho->GetTipoObjeto(), TPB_TENAZAS);
        // Letting go of the entity also takes back the kind it was given.
        leido.ClearBicho();
        EXPECT_EQ(bicho->GetTipoObjeto(), TPB_NULO);
    }
    // The generic kinds that keep data: the kind, then their words (the bazooka's three, as a firearm's).
    const struct {
        const char* parametros;
        int32_t tipo;
        size_t tam;
        int32_t datos[3];
    } genericos[] = {
        {".TIPO_OBJETO TPB_BAZOOKA", TPB_BAZOOKA, 16, {1, 32000, 0}},
        {".TIPO_OBJETO TPB_BAZOOKA .ALEMANA 1 .NUMBALAS 4 .NUMUNIDADES 2", TPB_BAZOOKA, 16, {2, 4, 0}},
        {".TIPO_OBJETO TPB_BOMBA_GAS .NUMUNIDADES 3", TPB_BOMBA_GAS, 12, {3, 0, 0}},
        {".TIPO_OBJETO TPB_NARCOTICOS .NUMDOSIS 2", TPB_NARCOTICOS, 12, {2, 0, 0}},
        {".TIPO_OBJETO TPB_MINA_SUBMARINA", TPB_MINA_SUBMARINA, 12, {0, 0, 0}},
    };
    // The size counts 4 bytes for the kind and 4 for each word saved: 16 for the bazooka's three
    // words, 12 for kinds that keep two. For the latter the third word is not in the record and
    // must still read 0. The bazooka's words are its count, rounds and flag, so 2 units and 4
    // rounds give 2, 4, 0.
    for (const auto& g : genericos) {
        SCOPED_TRACE(g.parametros);
        ComporGenerico leido;
        comprueba(Lee<ComporGenerico>(g.parametros), &leido, g.tam);
        EXPECT_EQ(bicho->GetTipoObjeto(), g.tipo);
        EXPECT_EQ(bicho->GetDatosTipo(), leido.m_datos);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(leido.m_datos[i], g.datos[i]) << i;
    }
    // Never loaded: one zero byte, read back unloaded.
    ComporPistola nueva, otra;
    bool igual = false;
    EXPECT_EQ(IdaYVuelta(nueva, otra, &igual), std::vector<uint8_t>{0});
    EXPECT_TRUE(igual);
    EXPECT_FALSE(otra.IsCargado());
}

// The same reader serves the tools and boxes.
using Objetos = Armas;

TEST_F(Objetos, FirstAidKitDosesAndItsCrowdOwner) {
    // Zero doses in the text become 1. Message 109 then takes a dose and message 279 adds one,
    // both stopping at their bounds: 1, 0, 0 and then 1, 2, 2.
    ComporBotiquin* k = Lee<ComporBotiquin>(".CANT_DE_DOSIS 0");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->m_usos, 1);
    EXPECT_EQ(bicho->GetTipoObjeto(), TPB_BOTIQUIN);
    k->RecibeMensaje(109, nullptr);
    k->RecibeMensaje(109, nullptr);
    EXPECT_EQ(k->m_usos, 0) << "never below 0";
    for (int i = 0; i < 3; i++)
        k->RecibeMensaje(279, nullptr);
    EXPECT_EQ(k->m_usos, 2) << "a refill stops at 2";
    EXPECT_EQ(Contador(k), "\t9992/17");
    k->ClearBicho();
    EXPECT_EQ(bicho->GetTipoObjeto(), TPB_NULO);
    EXPECT_EQ(bicho->GetDatosTipo(), nullptr);
    EXPECT_FALSE(bicho->GetFlags(PALABRA_CLASE_HERRAMIENTA) & HERR_BOTIQUIN);
    // A kit whose owner exists holds 2 whatever it read.
    CBicho dueno;
    dueno.SetNombre("CHUSMA");
    // World entry is held back because Lee points the lookup at the kit itself. The owner has to
    // be findable by name before OnInsertaEnMundo looks for it.
    ComporBotiquin* o = Lee<ComporBotiquin>(".CANT_DE_DOSIS 9 .CHUSMA_PROPIETARIO CHUSMA", false);
    servicios.bicho = &dueno;
    o->OnInsertaEnMundo();
    EXPECT_EQ(o->m_usos, 2);
    EXPECT_EQ(o->m_pCriatura, &dueno);
    // The owner is a local and the lookup outlives it, so the pointer goes back to the fixture's
    // entity.
    servicios.bicho = bicho.get();
}

// A generic object is declared only a carried tool that no behaviour makes; a record naming another
// kind is refused.
TEST_F(Objetos, AGenericObjectIsDeclaredOnlyTheWireCutters) {
    ComporGenerico* simple = Lee<ComporGenerico>("");
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(bicho->GetTipoObjeto(), TPB_NULO);
    // One name is a real kind that a generic object may not take, the other is no kind at all;
    // both make Load fail.
    for (const char* tipo : {"TPB_PUERTA", "TPB_NINGUNO_TAL"})
        EXPECT_EQ(Lee<ComporGenerico>(std::string(".TIPO_OBJETO ") + tipo), nullptr) << tipo;
    // Counts, doses and rounds below zero are refused.
    for (const char* p : {".TIPO_OBJETO TPB_BOMBA_GAS .NUMUNIDADES -1", ".TIPO_OBJETO TPB_NARCOTICOS .NUMDOSIS -2",
                          ".TIPO_OBJETO TPB_BAZOOKA .ALEMANA 1 .NUMBALAS -1"})
        EXPECT_EQ(Lee<ComporGenerico>(p), nullptr) << p;
    // So is a saved gas bomb's flight beyond any throw, or a bazooka's model flag or a sea mine's
    // disarmed byte that is not a flag.
    for (const auto& [parametros, palabra, valor] :
         {std::tuple{".TIPO_OBJETO TPB_BOMBA_GAS", 1, 200000}, std::tuple{".TIPO_OBJETO TPB_BAZOOKA", 2, 2},
          std::tuple{".TIPO_OBJETO TPB_MINA_SUBMARINA", 0, 2}}) {
        ComporGenerico* g = Lee<ComporGenerico>(parametros);
        ASSERT_NE(g, nullptr);
        // The bad value is put straight into memory because the text could not supply it. Writing
        // does not check it, so Serialize(1) succeeds and the refusal has to come from the read.
        g->m_datos[palabra] = valor;
        CFlujoPrueba f;
        ASSERT_EQ(g->Serialize(1, &f), 0);
        ComporGenerico leido;
        CFlujoPrueba l(f.Datos());
        EXPECT_NE(leido.Serialize(0, &l), 0) << parametros;
    }
    ComporGenerico* tenazas = Lee<ComporGenerico>(".TIPO_OBJETO TPB_TENAZAS");
    ASSERT_NE(tenazas, nullptr);
    // The same method applied to the kind itself: a door is refused in a record just as it is in a
    // text.
    tenazas->m_tipo = TPB_PUERTA;
    CFlujoPrueba f;
    ASSERT_EQ(tenazas->Serialize(1, &f), 0);
    ComporGenerico leido;
    CFlujoPrueba l(f.Datos());
    EXPECT_NE(leido.Serialize(0, &l), 0) << "a saved kind no generic object may have";
}

// The inventory flag follows the lid: set for a box read as open, clear for one closed by default,
// and set once message 130 forces it. Carrying is separate: message 196 names the carrier and 197
// clears it, and each is ignored when the box is already in that state.
TEST_F(Objetos, BoxOpenCarriedAndForced) {
    ComporCaja* abierta = Lee<ComporCaja>(".CERRADA 0");
    ASSERT_NE(abierta, nullptr);
    EXPECT_TRUE(bicho->GetFlags(PALABRA_INTERACCION) & INTERACCION_INVENTARIO);
    ComporCaja* c = Lee<ComporCaja>(".EVENTO_SELECCIONABLE ABRE");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_datos.cerrada, 1);
    EXPECT_EQ(c->m_datos.evento, CodigoDeTexto("ABRE"));
    EXPECT_FALSE(bicho->GetFlags(PALABRA_INTERACCION) & INTERACCION_INVENTARIO);
    c->RecibeMensaje(130, nullptr);
    EXPECT_EQ(c->m_datos.cerrada, 0);
    EXPECT_TRUE(bicho->GetFlags(PALABRA_INTERACCION) & INTERACCION_INVENTARIO);
    CBicho uno, otro;
    c->RecibeMensaje(197, nullptr); // put down while free: ignored
    c->RecibeMensaje(196, &uno);
    c->RecibeMensaje(196, &otro); // picked up while carried: ignored
    EXPECT_EQ(c->m_pPortador, &uno);
    c->RecibeMensaje(197, nullptr);
    EXPECT_EQ(c->m_pPortador, nullptr);
}

TEST_F(Objetos, FourCharacterCodesAndTheLauncherTooltip) {
    // The first letter fills the top byte, missing letters are zeros and those past the fourth are
    // dropped. So "AB" is 0x41, 0x42 and two zero bytes, and the tooltip below counts only as
    // "RADI".
    EXPECT_EQ(CodigoDeTexto("AB"), 0x41420000u);
    EXPECT_EQ(CodigoDeTexto(""), 0u);
    EXPECT_EQ(CodigoDeTexto("ABCDE"), 0x41424344u);
    ComporLanzaEvento* l = Lee<ComporLanzaEvento>(".EVENTO SALI .TOOLTIP \"RADIO DEL PUESTO\"");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->m_evento, CodigoDeTexto("SALI"));
    EXPECT_EQ(bicho->m_codigoTexto, CodigoDeTexto("RADI"));
    ComporLanzaEvento* vacio = Lee<ComporLanzaEvento>("");
    ASSERT_NE(vacio, nullptr);
    EXPECT_EQ(bicho->m_codigoTexto, 0u) << "an empty tooltip keeps the entity's own code";
}

// A suit stack's count out of what a stack holds reads as the nearest it can hold, its rags counted from
// that, so its saved form reads back.
TEST_F(Armas, ASuitStackCountOutOfRangeReadsAsTheNearestAndItsSaveReadsBack) {
    const struct {
        const char* texto;
        int32_t cantidad;
    } casos[] = {
        {".NUMUNIDADES -5", 1}, {".NUMUNIDADES 0", 1}, {".NUMUNIDADES 3", 3}, {".NUMUNIDADES 99999", 1000}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        // The objects' fuzz target reads a suit's parameter text after its selector (77).
        if (std::strcmp(k.texto, ".NUMUNIDADES -5") == 0)
            CompruebaSemillaFuzz("fuzz_objetos", "traje_unidades_negativas", {77},
                                 std::vector<uint8_t>(k.texto, k.texto + std::strlen(k.texto)));
        // World entry is left out so that the checks see the count as Load itself corrected it.
        auto* c = Lee<ComporTraje>(k.texto, false);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->m_datos.cantidad, k.cantidad);
        // The rags must come from the corrected count, not from the number in the text: for 99999
        // units they are 1000 times the rags per unit.
        EXPECT_EQ(c->m_datos.trapos, c->m_datos.traposPorUnidad * k.cantidad);
        c->OnInsertaEnMundo();
        CFlujoPrueba escrito;
        ASSERT_EQ(c->Serialize(1, &escrito), 0);
        ComporTraje leido;
        CFlujoPrueba lectura(escrito.Datos());
        EXPECT_EQ(leido.Serialize(0, &lectura), 0);
        // Reading tied this local to the entity, which lives on in the fixture, so the tie is
        // dropped before the local goes out of scope.
        leido.ResetBicho();
    }
}

} // namespace
