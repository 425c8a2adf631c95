// The threaded background reader: tiles read on its worker land in the right slots while the view scrolls,
// requests the view dropped are never read, a full ring keeps the rest with the view, a background file
// cut short on disk shows empty tiles with a trace line, and stopping and starting again are clean.
// Holding the reader's view lock from the test keeps the worker waiting at a known point.
#include "FondoPrueba.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "EngineGrafico/Fondo/CLectorAsincrono.h"
#include "Plataforma/Traza.h"

namespace {

// One picture for every test here (making it is what takes time): 24 x 16 tiles at two levels.
const std::vector<uint8_t>& Fichero() {
    static const std::vector<uint8_t> datos = FicheroGenerado(64 * 24, 64 * 16, {0, 2});
    return datos;
}

struct LectorMemoria {
    explicit LectorMemoria(std::vector<uint8_t> d, int32_t capacidad = CLectorAsincrono::CAPACIDAD_ANILLO)
        : datos(std::move(d)) {
        EXPECT_TRUE(fuente.Start(capacidad));
        auto f = std::make_unique<CFicheroFondo>();
        EXPECT_EQ(0, f->LoadMemoria(0, datos.data(), datos.size(), "HILO.FCDE", nullptr));
        fuente.AddFicheroCargado(std::move(f));
    }
    std::vector<uint8_t> datos;
    CLectorAsincrono fuente;
};

void Paso(CFuenteMosaico& f, CMosaicoFondo& v) {
    f.AddCliente(&v);
    f.SendPeticiones(0);
    v.ConvertTeselas(0);
}

void Espera(CFuenteMosaico& f, CMosaicoFondo& v) {
    ASSERT_TRUE(f.EsperaLecturas(5000));
    v.ConvertTeselas(0);
}

uint32_t TeselasVentana(const CMosaicoFondo& v) {
    return uint32_t(v.GetActivasAncho() * v.GetActivasAlto());
}

// Every tile of the window that the view holds with data carries its own bytes from the file; answers
// how many it holds.
uint32_t TeselasPropias(const CMosaicoFondo& v, CFuenteMosaico& f, const std::vector<uint8_t>& datos,
                        int32_t clave = 0) {
    const CRejillaTeselas& g = f.GetDirectorio(clave)->GetNivel(0, 0)->rejilla;
    uint32_t n = 0;
    for (int32_t fila = v.GetFila0(); fila < v.GetFila0() + v.GetActivasAlto(); ++fila)
        for (int32_t c = v.GetColumna0(); c < v.GetColumna0() + v.GetActivasAncho(); ++c) {
            const EstadoRanura* e = v.GetEstadoRanura(uint32_t(c), uint32_t(fila));
            const RanuraTesela* r = v.GetRanura(uint32_t(c), uint32_t(fila));
            if (e->estado < TESELA_LEIDA || e->columna != c || e->fila != fila || !r->hasDatos) continue;
            const uint32_t o = g.GetOffset(uint32_t(c), uint32_t(fila));
            const uint32_t l = std::min<uint32_t>(g.GetTamanoTesela(uint32_t(c), uint32_t(fila)),
                                                  uint32_t(datos.size() - o));
            EXPECT_EQ(l, r->bytesLeidos) << c << "," << fila;
            EXPECT_EQ(0, memcmp(r->datos, &datos[o], l)) << c << "," << fila;
            ++n;
        }
    return n;
}

std::string g_trazas;
void CapturaTraza(const char* linea, void*) {
    g_trazas += linea;
    g_trazas += '\n';
}

} // namespace

TEST(FondoLector, ElHiloLeeMientrasLaVistaSeDesplaza) {
    // Frames go on without waiting for the reader: scrolling, jumps and a change of level, each frame
    // stepped, converted and queried while the worker reads (the thread sanitizer watches this one).
    LectorMemoria m(Fichero());
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, false));
    v.SetTamano(256, 192);
    float x = 100, y = 80;
    uint16_t capa[32];
    for (int i = 0; i < 300; ++i) {
        if (i == 120) v.SetImagen(0, 0, 0.5f, false);
        if (i == 180) v.SetImagen(0, 0, 1.0f, false);
        x += i % 50 == 49 ? 900.0f : 11.0f;
        y += i % 3 ? 3.0f : -2.0f;
        if (x > 1200) x = 50;
        v.SetPosicion(x, y);
        Paso(m.fuente, v);
        v.GetValorMascara(int32_t(x) + 5, int32_t(y) + 5);
        v.GetAlturasFila(int32_t(x), int32_t(y) + 9, 1.0f, 32, capa, nullptr);
        v.IsCompleto();
    }
    Espera(m.fuente, v);
    EXPECT_TRUE(v.IsCompleto());
    EXPECT_EQ(TeselasVentana(v), TeselasPropias(v, m.fuente, m.datos));
    EXPECT_EQ(0, m.fuente.GetPendientes());

    // The same heights as the synchronous reader's at the same place.
    FuenteMemoria s(m.datos);
    CMosaicoFondo w;
    ASSERT_TRUE(w.Init(&s.fuente, false));
    w.SetTamano(256, 192);
    w.SetPosicion(x, y);
    Paso(s.fuente, w);
    uint16_t a1[64], a2[64], b1[64], b2[64];
    ASSERT_TRUE(v.GetAlturasFila(int32_t(x), int32_t(y) + 40, 1.0f, 64, a1, a2));
    ASSERT_TRUE(w.GetAlturasFila(int32_t(x), int32_t(y) + 40, 1.0f, 64, b1, b2));
    EXPECT_EQ(0, memcmp(a1, b1, sizeof(a1)));
    EXPECT_EQ(0, memcmp(a2, b2, sizeof(a2)));
}

TEST(FondoLector, LoQueLaVistaDejoNuncaSeLee) {
    LectorMemoria m(Fichero());
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, true));
    v.SetTamano(256, 192);
    // Cancelled between the step and the worker's turn: the entries already in the ring are skipped.
    m.fuente.BloqueaVistas();
    v.SetPosicion(300, 300);
    Paso(m.fuente, v);
    EXPECT_EQ(int32_t(TeselasVentana(v)), m.fuente.GetPendientes());
    m.fuente.RemoveCliente(&v);
    m.fuente.DesbloqueaVistas();
    Espera(m.fuente, v);
    EXPECT_EQ(0u, m.fuente.GetTeselasLeidas());

    // Out by one column and back before the worker reads: the slots of that column were asked for again,
    // so only the newest requests are read, one per tile of the window.
    m.fuente.BloqueaVistas();
    v.SetPosicion(1000, 300); // a jump: the whole window again
    Paso(m.fuente, v);
    v.SetPosicion(1064, 300);
    Paso(m.fuente, v);
    v.SetPosicion(1000, 300);
    Paso(m.fuente, v);
    m.fuente.DesbloqueaVistas();
    Espera(m.fuente, v);
    EXPECT_EQ(TeselasVentana(v), m.fuente.GetTeselasLeidas());
    EXPECT_EQ(TeselasVentana(v), TeselasPropias(v, m.fuente, m.datos));

    // A view released while its requests wait in the ring: the worker never reaches it.
    auto otra = std::make_unique<CMosaicoFondo>();
    ASSERT_TRUE(otra->Init(&m.fuente, true));
    otra->SetTamano(128, 128);
    m.fuente.BloqueaVistas();
    otra->SetPosicion(300, 300);
    Paso(m.fuente, *otra);
    EXPECT_GT(m.fuente.GetPendientes(), 0);
    const uint32_t leidas = m.fuente.GetTeselasLeidas();
    otra.reset();
    m.fuente.DesbloqueaVistas();
    EXPECT_TRUE(m.fuente.EsperaLecturas(5000));
    EXPECT_EQ(leidas, m.fuente.GetTeselasLeidas());
}

TEST(FondoLector, AnilloLlenoDejaElRestoEnLaVista) {
    LectorMemoria m(Fichero(), 8);
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&m.fuente, false));
    v.SetTamano(256, 192);
    m.fuente.BloqueaVistas();
    v.SetPosicion(300, 300);
    Paso(m.fuente, v);
    EXPECT_EQ(8, m.fuente.GetPendientes());
    EXPECT_EQ(TeselasVentana(v) - 8, v.GetPeticiones().size());
    Paso(m.fuente, v); // nothing was taken: the ring stays full and nothing is overwritten
    EXPECT_EQ(TeselasVentana(v) - 8, v.GetPeticiones().size());
    m.fuente.DesbloqueaVistas();
    for (int i = 0; i < 1000 && !v.GetPeticiones().empty(); ++i) {
        m.fuente.EsperaLecturas(5000);
        Paso(m.fuente, v);
    }
    Espera(m.fuente, v);
    EXPECT_TRUE(v.IsCompleto());
    EXPECT_EQ(TeselasVentana(v), m.fuente.GetTeselasLeidas());
    EXPECT_EQ(TeselasVentana(v), TeselasPropias(v, m.fuente, m.datos));
}

TEST(FondoLector, FicheroCortadoEnDiscoMuestraTeselasVacias) {
    const std::vector<uint8_t> datos = FicheroGenerado(64 * 6, 64 * 4);
    char plantilla[] = "/tmp/zelmar_fondo_cortadoXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(plantilla));
    const std::string ruta = std::string(plantilla) + "/CORTADO.FCDE";
    FILE* f = fopen(ruta.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(datos.size(), fwrite(datos.data(), 1, datos.size(), f));
    fclose(f);
    plat::SetCapturaTraza(CapturaTraza, nullptr);
    g_trazas.clear();
    CLectorAsincrono fuente;
    ASSERT_TRUE(fuente.Start());
    EXPECT_FALSE(fuente.AddFichero(0, "/no/such/FALTA.FCDE", nullptr));
    EXPECT_NE(std::string::npos, g_trazas.find("FALTA.FCDE"));
    ASSERT_TRUE(fuente.AddFichero(0, ruta.c_str(), nullptr));
    // Cut after its index was read: the tiles from the middle on are gone.
    const CRejillaTeselas& g = fuente.GetDirectorio(0)->GetNivel(0, 0)->rejilla;
    const uint32_t corte = g.GetOffset(0, 2);
    std::filesystem::resize_file(ruta, corte);
    CMosaicoFondo v;
    ASSERT_TRUE(v.Init(&fuente, false));
    v.SetTamano(64 * 6, 64 * 4);
    v.SetPosicion(0, 0);
    Paso(fuente, v);
    Espera(fuente, v);
    EXPECT_TRUE(v.IsCompleto()); // nothing left waiting for tiles that will never come
    for (uint32_t fila = 0; fila < 4; ++fila)
        for (uint32_t c = 0; c < 6; ++c) {
            EXPECT_EQ(TESELA_LISTA, v.GetEstadoRanura(c, fila)->estado) << c << "," << fila;
            EXPECT_EQ(fila < 2 ? 1 : 0, v.GetRanura(c, fila)->hasDatos) << c << "," << fila;
        }
    EXPECT_NE(std::string::npos, g_trazas.find("tile (0, 2) of picture set 0 could not be read"));
    plat::SetCapturaTraza(nullptr, nullptr);
    v.Free();
    fuente.Close();
    std::filesystem::remove_all(plantilla);
}

TEST(FondoLector, CerrarParaElHiloYLoQueSigueSeRechaza) {
    CLectorAsincrono fuente;
    EXPECT_FALSE(fuente.Start(0));
    EXPECT_FALSE(fuente.IsAbierta());
    const std::vector<uint8_t>& datos = Fichero();
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        ASSERT_TRUE(fuente.Start(16));
        auto f = std::make_unique<CFicheroFondo>();
        ASSERT_EQ(0, f->LoadMemoria(0, datos.data(), datos.size(), "HILO.FCDE", nullptr));
        ASSERT_TRUE(fuente.AddFicheroCargado(std::move(f)));
        CMosaicoFondo v;
        ASSERT_TRUE(v.Init(&fuente, true));
        v.SetTamano(256, 192);
        v.SetPosicion(200, 100);
        Paso(fuente, v); // closed with requests in the ring and the worker busy on them
        EXPECT_TRUE(fuente.Close());
        EXPECT_EQ(nullptr, fuente.GetDirectorio(0));
        EXPECT_FALSE(fuente.SendPeticiones(0));
        EXPECT_FALSE(fuente.AddCliente(&v));
        EXPECT_FALSE(fuente.AddFichero(0, "X.FCDE", nullptr));
    }
}

TEST(FondoLector, UnLectorParaVariosEscenariosSirveACadaVistaSuFichero) {
    // Every scenario's background in the one reader, each under its own key: two views scrolling at
    // once, each must get its own file's bytes (the thread sanitizer watches this one too).
    LectorMemoria m(Fichero());
    const std::vector<uint8_t> otro = FicheroGenerado(64 * 10, 64 * 8, {0});
    auto f = std::make_unique<CFicheroFondo>();
    ASSERT_EQ(0, f->LoadMemoria(1, otro.data(), otro.size(), "OTRO.FCDE", nullptr));
    ASSERT_TRUE(m.fuente.AddFicheroCargado(std::move(f)));
    ASSERT_NE(m.fuente.GetDirectorio(1), nullptr);
    EXPECT_EQ(m.fuente.GetDirectorio(2), nullptr);
    CMosaicoFondo v0, v1;
    ASSERT_TRUE(v0.Init(&m.fuente, false));
    ASSERT_TRUE(v1.Init(&m.fuente, false));
    v0.SetTamano(256, 192);
    v1.SetTamano(256, 192);
    v0.SetImagen(0, 0, 1.0f, false);
    v1.SetImagen(1, 0, 1.0f, false);
    for (int i = 0; i < 120; ++i) {
        v0.SetPosicion(float(20 + 9 * i), float(40 + i % 7));
        v1.SetPosicion(float(10 + 3 * i), float(30 - i % 5));
        Paso(m.fuente, v0);
        Paso(m.fuente, v1);
    }
    Espera(m.fuente, v0);
    Espera(m.fuente, v1);
    EXPECT_EQ(v1.GetClave(), 1);
    EXPECT_EQ(TeselasVentana(v0), TeselasPropias(v0, m.fuente, m.datos, 0));
    EXPECT_EQ(TeselasVentana(v1), TeselasPropias(v1, m.fuente, otro, 1));
}
