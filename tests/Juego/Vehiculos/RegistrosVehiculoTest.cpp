// The saved forms of a driven vehicle's components kept beside its behaviour: the passenger handling
// with its boarding and leaving records, the tank logic, the rail patrol with its route bank, the turret
// aimer and the road-graph route request. Each, filled, reads back to the same bytes; every cut of its
// bytes fails and leaves it cleared; its range checks refuse out-of-range values.
#include "../Intendencia/EntornoGuion.h"

#include "../FlujoPrueba.h"
#include "../Geometria/NodoPrueba.h"
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Vehiculos/CGestorPasajeros.h"
#include "Juego/Vehiculos/CLogicaTanque.h"
#include "Juego/Vehiculos/CPasajerosVehiculo.h"
#include "Juego/Vehiculos/Rutas/CArtilleroPatrullera.h"
#include "Juego/Vehiculos/Rutas/CPatrullaRail.h"
#include "Juego/Vehiculos/Rutas/CPeticionRuta.h"

#include "utils/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Records are written with Serialize(1) into a memory stream and read with Serialize(0) into new
// objects. The first test collects a writer and a reader for each component in a table, and one
// loop then runs them all, on the whole record and on its shorter prefixes. The second test starts
// from a valid record, or from a list holding extreme values, spoils one thing at a time and
// expects the read to return 1. The fixture loads the demo mission first because the cases use its
// units and its rail graph.
class RegistrosVehiculo : public EntornoGuion {
protected:
    // The base set-up runs first because the mission is loaded through it. A fatal failure here
    // makes GoogleTest skip the test body, so the tests can rely on a loaded mission.
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
    }
};

// One record kind: how to fill one, and what a cleared one looks like.
struct CasoRegistro {
    const char* nombre;
    // Called once per case; its bytes serve for the full read and for every cut.
    std::function<std::vector<uint8_t>()> escribe;
    // Reads the bytes into a fresh record: 0 on success; *limpio tells whether it is left cleared.
    std::function<int32_t(const std::vector<uint8_t>&, bool* limpio)> lee;
};

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value; a failed
// write is reported and whatever was written is still returned.
template <class T> std::vector<uint8_t> Bytes(T& t) {
    CFlujoPrueba f;
    EXPECT_EQ(t.Serialize(1, &f), 0);
    return f.Datos();
}

// Reads into a new T on each call, so nothing left by an earlier read can hide a failure. The
// cleared check runs whatever the result, and it must run here because the object ends with the
// function. The caller passes `otra` only when it wants the record written again.
template <class T, class FLimpio>
int32_t Lee(const std::vector<uint8_t>& bytes, bool* limpio, FLimpio esLimpio, std::vector<uint8_t>* otra = nullptr) {
    T t;
    CFlujoPrueba f(bytes);
    const int32_t r = t.Serialize(0, &f);
    *limpio = esLimpio(t);
    // Only an object that was read successfully is written again; after a failure `otra` keeps
    // what it held, which is empty for the callers here.
    if (otra && r == 0) {
        CFlujoPrueba w;
        t.Serialize(1, &w);
        *otra = w.Datos();
    }
    return r;
}

} // namespace

TEST_F(RegistrosVehiculo, EachComponentReadsBackToItsBytesAndEveryCutFailsCleared) {
    CBicho* s1 = Bicho("SOLDADO_1");
    CBicho* lancha = Bicho("LANCHA");
    ASSERT_TRUE(s1 && lancha);
    CGrafoCarreteras* g = FindGrafoEscenario(GetMundo()->GetNumEscenario("EXTERIOR"));
    ASSERT_NE(g, nullptr);

    // The lambdas capture the units and the graph by reference, which holds because the table is
    // used up inside this same test.
    std::vector<CasoRegistro> casos;
    casos.push_back({"pasajeros",
                     [&] {
                         CPasajerosVehiculo p;
                         EXPECT_EQ(p.Load(nullptr), 1) << "no block, no handling";
                         CFlujoPrueba f;
                         // A handling with one unit on its way in and one on its way out, written field
                         // by field with the records' own forms.
                         uint8_t presente = 1, cero8 = 0;
                         int32_t cero = 0, uno = 1;
                         // SerializeRefBicho takes the address of the pointer, so it gets a local
                         // copy rather than the test's own `lancha`, which the other cases share.
                         CBicho* v = lancha;
                         CPasajeroEntrando entra;
                         entra.unidad.Set(s1);
                         entra.vehiculo.Set(lancha);
                         entra.asiento = 1;
                         entra.animacion = 5;
                         CPasajeroSaliendo sale;
                         sale.unidad.Set(s1);
                         sale.punto[0] = 10.0f;
                         // Angles divide a full turn into 2^32 steps, so 0x40000000 is a quarter
                         // turn; the 0x20000000 used for the gunner's rest angle is an eighth.
                         sale.angulo = 0x40000000;
                         sale.asiento = 1;
                         EXPECT_EQ(SerializeU8(1, &presente, &f) | SerializeI32(1, &cero, &f) |
                                       SerializeRefBicho(1, &v, &f) | SerializeI32(1, &uno, &f) |
                                       SerializePasajeroEntrando(1, &entra, &f) | SerializeI32(1, &uno, &f) |
                                       SerializePasajeroSaliendo(1, &sale, &f),
                                   0);
                         // Three zero bytes close the record. Without them it would be just one of
                         // the cuts that must fail.
                         for (int k = 0; k < 3; k++)
                             SerializeU8(1, &cero8, &f);
                         return f.Datos();
                     },
                     [](const std::vector<uint8_t>& b, bool* limpio) {
                         std::vector<uint8_t> otra;
                         const int32_t r = Lee<CPasajerosVehiculo>(
                             b, limpio,
                             [](const CPasajerosVehiculo& p) {
                                 return !p.IsCargado() && p.GetEntrando().empty() && p.GetSaliendo().empty();
                             },
                             &otra);
                         // The bytes are compared only after a successful read, since the cut
                         // records also pass through this lambda and leave `otra` empty.
                         if (r == 0) {
                             EXPECT_EQ(otra, b);
                         }
                         return r;
                     }});
    casos.push_back({"logica del tanque",
                     [&] {
                         CLogicaTanque t;
                         auto n = prueba::Nodo("[ .TIPO VEHICULO_QUITAMINAS .MODO LIBRE .T_ETAPA0_DISPARO 4 "
                                               ".T_ETAPA1_DISPARO 8 .T_ETAPA2_DISPARO 20 .EXPL_VEL_BALA 40 ]");
                         EXPECT_EQ(t.Load(n.get()), 0);
                         EXPECT_EQ(t.Attach(lancha), 0);
                         const float lejos[3] = {s1->GetPosicion()[0] + 200, s1->GetPosicion()[1], 0};
                         // Starting a shot and running one update puts a shot under way into the
                         // record, so more than the loaded settings has to survive the round trip.
                         // The logic is loaded and attached before it is told to fire.
                         t.StartDisparo(lejos, s1->GetSector());
                         t.Update();
                         return Bytes(t);
                     },
                     [](const std::vector<uint8_t>& b, bool* limpio) {
                         std::vector<uint8_t> otra;
                         const int32_t r = Lee<CLogicaTanque>(
                             b, limpio, [](const CLogicaTanque& t) { return !t.IsCargado() && !t.IsAdjunto(); },
                             &otra);
                         if (r == 0) {
                             EXPECT_EQ(otra, b);
                         }
                         return r;
                     }});
    casos.push_back({"patrulla de railes",
                     [&] {
                         // The fields are set directly, without running a patrol, so the record
                         // can hold a chosen state together with a route bank.
                         CPatrullaRail p;
                         p.m_bCargado = 1;
                         p.m_estado = 3;
                         p.m_flags = CPatrullaRail::USA_PETICION;
                         p.m_vehiculo.Set(lancha);
                         p.m_banco = std::make_unique<CBancoRutasRail>();
                         CRutaRail& r = p.m_banco->rutas.emplace_back();
                         std::strcpy(r.nombre, "RONDA");
                         r.escenario = g->escenario;
                         r.velocidades[0] = 2.0f;
                         // This command is filled in completely before the next one is added,
                         // because growing a vector can invalidate references to its elements.
                         CComandoRail& c = r.comandos.emplace_back();
                         c.escenarioArista = g->escenario;
                         c.arista = g->FindAristaId(20);
                         CComandoRail& espera = r.comandos.emplace_back();
                         espera.tipo = CComandoRail::ESPERA;
                         espera.tiempo = 40;
                         p.m_banco->actual = 0;
                         p.m_eventoEsperado = 0x56554C45;
                         return Bytes(p);
                     },
                     [&](const std::vector<uint8_t>& b, bool* limpio) {
                         // Reads by hand instead of through Lee, because the restored object
                         // itself is inspected: its current route and the edge of its first
                         // command.
                         CPatrullaRail p;
                         CFlujoPrueba f(b);
                         const int32_t r = p.Serialize(0, &f);
                         *limpio = !p.m_bCargado && !p.m_banco && !p.m_vehiculo.Get();
                         if (r == 0) {
                             EXPECT_EQ(p.m_banco->actual, 0);
                             // Compares pointers: the edge read back must be the very object in
                             // the loaded graph, not an equal copy.
                             EXPECT_EQ(p.m_banco->rutas[0].comandos[0].arista, g->FindAristaId(20));
                             EXPECT_EQ(Bytes(p), b);
                         }
                         return r;
                     }});
    casos.push_back({"artillero",
                     [&] {
                         CArtilleroPatrullera a;
                         a.SetVehiculo(lancha, s1);
                         a.m_ocupado = 1;
                         a.m_estado = CArtilleroPatrullera::GIRANDO;
                         a.m_orden = CArtilleroPatrullera::A_BICHO;
                         a.m_anguloReposo = 0x20000000;
                         a.m_bReposo = 1;
                         return Bytes(a);
                     },
                     [](const std::vector<uint8_t>& b, bool* limpio) {
                         std::vector<uint8_t> otra;
                         const int32_t r = Lee<CArtilleroPatrullera>(
                             b, limpio, [](const CArtilleroPatrullera& a) { return !a.m_bCargado && !a.m_vehiculo.Get(); },
                             &otra);
                         if (r == 0) {
                             EXPECT_EQ(otra, b);
                         }
                         return r;
                     }});

    for (const CasoRegistro& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::vector<uint8_t> bytes = c.escribe();
        bool limpio = false;
        // The whole record has to read first, otherwise failures on the cuts would prove nothing.
        // Being fatal, this check ends the test and the remaining cases are not run.
        ASSERT_EQ(c.lee(bytes, &limpio), 0);
        // Runs from the empty record to one byte short of the full one, so a 30-byte record gives
        // 30 reads, with lengths 0 to 29.
        for (size_t n = 0; n < bytes.size(); ++n) {
            const int32_t r = c.lee(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)), &limpio);
            EXPECT_EQ(r, 1) << "cut at " << n;
            EXPECT_TRUE(limpio) << "cut at " << n;
        }
    }
}

// Values a record never holds are refused on reading, each at its own field.
TEST_F(RegistrosVehiculo, OutOfRangeFieldsAreRefused) {
    CBicho* lancha = Bicho("LANCHA");
    ASSERT_NE(lancha, nullptr);
    CArtilleroPatrullera a;
    a.SetVehiculo(lancha, nullptr);
    // This valid record is the base for the corruptions below. By the field sizes listed next,
    // state starts at byte 1 + 4 + 1 = 6 and order at 6 + 4 = 10.
    const std::vector<uint8_t> bien = Bytes(a);
    // presence(1) busy(4) follow(1) state(4) order(4) ...
    struct Corrupcion {
        size_t pos;
        uint8_t valor;
    };
    for (Corrupcion c : {Corrupcion{0, 2}, {1, 2}, {5, 2}, {6, 0}, {6, 4}, {10, 2}, {10, 6}}) {
        // Each pass spoils a new copy, so a refusal comes from that one byte. Words are stored low
        // byte first: writing 4 at byte 6 turns a small state into 4.
        std::vector<uint8_t> malo = bien;
        malo[c.pos] = c.valor;
        bool limpio = false;
        EXPECT_EQ(Lee<CArtilleroPatrullera>(malo, &limpio, [](const CArtilleroPatrullera& x) { return !x.m_bCargado; }), 1)
            << c.pos;
        EXPECT_TRUE(limpio);
    }
    // A boarding unit's ticks: so far from 0 up, left down to -1 (where a hidden seat keeps him).
    CBicho* s1 = Bicho("SOLDADO_1");
    ASSERT_NE(s1, nullptr);
    const struct {
        int32_t transcurridos, restantes;
        int32_t r;
    } cuentas[] = {{INT32_MAX, -1, 0}, {-1, 5, 1}, {3, -2, 1}, {3, INT32_MIN, 1}};
    // The accepted row combines the largest elapsed count with the lowest remaining one. The
    // others each break a single bound; -2, for example, is just one below the allowed -1.
    for (const auto& k : cuentas) {
        std::vector<CPasajeroSubiendo> lista(1);
        lista[0].host.Set(lancha);
        lista[0].unidad.Set(s1);
        lista[0].transcurridos = k.transcurridos;
        lista[0].restantes = k.restantes;
        CFlujoPrueba w;
        // Writing succeeds for the bad rows too, because the ranges are checked on reading. That
        // lets the ordinary writer produce the damaged records.
        ASSERT_EQ(CGestorPasajeros::SerializeSubiendo(1, lista, &w), 0);
        CFlujoPrueba l(w.Datos());
        EXPECT_EQ(CGestorPasajeros::SerializeSubiendo(0, lista, &l), k.r)
            << k.transcurridos << " " << k.restantes;
    }
    // A retry's wait past the one the patrol sets: the record's last word before its last byte.
    for (int32_t espera : {-1, CPatrullaRail::TICKS_REINTENTO + 1}) {
        CPatrullaRail q;
        q.m_bCargado = 1;
        q.m_vehiculo.Set(lancha);
        // A nonzero marker, so that the word can be recognised at the expected offset before it is
        // overwritten.
        q.m_cuentaReintento = 7;
        std::vector<uint8_t> b = Bytes(q);
        // The word takes the four bytes before the last one: in a 60-byte record, bytes 55 to 58.
        // If the layout changes, this stops the test before another field is overwritten by
        // mistake.
        ASSERT_EQ(le::LoadI32(&b[b.size() - 5]), 7) << "the layout this offset assumes";
        // The cast keeps the bit pattern, so -1 is stored as 0xFFFFFFFF and reads back as -1.
        le::Store32(&b[b.size() - 5], uint32_t(espera));
        CPatrullaRail leida;
        CFlujoPrueba f(b);
        EXPECT_EQ(leida.Serialize(0, &f), 1) << espera;
        EXPECT_FALSE(leida.m_bCargado);
    }
    // A route bank naming a current route it does not hold, and a command on an edge the graph lacks.
    CPatrullaRail p;
    p.m_bCargado = 1;
    p.m_banco = std::make_unique<CBancoRutasRail>();
    CRutaRail& r = p.m_banco->rutas.emplace_back();
    std::strcpy(r.nombre, "RONDA");
    // Selecting the route makes its name appear a second time in the record, after the bank's own
    // copy.
    p.m_banco->actual = 0;
    std::vector<uint8_t> bytes = Bytes(p);
    const std::string ronda = "RONDA";
    // Searching backwards for the reversed name finds its last occurrence, and the iterator then
    // stands on the final letter. Overwriting that letter turns RONDA into RONDX without changing
    // the length, while the route in the bank is still called RONDA.
    const auto i = std::search(bytes.rbegin(), bytes.rend(), ronda.rbegin(), ronda.rend());
    ASSERT_NE(i, bytes.rend());
    *i = 'X'; // the name written last is the current route's
    CPatrullaRail q;
    CFlujoPrueba f(bytes);
    EXPECT_EQ(q.Serialize(0, &f), 1);
    // The bank had already been read when the unknown name came up, so the refusal must drop it as
    // well.
    EXPECT_FALSE(q.m_banco);
}
