// The flow family of the line script: waits, stops, jumps, the Escape target, mission events and script
// messages, and the switches of the game under the script (run, draw, invulnerability, the cursor).
#include <strings.h>

#include "Menus/Secuencias/InstruccionesSecuencia.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {

// These commands steer the script and switch parts of the game, and show nothing themselves. A
// loader reads the line's keys and turns label and flag names into indices; Start then acts
// through the owning player, for jumps and channel stops, or through its environment. The waits
// work in IsEsperando, which answers true while the line has to wait. Labels are resolved in Load
// because the player keeps its label table only while a script loads.
class CInstrRunJuego : public CInstruccionSecuencia {
public:
    void Start() override { m_dueno->m_bRunJuego = m_valor != 0; }
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        m_valor = v;
        return 0;
    }
    int32_t m_valor = 0;
};

// Two switches are kept apart: the player's m_bDrawJuego follows the value at every start, while
// the mission's own is left as it was when the value is 0 without PARASIEMPRE.
class CInstrDrawJuego : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        m_valor = v;
        m_bSiempre = p && p->GetBool("PARASIEMPRE", false);
        return 0;
    }
    void Start() override {
        m_dueno->m_bDrawJuego = m_valor != 0;
        // Hidden only during the script unless for ever: the mission's own switch goes off only then.
        if (m_valor)
            Entorno().SetDibujoMision(true);
        else if (m_bSiempre)
            Entorno().SetDibujoMision(false);
        // Ambient sound follows the value alone, so a hide that is not for ever silences it too,
        // and a later line with a non-zero value turns it back on.
        Entorno().SetSonidosAmbiente(m_valor != 0);
    }
    int32_t m_valor = 0;
    bool m_bSiempre = false;
};

class CInstrInvulnerable : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        m_valor = v;
        return 0;
    }
    // Any non-zero value switches it on. The member's 1 holds only until Load stores the line's
    // value.
    void Start() override { Entorno().SetInvulnerable(m_valor != 0); }
    int32_t m_valor = 1;
};

// It has no keys of its own, so the base loader serves it.
class CInstrCursorOff : public CInstruccionSecuencia {
public:
    void Start() override { Entorno().OcultaCursor(); }
};

// WAIT (kind 1, its own count) and the waits for a channel's running command to end.
class CInstrEspera : public CInstruccionSecuencia {
public:
    // `tipo` is both the kind and the channel: 1 counts the line's own TIMER, any other value is
    // the channel to wait for. The count is a copy, so m_timer keeps what was read.
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t tipo) override {
        CInstruccionSecuencia::Load(d, p, tipo);
        m_tipo = tipo;
        m_cuenta = m_timer;
        m_bBarrera = false;
        return 0;
    }
    bool IsEsperando() const override {
        // Asking is what counts down, so a second question in the same step would shorten the
        // wait. With a TIMER of 3 the answers are true, true, false; with 0 or 1 the first answer
        // is already false.
        if (m_tipo == 1) return --m_cuenta > 0;
        if (!IsBarrera()) return m_dueno->IsCanalEnCurso(m_tipo);
        // In a network game every machine passes a speech or video wait in the same turn: once its own
        // is over it asks the game, and waits for the word that every player got there.
        if (m_bBarrera) {
            // The word is used up as it is read, so the next network wait needs one of its own.
            const bool seguir = m_dueno->m_bContinuar;
            m_dueno->m_bContinuar = false;
            return !seguir;
        }
        if (m_dueno->IsCanalEnCurso(m_tipo)) return true;
        // Set before asking, so the request goes out once and later questions only look for the
        // word. The wait therefore lasts at least one more question after the channel falls
        // silent.
        m_bBarrera = true;
        Entorno().PideFinWave();
        return true;
    }
    bool IsBarrera() const {
        // Only channels 2 to 5 and 15 are held in step between machines; a wait for another
        // channel ends locally even in a network game.
        return ((m_tipo >= 2 && m_tipo <= 5) || m_tipo == 15) && Entorno().IsPartidaRed();
    }
    // The count lives apart from m_restante, so both must be set. Terminar reaches this with 0,
    // and the next question takes the count to -1 and ends a wait of kind 1; channel waits do not
    // look at it.
    void SetRestante(int32_t ticks) override {
        m_cuenta = ticks;
        CInstruccionSecuencia::SetRestante(ticks);
    }
    int32_t m_tipo = 1;
    // Mutable because the const IsEsperando advances both the count and the network state.
    mutable int32_t m_cuenta = 0;
    mutable bool m_bBarrera = false;
};

class CInstrStop : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        CInstruccionSecuencia::Load(d, p, canal);
        m_canal = canal;
        return 0;
    }
    void Start() override { m_dueno->StopCanal(m_canal); }
    int32_t m_canal = 0;
};

class CInstrSalto : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        const std::string etiqueta = CadenaSecuencia(p, "ETIQ");
        // An index is stored, not the name, since Start runs when the label table may be gone. A
        // line without ETIQ is refused.
        m_destino = etiqueta.empty() ? -1 : d->FindEtiqueta(etiqueta.c_str());
        if (etiqueta.empty()) m_bCargada = false;
        return etiqueta.empty() ? 1 : 0;
    }
    // A jump to a label that does not exist, or past the last line, is ignored by the player.
    void Start() override { m_dueno->SetSalto(m_destino); }
    int32_t m_destino = -1;
};

// A branch on a mission flag, whose index is found once at load while its value is read at each
// start. VAR and GOTO_TRUE are required and GOTO_FALSE is optional.
class CInstrSaltoSi : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        const std::string var = CadenaSecuencia(p, "VAR"), si = CadenaSecuencia(p, "GOTO_TRUE"),
                          no = CadenaSecuencia(p, "GOTO_FALSE");
        // The environment has to be set before loading, or the name finds no flag and the line
        // takes its false branch.
        m_flag = var.empty() ? -1 : Entorno().FindFlag(var.c_str());
        m_si = si.empty() ? -1 : d->FindEtiqueta(si.c_str());
        m_no = no.empty() ? -1 : d->FindEtiqueta(no.c_str());
        if (var.empty() || si.empty()) m_bCargada = false;
        return m_bCargada ? 0 : 1;
    }
    // A flag the mission script does not have reads as clear: the false branch, or the next line.
    void Start() override {
        const bool valor = m_flag >= 0 && Entorno().GetFlag(m_flag);
        if (valor)
            m_dueno->SetSalto(m_si);
        else if (m_no != -1)
            m_dueno->SetSalto(m_no);
    }
    int32_t m_si = -1, m_no = -1, m_flag = -1;
};

class CInstrSaltoEsc : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        const std::string etiqueta = CadenaSecuencia(p, "ETIQ");
        // Presence is tested apart from the value, because END written as false is an error while
        // END left out is not.
        const bool hayEtiq = p && p->GetHijo("ETIQ"), hayFin = p && p->GetHijo("END");
        m_destino = -1;
        // ETIQ alone gives a label; END true alone, or neither key, leaves -1. Both keys together,
        // or END false alone, refuse the line.
        if (hayEtiq && !hayFin) {
            m_destino = d->FindEtiqueta(etiqueta.c_str());
        } else if (hayFin && (hayEtiq || !p->GetBool("END", false))) {
            m_bCargada = false;
            return 1;
        }
        return 0;
    }
    void Start() override { m_dueno->SetSaltoEsc(m_destino); }
    int32_t m_destino = -1;
};

// A wait for one mission event, compared by its packed code and not by its text.
class CInstrEsperaEvento : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        m_codigo = PackCodigo(CadenaSecuencia(p, "EVENTO").c_str());
        m_bRecibido = false;
        // Only the key's presence is required: an empty EVENTO still loads, with whatever code the
        // empty text packs to.
        if (!p || !p->GetHijo("EVENTO")) m_bCargada = false;
        return m_bCargada ? 0 : 1;
    }
    bool IsEsperando() const override { return !m_bRecibido; }
    void OnEvento(uint32_t codigo) override {
        if (codigo == m_codigo) m_bRecibido = true;
    }
    // The remaining ticks play no part in this wait, so the base's Terminar alone would not
    // release it; the flag has to be raised as well.
    void Terminar() override {
        m_bRecibido = true;
        CInstruccionSecuencia::Terminar();
    }
    uint32_t m_codigo = 0;
    bool m_bRecibido = false;
};

class CInstrEsperaMensaje : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        m_texto = CadenaSecuencia(p, "MENSAJE");
        m_bRecibido = false;
        // An empty text could never be matched, as OnMensaje refuses it, so the line is rejected
        // at load.
        if (m_texto.empty()) m_bCargada = false;
        return m_texto.empty() ? 1 : 0;
    }
    bool IsEsperando() const override { return !m_bRecibido; }
    void OnMensaje(const char* texto) override {
        // The whole text must match, but capitals do not matter: "Listo" releases a wait for
        // "LISTO", while "LISTO 2" does not. A null message is ignored.
        if (!m_texto.empty() && texto && strcasecmp(texto, m_texto.c_str()) == 0) m_bRecibido = true;
    }
    void Terminar() override {
        m_bRecibido = true;
        CInstruccionSecuencia::Terminar();
    }
    std::string m_texto;
    bool m_bRecibido = false;
};

class CInstrLanzaEvento : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        m_codigo = PackCodigo(CadenaSecuencia(p, "EVENTO").c_str());
        if (!p || !p->GetHijo("EVENTO")) m_bCargada = false;
        return m_bCargada ? 0 : 1;
    }
    // The code was packed at load in the same way as the event wait packs its own, so equal texts
    // give equal codes.
    void Start() override { Entorno().SendEvento(m_codigo); }
    uint32_t m_codigo = 0;
};

} // namespace

// Makes an unloaded command, which needs its Load before Start. A class outside this family gives
// null, so the caller has to test the result.
std::unique_ptr<CInstruccionSecuencia> CreaInstrFlujo(ClaseInstr c) {
    switch (c) {
    case ClaseInstr::RUN_JUEGO:
        return std::make_unique<CInstrRunJuego>();
    case ClaseInstr::DRAW_JUEGO:
        return std::make_unique<CInstrDrawJuego>();
    case ClaseInstr::INVULNERABLE:
        return std::make_unique<CInstrInvulnerable>();
    case ClaseInstr::CURSOR_OFF:
        return std::make_unique<CInstrCursorOff>();
    case ClaseInstr::ESPERA:
        return std::make_unique<CInstrEspera>();
    case ClaseInstr::STOP:
        return std::make_unique<CInstrStop>();
    case ClaseInstr::SALTO:
        return std::make_unique<CInstrSalto>();
    case ClaseInstr::SALTO_SI:
        return std::make_unique<CInstrSaltoSi>();
    case ClaseInstr::SALTO_ESC:
        return std::make_unique<CInstrSaltoEsc>();
    case ClaseInstr::ESPERA_EVENTO:
        return std::make_unique<CInstrEsperaEvento>();
    case ClaseInstr::ESPERA_MENSAJE:
        return std::make_unique<CInstrEsperaMensaje>();
    case ClaseInstr::LANZA_EVENTO:
        return std::make_unique<CInstrLanzaEvento>();
    default:
        return nullptr;
    }
}
