// Fuzz target: arbitrary bytes as a video container (its directory at the end) or as a video on its
// own, played through the decoder as the player does: wait for the frame, decode it, copy it into
// 16-bit and 32-bit buffers at several offsets, move on, past the end and round again. The same bytes
// go first through the header reader a clip takes its length from without the decoder.
#include "EngineGrafico/Libreria/Video/CReproductorBink.h"
#include "EntornoFuzz.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Video/CabeceraVideo.h"
#include "Plataforma/Video/DecodificadorVideo.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

class CFuenteMemoriaVideo : public plat::IFuenteVideo {
public:
    CFuenteMemoriaVideo(const uint8_t* datos, size_t tam) : m_datos(datos), m_tam(int64_t(tam)) {}
    int32_t Read(void* destino, int32_t bytes) override {
        int64_t n = std::min<int64_t>(bytes, m_tam - m_pos);
        if (n <= 0) return 0;
        memcpy(destino, m_datos + m_pos, size_t(n));
        m_pos += n;
        return int32_t(n);
    }
    int Seek(int64_t posicion) override {
        if (posicion < 0 || posicion > m_tam) return 1;
        m_pos = posicion;
        return 0;
    }
    int64_t Tell() override { return m_pos; }
    int64_t GetSize() override { return m_tam; }

private:
    const uint8_t* m_datos;
    int64_t m_tam;
    int64_t m_pos = 0;
};

void Reproduce(std::unique_ptr<plat::IFuenteVideo> fuente) {
    plat::CDecodificadorVideo video;
    if (video.Open(std::move(fuente), plat::CParamsVideo{}) != 0) return;
    static std::vector<uint8_t> buffer(48 * 36 * 4 + 64);
    const int32_t offsets[][2] = {{0, 0}, {-3, 5}, {40, -7}};
    const uint32_t vueltas = std::min<uint32_t>(video.GetNumFotogramas(), 12) + 2;
    for (uint32_t i = 0; i < vueltas; ++i) {
        for (int espera = 0; video.Wait() && espera < 1000; ++espera) {
        }
        if (video.DoFrame() == 0) {
            for (const auto& o : offsets) {
                video.CopyToBuffer(buffer.data(), 48 * 2, 48, 36, o[0], o[1], plat::FORMATO_VIDEO_R5G6B5);
                video.CopyToBuffer(buffer.data(), 48 * 4, 48, 36, o[0], o[1], plat::FORMATO_VIDEO_X8R8G8B8);
            }
        }
        if (i == 1) video.Pause(true), video.Wait(), video.Pause(false);
        video.NextFrame();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    // Every read of the clock moves it on a frame's worth, so waits end at once.
    static plat::CRelojManual reloj;
    static bool iniciado = false;
    if (!iniciado) {
        reloj.SetPasoPorLectura(20000);
        plat::SetReloj(&reloj);
        iniciado = true;
    }
    if (tam < 1) return 0;
    const bool contenedor = datos[0] & 1;
    ++datos, --tam;
    if (!contenedor) {
        CFuenteMemoriaVideo cabecera(datos, tam);
        plat::CCabeceraVideo c;
        plat::LeeCabeceraVideo(cabecera, c);
        Reproduce(std::make_unique<CFuenteMemoriaVideo>(datos, tam));
        return 0;
    }
    std::string ruta = entorno.Escribe("VIDEOS.BIK", datos, tam);
    auto fuente = std::make_unique<plat::CFuenteFicheroVideo>();
    int64_t inicio = 0, fin = 0;
    if (fuente->Open(ruta.c_str()) != 0 ||
        CReproductorBink::BuscaEntrada(*fuente, "intro.bik", inicio, fin) != 0 ||
        fuente->SetTramo(inicio, fin) != 0)
        return 0;
    plat::CCabeceraVideo c;
    plat::LeeCabeceraVideo(*fuente, c);
    if (fuente->Seek(0) != 0) return 0;
    Reproduce(std::move(fuente));
    return 0;
}
