// The tile view without a device: slot grid, level choice, requests on scrolling, absent tiles, stale
// and refused requests, heights and depth queries.
#include "FondoPrueba.h"

#include <algorithm>
#include <set>
#include <utility>

#include "utils/LittleEndian.h"

namespace {

using Teselas = std::set<std::pair<int32_t, int32_t>>;

Teselas Pedidas(const CMosaicoFondo& m) {
    Teselas t;
    for (const CPeticionTesela& p : m.GetPeticiones())
        t.insert({p.columna, p.fila});
    return t;
}

Teselas VentanaDe(const CMosaicoFondo& m) {
    Teselas t;
    for (int32_t f = m.GetFila0(); f < m.GetFila0() + m.GetActivasAlto(); ++f)
        for (int32_t c = m.GetColumna0(); c < m.GetColumna0() + m.GetActivasAncho(); ++c)
            t.insert({c, f});
    return t;
}

// Reads and converts what the view asked for.
void Sirve(FuenteMemoria& m, CMosaicoFondo& v) {
    m.fuente.AddCliente(&v);
    m.fuente.SendPeticiones(0);
    v.ConvertTeselas(0);
}

} // namespace

TEST(FondoMosaico, RanurasYNiveles) {
    FuenteMemoria m(FicheroGenerado(300, 200, {2, 0}));
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, false));
    v.SetTamano(800, 600);
    EXPECT_EQ(21, v.GetRanurasAncho());
    EXPECT_EQ(17, v.GetRanurasAlto());
    v.SetTamano(64, 64);
    EXPECT_EQ(3, v.GetRanurasAncho());
    EXPECT_EQ(3, v.GetRanurasAlto());
    EXPECT_TRUE(v.SetImagen(0, 0, 0.6f, false));
    EXPECT_FLOAT_EQ(0.5f, v.GetFactorNivel());
    EXPECT_FLOAT_EQ(1.2f, v.GetZoomEfectivo());
    EXPECT_TRUE(v.SetImagen(0, 0, 2.0f, false));
    EXPECT_FLOAT_EQ(1.0f, v.GetFactorNivel());
    EXPECT_FALSE(v.SetImagen(0, 0, 2.0f, false)); // nothing changed
    EXPECT_TRUE(v.HasNivel(2));
    EXPECT_FALSE(v.HasNivel(1));
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(v.GetTamanoImagen(0, 0, 0.5f, &w, &h));
    EXPECT_EQ(150u, w);
    EXPECT_FALSE(v.SetImagen(5, 0, 1.0f, false)); // unknown picture set
    for (float zoom : {0.0f, -1.0f, std::nanf("")}) {
        v.SetImagen(0, 0, zoom, true);
        EXPECT_TRUE(std::isfinite(v.GetZoomEfectivo())) << zoom;
        v.SetPosicion(10, 10);
    }
    CLectorSincrono cerrada;
    CMosaicoFondo invalida;
    EXPECT_FALSE(invalida.Init(&cerrada, false));
    EXPECT_FALSE(invalida.HasNivel(0));
    EXPECT_FALSE(invalida.SetImagen(0, 0, 1.0f, true));
}

TEST(FondoMosaico, DesplazarPideExactamenteLasTeselasExpuestas) {
    FuenteMemoria m(FicheroGenerado(64 * 40, 64 * 30));
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, true));
    v.SetTamano(256, 192); // takes picture 0 at zoom 1
    ASSERT_TRUE(v.SetPosicion(1000, 800));
    EXPECT_EQ(VentanaDe(v), Pedidas(v));
    EXPECT_EQ(48u, v.GetPeticiones().size());
    Sirve(m, v);
    struct Paso {
        float dx, dy;
    };
    float x = 1000, y = 800;
    for (const Paso& p : {Paso{64, 0}, Paso{0, 64}, Paso{-64, 0}, Paso{-128, -64}, Paso{130, 70}, Paso{3, 0},
                          Paso{-64 * 3, 64 * 2}, Paso{64 * 8, 0}, Paso{-64 * 20, -64 * 20}}) {
        const Teselas antes = VentanaDe(v);
        x += p.dx;
        y += p.dy;
        v.SetPosicion(x, y);
        const Teselas despues = VentanaDe(v);
        Teselas expuestas;
        const bool salto =
            std::none_of(antes.begin(), antes.end(), [&](auto& t) { return despues.count(t); });
        for (const auto& t : despues)
            if (salto || !antes.count(t)) expuestas.insert(t);
        EXPECT_EQ(expuestas, Pedidas(v)) << p.dx << "," << p.dy;
        EXPECT_EQ(expuestas.size(), v.GetPeticiones().size()) << p.dx << "," << p.dy;
        Sirve(m, v);
    }
    // Out and back before the source reads: the slot column went to another tile and back, so only the
    // newest requests are read.
    x = 1500;
    y = 900;
    v.SetPosicion(x, y);
    Sirve(m, v);
    const uint32_t leidas = m.fuente.GetTeselasLeidas();
    v.SetPosicion(x + 64, y);
    v.SetPosicion(x, y);
    EXPECT_EQ(12u, v.GetPeticiones().size());
    m.fuente.AddCliente(&v);
    m.fuente.SendPeticiones(0);
    EXPECT_EQ(leidas + 6, m.fuente.GetTeselasLeidas());
    for (const auto& t : VentanaDe(v)) // a data-only view keeps arrived tiles unconverted
        EXPECT_EQ(TESELA_LEIDA, v.GetEstadoRanura(uint32_t(t.first), uint32_t(t.second))->estado);
}

TEST(FondoMosaico, TeselaAusenteNuncaSePide) {
    std::vector<uint8_t> ausentes(4 * 3, 0);
    ausentes[5] = 1; // column 1, row 1
    FuenteMemoria m(FicheroGenerado(64 * 4, 64 * 3, {0}, ausentes));
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, false));
    v.SetTamano(128, 128);
    v.SetImagen(0, 0, 1.0f, false);
    v.SetPosicion(0, 0);
    const Teselas pedidas = Pedidas(v);
    EXPECT_EQ(0u, pedidas.count({1, 1}));
    EXPECT_EQ(VentanaDe(v).size() - 1, pedidas.size());
    Sirve(m, v);
    EXPECT_TRUE(v.IsCompleto());
    const RanuraTesela* r = v.GetRanura(1, 1);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(0, r->hasDatos);
    uint16_t c1[4];
    EXPECT_TRUE(v.GetAlturasFila(64, 64, 1.0f, 4, c1, nullptr));
    EXPECT_EQ(0, c1[0]);
}

TEST(FondoMosaico, PeticionRechazadaPorListaLlenaSeRepiteConLaVistaQuieta) {
    FuenteMemoria m(FicheroGenerado(64 * 60, 64 * 8));
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, true));
    v.SetTamano(256, 192);
    v.SetImagen(0, 0, 1.0f, false);
    float x = 0;
    v.SetPosicion(x, 0);
    // Scroll column by column without the source taking anything, until the list is full.
    for (int i = 0; i < 30; ++i)
        v.SetPosicion(x += 64, 0);
    const size_t capacidad = size_t(v.GetRanurasAncho() * v.GetRanurasAlto()) + 100;
    EXPECT_EQ(capacidad, v.GetPeticiones().size());
    m.fuente.AddCliente(&v);
    m.fuente.SendPeticiones(0);
    EXPECT_TRUE(v.SetPosicion(x, 0)); // standing still, the refused tiles are asked again
    m.fuente.AddCliente(&v);
    m.fuente.SendPeticiones(0);
    for (int32_t f = v.GetFila0(); f < v.GetFila0() + v.GetActivasAlto(); ++f)
        for (int32_t c = v.GetColumna0(); c < v.GetColumna0() + v.GetActivasAncho(); ++c)
            EXPECT_EQ(TESELA_LEIDA, v.GetEstadoRanura(uint32_t(c), uint32_t(f))->estado) << c << "," << f;
    EXPECT_FALSE(v.SetPosicion(x, 0)); // nothing left to ask
}

TEST(FondoMosaico, AlturasDecodificadas) {
    std::vector<uint8_t> t(BYTES_TESELA, 0);
    std::vector<uint16_t> a(ALTURAS_RANURA);
    auto palabras = [&](std::initializer_list<uint32_t> w) {
        std::fill(t.begin(), t.end(), 0);
        uint32_t p = TESELA_ALTURAS1;
        for (uint32_t v : w) {
            le::Store16(&t[p], uint16_t(v));
            p += 2;
        }
        return p;
    };
    // A falling ramp: floor of the negative step.
    DecodeAlturas(t.data(), palabras({65300, 100, 36}), a.data());
    EXPECT_EQ(100, a[0]);
    EXPECT_EQ(99, a[64]);
    EXPECT_EQ(99, a[ALTURAS_CAPA + 64 + 5]);
    EXPECT_EQ(37, a[63 * 64]);
    // Fill, repeat, single, ramp; both layers alike.
    DecodeAlturas(t.data(), palabras({65301, 65100, 500, 65010, 7, 65110, 32032, 100, 65005, 3, 65039, 9}),
                  a.data());
    EXPECT_EQ(500, a[63]);
    EXPECT_EQ(7, a[64 + 9]);
    EXPECT_EQ(100, a[64 + 10]);
    EXPECT_EQ(101, a[64 + 11]); // step 32 / 32 = 1 per pixel
    EXPECT_EQ(109, a[64 + 19]);
    EXPECT_EQ(3, a[64 + 24]);
    EXPECT_EQ(9, a[127]);
    EXPECT_EQ(9, a[ALTURAS_CAPA + 127]);
    EXPECT_EQ(0, a[128]);                       // the codes ran out: the rest stays 0
    EXPECT_EQ(500, a[2 * ALTURAS_CAPA]);        // row 0 maximum
    EXPECT_EQ(3, a[2 * ALTURAS_CAPA + 64 + 1]); // row 1 minimum
    // A run passing the end of its row ends the decoding; a fill in mid-row too.
    DecodeAlturas(t.data(), palabras({65301, 65100, 5, 65070, 8, 65100, 1}), a.data());
    EXPECT_EQ(5, a[0]);
    EXPECT_EQ(0, a[64]);
    DecodeAlturas(t.data(), palabras({65301, 4, 65100, 9}), a.data());
    EXPECT_EQ(4, a[0]);
    EXPECT_EQ(0, a[1]);
    // Layer 2 copies layer 1 where it says so.
    std::vector<uint32_t> w{65302};
    for (int f = 0; f < 64; ++f) {
        w.push_back(65100);
        w.push_back(uint32_t(f));
    }
    for (int f = 0; f < 64; ++f) {
        w.push_back(65032);
        w.push_back(777);
        w.push_back(65031);
    }
    std::fill(t.begin(), t.end(), 0);
    for (size_t i = 0; i < w.size(); ++i)
        le::Store16(&t[TESELA_ALTURAS1 + 2 * i], uint16_t(w[i]));
    DecodeAlturas(t.data(), uint32_t(TESELA_ALTURAS1 + 2 * w.size()), a.data());
    EXPECT_EQ(5, a[ALTURAS_CAPA + 5 * 64 + 31]);
    EXPECT_EQ(777, a[ALTURAS_CAPA + 5 * 64 + 32]);
    EXPECT_EQ(5, a[ALTURAS_CAPA + 5 * 64 + 33]);
    // Expanded layers are read only as far as the bytes that arrived.
    std::fill(t.begin(), t.end(), 0xAB);
    DecodeAlturas(t.data(), TESELA_ALTURAS1 + 10, a.data());
    EXPECT_EQ(0xABAB, a[4]);
    EXPECT_EQ(0, a[5]);
    EXPECT_EQ(0, a[ALTURAS_CAPA]);
}

TEST(FondoMosaico, ConsultasDeProfundidadYCambios) {
    const fcde::Imagen im = fcde::Generada(64 * 5, 64 * 4);
    FuenteMemoria m(FicheroGenerado(64 * 5, 64 * 4));
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, false));
    v.SetTamano(128, 128);
    v.SetImagen(0, 0, 1.0f, false);
    v.SetPosicion(0, 0);
    uint16_t c1[8], c2[8];
    EXPECT_FALSE(v.GetAlturasFila(100, 130, 1.0f, 8, c1, c2)); // requested, not read
    Sirve(m, v);
    ASSERT_TRUE(v.GetAlturasFila(100, 130, 1.0f, 8, c1, c2));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(im.capa1[130 * im.ancho + 100 + size_t(i)], c1[i]) << i;
        EXPECT_EQ(im.capa2[130 * im.ancho + 100 + size_t(i)], c2[i]) << i;
    }
    ASSERT_TRUE(v.GetAlturasFila(100, 130, 0.5f, 8, c1, nullptr));
    EXPECT_EQ(im.capa1[130 * im.ancho + 103], c1[7]); // half steps
    v.SetParametros(3.0f, 1000.0f, 0.0f, 600.0f, 0.0f, 256.0f);
    const int32_t esperado = std::clamp(int32_t(im.capa1[130 * im.ancho + 100]) - 1000, 0, 255);
    EXPECT_EQ(esperado, v.GetValorMascara(100, 130));
    EXPECT_EQ(0, v.GetValorMascara(-5, 5000)); // outside: no tile
    // Slot states along a row span.
    EstadoRanura estados[8];
    int32_t izq = -1, der = -1;
    ASSERT_TRUE(v.GetSlotsFila(-70, 130, 10, estados, &izq, &der));
    EXPECT_EQ(2, izq);
    EXPECT_EQ(0, der);
    EXPECT_EQ(0, estados[0].columna);
    EXPECT_EQ(2, estados[2].columna);
    EXPECT_FALSE(v.GetSlotsFila(0, 100, 64 * 20, estados, &izq, &der));
    // A tile change re-reads the tile when it lies in the window.
    struct Aviso : IAvisoCambioTesela {
        CMosaicoFondo* v;
        void OnTeselaCambiada(int32_t camara, int32_t nivel, uint32_t c, uint32_t f) override {
            v->ReloadTesela(camara, nivel, c, f);
        }
    } aviso;
    aviso.v = &v;
    m.fuente.SetAviso(&aviso);
    const CRejillaTeselas& rejilla = m.fuente.GetDirectorio(0)->GetNivel(0, 0)->rejilla;
    const uint32_t original = rejilla.GetOffset(1, 0);
    m.fuente.ApplyCambios(0, 7, 0);
    EXPECT_EQ((Teselas{{1, 0}}), Pedidas(v));
    EXPECT_EQ(TESELA_PEDIDA, v.GetEstadoRanura(1, 0)->estado);
    // Without a notice a view reads the replaced tiles at its next placing; a change applied twice and
    // taken back leaves the tile it first replaced.
    m.fuente.SetAviso(nullptr);
    Sirve(m, v);
    m.fuente.ApplyCambios(0, 7, 0);
    m.fuente.RevertCambios(0, 7);
    EXPECT_EQ(original, rejilla.GetOffset(1, 0));
    EXPECT_TRUE(Pedidas(v).empty());
    v.SetPosicion(0, 0);
    EXPECT_EQ((Teselas{{1, 0}}), Pedidas(v));
    m.fuente.RevertCambios(0, 7);
    EXPECT_EQ(original, rejilla.GetOffset(1, 0));
}
