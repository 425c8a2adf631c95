// Channels, cross-fades, mixes and the frame rules of an animated model instance.
#include "Juego/Modelos/CInstanciaABI.h"

#include <cmath>
#include <cstring>

#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CRecursoABI.h"

namespace {

// Chains of linked animations can bounce a frame back and forth; past this many steps the frame is
// simply held inside the animation, so a hostile link table cannot hang the tick.
constexpr int32_t MAX_PASOS_NORMALIZA = 64;

} // namespace

// Returns to the unbound state. The resource and its mesh are only let go, not deleted, since they
// belong to someone else.
void CInstanciaABI::Free() {
    m_bEnlazada = 0;
    m_recurso = nullptr;
    m_malla = nullptr;
    m_canal1 = m_canal2 = CCanalABI{};
    m_estado.Clear();
    m_estado.peso = 0.0f;
    m_estado.bucles = 0;
    m_modo = 0;
    m_longitudTransicion = 0;
    m_cuentaTransicion = 0;
    m_pesoMezcla = 0.0f;
    m_bSalienteCorre = m_bMantieneFase = 0;
}

void CInstanciaABI::Init(CRecursoABI* recurso, CPoseMalla* pose) {
    Free();
    // A null resource leaves the instance unbound, and the playing methods test m_bEnlazada before
    // they use the list.
    if (!recurso) return;
    m_recurso = recurso;
    m_pose = pose;
    m_malla = recurso->GetMalla();
    const CListaAnimaciones* lista = recurso->GetListaAnimaciones();
    // An empty list gives animation -1, for which the lookups find no record. The second channel
    // starts as a copy but is not published until a blend needs it.
    const int32_t primera = lista->GetNum() > 0 ? 0 : -1;
    m_canal1 = CCanalABI{lista, primera, 0.0f, 0, 0};
    m_canal2 = m_canal1;
    m_bEnlazada = 1;
    RefrescaCanal(m_canal1, 1);
}

int32_t CInstanciaABI::GetNumFrames(int32_t canal) const {
    // Channels count from 0 here, whereas RefrescaCanal numbers them 1 and 2.
    const CCanalABI& c = canal == 0 ? m_canal1 : m_canal2;
    const CRegistroAnimacion* r = c.lista ? c.lista->Get(c.animacion) : nullptr;
    return r ? int32_t(r->numFrames) : 0;
}

// Publishes a channel to the mesh state, which is what the pose is calculated from; a change to a
// channel has no effect on the drawing until this runs. A missing record gives a null track and
// length 0. Bit 0 of bucles marks the first channel as cyclic and bit 1 the second.
void CInstanciaABI::RefrescaCanal(const CCanalABI& c, int32_t numero) {
    const CRegistroAnimacion* r = c.lista ? c.lista->Get(c.animacion) : nullptr;
    const CAnimacionMalla* pista = r && m_recurso ? m_recurso->GetTrack(c.animacion) : nullptr;
    const uint32_t bit = numero == 1 ? 1u : 2u;
    const bool ciclica = r && (r->flags & ANIMACION_CICLICA);
    m_estado.bucles = ciclica ? (m_estado.bucles | bit) : (m_estado.bucles & ~bit);
    if (numero == 1) {
        m_estado.animacion1 = pista;
        m_estado.longitud1 = r ? float(r->numFrames) : 0.0f;
        m_estado.frame1 = c.frame;
    } else {
        m_estado.animacion2 = pista;
        m_estado.longitud2 = r ? float(r->numFrames) : 0.0f;
        m_estado.frame2 = c.frame;
    }
}

void CInstanciaABI::UpdateFrameActual() {
    m_canal1.flags &= ~CANAL_CAMBIADO;
    RefrescaCanal(m_canal1, 1);
}

void CInstanciaABI::UpdateFrameSegundo() {
    m_canal2.flags &= ~CANAL_CAMBIADO;
    RefrescaCanal(m_canal2, 2);
}

// Removes the second animation from the mesh state only. Channel 2, the counters and the stored
// mix weight keep their old values, which no longer matter once the mode is 0.
void CInstanciaABI::TerminaMezclas() {
    m_modo = 0;
    m_estado.peso = 0.0f;
    m_estado.animacion2 = nullptr;
    m_estado.bucles &= ~2u;
}

void CInstanciaABI::PonCanal(CCanalABI& c, int32_t indice, float frame, bool adelante) {
    c.animacion = indice;
    const CRegistroAnimacion* r = c.lista ? c.lista->Get(indice) : nullptr;
    const float ultimo = r && r->numFrames > 0 ? float(r->numFrames - 1) : 0.0f;
    if (!std::isfinite(frame)) frame = 0.0f;
    // Frame -1 asks for the natural start in the direction of play: with 20 frames that is 0
    // forward and 19 backward. Other frames are taken as given, without a range check.
    c.frame = frame != -1.0f ? frame : (adelante ? 0.0f : ultimo);
    c.flags = adelante ? 0u : CANAL_ATRAS;
}

// Switches at once and ends any blend. The result is true on failure, when nothing has been
// changed.
bool CInstanciaABI::SetAnimacion(int32_t indice, float frame, bool adelante) {
    if (!m_bEnlazada || indice < 0 || uint32_t(indice) >= m_canal1.lista->GetNum()) return true;
    PonCanal(m_canal1, indice, frame, adelante);
    TerminaMezclas();
    UpdateFrameActual();
    return false;
}

bool CInstanciaABI::SetAnimacionPorNombre(const char* nombre, float frame, bool adelante) {
    if (!m_bEnlazada) return true;
    const int32_t i = m_canal1.lista->IndexOf(nombre);
    // An unknown name plays animation 0 rather than failing.
    return SetAnimacion(i < 0 ? 0 : i, frame, adelante);
}

// Starts a cross-fade by moving the current animation to channel 2 and putting the new one on
// channel 1. If a fade was already running, its outgoing animation is dropped and the one on
// channel 1 becomes the outgoing. Index -1, or no length, ends any blend instead. The result says
// only whether the index was -1.
bool CInstanciaABI::StartTransicion(int32_t indice, int32_t longitud, int32_t modo, float frame,
                                    bool adelante) {
    if (!m_bEnlazada) return indice == -1;
    m_modo &= ~MODO_MEZCLA;
    const bool valido = indice >= 0 && uint32_t(indice) < m_canal1.lista->GetNum();
    // A negative length would never end the fade; it is taken as none.
    if (longitud > 0 && indice != -1) {
        // The copy must precede PonCanal, which overwrites channel 1.
        m_canal2 = m_canal1;
        UpdateFrameSegundo();
        const int32_t n2 = GetNumFrames(1);
        // Carries the phase over: an outgoing frame of 15 out of 30 is 0.5, so a new animation of
        // 20 frames starts at 10. The frame passed in is then ignored.
        if (modo == TRANSICION_SINCRONIZADA && valido && n2 > 0)
            frame = (m_canal2.frame / float(n2)) * float(m_canal1.lista->Get(indice)->numFrames);
        if (valido) PonCanal(m_canal1, indice, frame, adelante);
        UpdateFrameActual();
        m_modo |= MODO_TRANSICION;
        m_longitudTransicion = longitud;
        m_cuentaTransicion = 0;
        m_estado.peso = 0.0f;
        // In other modes the outgoing animation stays frozen on its frame while it fades.
        m_bSalienteCorre = modo == 0 || modo == TRANSICION_SINCRONIZADA;
        m_bMantieneFase = modo == TRANSICION_SINCRONIZADA;
    } else {
        if (valido) PonCanal(m_canal1, indice, frame, adelante);
        TerminaMezclas();
        UpdateFrameActual();
    }
    return indice == -1;
}

bool CInstanciaABI::StartTransicionPorNombre(const char* nombre, int32_t longitud, int32_t modo, float frame,
                                             bool adelante) {
    const int32_t i = m_bEnlazada ? m_canal1.lista->IndexOf(nombre) : -1;
    return StartTransicion(i, longitud, modo, frame, adelante);
}

int32_t CInstanciaABI::SetDosAnimaciones(int32_t primera, int32_t segunda, float peso, float frame1,
                                         float frame2, bool adelante) {
    const uint32_t n = m_bEnlazada ? m_canal1.lista->GetNum() : 0;
    // A bad index on either side ends the current blend, yet channel 1 goes on with its animation.
    if (primera < 0 || segunda < 0 || uint32_t(primera) >= n || uint32_t(segunda) >= n) {
        TerminaMezclas();
        return 1;
    }
    // Assigned rather than added, so a cross-fade in progress is dropped.
    m_modo = MODO_MEZCLA;
    m_canal2.lista = m_canal1.lista;
    PonCanal(m_canal1, primera, frame1, adelante);
    PonCanal(m_canal2, segunda, frame2, adelante);
    UpdateFrameActual();
    UpdateFrameSegundo();
    // The second copy lets SetFrame put the weight back.
    m_estado.peso = m_pesoMezcla = peso;
    return 0;
}

int32_t CInstanciaABI::StartDosAnimaciones(int32_t primera, int32_t segunda, float peso, float frame,
                                           bool adelante) {
    return SetDosAnimaciones(primera, segunda, peso, frame, frame, adelante);
}

// Brings a frame back into its animation, one rule per pass: a link to another animation wins over
// cycling, cycling over bouncing, and without any of them the frame is held at the end it passed.
// The loop repeats because a linked animation may be shorter than what is left over, or a bounce
// may overshoot the other end.
void CInstanciaABI::Normaliza(CCanalABI& c) {
    if (!c.lista) return;
    if (!std::isfinite(c.frame)) c.frame = 0.0f;
    for (int32_t paso = 0;; ++paso) {
        const CRegistroAnimacion* r = c.lista->Get(c.animacion);
        if (!r) return;
        const float n = float(r->numFrames);
        // Handled before the rules below, since fmod by zero would give NaN.
        if (r->numFrames == 0) {
            c.frame = 0.0f;
            return;
        }
        // In range when the integer part (toward zero) lies in 0 .. n - 1.
        if (c.frame > -1.0f && c.frame < n) return;
        if (paso >= MAX_PASOS_NORMALIZA) {
            c.frame = c.frame < 0.0f ? 0.0f : n - 1.0f;
            return;
        }
        // With 10 frames, 12.5 becomes 2.5 in the linked animation or when cycling; a bounce turns
        // it into 9 - 2.5 = 6.5 and plays backward; otherwise it is held at 9.
        if (c.frame >= n) {
            if (r->siguiente >= 0) {
                // A link to a record that does not exist leads to animation 0.
                c.animacion = c.lista->Get(r->siguiente) ? r->siguiente : 0;
                c.frame -= n;
                c.flags |= CANAL_CAMBIADO;
            } else if (r->flags & ANIMACION_CICLICA) {
                c.frame = std::fmod(c.frame, n);
            } else if (r->flags & ANIMACION_REBOTA) {
                c.flags |= CANAL_ATRAS;
                c.frame = (n - 1.0f) - std::fmod(c.frame, n);
            } else {
                c.frame = n - 1.0f;
            }
        } else {
            if (r->anterior >= 0) {
                c.animacion = c.lista->Get(r->anterior) ? r->anterior : 0;
                c.frame = -c.frame;
                c.flags |= CANAL_CAMBIADO;
            } else if (r->flags & ANIMACION_CICLICA) {
                // With 10 frames, -3 becomes 7. Exactly -10 becomes 10, which is out of range
                // again, and the next pass wraps it to 0.
                c.frame = n + std::fmod(c.frame, n);
            } else if (r->flags & ANIMACION_REBOTA) {
                c.flags &= ~CANAL_ATRAS;
                // With 10 frames, -3 becomes 3 and plays forward; -12 becomes 12 and the next pass
                // bounces it back to 7.
                c.frame = -c.frame;
            } else {
                c.frame = 0.0f;
            }
        }
    }
}

void CInstanciaABI::SetFrame(float frame) {
    if (!m_bEnlazada) return;
    m_canal1.frame = frame;
    Normaliza(m_canal1);
    UpdateFrameActual();
    if (m_modo & (MODO_TRANSICION | MODO_MEZCLA)) {
        // The second channel keeps its own frame; it is only brought into range and published
        // again.
        Normaliza(m_canal2);
        UpdateFrameSegundo();
        if (m_modo & MODO_MEZCLA) m_estado.peso = m_pesoMezcla;
    }
}

void CInstanciaABI::SetFraccion(float fraccion) {
    if (!m_bEnlazada) return;
    // The fraction spans first to last frame: 0.5 of 21 frames is 20 * 0.5 = 10. The second
    // channel follows only in a mix or a synchronised fade, where both share a phase.
    m_canal1.frame = float(GetNumFrames(0) - 1) * fraccion;
    Normaliza(m_canal1);
    UpdateFrameActual();
    if (((m_modo & MODO_TRANSICION) && m_bMantieneFase) || (m_modo & MODO_MEZCLA)) {
        m_canal2.frame = float(GetNumFrames(1) - 1) * fraccion;
        Normaliza(m_canal2);
        UpdateFrameSegundo();
    }
}

float CInstanciaABI::GetFraccion() const {
    const int32_t n = GetNumFrames(0);
    // One frame or none has no span to divide by.
    return n > 1 ? m_canal1.frame / float(n - 1) : 0.0f;
}

// Moves the frames only; the weight of a cross-fade advances in StepTransicion, so a fade needs
// both calls.
void CInstanciaABI::Avanza(float paso) {
    if (!m_bEnlazada) return;
    m_canal1.flags &= ~CANAL_CAMBIADO;
    m_canal1.frame += (m_canal1.flags & CANAL_ATRAS) ? -paso : paso;
    Normaliza(m_canal1);
    UpdateFrameActual();
    if (((m_modo & MODO_TRANSICION) && m_bSalienteCorre) || (m_modo & MODO_MEZCLA)) {
        m_canal2.flags &= ~CANAL_CAMBIADO;
        m_canal2.frame += (m_canal2.flags & CANAL_ATRAS) ? -paso : paso;
        Normaliza(m_canal2);
        UpdateFrameSegundo();
    }
}

void CInstanciaABI::StepTransicion() {
    if (!(m_modo & MODO_TRANSICION)) return;
    ++m_cuentaTransicion;
    if (int64_t(m_cuentaTransicion) < int64_t(m_longitudTransicion)) {
        // With length 4 the first three steps give weights 0, 0.25 and 0.5, and the fourth ends
        // the fade. The weight therefore never reaches 1 before the second animation is removed.
        m_estado.peso = float(m_cuentaTransicion - 1) / float(m_longitudTransicion);
        return;
    }
    m_modo &= ~MODO_TRANSICION;
    m_estado.peso = 0.0f;
    m_estado.animacion2 = nullptr;
    m_estado.bucles &= ~2u;
}

// Poses any animation in a local mesh state, leaving the instance's channels and blend untouched.
// The output must have room for every node of the mesh, and entries outside the mask are not
// written. A null mask selects all nodes.
bool CInstanciaABI::CalculaPoseAnimacion(int32_t animacion, const uint32_t mascara[2], float frame,
                                         CTransformNodo* salida) {
    if (!m_bEnlazada || !m_malla || !m_malla->GetDatos() || !salida) return false;
    const CRegistroAnimacion* r = m_canal1.lista->Get(animacion);
    const CAnimacionMalla* pista = m_recurso->GetTrack(animacion);
    if (!r || !pista) return false;
    CEstadoMalla e;
    e.animacion1 = pista;
    e.longitud1 = float(r->numFrames);
    // Zero and negative frames are posed at the full length: for 20 frames, 0 becomes 20.
    e.frame1 = frame <= 0.0f ? float(r->numFrames) : frame;
    e.bucles = (r->flags & ANIMACION_CICLICA) ? 1u : 0u;
    e.mascara[0] = mascara ? mascara[0] : 0xffffffffu;
    e.mascara[1] = mascara ? mascara[1] : 0xffffffffu;
    CPoseMalla pose;
    if (m_malla->CalcPose(&e, &pose, nullptr, -1, nullptr) != 0) return false;
    const uint32_t nn = m_malla->GetDatos()->GetNumNodos();
    for (uint32_t i = 0; i < nn && i < pose.nodos.size(); ++i)
        if ((e.mascara[i >> 5] >> (i & 31)) & 1) salida[i] = pose.nodos[i];
    return true;
}

void CInstanciaABI::GetMezcla(CMezclaModelo* m) const {
    *m = CMezclaModelo{};
    // The defaults written just before stand for no blend. Channel 1 is not part of this record
    // and has to be kept separately.
    if (!m_modo) return;
    m->modo = m_modo;
    m->animacion = m_canal2.animacion;
    m->frame = m_canal2.frame;
    m->flags = m_canal2.flags;
    m->peso = m_estado.peso;
    // Only what the mode reads: a cross-fade's count and pace, a mix's weight; what an earlier one left
    // in the others plays no part and is not saved.
    if (m_modo & MODO_TRANSICION) {
        m->longitud = m_longitudTransicion;
        m->cuenta = m_cuentaTransicion;
        m->salienteCorre = m_bSalienteCorre;
        m->mantieneFase = m_bMantieneFase;
    } else {
        m->pesoMezcla = m_pesoMezcla;
    }
}

// Restores what GetMezcla gave. Call it after SetAnimacion, which would end the restored blend.
// The old blend is cleared first, so a rejected record leaves plain playback of channel 1.
bool CInstanciaABI::PonMezcla(const CMezclaModelo& m) {
    TerminaMezclas();
    m_longitudTransicion = 0;
    m_cuentaTransicion = 0;
    m_pesoMezcla = 0.0f;
    m_bSalienteCorre = m_bMantieneFase = 0;
    if (m.modo == 0) return true;
    const uint32_t n = m_bEnlazada ? m_canal1.lista->GetNum() : 0;
    // Exactly one mode is accepted, with an existing animation and finite numbers. The frame's
    // range is not tested here; the next Avanza or SetFrame normalises it where that mode moves
    // the second channel.
    const bool valida = (m.modo == MODO_TRANSICION || m.modo == MODO_MEZCLA) && m.animacion >= 0 &&
                        uint32_t(m.animacion) < n && std::isfinite(m.frame) && (m.flags & ~CANAL_ATRAS) == 0 &&
                        m.longitud >= 0 && std::isfinite(m.peso) && std::isfinite(m.pesoMezcla) &&
                        m.salienteCorre <= 1 && m.mantieneFase <= 1;
    if (!valida) return false;
    m_modo = m.modo;
    m_canal2.lista = m_canal1.lista;
    m_canal2.animacion = m.animacion;
    m_canal2.frame = m.frame;
    m_canal2.flags = m.flags;
    RefrescaCanal(m_canal2, 2);
    m_longitudTransicion = m.longitud;
    m_cuentaTransicion = m.cuenta;
    m_estado.peso = m.peso;
    m_pesoMezcla = m.pesoMezcla;
    m_bSalienteCorre = m.salienteCorre;
    m_bMantieneFase = m.mantieneFase;
    return true;
}
