// Fuzzes the line-script player: the input is a script in the tag-tree text form; what loads is stepped
// over a game that has two views, plays every sound for a while, opens every video and finds every
// picture, sent messages and events, paused, skipped, and stepped again.
#include "EntornoFuzz.h"

#include "Menus/Secuencias/CSecuenciaBriefing.h"

#include <string>

namespace {

// A video that always reports itself open and ends by count: the counter advances in IsTerminado,
// not in Frame, so the 31st query is the first to answer true. It is mutable because that query is
// const.
class CVideoFuzz : public IVideoSecuencia {
public:
    bool IsAbierto() const override { return true; }
    bool IsTerminado() const override { return ++m_cuadros > 30; }
    void Frame(CSuperficieDibujo*) override {}
    void Pause(bool) override {}
    mutable int m_cuadros = 0;
};

class CEntornoFuzz : public IEntornoSecuencia {
public:
    int tick = 0;
    // The handle carries the start time and is never 0: a voice started at tick 5 gets 6 and
    // IsVozSonando holds while tick is below 26.
    uint32_t PlayVoz(const char*) override { return uint32_t(tick + 1); }
    bool IsVozSonando(uint32_t h) override { return tick < int(h) + 20; }
    int32_t PlayMusicaVoz(const char*, float) override { return tick + 1; }
    int32_t GetIdCara(const char*) override { return 3; }
    int32_t FindAnimacion(int32_t, const char*) override { return 1; }
    int32_t FindFlag(const char*) override { return 0; }
    bool GetFlag(int32_t) override { return tick % 2 != 0; }
    const char* GetNombreMision() override { return "DEMO"; }
    void* LoadLibreria(const char*) override { return &m_libreria; }
    // Any non-null address will do as a picture; it points at an int, so nothing may read pixels
    // through it.
    const void* GetImagen(void*, const char*) override { return &m_libreria; }
    // No pointer is kept here, so whoever receives the video has to delete it.
    IVideoSecuencia* OpenVideo(const char*, bool, const int32_t[4], bool) override { return new CVideoFuzz; }
    bool HayVista(int32_t v) override { return v >= 0 && v < 2; }
    int32_t GetNumEscenario(const char*) override { return 0; }
    bool GetPosicionBicho(const char*, float p[3]) override {
        p[0] = p[1] = p[2] = 1;
        return true;
    }
    bool IsMoviendose(int32_t) override { return tick % 7 != 0; }
    // Of the two views HayVista accepts, 0 is flat and 1 is 3D, so a script can reach both kinds.
    bool Is3D(int32_t v) override { return v == 1; }

private:
    int m_libreria = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    const std::string texto(reinterpret_cast<const char*>(datos), tam);
    CFicheroEtiquetas* doc = entorno.parser.ParseTexto(texto.c_str(), nullptr);
    if (!doc) return 0;
    // Declared before the sequence, which is given its address, so it is destroyed after it.
    CEntornoFuzz juego;
    CSecuenciaBriefing s;
    s.SetEntorno(&juego);
    if (s.LoadDocumento(doc->GetRaiz(), "fuzz") == 0) {
        for (int i = 0; i < 200; ++i) {
            // Set before Tick, since the voices, flags and movement answers are all computed from
            // it.
            juego.tick = i;
            if (s.Tick()) break;
            s.Draw(nullptr);
            if (i == 20) s.OnEvento(0x41424344);
            if (i == 30) s.OnMensaje("HOLA");
            if (i == 50) s.Skip();
            // Set after the Tick of step 60 and cleared after that of 61, so exactly one Tick runs
            // paused.
            if (i == 60) s.SetPausa(true);
            if (i == 61) s.SetPausa(false);
        }
        // Skipping and ticking must also hold on a sequence that has already ended.
        s.Skip();
        s.Tick();
    }
    // Reached after a failed load too, and before Release, so the tree outlives the loaded
    // sequence.
    s.Unload();
    entorno.parser.Release(doc);
    return 0;
}
