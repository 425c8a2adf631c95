// The world-view family of the line script: the screen layout of the views, a view set on a point, a
// scenario, a camera or a zoom at once, and the camera movements that run on their channels (go to a
// point, a travelling, a steady turn, following a unit).
#include <cmath>
#include <strings.h>

#include "Menus/Secuencias/InstruccionesSecuencia.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {

// Marks a number the script did not give. Presente draws its limit at -1000, so no exact float
// comparison is needed, and 0 stays a usable value.
constexpr float kAusente = -10000.0f;

// Script angles are in degrees; the cast drops any fraction of the converted unit.
int32_t Angulo(float grados) {
    return int32_t(GradosAAngulo(double(grados)));
}

bool Presente(float v) {
    return v > -1000.0f;
}

// The instant lines: the view is looked up when the line starts.
class CInstruccionVisor : public CInstruccionSecuencia {
public:
    // ListaFloats leaves m_pos alone when POS is absent or has not exactly three numbers, so a
    // fresh line then uses 0, 0, 0.
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionSecuencia::Load(d, p, v);
        m_visor = p ? p->GetInt("VISOR", 0) : 0;
        ListaFloats(p, "POS", m_pos, 3);
        return 0;
    }
    // A line for a view that does not exist does nothing; Apply can count on the view being there.
    void Start() override {
        if (Entorno().HayVista(m_visor)) Apply();
    }
    virtual void Apply() = 0;
    int32_t m_visor = 0;
    float m_pos[3] = {};
};

class CInstrSetPos : public CInstruccionVisor {
public:
    void Apply() override { Entorno().SetPos(m_visor, m_pos); }
};

class CInstrSetEscenario : public CInstruccionVisor {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionVisor::Load(d, p, v);
        const std::string nombre = CadenaSecuencia(p, "ESCENARIO");
        // The name becomes a number once, at load. Without a name it is -1, and Apply then leaves
        // the view as it is.
        m_escenario = nombre.empty() ? -1 : Entorno().GetNumEscenario(nombre.c_str());
        m_camara = p ? p->GetInt("CAMARA", -1) : -1;
        m_inclinacion = Angulo(p ? p->GetFloat("INCLINACION", 0) : 0);
        m_giro = Angulo(p ? p->GetFloat("ANGULO", 0) : 0);
        m_zoom = p ? p->GetFloat("ZOOM", 1.0f) : 1.0f;
        return 0;
    }
    void Apply() override {
        if (m_escenario >= 0)
            Entorno().SetEscenario(m_visor, m_escenario, m_pos, m_camara, m_inclinacion, m_giro, m_zoom);
    }
    int32_t m_escenario = -1, m_camara = -1, m_inclinacion = 0, m_giro = 0;
    float m_zoom = 1.0f;
};

class CInstrSetCamara : public CInstruccionVisor {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionVisor::Load(d, p, v);
        m_camara = p ? p->GetInt("CAMARA", 0) : 0;
        // The default here is 0, not the 1.0 of the scenario and zoom lines, and it reaches
        // SetCamara as it is.
        m_zoom = p ? p->GetFloat("ZOOM", 0.0f) : 0.0f;
        return 0;
    }
    void Apply() override { Entorno().SetCamara(m_visor, m_camara, m_zoom); }
    int32_t m_camara = 0;
    float m_zoom = 0;
};

class CInstrSetZoom : public CInstruccionVisor {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t v) override {
        CInstruccionVisor::Load(d, p, v);
        m_zoom = p ? p->GetFloat("ZOOM", 1.0f) : 1.0f;
        m_bProgresivo = p && p->GetBool("PROGRESIVO", false);
        // ZOOM_INI counts only with PROGRESIVO, and m_bProgresivo is true only when p is not null,
        // so p needs no test of its own here.
        m_inicial = m_bProgresivo ? p->GetFloat("ZOOM_INI", 1.0f) : 1.0f;
        return 0;
    }
    // A progressive zoom with equal ends sends nothing at all: ZOOM_INI 1 and ZOOM 1 keep whatever
    // zoom the view has, while 1 and 2 start a movement.
    void Apply() override {
        if (!m_bProgresivo)
            Entorno().SetZoom(m_visor, m_zoom);
        else if (m_inicial != m_zoom)
            Entorno().StartZoom(m_visor, m_inicial, m_zoom);
    }
    float m_zoom = 1.0f, m_inicial = 1.0f;
    bool m_bProgresivo = false;
};

class CInstrFormatoEscritorio : public CInstruccionSecuencia {
public:
    // The third argument is the layout number here, not a channel. Only layout 10 reads
    // RECTVENTANA, and it fails to load without exactly four numbers; the others pass m_rect on
    // unread.
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t formato) override {
        CInstruccionSecuencia::Load(d, p, formato);
        m_formato = formato;
        if (formato == 10 && !ListaEnteros(p, "RECTVENTANA", m_rect, 4)) {
            // The failed read left the old values in place, so a rectangle from an earlier Load
            // has to be cleared by hand.
            for (int32_t& r : m_rect)
                r = 0;
            m_bCargada = false;
            return 1;
        }
        return 0;
    }
    void Start() override { Entorno().SetFormato(m_formato, m_rect); }
    int32_t m_formato = 0;
    int32_t m_rect[4] = {};
};

// The movements: the view is looked up when the line starts, the movement begins on it and the command
// stays on its channel until the view's own movement has ended.
class CMovimientoVisor : public CInstruccionEnCurso {
public:
    // VisorDefecto reads m_canal, so the base Load, which is given the channel, has to run first.
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        CInstruccionEnCurso::Load(d, p, canal);
        m_visor = p ? p->GetInt("VISOR", VisorDefecto()) : VisorDefecto();
        return 0;
    }
    // The base Start runs even without a view; TickEnCurso then sees m_bVista false and ends the
    // line at its first tick, so the channel is not held.
    void Start() override {
        m_bVista = Entorno().HayVista(m_visor);
        if (m_bVista) Begin();
        CInstruccionEnCurso::Start();
    }
    // The view is asked for again at each tick because it can go away while the movement runs.
    void TickEnCurso() override {
        if (!m_bVista || !Entorno().HayVista(m_visor) || !Entorno().IsMoviendose(m_visor))
            m_bFinPedido = true;
    }
    // Called from Start only when the view exists, before the base Start.
    virtual void Begin() = 0;
    // STARTGOTO1 to STARTGOTO6 move views 1 to 6 unless told otherwise; every other movement view 0.
    int32_t VisorDefecto() const { return m_canal >= 9 && m_canal <= 14 ? m_canal - 8 : 0; }
    int32_t m_visor = 0;
    bool m_bVista = false;
};

class CInstrIrAPunto : public CMovimientoVisor {
public:
    // The unit's name is cut to 31 characters. POS is read as well, since it is the destination
    // when no unit is named.
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        CMovimientoVisor::Load(d, p, canal);
        m_bicho = CadenaSecuencia(p, "BICHO").substr(0, 31);
        ListaFloats(p, "POS", m_pos, 3);
        m_velocidad = CSecuenciaBriefing::GetVelocidadCamara(p);
        return 0;
    }
    // A unit is found when the line starts: one that ceased to exist since the load is not used.
    void Begin() override {
        // The lookup writes into a copy, so the script's own point stays intact if the line starts
        // again.
        float destino[3] = {m_pos[0], m_pos[1], m_pos[2]};
        if (!m_bicho.empty()) Entorno().GetPosicionBicho(m_bicho.c_str(), destino);
        Entorno().StartIrAPunto(m_visor, destino, m_velocidad);
    }
    std::string m_bicho;
    float m_pos[3] = {};
    float m_velocidad = 0;
};

class CInstrTravelling : public CMovimientoVisor {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        CMovimientoVisor::Load(d, p, canal);
        // The flag is needed because 0, 0, 0 is a valid point and cannot stand for a missing POS.
        m_bPos = ListaFloats(p, "POS", m_pos, 3);
        // Zoom and angles are kept as written, with kAusente for a missing key. Begin converts the
        // degrees only after Presente has tested them, since the converted number would no longer
        // show that the key was absent.
        m_zoom = p ? p->GetFloat("ZOOM", kAusente) : kAusente;
        m_inclinacion = p ? p->GetFloat("INCLINACION", kAusente) : kAusente;
        m_giro = p ? p->GetFloat("GIRO", kAusente) : kAusente;
        m_sentido = CSecuenciaBriefing::GetSentidoGiro(p);
        m_ticks = p ? p->GetInt("TICKS_MOVIMIENTO", -1) : -1;
        m_velocidad = CSecuenciaBriefing::GetVelocidadCamara(p);
        return 0;
    }
    // The view fills the travelling first and the script's values are laid over it. A line with
    // only ZOOM thus changes the zoom and leaves point, tilt and turn as GetTravelling gave them.
    // Direction, ticks and speed are overwritten in every case, with their defaults if the script
    // has none.
    void Begin() override {
        CTravelling t;
        Entorno().GetTravelling(m_visor, &t);
        if (m_bPos)
            for (int i = 0; i < 3; i++)
                t.punto[i] = m_pos[i];
        if (Presente(m_zoom)) t.zoom = m_zoom;
        if (Presente(m_inclinacion)) t.inclinacion = Angulo(m_inclinacion);
        if (Presente(m_giro)) t.giro = Angulo(m_giro);
        t.sentido = m_sentido;
        t.ticks = m_ticks;
        t.velocidad = m_velocidad;
        Entorno().StartTravelling(m_visor, t);
    }
    bool m_bPos = false;
    float m_pos[3] = {};
    float m_zoom = kAusente, m_inclinacion = kAusente, m_giro = kAusente, m_velocidad = 0;
    int32_t m_sentido = 0, m_ticks = -1;
};

class CInstrGiraCamara : public CMovimientoVisor {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        CMovimientoVisor::Load(d, p, canal);
        // INC_GIRO is whole degrees for one tick, not for the whole turn: 2 with TICKS 30 turns
        // the view by about 60 degrees.
        m_paso = Angulo(float(p ? p->GetInt("INC_GIRO", 0) : 0));
        m_ticks = p ? p->GetInt("TICKS", 1) : 1;
        m_bIzquierda = p && p->GetBool("LEFT", false);
        return 0;
    }
    // The count is taken from m_ticks at each start, so the line can run again with its full
    // length.
    void Begin() override { m_cuenta = m_ticks; }
    // Replaces the base test, because this turn is driven from here tick by tick and does not wait
    // on IsMoviendose. A view that is gone or not 3D ends the line.
    void TickEnCurso() override {
        IEntornoSecuencia& e = Entorno();
        if (!m_bVista || !e.HayVista(m_visor) || !e.Is3D(m_visor)) {
            m_bFinPedido = true;
            return;
        }
        e.Girar(m_visor, m_bIzquierda ? -m_paso : m_paso);
        // Counted after the turn, so TICKS of 1, 0 or less all give exactly one step.
        if (--m_cuenta <= 0) m_bFinPedido = true;
    }
    int32_t m_paso = 0, m_ticks = 1, m_cuenta = 0;
    bool m_bIzquierda = false;
};

class CInstrSigueBicho : public CMovimientoVisor {
public:
    int32_t Load(CSecuenciaBriefing* d, const CNodoEtiqueta* p, int32_t canal) override {
        CMovimientoVisor::Load(d, p, canal);
        m_bicho = CadenaSecuencia(p, "BICHO").substr(0, 31);
        const std::string v = CadenaSecuencia(p, "VELOCIDAD");
        // The words match in any case; a missing or unknown one gives the normal speed of 40.
        m_velocidad = strcasecmp(v.c_str(), "RAPIDO") == 0        ? 80.0f
                      : strcasecmp(v.c_str(), "LENTO") == 0       ? 20.0f
                      : strcasecmp(v.c_str(), "INSTANTANEO") == 0 ? 10000.0f
                                                                  : 40.0f;
        const float giro = p ? p->GetFloat("GIRO", kAusente) : kAusente;
        // A turn of 0 degrees is a real request, so its presence travels in its own flag and
        // m_giro is 0 when there is none.
        m_bGiro = Presente(giro);
        m_giro = m_bGiro ? Angulo(giro) : 0;
        return 0;
    }
    // The unit is passed by name when the line starts; a line without BICHO does nothing and still
    // ends at its first tick.
    void Begin() override {
        if (!m_bicho.empty()) Entorno().SeguirBicho(m_visor, m_bicho.c_str(), m_velocidad, m_bGiro, m_giro);
    }
    // The view goes on following by itself.
    void TickEnCurso() override { m_bFinPedido = true; }
    std::string m_bicho;
    float m_velocidad = 40.0f;
    bool m_bGiro = false;
    int32_t m_giro = 0;
};

} // namespace

// The object comes back unloaded and belongs to the caller; Load has to fill it before Start.
std::unique_ptr<CInstruccionSecuencia> CreaInstrVisor(ClaseInstr c) {
    switch (c) {
    case ClaseInstr::SET_POS:
        return std::make_unique<CInstrSetPos>();
    case ClaseInstr::SET_ESCENARIO:
        return std::make_unique<CInstrSetEscenario>();
    case ClaseInstr::SET_CAMARA:
        return std::make_unique<CInstrSetCamara>();
    case ClaseInstr::SET_ZOOM:
        return std::make_unique<CInstrSetZoom>();
    case ClaseInstr::FORMATO:
        return std::make_unique<CInstrFormatoEscritorio>();
    case ClaseInstr::IR_A_PUNTO:
        return std::make_unique<CInstrIrAPunto>();
    case ClaseInstr::TRAVELLING:
        return std::make_unique<CInstrTravelling>();
    case ClaseInstr::GIRA_CAMARA:
        return std::make_unique<CInstrGiraCamara>();
    case ClaseInstr::SIGUE_BICHO:
        return std::make_unique<CInstrSigueBicho>();
    default:
        return nullptr;
    }
}
