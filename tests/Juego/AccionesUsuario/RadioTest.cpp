// The demo's field radio: worked by hand it plays its stage's message; once the codes are in, a player's
// soldier working it raises its call and the corporal comes over; events move its stages; its messages
// follow its own generator; what its data lacks refuses it; and its saved record round-trips while every
// cut of it fails, in a whole game too.
#include "EntornoManos.h"

#include "../../SemillaFuzz.h"
#include "../FlujoPrueba.h"
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/AccionesUsuario/AccionesActuar.h"
#include "Juego/Comportamientos/Objetos/ComporRadio.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "utils/CAleatorio.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <cmath>
#include <string>

namespace {

// Packs the first four characters into one number, the first in the top byte: "RADI" gives
// 0x52414449. All four are read without a length check, so the text needs at least four
// characters. The step through uint8_t keeps a character above 127 from spreading its sign bit
// over the others.
uint32_t Codigo(const char* t) {
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 |
           uint32_t(uint8_t(t[3]));
}

class Radios : public EntornoManos {
protected:
    // Looks the radio up by name at each call and keeps no pointer, so a test that reloads the
    // mission gets the current object. Null when the radio is absent or its behaviour is of
    // another type.
    ComporRadio* Radio() const {
        CBicho* b = Bicho("RADIO_CAMPO");
        return b ? dynamic_cast<ComporRadio*>(b->GetComportamiento()) : nullptr;
    }
    // Works the radio by sending it the message directly: nobody walks up to it and no action
    // runs, so the stage logic is tested on its own. The radio is not checked for null here.
    void Usa(const char* quien) { Bicho("RADIO_CAMPO")->RecibeMensaje(ComporRadio::MSG_USADA, Bicho(quien)); }
    // Measured on the ground plane; a difference in height does not count.
    float Distancia(const char* a, float x, float y) const {
        const float* p = Bicho(a)->GetPosicion();
        return std::hypot(p[0] - x, p[1] - y);
    }
};

} // namespace

TEST_F(Radios, TheSoldierWorksTheRadioByHandAndOnceTheCodesAreInItsCallBringsTheCorporal) {
    ASSERT_TRUE(CargaVariante()) << Trazas();
    CBicho* radio = Bicho("RADIO_CAMPO");
    ASSERT_TRUE(radio && Radio()) << Trazas();
    EXPECT_EQ(radio->GetTipoObjeto(), TPB_RADIO);
    Tick(2);
    EXPECT_TRUE(GetFuenteManejables()->CanUsarMano(radio, soldado)) << "the hand offers the radio";
    EXPECT_TRUE(Radio()->IsSuscrita());
    ASSERT_EQ(Ordena(V_USA_RADIO, radio), 0);
    // The traces are not cleared in this test, so the count runs on: 1 here, 2 after the second
    // order.
    ASSERT_TRUE(TickHasta([&] { return Cuenta("AUUsarRadio: SOLDADO_1 usa RADIO_CAMPO") == 1; })) << Trazas();
    EXPECT_EQ(Cuenta("Radio RADIO_CAMPO: etapa 0, suena RADIO_MUSICA.WAV"), 1) << Trazas();
    EXPECT_LT(Distancia("SOLDADO_1", 60, 120), 40.0f);
    // The test raises no event to get here; the stage has to come from the running mission itself.
    ASSERT_TRUE(TickHasta([&] { return Radio()->GetEtapa() == ComporRadio::ETAPA_CODIGOS; })) << Trazas();

    // The first draw of the generator seeded by the CRC of "RADIO" picks the codes' message.
    CAleatorio a;
    a.SetEstado(Crc32("RADIO", 5));
    // The remainder 0 to 2 becomes 1 to 3, so a draw of 7 names RADIO_CODIGO2.WAV. The expected
    // name comes from a freshly seeded generator, so the music played at stage 0 must not have
    // used up a draw.
    const std::string esperado = "RADIO_CODIGO" + std::to_string(a.Next() % 3 + 1) + ".WAV";
    ASSERT_EQ(Ordena(V_USA_RADIO, radio), 0);
    ASSERT_TRUE(TickHasta([&] { return Cuenta("AUUsarRadio: SOLDADO_1 usa RADIO_CAMPO") == 2; })) << Trazas();
    EXPECT_STREQ(Radio()->GetUltimoFichero(), esperado.c_str());
    EXPECT_EQ(Cuenta("Radio RADIO_CAMPO: SOLDADO_1 pasa los codigos, lanza el evento RADI"), 1) << Trazas();
    EXPECT_EQ(Radio()->GetEtapa(), ComporRadio::ETAPA_ESPERA);
    // The call sends the corporal off to the radio (what he meets on the way may take him from it).
    EXPECT_TRUE(TickHasta([&] { return Cuenta("CENTINELA_2: script ACUDE_RADIO: toma la orden IRAPOS") == 1; }, 20))
        << Trazas();
}

TEST_F(Radios, StagesFollowTheirEventsAndOnlyAPlayersUnitPassesTheCodes) {
    ASSERT_TRUE(CargaVariante()) << Trazas();
    ASSERT_TRUE(Radio());
    Tick();
    struct Caso {
        const char* evento; // null: the radio is worked instead
        const char* quien;
        int32_t etapa;
        int llamadas; // how many times RADI was raised so far
    };
    // The rows run in order on one loaded mission, each starting from the stage the row before
    // left, so they cannot be reordered. The count of calls is cumulative: it goes to 1 when the
    // soldier passes the codes and stays there even after a second CODI reopens that stage.
    const Caso casos[] = {
        {nullptr, "CENTINELA", ComporRadio::ETAPA_INICIAL, 0},
        {"CODI", nullptr, ComporRadio::ETAPA_CODIGOS, 0},
        {nullptr, "CENTINELA", ComporRadio::ETAPA_CODIGOS, 0}, // an enemy only hears a message
        {"XXXX", nullptr, ComporRadio::ETAPA_CODIGOS, 0},       // an event it does not follow
        {nullptr, "SOLDADO_1", ComporRadio::ETAPA_ESPERA, 1},
        {nullptr, "SOLDADO_1", ComporRadio::ETAPA_ESPERA, 1},   // the call is made once
        {"CODI", nullptr, ComporRadio::ETAPA_CODIGOS, 1},       // codes again, later
        {"ALAR", nullptr, ComporRadio::ETAPA_HUIDA, 1},
        {nullptr, "SOLDADO_1", ComporRadio::ETAPA_HUIDA, 1},
    };
    for (const Caso& c : casos) {
        if (c.evento)
            Guion()->SendEvento(Codigo(c.evento));
        else
            Usa(c.quien);
        Tick();
        EXPECT_EQ(Radio()->GetEtapa(), c.etapa) << (c.evento ? c.evento : c.quien);
        EXPECT_EQ(Cuenta("lanza el evento RADI"), c.llamadas) << Trazas();
    }
    // Messages have already sounded by now, so the check is against this count and not against
    // zero.
    const int sonados = Cuenta("Radio RADIO_CAMPO: etapa");
    Bicho("RADIO_CAMPO")->RecibeMensaje(ComporRadio::MSG_USADA, nullptr);
    EXPECT_EQ(Cuenta("Radio RADIO_CAMPO: etapa"), sonados) << "nobody working it plays nothing";
}

// From the initial stage ALAR skips both the codes and the wait: the stages need not be passed in
// order.
TEST_F(Radios, TheEscapeEventFromTheStartGoesStraightToItsStage) {
    ASSERT_TRUE(CargaVariante()) << Trazas();
    Tick();
    Guion()->SendEvento(Codigo("ALAR"));
    Tick();
    EXPECT_EQ(Radio()->GetEtapa(), ComporRadio::ETAPA_HUIDA);
}

TEST_F(Radios, MessagesFollowTheRadiosOwnGeneratorInEveryRun) {
    CGestorParser parser;
    parser.Init();
    // The three later stages are empty but present, since a missing one makes Load refuse the
    // data. The directory is put straight before the name, so A is played as "R_A".
    CFicheroEtiquetas* d = parser.ParseTexto(
        "[ .EVENTO_CODIGOS CODI .CONFIG_SONIDOS [ .DIRECTORIO \"R_\" .SONIDOS_INICIALES [ .TOSK ( A B C ) ]"
        " .SONIDOS_ANTES_TOSK [ ] .SONIDOS_ESPERANDO_HUIDA [ ] .SONIDOS_INVASION [ ] ] ]",
        nullptr);
    ASSERT_TRUE(d);
    // A creature outside any mission is enough as the sender; some sender is needed, because a
    // null one plays nothing.
    CBicho soldadoSolo;
    ASSERT_EQ(soldadoSolo.Init("OYENTE", "NEUTRAL", "SOLD"), 0);
    // Two rounds, each with a new radio and a newly seeded generator: the second must repeat the
    // first, which it would not if radios shared one running sequence.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        ComporRadio r;
        ASSERT_EQ(r.Load(d->GetRaiz()), 0);
        CAleatorio a;
        a.SetEstado(Crc32("RADIO", 5));
        for (int i = 0; i < 6; ++i) {
            r.RecibeMensaje(ComporRadio::MSG_USADA, &soldadoSolo);
            const std::string esperado = std::string("R_") + char('A' + a.Next() % 3);
            EXPECT_EQ(r.GetUltimoFichero(), esperado) << "draw " << i;
        }
        // The first argument is the stage; the second picks the TOSK list when true and the
        // ALIADOS list when false.
        EXPECT_EQ(r.GetLista(0, false).size(), 0u) << "no ALIADOS list";
    }
    parser.Release(d);
}

TEST_F(Radios, DataItCannotPlayIsRefused) {
    CGestorParser parser;
    parser.Init();
    // Shared by the rows that test the first stage, so that nothing but that stage can decide
    // their result.
    const std::string etapas = " .SONIDOS_ANTES_TOSK [ ] .SONIDOS_ESPERANDO_HUIDA [ ] .SONIDOS_INVASION [ ]";
    struct Caso {
        const char* que;
        std::string texto;
        int32_t resultado;
    };
    // The limit counts the extension: sixteen letters and ".WAV" make 20 and load, one letter more
    // is refused. It holds for the ALIADOS list too. An empty stage is accepted, a missing one is
    // not.
    const Caso casos[] = {
        {"a name of 20 characters", "[ .CONFIG_SONIDOS [ .SONIDOS_INICIALES [ .TOSK ( ABCDEFGHIJKLMNOP.WAV ) ]" + etapas + " ] ]", 0},
        {"a name of 21 characters", "[ .CONFIG_SONIDOS [ .SONIDOS_INICIALES [ .TOSK ( ABCDEFGHIJKLMNOPQ.WAV ) ]" + etapas + " ] ]", 1},
        {"a long name among the allies", "[ .CONFIG_SONIDOS [ .SONIDOS_INICIALES [ .ALIADOS ( ABCDEFGHIJKLMNOPQRSTU ) ]" + etapas + " ] ]", 1},
        {"a missing stage", "[ .CONFIG_SONIDOS [ .SONIDOS_INICIALES [ ] .SONIDOS_ANTES_TOSK [ ] .SONIDOS_ESPERANDO_HUIDA [ ] ] ]", 1},
        {"no sounds at all", "[ .EVENTO_TOSK RADI ]", 1},
        {"stages without lists", "[ .CONFIG_SONIDOS [ .SONIDOS_INICIALES [ ]" + etapas + " ] ]", 0},
    };
    for (const Caso& c : casos) {
        CFicheroEtiquetas* d = parser.ParseTexto(c.texto.c_str(), nullptr);
        // The text itself must parse, so that a refusal below can come only from Load.
        ASSERT_TRUE(d) << c.que;
        ComporRadio r;
        EXPECT_EQ(r.Load(d->GetRaiz()), c.resultado) << c.que;
        EXPECT_EQ(r.IsCargado(), c.resultado == 0) << c.que;
        parser.Release(d);
    }
}

TEST_F(Radios, TheSavedRecordRoundTripsAndEveryCutFails) {
    ASSERT_TRUE(CargaVariante()) << Trazas();
    Tick();
    Guion()->SendEvento(Codigo("CODI"));
    // An enemy works the radio so that it has played something while its stage stays at the codes;
    // the player's soldier would move it on to the wait.
    Usa("CENTINELA");
    ComporRadio* c = Radio();
    CFlujoPrueba escrito;
    ASSERT_EQ(c->Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& datos = escrito.Datos();
    {
        ComporRadio leida;
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leida.Serialize(0, &lectura), 0);
        // Nothing left over means the reader takes exactly what the writer put in.
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(leida.GetEtapa(), ComporRadio::ETAPA_CODIGOS);
        EXPECT_EQ(leida.GetLista(1, true).size(), 3u);
        EXPECT_EQ(leida.GetLista(1, false).size(), 1u) << "the ALIADOS list is kept";
        CFlujoPrueba reescrito;
        ASSERT_EQ(leida.Serialize(1, &reescrito), 0);
        // Writing the loaded radio again must give the same bytes, which also covers saved values
        // that no getter above looks at.
        EXPECT_EQ(reescrito.Datos(), datos);
        leida.ResetBicho();
    }
    // Stops one byte short of the full record, which would load; the cut at 0 is an empty stream.
    for (size_t n = 0; n < datos.size(); ++n) {
        ComporRadio corta;
        CFlujoPrueba lectura(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &lectura), 0) << "cut at " << n;
        EXPECT_FALSE(corta.IsCargado());
    }
    CompruebaSemillaFuzz("fuzz_objetos_mapa", "radio_grabada", {13, 3}, datos);
}

TEST_F(Radios, AGameSavedWhileTheCorporalAnswersTheCallReloadsAlike) {
    // Set before the load, so that the factory is in place when the mission is built.
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(CargaVariante()) << Trazas();
    Tick();
    Guion()->SendEvento(Codigo("CODI"));
    // The event must have reached the radio by now: worked at its initial stage, it would play a
    // message but raise no call, and the wait checked below would not be reached.
    Usa("SOLDADO_1");
    Tick(10);
    ASSERT_EQ(Radio()->GetEtapa(), ComporRadio::ETAPA_ESPERA);
    CompruebaRecargaIgual();
    ASSERT_TRUE(Radio());
    // Without its subscription the reloaded radio would keep its stage but no longer follow the
    // mission's events.
    EXPECT_TRUE(Radio()->IsSuscrita());
    EXPECT_EQ(Bicho("RADIO_CAMPO")->GetTipoObjeto(), TPB_RADIO);
}
