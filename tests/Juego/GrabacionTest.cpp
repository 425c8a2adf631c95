/*
 * Writes engines and behaviours to a memory stream, reads them back and compares the bytes, then
 * damages the records and expects the read to fail. Serialize(1, ...) writes and Serialize(0, ...)
 * reads; both return 0 on success. Records cannot hold pointers, so units travel by name and
 * sectors by number, and the fixture installs a small world that answers those lookups. A refused
 * record must leave its object detached or unloaded, not half filled.
 */
#include "FlujoPrueba.h"
#include "../SemillaFuzz.h"
#include "Juego/Comportamientos/ComporRegistrados.h"
#include "Juego/Objetos/Escalas/ComporAccesoEscala.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/Escalas/ComporGancho.h"
#include "Juego/Comportamientos/Objetos/ComporHerramientas.h"
#include "Juego/Comportamientos/Objetos/ComporLanzallamas.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Comportamientos/Objetos/ComporSpriteConRuta.h"
#include "Juego/Motores/MotoresRegistro.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Volumenes/VolumenesRegistro.h"
#include "Plataforma/Traza.h"

#include "utils/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {
// Units known by name, and one sector (number 3 of scenario 1).
class CMundoNombres : public CServiciosMundo {
public:
    CBicho a, b;
    // Lends its address to Sector() and nothing more. No CSector stands behind that pointer, so it
    // may be compared and passed around but not read through.
    int sector = 0;
    CSector* Sector() { return reinterpret_cast<CSector*>(&sector); }
    CMundoNombres() {
        a.SetNombre("UNIDAD_A");
        b.SetNombre("UNIDAD_B");
    }
    // The match is exact, and null for any other name is what makes a record with an altered unit
    // name fail. The name itself must not be null, as a std::string is built from it.
    CBicho* BuscaBicho(const char* n) override {
        return std::string(n) == "UNIDAD_A" ? &a : std::string(n) == "UNIDAD_B" ? &b : nullptr;
    }
    // The inverse of BuscaSector: the one known sector gives 3 and 1, and those two numbers give
    // it back. Any other pointer, null included, fills both with -1 and returns false.
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s == Sector() ? 3 : -1;
        *e = s == Sector() ? 1 : -1;
        return s == Sector();
    }
    CSector* BuscaSector(int32_t n, int32_t e) override { return n == 3 && e == 1 ? Sector() : nullptr; }
};

class Grabacion : public ::testing::Test {
protected:
    // The factory tables come first because the tests create volumes and behaviours by name. The
    // empty capture callback receives the trace output that refused records may cause.
    void SetUp() override {
        InitTablasFactoria();
        SetServiciosMundo(&mundo);
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    }
    // Both settings are global and outlive the test, while mundo is destroyed with the fixture, so
    // the pointer to it has to be withdrawn here.
    void TearDown() override {
        plat::SetCapturaTraza(nullptr, nullptr);
        SetServiciosMundo(nullptr);
    }
    // Fills every byte of a block with a pattern so a lost or moved byte shows.
    template <size_t N> static void Llena(uint8_t (&b)[N], uint8_t semilla) {
        for (size_t i = 0; i < N; i++)
            b[i] = uint8_t(semilla + i);
    }
    CMundoNombres mundo;
};

// Reads into a fresh T, so equal bytes cannot come from values already in the object. A size of 0
// means the record's length is not checked.
template <class T> void CompruebaIdaYVuelta(T& a, size_t tamano) {
    T b;
    bool igual = false;
    auto bytes = IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual) << typeid(T).name();
    if (tamano) {
        EXPECT_EQ(bytes.size(), tamano) << typeid(T).name();
    }
}
} // namespace

TEST_F(Grabacion, EngineRecords) {
    MotorMina mina;
    // An engine has to be attached before it has anything to save: a detached one writes a single
    // byte, as checked further down.
    ASSERT_EQ(mina.SetBicho(&mundo.a), 0);
    mina.m_estado = 1;
    mina.m_flags = 0x5;
    mina.m_estadoMina = 2;
    mina.m_objetivo[1] = 7.5f;
    mina.m_velocidad[0] = -1.25f;
    mina.m_registro.sector = mundo.Sector();
    mina.m_registro.angulo = 0x12345678;
    mina.m_pos[2] = 4.0f;
    mina.m_posAnterior[2] = 3.0f;
    mina.AddBichoContacto(&mundo.b);
    for (int i = 0; i < 5; i++)
        mina.AddBichoSolapado(&mundo.a);
    CompruebaIdaYVuelta(mina, 0);

    MotorObjeto objeto;
    objeto.SetBicho(&mundo.b);
    objeto.m_modo = 4;
    objeto.m_pasoGiro = 0x1000;
    objeto.m_registroAnterior.pos[0] = 9.0f;
    auto* entrada = new CEntradaColisionable;
    entrada->bicho1 = &mundo.a;
    entrada->forma = CreateVolumenColision("Punto");
    entrada->datos[51] = 0xAB;
    objeto.AddColisionable(entrada);
    MotorObjeto leido;
    bool igual = false;
    IdaYVuelta(objeto, leido, &igual);
    EXPECT_TRUE(igual);
    // With an order state no engine has it is refused: a seed of the object engine's fuzz target.
    CFlujoPrueba deObjeto;
    ASSERT_EQ(objeto.Serialize(1, &deObjeto), 0);
    std::vector<uint8_t> imposible = deObjeto.Datos();
    // One byte says the engine is attached, four more come before the name, then the 8 letters of
    // UNIDAD_B and one closing byte: the state word starts at 14.
    const size_t estadoObjeto = 1 + 4 + std::strlen("UNIDAD_B") + 1;
    // Confirms the offset before the word is overwritten: objeto was given no order state, so it
    // must read 0 here.
    ASSERT_EQ(le::LoadI32(&imposible[estadoObjeto]), 0);
    le::Store32(&imposible[estadoObjeto], 7u);
    CFlujoPrueba lectura(imposible);
    MotorObjeto rechazado;
    EXPECT_EQ(rechazado.Serialize(0, &lectura), 1);
    EXPECT_FALSE(rechazado.IsEnganchado());
    CompruebaSemillaFuzz("fuzz_motor", "objeto_estado_imposible", {}, imposible);
    ASSERT_EQ(leido.GetColisionables().size(), 1u);
    EXPECT_STREQ(GetNombreVolumenColision(leido.GetColisionables()[0]->forma), "Punto");
    // The test frees the entry it made, after the last time objeto is written.
    delete entrada;

    // A detached engine is one byte; a record naming an unknown unit fails and detaches.
    MotorMina suelta;
    CompruebaIdaYVuelta(suelta, 1);
    CFlujoPrueba escrito;
    ASSERT_EQ(mina.Serialize(1, &escrito), 0);
    std::vector<uint8_t> bytes = escrito.Datos();
    bytes[5] = 'X'; // the unit's name: "UNIDAD_A" -> "XNIDAD_A"
    CFlujoPrueba malo(bytes);
    MotorMina rota;
    EXPECT_EQ(rota.Serialize(0, &malo), 1);
    EXPECT_FALSE(rota.IsEnganchado());
    // The order state (0 to 3) and the engine's kind (0 to 13) after the attached byte and the unit, then
    // the flags and the height limits.
    const size_t estado = 1 + 4 + std::strlen("UNIDAD_A") + 1;
    // Values sit on both sides of each limit: 3 and 4 for the state, 13 and 14 for the kind,
    // 0xffff and 0x10000 for the flags. 0x7f7fffff is the largest finite float and passes; -1 has
    // all its bits set, which as a float is another NaN.
    const struct {
        size_t donde;
        int32_t valor;
        int32_t resultado;
    } palabras[] = {{estado, 3, 0},
                    {estado, 4, 1},
                    {estado, -1, 1},
                    {estado + 4, 13, 0},
                    {estado + 4, 14, 1},
                    {estado + 4, INT32_MIN, 1},
                    // The flags, then the first height limit: no flag above the low half, no NaN.
                    {estado + 8, 0xffff, 0},
                    {estado + 8, 0x10000, 1},
                    {estado + 12, int32_t(0x7f7fffffu), 0},
                    {estado + 12, int32_t(0x7fc00000u), 1},
                    {estado + 12, -1, 1}};
    for (const auto& c : palabras) {
        std::vector<uint8_t> b = escrito.Datos();
        // mina was written with m_estado = 1, so reading 1 here shows that the offset still falls
        // on the state word.
        ASSERT_EQ(le::LoadI32(&b[estado]), 1);
        le::Store32(&b[c.donde], uint32_t(c.valor));
        CFlujoPrueba l(b);
        MotorMina m;
        EXPECT_EQ(m.Serialize(0, &l), c.resultado) << c.donde << " " << c.valor;
    }
    // Every shorter record fails instead of reading past its end.
    for (size_t n = 1; n < escrito.Datos().size(); n += 7) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        MotorMina m;
        EXPECT_EQ(m.Serialize(0, &corto), 1) << n;
    }
}

TEST_F(Grabacion, BehaviourRecords) {
    // Every one of them: unloaded is one byte 0; loaded round-trips byte for byte.
    for (uint32_t i = 0; i < GetNumCompor(); i++) {
        std::unique_ptr<CComportamiento> c(CreateCompor(GetNombreComporN(i)));
        // The registry also holds behaviours that are not CComporConRegistro; those are skipped.
        // The cast gives null for a null pointer too.
        if (!dynamic_cast<CComporConRegistro*>(c.get())) continue;
        SCOPED_TRACE(GetNombreComporN(i));
        CFlujoPrueba uno;
        ASSERT_EQ(c->Serialize(1, &uno), 0);
        EXPECT_EQ(uno.Datos(), std::vector<uint8_t>{0});
        CFlujoPrueba lectura(uno.Datos());
        EXPECT_EQ(c->Serialize(0, &lectura), 0);
        EXPECT_FALSE(c->IsCargado());
    }
    ComporSenuelo senuelo;
    // Load comes before the record is written, here and below; without it the behaviour would save
    // as the single byte 0 and the round trip would prove nothing about its fields.
    senuelo.Load(nullptr);
    senuelo.SetBicho(&mundo.b);
    senuelo.m_datos.estado = CDatosSenuelo::ROTO;
    CompruebaIdaYVuelta(senuelo, 0);
    EXPECT_EQ(mundo.b.GetTipoObjeto(), 5); // reading declares the unit's kind

    ComporEscala escala;
    escala.Load(nullptr);
    escala.SetBicho(&mundo.a);
    // Sectors and units are set to ones the fixture's world knows, so that each reference can be
    // turned into a name or number and back.
    escala.GetInfo().sectorInferior = mundo.Sector();
    escala.GetInfo().sectorReposo = mundo.Sector();
    escala.GetInfo().usuariosSubiendo = 1;
    escala.GetInfo().ventanaColgada = &mundo.b;
    CompruebaIdaYVuelta(escala, 0);

    ComporGancho gancho;
    gancho.Load(nullptr);
    gancho.SetBicho(&mundo.a);
    gancho.GetInfo().sectorInferior = mundo.Sector();
    gancho.GetInfo().ventanaColgada = &mundo.b;
    gancho.GetInfo().usuariosBajando = 2;
    CompruebaIdaYVuelta(gancho, 0);

    ComporSpriteConRuta sprite;
    sprite.Load(nullptr);
    sprite.SetBicho(&mundo.a);
    sprite.m_vertices = {1, 2, 3, 4};
    sprite.m_pasajeros = {&mundo.b};
    sprite.m_pSprite = std::make_unique<CAnimador2d>();
    CompruebaIdaYVuelta(sprite, 0);

    // These are handled through the base class, so the template above, which creates a second
    // object of the exact type, cannot be used. The record is read back into the same object, and
    // a second writing is compared with the first.
    for (CComporConRegistro* c : std::initializer_list<CComporConRegistro*>{
             new ComporPisada, new ComporBotiquin, new ComporLanzallamas, new ComporLlama,
             new ComporAccesoEscala}) {
        c->Load(nullptr);
        c->SetBicho(&mundo.a);
        CFlujoPrueba f;
        ASSERT_EQ(c->Serialize(1, &f), 0);
        CFlujoPrueba g(f.Datos());
        EXPECT_EQ(c->Serialize(0, &g), 0);
        CFlujoPrueba h;
        c->Serialize(1, &h);
        EXPECT_EQ(f.Datos(), h.Datos());
        // An unknown owner fails the record and leaves the behaviour unloaded.
        std::vector<uint8_t> bytes = f.Datos();
        // Byte 5 is the first letter of the owner's name, so UNIDAD_A becomes QNIDAD_A, which the
        // world does not know. The behaviour was loaded until then: the failed read has to unload
        // it.
        bytes[5] = 'Q';
        CFlujoPrueba malo(bytes);
        EXPECT_EQ(c->Serialize(0, &malo), 1);
        EXPECT_FALSE(c->IsCargado());
        delete c;
    }
}
