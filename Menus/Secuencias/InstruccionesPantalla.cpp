// The screen family of the line script: a picture of a library, a text of the mission's table in a box,
// a full-screen colour fade, a video, and the clip opened ahead of its line.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Menus/Secuencias/InstruccionesSecuencia.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {

// These commands put pictures, texts, fades and videos on the screen, most of them running on a
// channel after their line. Load reads the keys, Start fetches what is to be shown, DrawEnCurso
// paints it each frame, and TickEnCurso raises m_bFinPedido when it is over. The preload command
// is the exception: it ends with its line and leaves an open clip with the player, where a later
// video line marked PRECARGADO collects it. This constant is the longest path, in characters, that
// the picture command passes on.
constexpr size_t kLargoRuta = 259;

// Longer strings lose their tail and shorter ones pass unchanged; the argument is a copy, so the
// caller's string stays whole.
std::string Corta(std::string s) {
    if (s.size() > kLargoRuta) s.resize(kLargoRuta);
    return s;
}

// Holds a use of the picture's library from Start until Finish or Free, and the picture pointer is
// kept only as long as that use.
class CInstrBmp : public CInstruccionEnCurso {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        CInstruccionEnCurso::Load(d, p, canal);
        m_bDirMision = p && p->GetBool("DIRMIS", false);
        m_lib = CadenaSecuencia(p, "LIB");
        m_bmp = CadenaSecuencia(p, "BMP");
        int32_t pos[2] = {0, 0};
        ListaEnteros(p, "POS", pos, 2);
        m_x = pos[0];
        m_y = pos[1];
        return 0;
    }
    void Free() override {
        Suelta();
        CInstruccionEnCurso::Free();
    }
    void Start() override {
        IEntornoSecuencia& e = Entorno();
        // The mission's folder is looked up when the picture shows: the line may load before it is known.
        const char* mision = e.GetNombreMision();
        // Without a library name, a picture name and a mission name nothing is loaded, and the
        // command runs without drawing.
        if (!m_lib.empty() && !m_bmp.empty() && mision) {
            // With DIRMIS, mission "M1" and library "L" this gives DATA\MISIONES\M1\L. The mission
            // name and its folder are cut before the library name is added, and the whole is cut
            // again when loading.
            const std::string ruta = m_bDirMision ? Corta("DATA\\MISIONES\\" + Corta(mision) + "\\") + m_lib
                                                  : "DATA\\BRIEFING\\" + m_lib;
            m_libreria = e.LoadLibreria(Corta(ruta).c_str());
            if (m_libreria) m_imagen = e.GetImagen(m_libreria, m_bmp.c_str());
        }
        CInstruccionEnCurso::Start();
    }
    void Finish() override { Suelta(); }
    void DrawEnCurso(CSuperficieDibujo* s) override {
        if (m_imagen) Entorno().DrawImagen(s, m_imagen, m_x, m_y);
    }
    // Clearing both pointers makes a second call harmless, so Finish followed by Free releases the
    // library once.
    void Suelta() {
        if (m_libreria) Entorno().ReleaseLibreria(m_libreria);
        m_libreria = nullptr;
        m_imagen = nullptr;
    }
    bool m_bDirMision = false;
    std::string m_lib, m_bmp;
    int32_t m_x = 0, m_y = 0;
    void* m_libreria = nullptr;
    const void* m_imagen = nullptr;
};

class CInstrTexto : public CInstruccionEnCurso {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        CInstruccionEnCurso::Load(d, p, canal);
        std::string id = CadenaSecuencia(p, "FLITEXTO");
        // A line without FLITEXTO packs "----" as its id instead of failing to load.
        m_id = PackCodigo(id.empty() ? "----" : id.c_str());
        m_activo = p ? p->GetInt("TICKS_ACTIVO", 0) : 0;
        m_ancho = p ? p->GetInt("ANCHURA", 400) : 400;
        int32_t pos[2] = {150, 50};
        ListaEnteros(p, "POS", pos, 2);
        m_x = pos[0];
        m_y = pos[1];
        return 0;
    }
    void Start() override {
        // Emptied first because GetTexto may find no table; a text left from an earlier start
        // would otherwise be drawn.
        m_texto.clear();
        Entorno().GetTexto(m_id, &m_texto);
        m_cuenta = m_activo;
        CInstruccionEnCurso::Start();
    }
    void TickEnCurso() override {
        // A TICKS_ACTIVO of 0 sets no limit, and the text stays until something else ends it. With
        // 3, the third tick asks for the end. The count is refilled from m_activo at each start.
        if (m_activo != 0 && --m_cuenta <= 0) m_bFinPedido = true;
    }
    void DrawEnCurso(CSuperficieDibujo* s) override {
        if (!m_texto.empty()) Entorno().DrawTexto(s, m_texto.c_str(), m_x, m_y, m_ancho);
    }
    uint32_t m_id = 0;
    int32_t m_activo = 0, m_cuenta = 0, m_ancho = 400, m_x = 150, m_y = 50;
    std::u16string m_texto;
};

class CInstrFundido : public CInstruccionEnCurso {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        CInstruccionEnCurso::Load(d, p, canal);
        m_ticks = p ? p->GetInt("TICKS", 30) : 30;
        m_ini = p ? p->GetFloat("INI", 0.0f) : 0.0f;
        m_fin = p ? p->GetFloat("FIN", 1.0f) : 1.0f;
        // A value that is not a number would never compare: it counts as the bound it fails.
        if (!(m_ini >= 0)) m_ini = 0;
        if (!(m_fin <= 1)) m_fin = 1;
        // A start above the end is lowered to it, so the fade never runs backwards: INI 0.8 with
        // FIN 0.3 holds 0.3 throughout.
        if (m_ini > m_fin) m_ini = m_fin;
        m_bMantener = p && p->GetBool("MANTENER", false);
        int32_t rgb[3] = {0, 0, 0};
        ListaEnteros(p, "RGB", rgb, 3);
        for (int32_t& c : rgb)
            c = std::clamp(c, 0, 255);
        // Packs to RGB565: 255, 128, 0 becomes 31, 32, 0, which is 0xFC00. The clamp above keeps
        // each part within its bits; a red of 256 would give 32 and overflow its five.
        m_color = uint16_t((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | (rgb[2] >> 3));
        return 0;
    }
    void Start() override {
        m_pasados = 0;
        CInstruccionEnCurso::Start();
    }
    void TickEnCurso() override {
        // The count stops at m_ticks, so a fade held by MANTENER keeps its final opacity for as
        // long as it runs.
        if (m_pasados < m_ticks) m_pasados++;
        if (m_pasados >= m_ticks && !m_bMantener) m_bFinPedido = true;
    }
    void DrawEnCurso(CSuperficieDibujo* s) override { Entorno().DrawFundido(s, m_color, GetPasos32()); }
    // The opacity now, rounded to 32 steps.
    int32_t GetPasos32() const {
        // A length of 0 or less goes straight to the end value and avoids the division. With 30
        // ticks from 0 to 1, 15 ticks give 16 steps and 10 ticks give 10.67, rounded to 11.
        const float t = m_ticks > 0 ? float(m_pasados) / float(m_ticks) : 1.0f;
        const float opacidad = std::clamp(t * (m_fin - m_ini) + m_ini, 0.0f, 1.0f);
        return int32_t(std::lround(opacidad * 32.0f));
    }
    int32_t m_ticks = 30, m_pasados = 0;
    float m_ini = 0, m_fin = 1;
    bool m_bMantener = false;
    uint16_t m_color = 0;
};

// FILE, POS and TAM read together; false (no file) when one of them is not as it should be.
bool LeeVideo(const CNodoEtiqueta* p, std::string* fichero, int32_t rect[4], bool* ajustado) {
    *fichero = CadenaSecuencia(p, "FILE");
    const bool hayPos = p && p->GetHijo("POS"), hayTam = p && p->GetHijo("TAM");
    *ajustado = hayTam;
    // POS fills the first two numbers of the rectangle and TAM the last two. Either may be left
    // out, which keeps the caller's values, but one that is present and cannot be read rejects the
    // whole line.
    if ((hayPos && !ListaEnteros(p, "POS", rect, 2)) || (hayTam && !ListaEnteros(p, "TAM", rect + 2, 2)) ||
        fichero->empty()) {
        fichero->clear();
        return false;
    }
    return true;
}

// Plays either the clip left by a preload line or a file it opens itself, and owns the video from
// Start on.
class CInstrVideo : public CInstruccionEnCurso {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        CInstruccionEnCurso::Load(d, p, canal);
        m_bPrecargado = p && p->GetBool("PRECARGADO", false);
        // A preloaded clip brings its own file and place, so FILE, POS and TAM are not read and
        // cannot fail the line.
        if (m_bPrecargado) return 0;
        if (!LeeVideo(p, &m_fichero, m_rect, &m_bAjustado)) m_bCargada = false;
        return m_bCargada ? 0 : 1;
    }
    void Free() override {
        m_video.reset();
        CInstruccionEnCurso::Free();
    }
    void Start() override {
        if (m_bPrecargado) {
            // Taking the clip empties the player's slot, so a second PRECARGADO line gets none
            // unless another preload ran in between.
            m_video.reset(m_dueno->TakeVideoPrecargado());
        } else if (!m_fichero.empty()) {
            // Only ".AVI" in capitals is a clip; any other name is a streamed film.
            const bool clip = m_fichero.find(".AVI") != std::string::npos;
            m_video.reset(Entorno().OpenVideo(m_fichero.c_str(), clip, m_rect, m_bAjustado));
            // Marks a failed opening, which TickEnCurso ends; a missing preloaded clip does not
            // set it.
            m_bVacio = !m_video;
        }
        CInstruccionEnCurso::Start();
    }
    void DrawEnCurso(CSuperficieDibujo* s) override {
        if (m_video && m_video->IsAbierto()) m_video->Frame(s);
    }
    // A film that could not open has nothing to play; a line with no video at all stays.
    void TickEnCurso() override {
        if (m_bVacio || (m_video && (!m_video->IsAbierto() || m_video->IsTerminado()))) m_bFinPedido = true;
    }
    void Finish() override {
        // The video is paused, not destroyed: it lives until Free or until another Start replaces
        // it.
        if (m_video && m_video->IsAbierto()) m_video->Pause(true);
    }
    bool m_bPrecargado = false, m_bAjustado = false, m_bVacio = false;
    std::string m_fichero;
    int32_t m_rect[4] = {};
    std::unique_ptr<IVideoSecuencia> m_video;
};

class CInstrPrecargaVideo : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        bool ajustado = false;
        // TAM is still checked here, and a bad one refuses the line, but whether it was given is
        // not kept: Start always opens an unsized clip.
        if (!LeeVideo(p, &m_fichero, m_rect, &ajustado)) m_bCargada = false;
        return m_bCargada ? 0 : 1;
    }
    void Start() override {
        if (m_bCargada)
            m_dueno->SetVideoPrecargado(Entorno().OpenVideo(m_fichero.c_str(), true, m_rect, false));
    }
    std::string m_fichero;
    int32_t m_rect[4] = {};
};

} // namespace

// As with the flow family, null means that the class does not belong here, and a new command has
// to be loaded before it starts.
std::unique_ptr<CInstruccionSecuencia> CreaInstrPantalla(ClaseInstr c) {
    switch (c) {
    case ClaseInstr::BMP:
        return std::make_unique<CInstrBmp>();
    case ClaseInstr::TEXTO:
        return std::make_unique<CInstrTexto>();
    case ClaseInstr::FUNDIDO:
        return std::make_unique<CInstrFundido>();
    case ClaseInstr::VIDEO:
        return std::make_unique<CInstrVideo>();
    case ClaseInstr::PRECARGA_VIDEO:
        return std::make_unique<CInstrPrecargaVideo>();
    default:
        return nullptr;
    }
}
