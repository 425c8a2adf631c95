// Every argument kind of the order byte message, written against a hand-made byte vector and read
// back to the same order in the demo world; and the recorder's line of an order delivered at once.
#include "../Manejables/EntornoJugador.h"

#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Ordenes/CColaOrdenes.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"

#include <bit>
#include <cstring>
#include <string>

namespace {

// The bytes a message should hold, written out field by field.
struct CBytes {
    std::vector<uint8_t> b;
    // The + 1 copies the terminator too, since a name in the message ends at its zero byte and has
    // no length in front.
    CBytes& Texto(const char* t) {
        b.insert(b.end(), t, t + std::strlen(t) + 1);
        return *this;
    }
    CBytes& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    // Shifts put the low byte first whatever the machine's own byte order: 0x01020304 becomes 04
    // 03 02 01, and -5 becomes FB FF FF FF.
    CBytes& I32(int32_t v) {
        const uint32_t u = uint32_t(v);
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(u >> (8 * i)));
        return *this;
    }
    // Writes the float's bit pattern, not its converted value: 1.0f goes out as 0x3F800000, bytes
    // 00 00 80 3F.
    CBytes& F32(float v) { return I32(std::bit_cast<int32_t>(v)); }
    CBytes& Punto(float x, float y, float z) { return F32(x).F32(y).F32(z); }
};

// The world's facades and fences as the volumes see them: two facades numbered 3 and 7, one fence.
class ServiciosPrueba : public CServiciosVolumenes {
public:
    // The numbers differ from the array indices 0 and 1, so a message that carried the index in
    // place of the number would not match.
    ServiciosPrueba() {
        fachadas[0].numero = 3;
        fachadas[1].numero = 7;
        std::strcpy(valla.nombre, "VALLA_1");
    }
    // Takes an index, not a facade number: GetFachada(7) is null although facade 7 exists at index
    // 1.
    CInfoFachada* GetFachada(int32_t i) override { return i >= 0 && i < 2 ? &fachadas[i] : nullptr; }
    CInfoValla* FindValla(const char* n) override { return std::strcmp(n, valla.nombre) == 0 ? &valla : nullptr; }
    CInfoFachada fachadas[2];
    CInfoValla valla;
};

// Joins everything it receives into one string, so a single comparison shows both the text and
// that nothing else was written.
class EspiaEntrada : public IEntradaAplicacion {
public:
    void AddTextoGrabacion(const char* t) override { lineas += t; }
    std::string lineas;
};

// Puts facades, a fence and a cable of known names and numbers beside the demo world, so that
// references in a message can be resolved back to the very objects the orders were built with.
class MensajeOrden : public EntornoJugador {
protected:
    void SetUp() override {
        EntornoJugador::SetUp();
        // The base set-up goes first because the units and scenarios looked up below belong to its
        // world.
        SetServiciosVolumenes(&servicios);
        RegistraCable(&cable);
        centinela = Bicho("CENTINELA");
        ASSERT_NE(centinela, nullptr);
        CArrayEscenarios* esc = GetMundo()->GetEscenarios();
        // The scenario's index and the sector's number 1 are kept because PuntoSector writes this
        // pair as the sector's identity.
        escenario = esc->GetNum() - 1;
        sector = esc->Get(escenario)->GetSectorPorNumero(1);
        ASSERT_NE(sector, nullptr);
        // The border case uses border 2, so the sector needs at least three.
        ASSERT_GE(sector->numBordes, 3);
    }
    void TearDown() override {
        // The cable and the services are members of this fixture; they are withdrawn here, before
        // they are destroyed, so that no global registration outlives them.
        QuitaCable(&cable);
        SetServiciosVolumenes(nullptr);
        EntornoJugador::TearDown();
    }
    // The unit, verb, run flag and player word every message starts with.
    CBytes Cabecera(int32_t verbo) const {
        // Seventeen bytes: the name with its terminator (10), the verb low byte first (2), the run
        // flag (1) and the player (4).
        CBytes c;
        c.Texto("SOLDADO_1").U8(uint8_t(verbo)).U8(uint8_t(verbo >> 8)).U8(1).I32(0x01020304);
        return c;
    }
    // The run flag and player must stay equal to those in Cabecera, or every case would differ in
    // its header.
    COrdenBicho Orden(int32_t verbo) const {
        COrdenBicho o;
        o.Verbo = verbo;
        o.Correr = 1;
        o.Jugador = 0x01020304;
        return o;
    }
    // A point and its sector from word i, with the bytes they make.
    void PuntoSector(COrdenBicho* o, int i, CBytes* b, float x) const {
        // The point fills words i to i+2 and the sector pointer word i+3, so a second point can
        // start at i+4. The bytes are appended to b, so the order of the calls in a case is the
        // order of the fields in its message.
        o->SetPunto(i, {x, x + 1, x + 2});
        o->SetRef(i + 3, sector);
        b->Punto(x, x + 1, x + 2).I32(1).I32(int32_t(escenario));
    }

    ServiciosPrueba servicios;
    CCable cable{"CABLE_1"};
    CBicho* centinela = nullptr;
    uint32_t escenario = 0;
    CSector* sector = nullptr;
};

} // namespace

// Each case builds an order and its expected bytes side by side. Encoding is compared with those
// bytes, and decoding is then run on the hand-made bytes and not on the encoder's output, so an
// error shared by both directions cannot cancel out.
TEST_F(MensajeOrden, EveryArgumentKindWritesItsFieldsAndReadsBackToTheSameOrder) {
    // The world owns the dummies it registers.
    CDummy& dummy = *new CDummy;
    // A dummy travels under the name of its unit, so it needs one, and it must be registered for
    // the decoder to get from that name back to the dummy.
    dummy.bicho = centinela;
    dummy.activo = 1;
    ASSERT_EQ(GetMundo()->RegistraDummy(&dummy), 0);
    CCuadriculaInventario* cuadricula = soldado->GetCuadricula();
    const int32_t tam[3] = {6, 4, 0};
    // The soldier may already have a grid; one is created only if it is missing, and the pointer
    // is fetched again because the first was null.
    if (!cuadricula) {
        ASSERT_EQ(soldado->CreaContenedores(true, false, tam), 0);
        cuadricula = soldado->GetCuadricula();
    }
    ASSERT_NE(cuadricula, nullptr);
    CBicho* objeto = Bicho("SOLDADO_2");
    ASSERT_NE(objeto, nullptr);
    // The item is made to look carried by the soldier for the inventory case; its former carrier
    // is kept to be put back at the end.
    CBicho* portadorAntes = objeto->GetPortador();
    objeto->SetPortador(soldado);
    CCeldaItem celda{2, 1, 1, 0, objeto};
    // The entry goes straight into the grid's own list, past the const accessor. The list then
    // points at a local variable, so it has to be taken out before this test returns.
    auto* lista = const_cast<std::vector<CCeldaItem*>*>(&cuadricula->GetLista());
    lista->push_back(&celda);

    struct Caso {
        const char* que;
        COrdenBicho orden;
        CBytes bytes;
    };
    std::vector<Caso> casos;
    // The reference points into the vector and is good only until the next call, which may move
    // the elements; each block finishes its case before another is added.
    auto nuevo = [&](const char* que, int32_t verbo) -> Caso& {
        casos.push_back({que, Orden(verbo), Cabecera(verbo)});
        return casos.back();
    };
    nuevo("0", V_DEJA_DE_IR);
    {
        Caso& c = nuevo("1", V_VETE_A_PUNTO);
        PuntoSector(&c.orden, 0, &c.bytes, 10.0f);
    }
    {
        Caso& c = nuevo("2", V_ACUCHILLA);
        c.orden.SetRef(0, centinela);
        c.bytes.U8(1).Texto("CENTINELA");
    }
    {
        // The raw shot at a dummy keeps its kind's unit layout and names the dummy's unit.
        Caso& c = nuevo("2 raw dummy", V_DISPARA_A_DUMMY_RAW);
        // The bytes after the header equal those of the knife order on the same unit. Only the
        // verb tells the decoder to return the dummy and not the unit itself.
        c.orden.SetRef(0, &dummy);
        c.bytes.U8(1).Texto("CENTINELA");
    }
    {
        Caso& c = nuevo("3 dummy", V_DISPARA_PISTOLA_A_DUMMY);
        c.orden.SetRef(0, &dummy);
        // Kind 3 has no presence byte; the name follows the header directly.
        c.bytes.Texto("CENTINELA");
    }
    {
        Caso& c = nuevo("4", V_AVANZA_SEGUN_PAD);
        c.orden.SetEntero(0, -5);
        c.bytes.I32(-5);
    }
    nuevo("5", V_SALTA_VALLA);
    for (int32_t verbo : {V_CENTRA_VENTANA_DRAMATICA, V_CONDUCE_SEGUN_TECLADO}) {
        Caso& c = nuevo("6 7", verbo);
        c.orden.SetEntero(0, 11);
        c.orden.SetEntero(1, 0x0a0b0c0d);
        c.bytes.I32(11).I32(0x0a0b0c0d);
    }
    {
        Caso& c = nuevo("8 border", V_PEGATE_A_PARED);
        // The border sits in word 0 but comes last in the message: its number counts within a
        // sector, so the sector has to be known first.
        PuntoSector(&c.orden, 1, &c.bytes, 20.0f);
        c.orden.SetRef(0, sector->GetBorde(2));
        c.bytes.I32(2);
    }
    {
        Caso& c = nuevo("9 facade", V_TREPA_PARED);
        // Words 1 to 4 and 5 to 8 hold the two points and word 0 the facade, which again is
        // written last, as its number 7 and not as index 1.
        PuntoSector(&c.orden, 1, &c.bytes, 30.0f);
        PuntoSector(&c.orden, 5, &c.bytes, 40.0f);
        c.orden.SetRef(0, &servicios.fachadas[1]);
        c.bytes.I32(7);
    }
    {
        Caso& c = nuevo("10 facade and cable", V_TREPA_PARED_CON_CABLE);
        PuntoSector(&c.orden, 0, &c.bytes, 50.0f);
        PuntoSector(&c.orden, 4, &c.bytes, 60.0f);
        // Here the points fill words 0 to 7 and the references follow in 8 and 9, so words and
        // message run in the same order. The facade goes by number, the cable by name.
        c.orden.SetRef(8, &servicios.fachadas[0]);
        c.orden.SetRef(9, &cable);
        c.bytes.I32(3).Texto("CABLE_1");
    }
    {
        Caso& c = nuevo("11 facade and fence", V_TREPA_PARED_CON_VALLA);
        PuntoSector(&c.orden, 0, &c.bytes, 70.0f);
        PuntoSector(&c.orden, 4, &c.bytes, 80.0f);
        c.orden.SetRef(8, &servicios.fachadas[1]);
        c.orden.SetRef(9, &servicios.valla);
        c.bytes.I32(7).Texto("VALLA_1");
    }
    {
        Caso& c = nuevo("12", V_ENCARAMATE);
        PuntoSector(&c.orden, 0, &c.bytes, 90.0f);
        PuntoSector(&c.orden, 4, &c.bytes, 100.0f);
    }
    for (int32_t verbo : {V_SUELTA_BICHO_DESDE_JUEGO, V_NARCOTIZA_DESDE_INVENTARIO}) {
        Caso& c = nuevo("13 18", verbo);
        c.orden.SetRef(0, soldado);
        c.orden.SetRef(1, centinela);
        c.bytes.Texto("SOLDADO_1").Texto("CENTINELA");
    }
    {
        Caso& c = nuevo("14", V_PASA_OBJETO);
        c.orden.SetRef(0, objeto);
        c.orden.SetRef(1, soldado);
        c.orden.SetRef(2, centinela);
        c.orden.SetEntero(3, 2);
        c.orden.SetEntero(4, 3);
        c.orden.SetEntero(5, 1);
        // The first two integers take four bytes each, but the third is narrowed to a single byte.
        c.bytes.Texto("SOLDADO_2").Texto("SOLDADO_1").Texto("CENTINELA").I32(2).I32(3).U8(1);
    }
    {
        Caso& c = nuevo("15", V_COLOCA_OBJETO);
        c.orden.SetRef(0, soldado);
        c.orden.SetRef(1, centinela);
        c.orden.SetEntero(2, 4);
        c.orden.SetEntero(3, 5);
        // No argument is set past word 3, yet the message still closes with one zero byte.
        c.bytes.Texto("SOLDADO_1").Texto("CENTINELA").I32(4).I32(5).U8(0);
    }
    {
        Caso& c = nuevo("16 facade", V_MUEVETE_POR_PARED);
        c.orden.SetRef(0, &servicios.fachadas[0]);
        // Unlike the climbing verbs, the facade number leads here, so it is appended before the
        // point.
        c.bytes.I32(3);
        PuntoSector(&c.orden, 1, &c.bytes, 110.0f);
    }
    {
        Caso& c = nuevo("16 facade, bare point", V_SAL_DE_FACHADA);
        c.orden.SetRef(0, &servicios.fachadas[1]);
        c.orden.SetPunto(1, {1.5f, 2.5f, 3.5f});
        // The bare point carries no sector words: 4 + 12 bytes follow the header.
        c.bytes.I32(7).Punto(1.5f, 2.5f, 3.5f);
    }
    for (int32_t verbo : {V_PREGUNTA_A_BICHO, V_LANZA_EVENTO}) {
        Caso& c = nuevo("17 22", verbo);
        c.orden.SetEntero(0, 0x41424344);
        c.bytes.I32(0x41424344);
    }
    {
        Caso& c = nuevo("19 inventory entry", V_DUPLICA_EL_OBJETO);
        // An inventory entry is written as its item's name and the four cell values 2, 1, 1, 0,
        // the last two as single bytes. The holder is not named in the message.
        c.orden.SetRef(0, &celda);
        c.orden.SetEntero(1, 3);
        c.orden.SetEntero(2, 2);
        c.bytes.Texto("SOLDADO_2").I32(2).I32(1).U8(1).U8(0).I32(3).I32(2);
    }
    {
        Caso& c = nuevo("23 cable", V_GOTO_POS_CABLE);
        c.orden.SetRef(0, &cable);
        c.orden.SetEntero(1, 9);
        c.bytes.Texto("CABLE_1").I32(9);
    }

    CColaOrdenes cola;
    cola.Init(true);
    CBufferMemoria todo;
    ASSERT_EQ(todo.Alloc(4096, nullptr, CBufferMemoria::MODO_VACIO), 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        auto m = cola.EncodeOrden(soldado, c.orden);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(m->GetDatos(), m->GetDatos() + m->GetPosicion()), c.bytes.b);
        // The expected bytes are collected in one buffer, whose 4096 bytes must hold all the cases
        // together.
        todo.Append(c.bytes.b.data(), uint32_t(c.bytes.b.size()));
    }
    // Read back one after another from one buffer, each starting where the last ended.
    todo.SetPosicion(0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        CBicho* u = nullptr;
        COrdenBicho leida;
        // No position is set between cases, so one that read too much or too little would also
        // spoil those after it.
        ASSERT_EQ(CColaOrdenes::DecodeOrden(&todo, &u, &leida), 0);
        EXPECT_EQ(u, soldado);
        EXPECT_EQ(leida, c.orden);
    }

    // What this machine does not know comes back empty, and the next order still reads.
    CBytes ajeno = Cabecera(V_TREPA_PARED_CON_CABLE);
    // Both points have no sector, no facade is numbered 99 and no cable of that name is
    // registered. The message is well formed all the same, so decoding succeeds and leaves words 8
    // and 9 empty.
    ajeno.Punto(1, 2, 3).I32(-1).I32(-4947).Punto(4, 5, 6).I32(-1).I32(-4947).I32(99).Texto("OTRO_CABLE");
    CBytes borde = Cabecera(V_PEGATE_A_PARED);
    // Borders count from 0, so numBordes is the first number that names none.
    borde.Punto(1, 2, 3).I32(1).I32(int32_t(escenario)).I32(int32_t(sector->numBordes));
    // A known good order goes last: it reads correctly only if the unresolved references before it
    // still used up all their bytes.
    const std::vector<uint8_t> siguiente = casos[1].bytes.b;
    std::vector<uint8_t> v = ajeno.b;
    v.insert(v.end(), borde.b.begin(), borde.b.end());
    v.insert(v.end(), siguiente.begin(), siguiente.end());
    CBufferMemoria b;
    ASSERT_EQ(b.Alloc(uint32_t(v.size()), v.data(), CBufferMemoria::MODO_COPIA), 0);
    CBicho* u = nullptr;
    COrdenBicho leida;
    ASSERT_EQ(CColaOrdenes::DecodeOrden(&b, &u, &leida), 0);
    EXPECT_EQ(leida.Argumentos[8], 0u);
    EXPECT_EQ(leida.Argumentos[9], 0u);
    ASSERT_EQ(CColaOrdenes::DecodeOrden(&b, &u, &leida), 0);
    EXPECT_EQ(leida.Argumentos[0], 0u) << "a border number past the sector's borders names none";
    ASSERT_EQ(CColaOrdenes::DecodeOrden(&b, &u, &leida), 0);
    EXPECT_EQ(leida, casos[1].orden);

    // The entry is taken out while celda still exists, and the item returns to its former carrier.
    lista->pop_back();
    objeto->SetPortador(portadorAntes);
}

TEST_F(MensajeOrden, AnOrderDeliveredAtOnceWritesItsLineToTheRecordersTrace) {
    EspiaEntrada espia;
    // The spy is a local object, so it is unregistered below before it goes out of scope.
    SetEntradaAplicacion(&espia);
    CColaOrdenes cola;
    cola.Init(false);
    EXPECT_EQ(cola.AddOrden(soldado, OrdenPunto(V_VETE_A_PUNTO, 350, 150, true)), 0);
    // A refused order reaches no unit and leaves no line.
    EXPECT_EQ(cola.AddOrden(nullptr, Orden(V_DEJA_DE_IR)), 1);
    // This queue accepts the order but holds it, and it is never flushed here, so no line is
    // written. The final comparison therefore expects the first order's line and nothing more.
    CColaOrdenes red;
    red.Init(true);
    EXPECT_EQ(red.AddOrden(soldado, Orden(V_DEJA_DE_IR)), 0);
    SetEntradaAplicacion(nullptr);
    EXPECT_EQ(espia.lineas, "ORDEN: SOLDADO_1 V_VETE_A_PUNTO 1\r\n");
}
