// The fuzz target's seeds are real saved forms: each loads through its reader in a small world that
// knows units "A" and "B" and sector 0 of scenario 0, and writes back to the same bytes.
#include "EntornoSentidos.h"
#include "../../fuzz/MundoSentidosFuzz.h"

#include "Juego/Comportamientos/AS_Sentidos/Olfato.h"
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "Juego/Comportamientos/Soldado/Paracaidas/CParacaidas.h"
#include "Juego/Mundo/CGestorRuidos.h"
#include "Juego/Mundo/CTestigo.h"
#include "Juego/UtilesCompor/VistaCompartida/CGestorVistaCompartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "../../SemillaFuzz.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Loads a default-built object from the bytes with mode 0 and returns what mode 1 writes from it.
// EXPECT is used because gtest's ASSERT needs a void function, so a failed load is recorded and
// the write still runs. Bytes the reader skips or loses show up in the caller's comparison.
template <class T> std::vector<uint8_t> LeeYGraba(const std::vector<uint8_t>& bytes) {
    T objeto;
    CFlujoBytes f(bytes);
    EXPECT_EQ(objeto.Serialize(0, &f), 0);
    CFlujoMemoriaEscritura w(256, 256);
    EXPECT_EQ(objeto.Serialize(1, &w), 0);
    return {w.GetDatos(), w.GetDatos() + w.GetTamano()};
}

} // namespace

TEST(SemillasSentidos, EverySeedLoadsAndWritesBackItsOwnBytes) {
    CMundoSentidosFuzz mundo;
    // Set before any record is read, because the unit and sector references in the records are
    // looked up in this world.
    SetServiciosMundo(&mundo);
    for (const char* nombre :
         {"ruidos.bin", "sentidos.bin", "soldado.bin", "soldado-muerto.bin", "vista.bin", "vacios.bin",
          "testigo.bin", "patrullero.bin", "paracaidista.bin", "olfato.bin"}) {
        std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_sentidos/" + nombre,
                        std::ios::binary);
        const std::vector<uint8_t> semilla((std::istreambuf_iterator<char>(f)), {});
        // A file that fails to open yields an empty vector and stops here, before its first byte
        // is read. More than one byte means a selector and at least some record.
        ASSERT_GT(semilla.size(), 1u) << nombre;
        const std::vector<uint8_t> cuerpo(semilla.begin() + 1, semilla.end());
        std::vector<uint8_t> vuelta;
        // The first byte picks the reader by its remainder, so 5 and 13 would both reach CTestigo.
        // Selector 6 has no case here: its record belongs to the static shared-vision manager,
        // which has its own test below.
        switch (semilla[0] % 8) {
        case 0:
            vuelta = LeeYGraba<CGestorRuidos>(cuerpo);
            break;
        case 1:
            vuelta = LeeYGraba<CSentidos>(cuerpo);
            break;
        case 2:
            vuelta = LeeYGraba<ComporAlemanScript>(cuerpo);
            break;
        case 3:
            vuelta = LeeYGraba<VistaTriangular>(cuerpo);
            break;
        case 4:
            vuelta = LeeYGraba<ComporPatrullero>(cuerpo);
            break;
        case 5:
            vuelta = LeeYGraba<CTestigo>(cuerpo);
            break;
        case 7:
            vuelta = LeeYGraba<Olfato>(cuerpo);
            break;
        default:
            ADD_FAILURE() << nombre << ": no reader " << int(semilla[0]);
            break;
        }
        // After an unknown selector vuelta is still empty, so this fails as well.
        EXPECT_EQ(vuelta, cuerpo) << nombre;
    }
    SetServiciosMundo(nullptr);
}

// The witness indicator's seed, shown at sector 0 with "B" listed and new and "A" its current witness
// (selector 5), laid out as its record is.
TEST(SemillasSentidos, TheWitnessSeedIsARecordInItsLayout) {
    CMundoSentidosFuzz mundo;
    SetServiciosMundo(&mundo);
    CFlujoMemoriaEscritura w(128, 128);
    // The one-byte nuevo and its three filler bytes take up four bytes in the listed witness's
    // entry.
    uint8_t inicializado = 1, mostrado = 1, nuevo = 1, relleno[3] = {};
    float pos[3] = {10, 20, 0};
    CSector* sector = &mundo.sector;
    CBicho *b = &mundo.b, *a = &mundo.a;
    int32_t n = 1, edad = 0, cuenta = 7, pendientes = 1, escenario = 0;
    // Each call returns 0 on success, so the combined value is 0 only if every field was written.
    ASSERT_EQ(SerializeU8(1, &inicializado, &w) | SerializeU8(1, &mostrado, &w) | SerializeF32s(1, pos, 3, &w) |
                  SerializeRefEnte(1, &sector, &w) | SerializeI32(1, &n, &w) | SerializeRefBicho(1, &b, &w) |
                  SerializeU8(1, &nuevo, &w) | SerializeDatos(&w, 1, relleno, 3) | SerializeI32(1, &edad, &w) |
                  SerializeI32(1, &cuenta, &w) | SerializeI32(1, &pendientes, &w) | SerializeRefBicho(1, &a, &w) |
                  SerializeI32(1, &escenario, &w),
              0);
    const std::vector<uint8_t> registro(w.GetDatos(), w.GetDatos() + w.GetTamano());
    // The selector is passed apart from the record; in the seed file it is the leading byte that
    // the loading test strips.
    CompruebaSemillaFuzz("fuzz_sentidos", "testigo.bin", {5}, registro);
    // The class now reads the record laid out by hand, so a field it expects elsewhere would upset
    // the witnesses checked below.
    CTestigo t;
    CFlujoBytes f(registro);
    ASSERT_EQ(t.Serialize(0, &f), 0);
    EXPECT_EQ(t.GetActual(), &mundo.a);
    ASSERT_EQ(t.GetTestigos().size(), 1u);
    EXPECT_EQ(t.GetTestigos()[0].bicho.Get(), &mundo.b);
    SetServiciosMundo(nullptr);
}

// The patrol soldier's seed (selector 4): "A" waiting out an order, held at knife point by "B".
TEST(SemillasSentidos, ThePatrolSoldierSeedIsHisSavedRecord) {
    CMundoSentidosFuzz mundo;
    SetServiciosMundo(&mundo);
    ComporPatrullero p;
    ASSERT_EQ(p.Load(nullptr), 0);
    ASSERT_EQ(p.SetBicho(&mundo.a), 0);
    p.SetOrden(COrdenSoldado::ConNumero(24, 5));
    // Message 97 with "B" as its data is what makes "B" the knife holder found after loading.
    p.RecibeMensaje(97, &mundo.b);
    CFlujoMemoriaEscritura w(256, 256);
    ASSERT_EQ(p.Serialize(1, &w), 0);
    const std::vector<uint8_t> registro(w.GetDatos(), w.GetDatos() + w.GetTamano());
    CompruebaSemillaFuzz("fuzz_sentidos", "patrullero.bin", {4}, registro);
    // A fresh object that got neither the order nor the message, so its state and knife holder can
    // only come from the bytes.
    ComporPatrullero leido;
    CFlujoBytes f(registro);
    ASSERT_EQ(leido.Serialize(0, &f), 0);
    EXPECT_EQ(leido.GetEstado(), ComporPatrullero::E_ESPERAR);
    EXPECT_EQ(leido.GetPortadorCuchillo(), &mundo.b);
    p.ClearBicho();
    SetServiciosMundo(nullptr);
}

// A parachutist soldier's seed (selector 2): the soldier's chunk with his drop in the air, the canopy
// opened over "A", in place of the absent drop of the plain soldier's seed.
TEST(SemillasSentidos, AParachutistInTheAirIsASoldierSeed) {
    CMundoSentidosFuzz mundo;
    SetServiciosMundo(&mundo);
    std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_sentidos/soldado.bin",
                    std::ios::binary);
    const std::vector<uint8_t> soldado((std::istreambuf_iterator<char>(f)), {});
    // One selector byte and eight tail bytes are cut off below, so ten is the smallest size that
    // leaves any record.
    ASSERT_GT(soldado.size(), 9u);
    // The plain soldier ends with an absent drop (a zero word) and the chunk's closing mark.
    std::vector<uint8_t> registro(soldado.begin() + 1, soldado.end() - 8);
    CFlujoMemoriaEscritura w(256, 256);
    uint32_t evento = 0x50415241, fin = 0x41544552, angulo = 0;
    float pos[3] = {10, 20, 0};
    char escenario[32] = "EXTERIOR";
    // A presente of 1 stands where the plain soldier has his zero word, and hay is 1 because the
    // canopy's own record follows.
    int32_t presente = 1, paso = 2, retardo = 0, cuenta = 0, hay = 1;
    uint8_t pedido = 1, aterrizado = 0;
    ASSERT_EQ(SerializeI32(1, &presente, &w) | SerializeU32(1, &evento, &w) | SerializeU32(1, &fin, &w) |
                  SerializeF32s(1, pos, 3, &w) | SerializeNombre32(1, escenario, &w) | SerializeU32(1, &angulo, &w) |
                  SerializeI32(1, &paso, &w) | SerializeU8(1, &pedido, &w) | SerializeI32(1, &retardo, &w) |
                  SerializeU8(1, &aterrizado, &w) | SerializeI32(1, &cuenta, &w) | SerializeI32(1, &hay, &w),
              0);
    CParacaidas vela;
    ASSERT_EQ(vela.Start(&mundo.a, 0.0f), 0);
    // Written to the same stream as the drop's fields, so the canopy lands inside the soldier's
    // chunk.
    ASSERT_EQ(vela.Serialize(1, &w), 0);
    registro.insert(registro.end(), w.GetDatos(), w.GetDatos() + w.GetTamano());
    // The mark was cut off with the tail and has to close the chunk again after the drop. Pushing
    // single characters keeps their order whatever the machine's byte order.
    for (const char c : {'A', 'L', 'E', 'S'})
        registro.push_back(uint8_t(c));
    // Checked through the reader before the seed file is compared, so the spliced record is known
    // to load and write back whole.
    EXPECT_EQ(LeeYGraba<ComporAlemanScript>(registro), registro);
    CompruebaSemillaFuzz("fuzz_sentidos", "paracaidista.bin", {2}, registro);
    SetServiciosMundo(nullptr);
}

// A group of the two units, one of them viewing the other: the shared-vision chunk's seed.
TEST(SemillasSentidos, ASharedVisionGroupIsASeedOfItsChunk) {
    CMundoSentidosFuzz mundo;
    SetServiciosMundo(&mundo);
    CMiembroVistaCompartida ma, mb;
    ma.bicho = &mundo.a;
    mb.bicho = &mundo.b;
    CGestorVistaCompartida::RegistraMiembro(&ma);
    CGestorVistaCompartida::RegistraMiembro(&mb);
    // The manager is static and outlives each test, so it is emptied and started again before
    // group 1 is built; groups left over would otherwise end up in the record.
    CGestorVistaCompartida::Free();
    CGestorVistaCompartida::Init();
    ASSERT_TRUE(CGestorVistaCompartida::AddMiembro(1, &ma));
    ASSERT_TRUE(CGestorVistaCompartida::AddMiembro(1, &mb));
    CRegistroEstimulo e;
    e.bicho.Set(&mundo.a);
    e.sectorBicho = &mundo.sector;
    // "A" is the unit seen and mb, the member for "B", is the one viewing it.
    ASSERT_EQ(CGestorVistaCompartida::ReportEstimulo(1, &e, &mb), 1);
    CFlujoMemoriaEscritura w(128, 128);
    ASSERT_EQ(CGestorVistaCompartida::Save(1, &w), 0);
    const std::vector<uint8_t> registro(w.GetDatos(), w.GetDatos() + w.GetTamano());
    CompruebaSemillaFuzz("fuzz_sentidos", "vista_compartida.bin", {6}, registro);
    CFlujoBytes f(registro);
    // Save follows the same convention, 0 to read and 1 to write. Group 1 is still in the manager
    // at this point, so loading must not leave its sighting there twice: the count below stays 1.
    ASSERT_EQ(CGestorVistaCompartida::Save(0, &f), 0);
    const CGrupoVistaCompartida* g = CGestorVistaCompartida::FindGrupo(1);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->estimulos.size(), 1u);
    // Compared by address: the viewer read back must be the registered mb itself, not a copy.
    EXPECT_EQ(g->estimulos[0]->viendo, std::vector<CMiembroVistaCompartida*>{&mb});
    EXPECT_EQ(g->estimulos[0]->estimulo.bicho.Get(), &mundo.a);
    // The groups go first and the members are forgotten next, while ma and mb, both locals, still
    // exist.
    CGestorVistaCompartida::Free();
    CGestorVistaCompartida::OlvidaMiembro(&ma);
    CGestorVistaCompartida::OlvidaMiembro(&mb);
    SetServiciosMundo(nullptr);
}
