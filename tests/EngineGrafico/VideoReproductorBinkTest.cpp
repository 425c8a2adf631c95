// The ".BIK" player: container directories, where frames land in the back buffer, and the frame
// delivery around the end of a video.
#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Video/CReproductorBink.h"
#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/Reloj.h"
#include "tests/Plataforma/VideoClipPrueba.h"
#include "utils/LittleEndian.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace prueba_video;

namespace {

struct Entrada {
    std::string nombre;
    uint32_t offset;
};

// Appends a directory of the given entries and the given count (the real one unless a test lies).
void AddDirectorio(std::vector<uint8_t>& c, const std::vector<Entrada>& entradas, int64_t cuenta = -1) {
    for (const auto& e : entradas) {
        uint8_t bytes[CReproductorBink::TAM_ENTRADA] = {};
        memcpy(bytes, e.nombre.data(),
               std::min<size_t>(e.nombre.size(), CReproductorBink::TAM_NOMBRE_ENTRADA));
        le::Store32(bytes + CReproductorBink::TAM_NOMBRE_ENTRADA, e.offset);
        c.insert(c.end(), bytes, bytes + sizeof bytes);
    }
    uint8_t n[4];
    le::Store32(n, uint32_t(cuenta < 0 ? entradas.size() : cuenta));
    c.insert(c.end(), n, n + 4);
}

// Runs the clock one step per read, so the player's wait for the next frame ends at once.
class VideoReproductorBink : public ::testing::Test {
protected:
    void SetUp() override {
        m_reloj.SetPasoPorLectura(5000);
        plat::SetReloj(&m_reloj);
    }
    void TearDown() override { plat::SetReloj(nullptr); }
    plat::CRelojManual m_reloj;
    CCarpetaTemporal m_tmp;
};

} // namespace

TEST_F(VideoReproductorBink, DamagedOrMissingDirectoryEntriesFailCleanly) {
    const std::vector<uint8_t> datos(100, 0x55);
    std::vector<uint8_t> largoNombre = datos;
    AddDirectorio(largoNombre, {{std::string(256, 'A'), 0}});
    std::vector<uint8_t> demasiadas = datos;
    AddDirectorio(demasiadas, {{"A.BIK", 0}}, 0x01000000);
    std::vector<uint8_t> fuera = datos;
    AddDirectorio(fuera, {{"A.BIK", 100}});
    std::vector<uint8_t> ausente = datos;
    AddDirectorio(ausente, {{"B.BIK", 0}});
    const struct {
        const char* caso;
        std::vector<uint8_t> bytes;
    } casos[] = {
        {"shorter than a count", {1, 0}},
        {"count beyond the file", demasiadas},
        {"name without its terminator", largoNombre},
        {"offset inside the directory", fuera},
        {"name not there", ausente},
    };
    for (const auto& c : casos) {
        plat::CFuenteFicheroVideo f;
        ASSERT_EQ(0, f.Open(m_tmp.Escribe("CONT.DAT", c.bytes).c_str()));
        CCapturaTraza traza;
        int64_t inicio = -1, fin = -1;
        EXPECT_NE(0, CReproductorBink::BuscaEntrada(f, "A.BIK", inicio, fin)) << c.caso;
        EXPECT_FALSE(traza.lineas.empty()) << c.caso;
    }
}

TEST_F(VideoReproductorBink, ContainerPlaysTheFirstEntryOfANameWithinItsOwnBytes) {
    // Right after the first video lie more frames of its kind: read past its end, it would grow.
    const auto clip1 = ClipY4M(8, 6, 15, 3), clip2 = ClipY4M(10, 4, 15, 7);
    auto mas = ClipY4M(8, 6, 15, 4);
    mas.erase(mas.begin(), std::find(mas.begin(), mas.end(), uint8_t('\n')) + 1);
    std::vector<uint8_t> c; // something before the first video
    c.reserve(16 + clip1.size() + mas.size() + clip2.size() + 256);
    c.resize(16, 0);
    const uint32_t offMas = 16 + uint32_t(clip1.size()), offClip2 = offMas + uint32_t(mas.size());
    c.insert(c.end(), clip1.begin(), clip1.end());
    c.insert(c.end(), mas.begin(), mas.end());
    c.insert(c.end(), clip2.begin(), clip2.end());
    AddDirectorio(c, {{"OTRO.BIK", offMas}, {"INTRO.BIK", 16}, {"intro.bik", offClip2}});
    const std::string cont = m_tmp.Escribe("VIDEOS.DAT", c);

    std::vector<uint16_t> buf(10 * 6);
    CDestinoVideoMemoria destino(buf.data(), 20, 10, 6);
    CReproductorBink r;
    r.SetDestino(&destino);
    ASSERT_EQ(0, r.Open("Intro.Bik", 0, cont.c_str()));
    EXPECT_EQ(8, r.GetAncho());
    EXPECT_EQ(3u, r.GetVideo().GetNumFotogramas()) << "the video stops where the next one begins";
    EXPECT_TRUE(r.NextFrame());

    CCapturaTraza traza;
    EXPECT_EQ(1, r.Open("NINGUNO.BIK", 0, cont.c_str()));
    EXPECT_FALSE(r.IsAbierto());
    EXPECT_TRUE(r.IsTerminado());
    EXPECT_FALSE(r.NextFrame());
}

TEST_F(VideoReproductorBink, OpenFailsWithoutAVideoOrSomewhereToDrawIt) {
    CCapturaTraza traza;
    const std::string clip = m_tmp.Escribe("CLIP.BIK", ClipY4M(8, 6, 15, 3));
    CReproductorBink r;
    EXPECT_EQ(1, r.Open(clip.c_str(), 0, nullptr)) << "no destination";
    CDestinoVideoMemoria sinBuffer;
    r.SetDestino(&sinBuffer);
    EXPECT_EQ(1, r.Open(clip.c_str(), 0, nullptr)) << "destination not available";
    std::vector<uint16_t> buf(8 * 6);
    CDestinoVideoMemoria destino(buf.data(), 16, 8, 6);
    r.SetDestino(&destino);
    EXPECT_EQ(1, r.Open(m_tmp.Ruta("NO_EXISTE.BIK").c_str(), 0, nullptr));
    EXPECT_EQ(1, r.Open(nullptr, 0, nullptr));
    EXPECT_FALSE(r.IsAbierto());
    EXPECT_FALSE(r.NextFrame());
}

// The frame is centred vertically in the back buffer at x = 0 and cut to it; nothing past the
// buffer's lines or width is written.
TEST_F(VideoReproductorBink, FramesLandCentredAndCutToTheBackBuffer) {
    const struct {
        int anchoVideo, altoVideo, anchoBuf, altoBuf, y;
    } casos[] = {
        {16, 480, 800, 600, 60},   // the usual screen: from line 60
        {16, 600, 800, 600, 0},    // a full-height video from line 0
        {16, 480, 640, 480, 0},    // a smaller back buffer
        {680, 600, 640, 480, -60}, // taller and wider than the back buffer: its middle lines, its left part
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.anchoVideo) + "x" + std::to_string(c.altoVideo) + " into " +
                     std::to_string(c.anchoBuf) + "x" + std::to_string(c.altoBuf));
        const std::string clip = m_tmp.Escribe("CLIP.BIK", ClipY4M(c.anchoVideo, c.altoVideo, 15, 1));
        // Guard columns and lines around the back buffer catch any write outside it.
        const int pitchPix = c.anchoBuf + 8;
        const uint16_t guarda = 0xABCD;
        std::vector<uint16_t> mem(size_t(pitchPix) * (c.altoBuf + 2), guarda);
        CDestinoVideoMemoria destino(mem.data(), pitchPix * 2, c.anchoBuf, c.altoBuf);
        CReproductorBink r;
        r.SetDestino(&destino);
        ASSERT_EQ(0, r.Open(clip.c_str(), 0, nullptr));
        ASSERT_TRUE(r.NextFrame());
        for (int fila = 0; fila < c.altoBuf + 2; ++fila) {
            const int filaVideo = fila - c.y;
            const bool dentroAlto = fila < c.altoBuf && filaVideo >= 0 && filaVideo < c.altoVideo;
            for (int x = 0; x < pitchPix; x += 3) {
                const uint16_t v = mem[size_t(fila) * pitchPix + x];
                if (dentroAlto && x < std::min(c.anchoBuf, c.anchoVideo))
                    ASSERT_NEAR(Gris565(Luma(0, filaVideo)) >> 11, v >> 11, 1)
                        << "line " << fila << " x " << x;
                else
                    ASSERT_EQ(guarda, v) << "line " << fila << " x " << x;
            }
        }
    }
}

// Without a destination of its own the player draws into the device's back buffer, which the caller then
// presents; without a device it cannot open.
TEST_F(VideoReproductorBink, WithoutADestinationFramesGoToTheDevicesBackBuffer) {
    const std::string clip = m_tmp.Escribe("CLIP.BIK", ClipY4M(8, 6, 15, 3));
    CReproductorBink r;
    EXPECT_EQ(1, r.Open(clip.c_str(), 0, nullptr)) << "no device";

    CDispositivoD3D disp;
    g_pDispositivoD3D = &disp;
    ASSERT_EQ(0, disp.Create(CDescModoVideo{16, 10, 16, 1}, nullptr));
    ASSERT_EQ(0, r.Open(clip.c_str(), 0, nullptr));
    EXPECT_EQ(uint32_t(plat::FORMATO_VIDEO_R5G6B5) + CReproductorBink::COPIA_SIN_SALTOS, r.GetFlagsCopia());
    ASSERT_TRUE(r.NextFrame());
    ASSERT_EQ(0, disp.Present());
    const plat::CSuperficieMemoria& captura = disp.GetDispositivo()->GetCaptura();
    for (int fila = 0; fila < 10; ++fila) {
        const int filaVideo = fila - 2; // (10 - 6) / 2
        if (filaVideo >= 0 && filaVideo < 6)
            EXPECT_NEAR(Gris565(Luma(0, filaVideo)) >> 11, captura.GetPixel(3, fila) >> 11, 1) << fila;
        else
            EXPECT_EQ(0, captura.GetPixel(3, fila)) << fila;
        EXPECT_EQ(0, captura.GetPixel(12, fila)) << "past the video's width, line " << fila;
    }
    r.Close();
    disp.Destroy();
    g_pDispositivoD3D = nullptr;
    d3d::ResetConfiguracionAdaptador();
}

TEST_F(VideoReproductorBink, NonLoopingVideoStopsFourFramesFromItsEndLoopingGoesOn) {
    const std::string clip = m_tmp.Escribe("CLIP.BIK", ClipY4M(4, 2, 15, 8));
    std::vector<uint16_t> buf(4 * 2);
    CDestinoVideoMemoria destino(buf.data(), 8, 4, 2);
    CReproductorBink r;
    r.SetDestino(&destino);

    ASSERT_EQ(0, r.Open(clip.c_str(), CReproductorBink::OPCION_FOTOGRAMA_ENTERO, nullptr));
    EXPECT_EQ(uint32_t(plat::FORMATO_VIDEO_R5G6B5) + CReproductorBink::COPIA_SIN_SALTOS +
                  CReproductorBink::COPIA_ENTERA,
              r.GetFlagsCopia());
    int entregados = 0;
    for (int i = 0; i < 20 && r.NextFrame(); ++i)
        ++entregados;
    EXPECT_EQ(4, entregados) << "frame 4 of 8 is the last one shown";
    EXPECT_TRUE(r.IsTerminado());

    ASSERT_EQ(0, r.Open(clip.c_str(), CReproductorBink::OPCION_BUCLE, nullptr));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(r.NextFrame()) << i;
    r.Pause(true);
    EXPECT_TRUE(r.IsPaused());
    EXPECT_FALSE(r.NextFrame()) << "a paused video delivers nothing and does not hang";
    r.Pause(false);
    EXPECT_TRUE(r.NextFrame());
}

TEST_F(VideoReproductorBink, Option4PlaysAt25FramesASecond) {
    const std::string clip = m_tmp.Escribe("CLIP.BIK", ClipY4M(4, 2, 15, 3));
    std::vector<uint16_t> buf(4 * 2);
    CDestinoVideoMemoria destino(buf.data(), 8, 4, 2);
    CReproductorBink r;
    r.SetDestino(&destino);
    int32_t num, den;
    ASSERT_EQ(0, r.Open(clip.c_str(), 0, nullptr));
    r.GetVideo().GetFotogramasPorSegundo(num, den);
    EXPECT_EQ(15, num / den);
    ASSERT_EQ(0, r.Open(clip.c_str(), CReproductorBink::OPCION_25FPS, nullptr));
    r.GetVideo().GetFotogramasPorSegundo(num, den);
    EXPECT_EQ(25, num / den);
}

// A video of one frame in ten seconds: the player tells how long until the next frame and sleeps
// that long, never spinning on the clock (this clock only moves when slept on).
TEST_F(VideoReproductorBink, ASlowVideoSleepsUntilItsNextFrame) {
    m_reloj.SetPasoPorLectura(0);
    std::vector<uint8_t> bytes = ClipY4M(4, 2, 1, 12);
    std::string texto(bytes.begin(), bytes.end());
    texto.replace(texto.find(" F1:1 "), 6, " F1:10 ");
    const std::string clip = m_tmp.Escribe("LENTO.BIK", std::vector<uint8_t>(texto.begin(), texto.end()));
    std::vector<uint16_t> buf(4 * 2);
    CDestinoVideoMemoria destino(buf.data(), 8, 4, 2);
    CReproductorBink r;
    r.SetDestino(&destino);
    ASSERT_EQ(0, r.Open(clip.c_str(), 0, nullptr));
    EXPECT_EQ(0, r.GetEspera());
    ASSERT_TRUE(r.NextFrame());
    EXPECT_EQ(10000000, r.GetEspera());
    const int64_t antes = m_reloj.Microsegundos();
    ASSERT_TRUE(r.NextFrame());
    EXPECT_EQ(10000000, m_reloj.Microsegundos() - antes);
    r.Pause(true);
    EXPECT_GT(r.GetEspera(), 0);
    EXPECT_FALSE(r.NextFrame());
}
