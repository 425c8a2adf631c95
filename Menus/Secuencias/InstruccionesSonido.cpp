// The sound family of the line script: speech with its speaking face, the looped music speech and its
// fade-out, and the single actions on every sound, the master volume, the mission's music and the face.
#include <algorithm>

#include "Menus/Secuencias/InstruccionesSecuencia.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Textos/CarpetasVoz.h"

namespace {

// Speech on this channel goes through the MusicaVoz calls and the rest through the plain Voz
// calls, so start, stop, pause and end of line all branch on it.
constexpr int32_t kCanalMusica = 6;
// Bounds the joined folder and file name; a FILE without ESP is already cut by CadenaSecuencia.
constexpr size_t kMaxRuta = 259;

// m_handle is the state of the line: Start sets it, Para clears it, and 0 means there is nothing
// to stop, pause or turn down.
class CInstrSonido : public CInstruccionEnCurso {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        CInstruccionEnCurso::Load(d, p, canal);
        m_fichero = CadenaSecuencia(p, "FILE");
        // A speaker's line lies in his kind's speech folder; without a known kind the file is as written.
        if (!m_fichero.empty() && p && p->GetHijo("ESP"))
            m_fichero = (std::string(GetCarpetaVozTipo(CadenaSecuencia(p, "ESP").c_str())) + m_fichero).substr(0, kMaxRuta);
        // The face fields go back to their defaults first, so a second Load without ANIM_CARA does
        // not keep the earlier face.
        m_cara = CSecuenciaBriefing::kSinCara;
        m_hablar = m_quieto = -1;
        m_mantener = 20;
        if (p && p->GetHijo("ANIM_CARA")) {
            IEntornoSecuencia& e = Entorno();
            m_cara = e.GetIdCara(CadenaSecuencia(p, "ANIM_CARA").c_str());
            // HABLAR and QUIETO are the fallbacks; ANIM_SEC and ANIM_SEC_MANTENER below replace
            // them one by one.
            m_hablar = e.FindAnimacion(m_cara, "HABLAR");
            m_quieto = e.FindAnimacion(m_cara, "QUIETO");
            // MANTENER_CARA wins over the time and gives -1; an explicit time of 0 makes Finish
            // hide the face at once.
            m_mantener = p->GetBool("MANTENER_CARA", false) ? -1 : p->GetInt("TIME_MANTENER_CARA", 20);
            if (p->GetHijo("ANIM_SEC"))
                m_hablar = e.FindAnimacion(m_cara, CadenaSecuencia(p, "ANIM_SEC").c_str());
            if (p->GetHijo("ANIM_SEC_MANTENER"))
                m_quieto = e.FindAnimacion(m_cara, CadenaSecuencia(p, "ANIM_SEC_MANTENER").c_str());
        }
        // The file decides the result: a line with a face but no FILE still counts as not loaded.
        if (m_fichero.empty()) m_bCargada = false;
        return m_bCargada ? 0 : 1;
    }
    void Free() override {
        Para();
        CInstruccionEnCurso::Free();
    }
    void Start() override {
        IEntornoSecuencia& e = Entorno();
        if (!m_fichero.empty()) {
            if (m_canal == kCanalMusica) {
                // The fade-out starts from the same 0.4 share of the game's music volume, so at an
                // unchanged setting its first step follows on without a jump: a volume of 1.0
                // plays at 0.4.
                m_handle = uint32_t(e.PlayMusicaVoz(m_fichero.c_str(), e.GetVolumenMusicaJuego() * 0.4f));
                // CInstrFadeOutMusica finds the speech to turn down through this pointer.
                m_dueno->m_vozMusica = this;
            } else {
                m_handle = e.PlayVoz(m_fichero.c_str());
            }
        }
        if (HasCara()) m_dueno->ShowCara(m_cara, m_hablar, m_quieto, -1);
        CInstruccionEnCurso::Start();
    }
    // A plain voice ends the line when it stops sounding. On the music channel the line runs until
    // its handle is 0, which the fade-out brings about through Para. A start that gave no handle
    // ends at the first tick.
    void TickEnCurso() override {
        if (!m_handle || (m_canal != kCanalMusica && !Entorno().IsVozSonando(m_handle))) m_bFinPedido = true;
    }
    void Finish() override {
        Para();
        if (!HasCara()) return;
        // Any value but 0 goes to the owner's face count, -1 included, so the face outlasts the
        // speech.
        if (m_mantener != 0)
            m_dueno->SetCuentaCara(m_mantener);
        else
            m_dueno->HideCara();
    }
    void Pausa() override { PausaSonido(true); }
    void Reanuda() override { PausaSonido(false); }
    bool HasCara() const { return m_cara != CSecuenciaBriefing::kSinCara; }
    // The fade-out turns the music speech down by its handle or its file.
    void SetVolumen(float volumen, bool porHandle) {
        if (m_handle) Entorno().SetVolumenMusicaVoz(int32_t(m_handle), m_fichero.c_str(), volumen, porHandle);
    }
    // Finish, Free and the fade-out can each call this for the same speech; clearing the handle
    // makes the later calls do nothing.
    void Para() {
        if (!m_handle) return;
        if (m_canal == kCanalMusica)
            Entorno().StopMusicaVoz(int32_t(m_handle));
        else
            Entorno().StopVoz(m_handle);
        m_handle = 0;
    }

    uint32_t m_handle = 0;
    std::string m_fichero;
    int32_t m_cara = CSecuenciaBriefing::kSinCara, m_hablar = -1, m_quieto = -1, m_mantener = 20;

private:
    void PausaSonido(bool pausa) {
        if (!m_handle) return;
        if (m_canal == kCanalMusica)
            Entorno().PausaMusicaVoz(int32_t(m_handle), pausa);
        else
            Entorno().PausaVoz(m_handle, pausa);
    }
};

class CInstrFadeOutMusica : public CInstruccionEnCurso {
public:
    void Start() override {
        m_volumen = Entorno().GetVolumenMusicaJuego() * 0.4f;
        // Null when no speech is registered; the fade then still counts down and ends the line in
        // the usual time.
        m_musica = dynamic_cast<CInstrSonido*>(m_dueno->m_vozMusica);
        CInstruccionEnCurso::Start();
    }
    void TickEnCurso() override {
        CInstrSonido* musica = m_musica && m_musica->m_canal == kCanalMusica ? m_musica : nullptr;
        // Tested before the lowering, so the speech gets one tick at volume 0 before it is
        // stopped. From 0.4, steps of 0.025 take about 16 ticks.
        if (m_volumen <= 0) {
            m_bFinPedido = true;
            if (musica) musica->Para();
            return;
        }
        m_volumen = std::max(m_volumen - 0.025f, 0.0f);
        if (musica) musica->SetVolumen(m_volumen, m_dueno->m_bRunJuego);
    }
    float m_volumen = 0;
    CInstrSonido* m_musica = nullptr;
};

class CInstrSoundOff : public CInstruccionSecuencia {
public:
    void Start() override {
        if (!m_dueno->m_bRunJuego) Entorno().StopSonidos();
    }
};

class CInstrVolumenCero : public CInstruccionSecuencia {
public:
    void Start() override {
        // Kept in the owner, not here, because a separate RESTORE_VOLUMEN line reads it back; it
        // must be read before the volume is set to 0.
        m_dueno->m_volumenGuardado = Entorno().GetVolumen();
        Entorno().SetVolumen(0);
    }
};

class CInstrRestoreVolumen : public CInstruccionSecuencia {
public:
    void Start() override { Entorno().SetVolumen(m_dueno->GetVolumenGuardado()); }
};

class CInstrEnmudeceMusica : public CInstruccionSecuencia {
public:
    void Start() override { Entorno().EnmudeceMusica(); }
};

class CInstrQuitarCara : public CInstruccionSecuencia {
public:
    void Start() override { m_dueno->HideCara(); }
};

} // namespace

std::unique_ptr<CInstruccionSecuencia> CreaInstrSonido(ClaseInstr c) {
    switch (c) {
    case ClaseInstr::SONIDO:
        return std::make_unique<CInstrSonido>();
    case ClaseInstr::FADE_OUT_MUSICA:
        return std::make_unique<CInstrFadeOutMusica>();
    case ClaseInstr::SOUND_OFF:
        return std::make_unique<CInstrSoundOff>();
    case ClaseInstr::VOLUMEN_CERO:
        return std::make_unique<CInstrVolumenCero>();
    case ClaseInstr::RESTORE_VOLUMEN:
        return std::make_unique<CInstrRestoreVolumen>();
    case ClaseInstr::ENMUDECE_MUSICA:
        return std::make_unique<CInstrEnmudeceMusica>();
    case ClaseInstr::QUITAR_CARA:
        return std::make_unique<CInstrQuitarCara>();
    default:
        return nullptr;
    }
}
