// Animator playback and pose: the current animation, starts with the transitions the definitions declare,
// the per-tick advance with its marks, the pose update and computation, the draw layers, aspects,
// geometries, meshes and the small drawable settings.
#include "EngineGrafico/Efectos/CTinte.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CDefinicionAnimacion.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/EfectosAnimador.h"
#include "Juego/Contratos/FachadaSonido.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "Sonido/SonidosPasos.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// A full turn is 2^32 units, so unsigned angle sums wrap without extra code; 0x40000000 becomes
// pi/2.
constexpr double RADIANES_POR_UNIDAD = 6.283185307179586 / 4294967296.0;

// Binary angle of a 32-bit float of degrees, truncated; values beyond a turn wrap.
uint32_t GradosABinario(float grados) {
    const double v = double(grados) * (4294967296.0 / 360.0);
    // An infinite or undefined value must stop here: fmod would give NaN, and converting NaN to an
    // integer is undefined.
    if (!std::isfinite(v)) return 0;
    // The step through int64_t lets a negative angle convert modulo 2^32. For -90 degrees fmod
    // gives -1073741824, which becomes 3221225472, the same direction as 270 degrees.
    return uint32_t(int64_t(std::fmod(v, 4294967296.0)));
}

} // namespace

// Null means either that no figure is attached or that the figure lacks this animation, so callers
// test the result before reading it.
const CDatosDefinicion* Animador::Definicion(int32_t animacion) const {
    return m_pFigura ? m_pFigura->GetAnimacion(animacion) : nullptr;
}

bool Animador::HasAnimacion(int32_t animacion) const {
    return Definicion(animacion) != nullptr;
}

// Counts the frames left from the definition's start frame: 20 frames starting at 5 give 16. The
// result is at least 1 on this path, a negative start leaves numFrames as it is, and an unknown
// animation counts as 1.
int32_t Animador::GetNumFrames(int32_t animacion) const {
    const CDatosDefinicion* d = Definicion(animacion);
    if (!d) return 1;
    if (d->empieza >= 0.0f) {
        const int32_t n = d->numFrames - int32_t(d->empieza) + 1;
        return n < 1 ? 1 : n;
    }
    return d->numFrames;
}

int32_t Animador::GetMarcaTiempo(int32_t animacion, const char* nombre) const {
    return GetMarcaTiempoDefinicion(Definicion(animacion), nombre);
}

bool Animador::TieneMarcasTiempo(int32_t animacion) const {
    const CDatosDefinicion* d = Definicion(animacion);
    return d && !d->marcas.empty();
}

float Animador::GetFrameActual() const {
    IInstanciaModelo* i = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr;
    return i ? i->GetFrame() : 0.0f;
}

// The frame is truncated before comparing, so 7.9 still counts as frame 7. With no model instance
// the frame is taken as 0.
bool Animador::EstaEnFrame(int32_t animacion, int32_t frame) const {
    if (animacion != m_animacion) return false;
    IInstanciaModelo* i = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr;
    return (i ? int32_t(i->GetFrame()) : 0) == frame;
}

// Answers only for the animation now playing and only when it has exactly one mark; with none or
// several the result is false.
bool Animador::EstaEnMarca(int32_t animacion) const {
    const CDatosDefinicion* d = Definicion(animacion);
    if (animacion != m_animacion || !d || d->marcas.size() != 1) return false;
    return int32_t(GetFrameActual()) == d->marcas[0].frame;
}

// A figure without an instance, or with no animation running, counts as finished, so a caller
// waiting for the end is not held up. With 20 frames, forward play ends from frame 19.0 on, and
// backward play ends as soon as the frame drops below 1.0.
bool Animador::EnFinAnimacion() const {
    IInstanciaModelo* i = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr;
    if (!i || i->GetAnimacion() < 0) return true;
    const int32_t n = i->GetRecurso()->GetNumFramesAnimacion(i->GetAnimacion());
    const int32_t p = int32_t(i->GetFrame());
    return i->IsAtras() ? p == 0 : p >= n - 1;
}

bool Animador::EsCiclica() const {
    return m_pDefinicion && (m_pDefinicion->flags & DEF_CICLICA);
}

void Animador::SetFrameActual(float frame) {
    if (IInstanciaModelo* i = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr) {
        i->SetFrame(frame);
        i->Avanza(0.0f); // applies the overflow and underflow rules
    }
}

// Places the frame as a share of the whole length: 21 frames and a fraction of 0.5 give frame 10.
// The last index is numFrames - 1, so a fraction of 1 lands on the last frame and not past it.
void Animador::AplicaFraccionInicial() {
    IInstanciaModelo* i = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr;
    if (!i || !m_pDefinicion) return;
    i->SetFrame(float(m_pDefinicion->numFrames - 1) * m_fraccionInicial);
}

// Rebuilds the mesh words from the figure's defaults instead of the current words, so nothing
// switched by an earlier animation lingers in them. Bits to switch off are applied last and win:
// defaults 0011, on 0100 and off 0001 give 0110.
void Animador::AplicaMascaras() {
    if (!m_pInstancia || !m_pFigura) return;
    uint32_t palabras[2];
    for (int k = 0; k < 2; ++k) {
        palabras[k] = m_pFigura->m_nodosPorDefecto[k];
        if (m_pDefinicion)
            palabras[k] = (palabras[k] | m_pDefinicion->enciende[k]) & ~m_pDefinicion->apaga[k];
    }
    m_pInstancia->SetFlags(palabras);
    m_pInstancia->ClearMascaraA();
    m_pInstancia->SetMascaraB();
    m_pInstancia->SetSuprimeSombra(m_pDefinicion && (m_pDefinicion->flags & DEF_APAGASOMBRA));
}

// A geometry already imposed through ANIM_FL_GEOMETRIA wins, so this returns at once while the
// flag is set. Callers that want the definition's geometry back must clear the flag first. A
// negative geometry in the definition falls back to the figure's.
void Animador::AplicaGeometriaDefinicion() {
    if (!m_pInstancia || !m_pFigura || (m_flags & ANIM_FL_GEOMETRIA)) return;
    IInstanciaModelo* i = m_pInstancia->GetInstanciaModelo();
    const int32_t g =
        m_pDefinicion && m_pDefinicion->geometria >= 0 ? m_pDefinicion->geometria : m_pFigura->m_geometria;
    if (i) i->SetGeometria(g);
}

// Common last step of the starts and of a follow-on animation: it brings layer, aspect, geometry,
// masks, alpha and effects into line with the new definition. If the figure lacks the animation,
// the number is stored, the definition becomes null and the rest stays untouched.
void Animador::SetAnimacionActual(int32_t animacion) {
    // Kept because the aspect step below must know whether the aspect now worn came from the
    // outgoing definition.
    const CDatosDefinicion* anterior = m_pDefinicion;
    m_animacion = animacion;
    m_pDefinicion = Definicion(animacion);
    if (!m_pDefinicion) return;
    m_numFramesActual = float(m_pDefinicion->numFrames);
    // Layer 1 is taken here without its fixed mark, so a later animation that doesn't ask for
    // preferred order can go back through RestauraCapa. Once ANIM_FL_CAPA_FIJA is set, animations
    // no longer change the layer.
    if (!(m_flags & ANIM_FL_CAPA_FIJA)) {
        if (m_pDefinicion->flags & DEF_ORDENACION_PREFERENTE)
            SetCapa1(false);
        else
            RestauraCapa();
    }
    // An aspect set explicitly outlasts animation changes; only an aspect that was not is replaced
    // or removed here.
    if (!(m_flags & ANIM_FL_ASPECTO_EXPLICITO) && m_pFigura) {
        const int32_t x = m_pDefinicion->aspecto;
        const CRegistroAspectos* tabla = m_pFigura->GetAspectos();
        if (x > 0 && x < NUM_ASPECTOS && tabla) {
            // The definition's aspect is put on only if the present one, or the figure's own when
            // none is set, is listed as valid for it. Otherwise the figure keeps its look.
            const int32_t actual = m_aspecto ? m_aspecto : m_pFigura->m_aspecto;
            for (int32_t k = 0; k < tabla->numValidos[x]; ++k)
                if (tabla->validos[x][k] == actual) {
                    SetAspecto(x, false);
                    break;
                }
        } else if (x == 0 && anterior && anterior->aspecto != 0 && anterior->aspecto == m_aspecto) {
            // The new definition names no aspect and the unit still wears the one the previous
            // definition asked for, so it is taken off.
            SetAspecto(0, false);
        }
    }
    // Must follow the aspect step, because SetAspecto can set or clear ANIM_FL_GEOMETRIA, which
    // decides whether the definition's geometry applies.
    AplicaGeometriaDefinicion();
    UpdateSombraSeparada();
    AplicaMascaras();
    if (m_pModelo) {
        if (m_pDefinicion->flags & DEF_ALIASTOTAL)
            m_pModelo->SetAlfa(127);
        else
            m_pModelo->QuitaAlfa();
    }
    if (m_pInstancia) m_pInstancia->SetAnimacionActual(m_pDefinicion->animacionABI);
    PreparaEfectosAnimador(*this, m_pEfectos);
}

// Chooses between a blend and a cut, then delegates. The order is: a transition from the current
// animation to this one, the target's ticksDeTodas, the current animation's ticksATodas, and last
// the caller's own arguments. Returns 0 on success and 1 if the figure lacks the animation or the
// instance refuses it.
int32_t Animador::StartAnimacion(int32_t a, bool soloParticulares, bool mezcla, int32_t ticks,
                                 bool sincronizada, float frameInicio, bool adelante) {
    const CDatosDefinicion* d = Definicion(a);
    if (!d) return 1;
    // A target marked deNinguno ignores the declared transitions, so the caller's mezcla, ticks
    // and sincronizada stand as passed.
    if (!d->deNinguno) {
        bool hallada = false;
        if (m_pDefinicion)
            for (const auto& t : m_pDefinicion->transiciones)
                if (t.destino == a) {
                    // A declared transition overrides the caller in both directions: 6 ticks force
                    // a blend even if mezcla came in false, and 0 ticks force a cut even if it
                    // came in true.
                    mezcla = t.ticks != 0;
                    ticks = t.ticks;
                    sincronizada = t.sincronizada != 0;
                    hallada = true;
                    break;
                }
        if (!hallada && !soloParticulares) {
            // Here -1 means nothing declared and lets the next rule decide, while 0 is a declared
            // value that forces a cut. soloParticulares skips both general rules.
            if (d->ticksDeTodas != -1) {
                mezcla = d->ticksDeTodas != 0;
                ticks = d->ticksDeTodas;
                sincronizada = false;
            } else if (m_pDefinicion && m_pDefinicion->ticksATodas != -1) {
                mezcla = m_pDefinicion->ticksATodas != 0;
                ticks = m_pDefinicion->ticksATodas;
                sincronizada = false;
            }
        }
    }
    if (mezcla) return StartAnimacionMezclada(a, ticks, sincronizada, frameInicio, adelante);
    return SetFrameAnimacion(a, frameInicio, adelante);
}

namespace {

// With a positive empieza the frame counts from there, whatever the direction: empieza 5 with
// frame 3 gives 8, and with -1 gives 5. Otherwise -1 asks for the natural start, 0 forward or the
// last frame backward (19 of 20), and other negatives become 0.
float FrameDeInicio(const CDatosDefinicion* d, int32_t numFrames, float frame, bool adelante) {
    if (d->empieza > 0.0f) return d->empieza + (frame > 0.0f ? frame : 0.0f);
    if (frame == -1.0f) return adelante ? 0.0f : float(numFrames > 0 ? numFrames - 1 : 0);
    return frame < 0.0f ? 0.0f : frame;
}

} // namespace

int32_t Animador::StartAnimacionMezclada(int32_t a, int32_t ticks, bool sincronizada, float frameInicio,
                                         bool adelante) {
    const CDatosDefinicion* d = Definicion(a);
    if (!d) return 1;
    IInstanciaModelo* i = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr;
    if (!i) return 1;
    // The instance has to accept the blend before any state here changes, so a refusal leaves the
    // previous animation and definition current.
    if (!i->SetMezcla(d->animacionABI, FrameDeInicio(d, d->numFrames, frameInicio, adelante), !adelante,
                      ticks, sincronizada))
        return 1;
    if (m_pDibujable) m_pDibujable->m_flags &= ~0x40u;
    // Each flag marks the start for one pose update: FijaAnclajes consumes ANIM_FL_RECALCULA_POSE
    // to move the anchors once, and UpdatePose drops ANIM_FL_EMPEZADA at its end.
    m_flags |= ANIM_FL_EMPEZADA | ANIM_FL_RECALCULA_POSE;
    SetAnimacionActual(a);
    return 0;
}

// The cut counterpart of StartAnimacionMezclada, with the same start-frame rule and the same
// return values.
int32_t Animador::SetFrameAnimacion(int32_t a, float frame, bool adelante) {
    const CDatosDefinicion* d = Definicion(a);
    if (!d) return 1;
    IInstanciaModelo* i = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr;
    if (!i) return 1;
    if (!i->SetAnimacion(d->animacionABI, FrameDeInicio(d, d->numFrames, frame, adelante), !adelante))
        return 1;
    if (m_pDibujable) m_pDibujable->m_flags &= ~0x40u;
    m_flags |= ANIM_FL_EMPEZADA | ANIM_FL_RECALCULA_POSE;
    SetAnimacionActual(a);
    return 0;
}

int32_t Animador::StartDosAnimaciones(int32_t primera, int32_t segunda, float peso, float frame) {
    const CDatosDefinicion* a = Definicion(primera);
    const CDatosDefinicion* b = Definicion(segunda);
    // Playing two animations at a fixed weight needs the ABI instance; the cast also gives null
    // when there is no model, and the start then fails.
    auto* abi = dynamic_cast<CInstanciaModeloABI*>(m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr);
    if (!a || !b || !abi) return 1;
    if (abi->GetInstanciaABI().StartDosAnimaciones(a->animacionABI, b->animacionABI, peso, frame, true) != 0)
        return 1;
    m_flags |= ANIM_FL_EMPEZADA | ANIM_FL_RECALCULA_POSE;
    // The second animation becomes the current one, so marks, layer, aspect and masks come from
    // its definition, not from the first.
    SetAnimacionActual(segunda);
    return 0;
}

void Animador::SetPesoDosAnimaciones(float peso, float fraccion) {
    auto* abi = dynamic_cast<CInstanciaModeloABI*>(m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr);
    if (!abi) return;
    CInstanciaABI& i = abi->GetInstanciaABI();
    // Outside blend mode there is no pair of channels to place, so the call does nothing.
    if (!(i.GetModo() & MODO_MEZCLA)) return;
    // The same fraction is applied to each channel's own length, which keeps both in step: with 11
    // and 21 frames, 0.5 places them at frames 5 and 10.
    i.SetDosAnimaciones(i.GetCanal(0).animacion, i.GetCanal(1).animacion, peso,
                        fraccion * float(i.GetNumFrames(0) - 1), fraccion * float(i.GetNumFrames(1) - 1), true);
    m_flags |= ANIM_FL_RECALCULA_POSE;
}

void Animador::AvanzaAnimacion(float velocidad) {
    IInstanciaModelo* i = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr;
    // An aim pose places the frames itself while it drives the figure.
    if (!i || !m_bAnimacionPropia) return;
    // The frame is read before and after the advance, because the per-tick switches and
    // DisparaMarcas both work on the interval covered, not on a single frame.
    const float p0 = i->GetFrame();
    i->Avanza(velocidad);
    const float p1 = i->GetFrame();
    if (m_pDefinicion && !m_pDefinicion->porTick.empty()) {
        // Starts from the words the instance has now, not from the defaults, so switches add up
        // along the animation. An entry applies when its tick lies after the old whole frame and
        // up to the new one: going from 3.8 to 5.1 applies ticks 4 and 5.
        uint32_t palabras[2] = {m_pInstancia->GetMallas()[0], m_pInstancia->GetMallas()[1]};
        for (const auto& e : m_pDefinicion->porTick)
            if (int32_t(p0) < e.tick && e.tick <= int32_t(p1))
                for (int k = 0; k < 2; ++k)
                    palabras[k] = (palabras[k] | e.enciende[k]) & ~e.apaga[k];
        m_pInstancia->SetFlags(palabras);
        m_pInstancia->ClearMascaraA();
        m_pInstancia->SetMascaraB();
    }
    // A follow-on animation taken by the instance becomes the current one when the figure has it.
    if (m_pDefinicion && i->GetAnimacion() != m_pDefinicion->animacionABI && m_pFigura) {
        const char* nombre = i->GetRecurso()->GetNombreAnimacion(i->GetAnimacion());
        const int32_t a = IndexOfAnimacion(nombre);
        // If the figure doesn't define the follow-on animation, the old definition stays current
        // and goes on supplying the marks.
        if (a >= 0 && m_pFigura->GetAnimacion(a)) {
            SetAnimacionActual(a);
            m_flags |= ANIM_FL_RECALCULA_POSE;
        }
    }
    // Comes after a follow-on has been adopted, so the interval is then tested against the new
    // definition's marks.
    DisparaMarcas(p0, p1);
}

void Animador::DisparaMarcas(float p0, float p1) {
    if (!m_pSector || !m_pDefinicion) return;
    // A falling frame is read as a wrap. Without one the interval is half open, old frame included
    // and new one excluded, so adjoining advances don't fire a mark twice, and a standing
    // animation fires nothing.
    const bool vuelta = p0 > p1;
    const float fin =
        float(m_pDefinicion->numFrames) - (m_pDefinicion->empieza > 0 ? m_pDefinicion->empieza : 0.0f);
    // On a wrap both ends are covered: going from 18.5 to 1.2 with an end of 20 fires marks 19,
    // 20, 0 and 1.
    auto dispara = [&](int32_t frame) {
        const float f = float(frame);
        return vuelta ? (p0 <= f && f <= fin) || f < p1 : p0 <= f && f < p1;
    };
    const char* nombre = m_pBicho ? m_pBicho->GetNombre() : m_token;
    for (const auto& m : m_pDefinicion->marcas)
        if (dispara(m.frame))
            plat::Traza("Animador %s: %s marca %s en %d", nombre,
                        GetNombreAnimacion(m_animacion) ? GetNombreAnimacion(m_animacion) : "?", m.nombre,
                        m.frame);
    // A sound whose mark is missing has frame -1 and never fires by frame.
    if (const auto* def = dynamic_cast<const CDefinicionAnimacion*>(m_pDefinicion))
        for (const CSonidoAnimacion& s : def->sonidos) {
            if (s.frame < 0 || !s.codigo || !dispara(s.frame)) continue;
            // The code packs four characters with the first in the highest byte, so 0x41424344
            // prints as ABCD; the fifth byte ends the string.
            const char fli[5] = {char(s.codigo >> 24), char(s.codigo >> 16), char(s.codigo >> 8),
                                 char(s.codigo), 0};
            plat::Traza("Animador %s: sonido %s%s en %d", nombre, fli, s.bLogico ? " con ruido" : "",
                        s.frame);
            // The noise needs a unit to attribute it to; without one, even a sound marked bLogico
            // is only played.
            if (s.bLogico && m_pBicho)
                AddRuidoYSonido(s.codigo, m_pos, m_pSector, m_pBicho, s.volumen);
            else
                PlaySonidoPos(s.codigo, m_pos, GetServiciosMundo()->GetEscenarioSector(m_pSector), nullptr,
                              s.volumen);
        }
    for (const auto& p : m_pDefinicion->pasos)
        if (dispara(p.frame)) {
            plat::Traza("Animador %s: pisada %s en %d", nombre,
                        p.pie == 0   ? "DERECHO"
                        : p.pie == 1 ? "IZQUIERDO"
                                     : "OTRO",
                        p.frame);
            // The footstep sound depends on the unit's setting, but the print further down is left
            // either way.
            if (m_pBicho && m_pBicho->m_bPisadasSonoras)
                PlaySonidoPisada(m_pos, m_pSector->terreno,
                                 GetServiciosMundo()->GetEscenarioSector(m_pSector), p.corriendo != 0,
                                 p.volumen);
            // The print falls under the foot that came down; a model without that bone prints at the unit.
            const IRecursoFigura* recurso = m_pFigura ? m_pFigura->GetRecurso() : nullptr;
            const char* hueso = p.pie == PIE_DERECHO     ? "Bip01 R Foot"
                                : p.pie == PIE_IZQUIERDO ? "Bip01 L Foot"
                                                         : nullptr;
            float huella[3];
            // With index -1 the node offset is zero, so the print falls on the unit's own
            // position.
            GetPosNodoGiradoIndice(recurso && hueso ? recurso->FindNodo(hueso) : -1, nullptr, huella);
            DejaHuella(m_pBicho, p.pie, huella, m_angulo, m_pSector);
        }
}

// While m_pTransportador is set, only a forced call has any effect. An invisible animator is not
// updated at all and keeps its last place, angle and sector.
void Animador::UpdatePose(CSector* sector, uint32_t angulo, const float* pos, int32_t forzada) {
    if (m_pTransportador && !forzada) return;
    if (m_flags & ANIM_FL_VISIBLE) {
        m_bMostrado = m_pDibujable ? 1 : 0;
        m_pSector = sector;
        m_angulo = angulo;
        for (int k = 0; k < 3; ++k)
            m_pos[k] = pos[k];
        // Place, angle and sector are stored before this call because marks and node positions
        // read them. The anchors follow it, so an animation started inside Update is anchored in
        // the same tick.
        Update();
        FijaAnclajes(angulo, pos);
        UpdateEfectosAnimador(*this, m_pEfectos);
        m_flags &= ~ANIM_FL_EMPEZADA;
        // Saved after Update, so that during it m_angulo - m_anguloAnterior is still the turn made
        // this tick, which GiraAnguloFijo relies on.
        m_anguloAnterior = angulo;
        // The previous position and sector advance only while the unit is shown or always runs;
        // otherwise they keep the last recorded ones.
        if (m_bMostrado || m_bEjecutaSiempre) {
            for (int k = 0; k < 3; ++k)
                m_posAnterior[k] = m_pos[k];
            m_pSectorAnterior = m_pSector;
        }
    }
}

// Returns 0 once the pose is computed, or hands the scenario number back when it has no graphic
// scenario and nothing was done.
int32_t Animador::CalculaPoseSiVisible(uint32_t angulo, const float* pos, CSector* sector,
                                       int32_t escenario) {
    if (!GetEscenarioGraficoAnimacion(escenario)) return escenario;
    CalculaPose(angulo, pos, sector, escenario);
    return 0;
}

// The place where the figure is drawn and the place used to order it are separate, so an animation
// can shift one without the other.
void Animador::ColocaDibujable(const float* dibujo, const float* orden, uint32_t angulo) {
    if (!m_pDibujable) return;
    for (int k = 0; k < 3; ++k) {
        m_pDibujable->m_posDibujo[k] = dibujo[k];
        m_pDibujable->m_pos[k] = orden[k];
        m_pDibujable->m_vectorRender[k] =
            m_pDefinicion && (m_pDefinicion->flags & DEF_ORG) ? m_pDefinicion->org[k] : 0.0f;
    }
    m_pDibujable->m_angulo = m_pDibujable->m_anguloDibujo = int32_t(angulo);
}

void Animador::FijaAnclajes(uint32_t angulo, const float* pos) {
    if (const CDatosDefinicion* d = m_pDefinicion) {
        // Only the first component tells whether an anchor is free. The position is taken once and
        // held across successive animations that keep the flag; the first one without it releases
        // the anchor.
        if (!(d->flags & DEF_FIJARPOSORD))
            m_latchOrd[0] = POS_LIBRE;
        else if (m_latchOrd[0] == POS_LIBRE)
            std::memcpy(m_latchOrd, pos, sizeof m_latchOrd);
        if (!(d->flags & DEF_FIJARPOSREF))
            m_latchRef[0] = POS_LIBRE;
        else if (m_latchRef[0] == POS_LIBRE)
            std::memcpy(m_latchRef, pos, sizeof m_latchRef);
        // This flag lives for one start, so the displacement below is added once per animation
        // start and not every tick.
        if (m_flags & ANIM_FL_RECALCULA_POSE) {
            if ((d->flags & DEF_ACTUALIZAPOSORD) && m_latchOrd[0] != POS_LIBRE) {
                uint32_t a;
                // The first float of posRelGen carries the bits of a binary angle, not a number,
                // so it is copied bit by bit. The second is a distance and the third a height:
                // unit angle 0, stored angle 0x40000000 and distance 2 move the anchor 2 along y.
                std::memcpy(&a, &d->posRelGen[0], sizeof a);
                const double rad = double(uint32_t(angulo + a)) * RADIANES_POR_UNIDAD;
                m_latchOrd[0] += float(std::cos(rad) * d->posRelGen[1]);
                m_latchOrd[1] += float(std::sin(rad) * d->posRelGen[1]);
                m_latchOrd[2] += d->posRelGen[2];
            }
            if (d->flags & DEF_FIJARANGULOVISUAL) m_anguloFijo = angulo;
        }
    }
    m_flags &= ~ANIM_FL_RECALCULA_POSE;
}

// Each place begins as the unit's own, is replaced by the tick's anchor if there is one, and last
// by a point fixed from outside, so the latest rule wins.
void Animador::CalculaPose(uint32_t angulo, const float* pos, CSector* sector, int32_t escenario) {
    if (m_flags & ANIM_FL_VISIBLE) {
        float dibujo[3] = {pos[0], pos[1], pos[2]}, orden[3] = {pos[0], pos[1], pos[2]};
        uint32_t anguloDibujo = angulo;
        // The anchors are the tick's (a frame only reads them); one the tick has not set yet is the unit's
        // own place.
        if (const CDatosDefinicion* d = m_pDefinicion) {
            if ((d->flags & DEF_FIJARPOSORD) && m_latchOrd[0] != POS_LIBRE)
                std::memcpy(orden, m_latchOrd, sizeof orden);
            if ((d->flags & DEF_FIJARPOSREF) && m_latchRef[0] != POS_LIBRE)
                std::memcpy(dibujo, m_latchRef, sizeof dibujo);
            if (d->flags & DEF_FIJARANGULOVISUAL) anguloDibujo = m_anguloFijo;
        }
        if (m_flags & ANIM_FL_POS_ORDEN_FIJA) std::memcpy(orden, m_posOrdenFija, sizeof orden);
        if (m_flags & ANIM_FL_POS_REF_FIJA) std::memcpy(dibujo, m_posRefFija, sizeof dibujo);
        // SetAngulo and the definition's fixed visual angle share m_anguloFijo, so an animation
        // start with DEF_FIJARANGULOVISUAL overwrites an angle set by hand.
        if (m_flags & ANIM_FL_ANGULO_FIJO) anguloDibujo = m_anguloFijo;
        ColocaDibujable(dibujo, orden, anguloDibujo);
        ColocaSombra(dibujo, orden, anguloDibujo);
        if (m_pDibujable) {
            m_pDibujable->m_pSector = sector;
            m_pDibujable->m_escenario = escenario;
        }
        if (m_pModelo) {
            std::memcpy(m_pModelo->m_pos, dibujo, sizeof dibujo);
            m_pModelo->m_angulo = int32_t(anguloDibujo);
        }
    }
    // Runs for an invisible animator too; only the placement above depends on visibility.
    PreparaPoseModelo();
}

void Animador::SetPosOrdenFija(const float* p) {
    // The three coordinates are copied, so the caller's array need not outlive the call.
    std::memcpy(m_posOrdenFija, p, sizeof m_posOrdenFija);
    m_flags |= ANIM_FL_POS_ORDEN_FIJA;
}

void Animador::SetPosReferenciaFija(const float* p) {
    std::memcpy(m_posRefFija, p, sizeof m_posRefFija);
    m_flags |= ANIM_FL_POS_REF_FIJA;
}

void Animador::SetAngulo(uint32_t angulo) {
    m_anguloFijo = angulo;
    m_flags |= ANIM_FL_ANGULO_FIJO;
}

void Animador::SetAnguloOverride(uint32_t angulo) {
    m_anguloOverride = angulo;
    m_flags |= ANIM_FL_ANGULO_OVERRIDE;
}

void Animador::GiraAnguloFijo(float a, float b) {
    // A zero step (or one that makes the factor infinite or undefined) leaves the angle where it is.
    if (b == 0.0f) return;
    // The signed difference gives the short way round even across zero: from 350 to 10 degrees it
    // is +20, not -340.
    const int32_t d = int32_t(m_angulo - m_anguloAnterior);
    const double dGrados = std::fabs(double(d)) * (360.0 / 4294967296.0);
    // Scales the turn made this tick by how far a differs from b. With a at 90, b at 60 and 20
    // degrees turned, the result is 10, taken from the fixed angle on a positive turn and added on
    // a negative one.
    const float giro = float((a - b) / b * float(dGrados));
    if (!std::isfinite(giro)) return;
    const uint32_t delta = GradosABinario(giro);
    if (d < 0)
        m_anguloFijo += delta;
    else
        m_anguloFijo -= delta;
}

void Animador::CorrigeGiro(uint32_t nominal, uint32_t absoluto) {
    const auto grados = [](uint32_t a) { return float(double(a) * (360.0 / 4294967296.0)); };
    // Equal angles need no correction, and a zero real turn would divide by zero.
    if (nominal == absoluto || absoluto == 0) return;
    GiraAnguloFijo(grados(nominal), grados(absoluto));
}

void Animador::SincronizaManual() {
    // A negative m_frameManual means that no frame is imposed by hand.
    if (m_frameManual >= 0.0f) SetFrameActual(m_frameManual);
}

void Animador::StartSangrado(int32_t tipo) {
    if (!m_bSangre) return;
    const int32_t particulas = tipo == 1 ? 60 : 40;
    plat::Traza("Animador %s: sangra (%d particulas)", m_pBicho ? m_pBicho->GetNombre() : m_token,
                particulas);
    // The blood springs from the chest.
    float pecho[3];
    // Without a chest node the point falls back to the unit's position. If the emitter can't be
    // created, the particle count is stored as 0.
    GetPosNodoGiradoIndice(m_pFigura ? m_pFigura->m_nodoPecho : -1, nullptr, pecho);
    m_particulasSangre =
        CreaEmisorSangre(m_pBicho, tipo == 1 ? 1 : 0, particulas, pecho, m_escenario) ? particulas : 0;
}

// Adds the offset to the node's place in model space, turns the sum about the vertical axis and
// moves it to the unit: (1, 0, 0) at a quarter turn ends 1 along y. The position is written even
// when the node isn't found; only the return value tells.
bool Animador::GetPosNodoGiradoIndice(int32_t nodo, const float* offset, float* pos) const {
    IInstanciaModelo* i = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr;
    float o[3] = {0, 0, 0};
    const bool hallado = i && nodo >= 0 && i->GetPosNodo(nodo, o);
    if (offset)
        for (int k = 0; k < 3; ++k)
            o[k] += offset[k];
    const double rad = double(m_angulo) * RADIANES_POR_UNIDAD;
    const float c = float(std::cos(rad)), s = float(std::sin(rad));
    pos[0] = m_pos[0] + o[0] * c - o[1] * s;
    pos[1] = m_pos[1] + o[0] * s + o[1] * c;
    pos[2] = m_pos[2] + o[2];
    return hallado;
}

// The setters clear the other layer bits before setting theirs, so at most one is expected here;
// none means layer 0.
int32_t Animador::GetCapa() const {
    if (m_flags & ANIM_FL_CAPA1) return 1;
    if (m_flags & ANIM_FL_CAPA2) return 2;
    if (m_flags & ANIM_FL_CAPA3) return 3;
    if (m_flags & ANIM_FL_CAPA4) return 4;
    if (m_flags & ANIM_FL_CAPA5) return 5;
    return 0;
}

void Animador::MueveCapa(int32_t principal, int32_t sombra) {
    if (CEscenarioGrafico* g = GetEscenarioGrafico()) {
        if (m_pDibujable) g->SetCapaDibujable(m_pDibujable, principal);
        if (m_pDibujableSombra) g->SetCapaDibujable(m_pDibujableSombra, sombra);
    }
}

namespace {

// Leaves out the fixed marks, so changing layer does not clear them.
constexpr uint32_t BITS_CAPA = ANIM_FL_CAPA1 | ANIM_FL_CAPA2 | ANIM_FL_CAPA3 | ANIM_FL_CAPA4 | ANIM_FL_CAPA5;

} // namespace

// The drawables move only when the layer really changes, but the fixed mark is added even if the
// layer was already this one. Passing false never removes an earlier mark.
#define ZELMAR_SET_CAPA(nombre, bit, fija, principal, sombra)                                                \
    void Animador::nombre(bool esFija) {                                                                     \
        if (!(m_flags & bit)) {                                                                              \
            MueveCapa(principal, sombra);                                                                    \
            m_flags = (m_flags & ~BITS_CAPA) | bit;                                                          \
        }                                                                                                    \
        if (esFija) m_flags |= fija;                                                                         \
    }
ZELMAR_SET_CAPA(SetCapa1, ANIM_FL_CAPA1, ANIM_FL_CAPA_FIJA, 1, 1)
ZELMAR_SET_CAPA(SetCapa2, ANIM_FL_CAPA2, ANIM_FL_CAPA2_FIJA, 2, 2)
ZELMAR_SET_CAPA(SetCapa3, ANIM_FL_CAPA3, ANIM_FL_CAPA3_FIJA, 3, 3)
ZELMAR_SET_CAPA(SetCapa4, ANIM_FL_CAPA4, ANIM_FL_CAPA4_FIJA, 4, 1)
ZELMAR_SET_CAPA(SetCapa5, ANIM_FL_CAPA5, ANIM_FL_CAPA5_FIJA, 5, 1)
#undef ZELMAR_SET_CAPA

void Animador::RestauraCapa() {
    // Only layers 1 and 4 go back to layer 0, with the shadow in 1; a unit in layer 2, 3 or 5
    // stays where it is.
    if ((m_flags & ANIM_FL_CAPA4) || (m_flags & ANIM_FL_CAPA1)) {
        MueveCapa(0, 1);
        m_flags &= ~(ANIM_FL_CAPA1 | ANIM_FL_CAPA_FIJA | ANIM_FL_CAPA4);
    }
}

void Animador::SetAspecto(int32_t x, bool explicito) {
    if (!m_pFigura || !m_pInstancia) return;
    IInstanciaModelo* i = m_pInstancia->GetInstanciaModelo();
    const CRegistroAspectos* tabla = m_pFigura->GetAspectos();
    // An aspect without a geometry in the table is not applied: the call then continues below and
    // removes the current aspect, just as 0 does.
    if (x > 0 && x < NUM_ASPECTOS && tabla && tabla->geometria[x] != -1) {
        // A geometry imposed earlier is kept, and the aspect changes only the translation row.
        if (!(m_flags & ANIM_FL_GEOMETRIA)) {
            m_geometria = tabla->geometria[x];
            if (i) i->SetGeometria(m_geometria);
            m_flags |= ANIM_FL_GEOMETRIA;
        }
        if (const int32_t* fila = m_pFigura->GetFilaAspecto(x))
            if (i) i->SetTraduccion(fila);
        m_aspecto = x;
        if (explicito)
            m_flags |= ANIM_FL_ASPECTO_EXPLICITO;
        else
            m_flags &= ~ANIM_FL_ASPECTO_EXPLICITO;
        return;
    }
    m_aspecto = 0;
    m_flags &= ~ANIM_FL_ASPECTO_EXPLICITO;
    if (m_flags & ANIM_FL_GEOMETRIA) {
        // The flag has to go before the call, since AplicaGeometriaDefinicion returns at once
        // while it is set.
        m_flags &= ~ANIM_FL_GEOMETRIA;
        AplicaGeometriaDefinicion();
    }
    if (i) i->SetTraduccion(nullptr);
}

void Animador::SetAspectoGeometria(int32_t x) {
    // Dropped first so that SetAspecto takes the geometry of the new aspect instead of keeping the
    // imposed one.
    m_flags &= ~ANIM_FL_GEOMETRIA;
    SetAspecto(x, true);
    AplicaGeometriaDefinicion();
}

void Animador::RestauraAspecto() {
    SetAspecto(0, false);
    AplicaGeometriaDefinicion();
}

bool Animador::TieneAspecto(int32_t x) const {
    return m_pFigura && m_pFigura->TieneAspecto(x);
}

int32_t Animador::FindGeometria(const char* nombre) const {
    return nombre && m_pFigura ? m_pFigura->FindGeometria(nombre) : -1;
}

bool Animador::SetGeometria(int32_t g) {
    // The first imposed geometry holds: a second call returns false until ClearGeometria or an
    // aspect change frees it.
    if (g == -1 || (m_flags & ANIM_FL_GEOMETRIA)) return false;
    m_geometria = g;
    if (IInstanciaModelo* i = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr) i->SetGeometria(g);
    m_flags |= ANIM_FL_GEOMETRIA;
    return true;
}

void Animador::ClearGeometria() {
    if (!(m_flags & ANIM_FL_GEOMETRIA)) return;
    m_flags &= ~ANIM_FL_GEOMETRIA;
    AplicaGeometriaDefinicion();
}

void Animador::OcultaMalla(const char* malla) {
    if (!m_pFigura || !m_pInstancia) return;
    const int32_t n = m_pFigura->FindHueso(malla);
    // The masks are two 32-bit words, so only indices 0 to 63 have a bit.
    if (n < 0 || n > 63) return;
    // The A and B bits of a mesh are kept opposite; MuestraMalla sets them the other way round.
    m_pInstancia->SetBitA(n);
    m_pInstancia->ClearBitB(n);
    AplicaMascaras();
}

void Animador::MuestraMalla(const char* malla) {
    if (!m_pFigura || !m_pInstancia) return;
    const int32_t n = m_pFigura->FindHueso(malla);
    if (n < 0 || n > 63) return;
    m_pInstancia->ClearBitA(n);
    m_pInstancia->SetBitB(n);
    AplicaMascaras();
}

void Animador::UpdateTinteSector(CSector* /*sector*/) {}

void Animador::SetTransparencia(float x) {
    // Maps 0 to 1 onto 0 to 255, so 0.5 gives 127. The next change of animation sets or removes
    // the alpha again, so the value doesn't outlast it.
    if (m_pModelo) m_pModelo->SetAlfa(int32_t(x * 255.0f));
}

void Animador::SetResaltado(bool on) {
    // The drawable is told only when the mode changes, while the mode is recorded even without a
    // drawable.
    if (uint8_t(on) != m_modoResaltado && m_pDibujable) m_pDibujable->SetModoDibujo(on);
    m_modoResaltado = on ? 1 : 0;
}

void Animador::SetFlasheo(bool on) {
    if (m_pDibujable) {
        CContornoBase& c = m_pDibujable->m_contorno;
        if (on) {
            if (c.GetTipo() == CContornoBase::TIPO_CILINDRO)
                c.SetCilindro(30.0f, 0.0f);
            else if (c.GetTipo() == CContornoBase::TIPO_POLIGONO)
                c.SetAltura(0.0f);
            // Raises the figure without fixing the layer, so a later animation start can lower it
            // again.
            SetCapa1(false);
        } else if (c.GetTipo() == CContornoBase::TIPO_CILINDRO) {
            c.SetCilindro(20.0f, c.GetAlturaCilindro());
        }
    }
    SetResaltado(on);
}

bool Animador::ApagaFlasheo() {
    const bool estaba = (m_flags & ANIM_FL_FLASHEO) != 0;
    // The flag guards the Release, so calling this twice lets go of the drawable only once.
    if (estaba && m_pDibujable) m_pDibujable->Release();
    m_flags &= ~ANIM_FL_FLASHEO;
    return estaba;
}

void Animador::SetLuz(float grados, float valor, bool forzada) {
    if (!m_pInstancia) return;
    const CBloqueInstancia& b = m_pInstancia->m_bloque;
    // The same angle and value already in force are not applied again unless the caller forces it.
    if (!forzada && (m_pInstancia->m_ajustes & INST_SOMBRA_ANGULO) && b.anguloSombra == grados &&
        b.elongacion == valor)
        return;
    m_pInstancia->SetSombraAngulo(grados, valor);
}

void Animador::SetCajaLuz(float x0, float y0, float z0, float x1, float y1, float z1, float h) {
    if (!m_pInstancia) return;
    // The two base points come first, then the same two raised by h in reverse order, so the four
    // corners run round the edge of an upright face.
    const float esquinas[12] = {x0, y0, z0, x1, y1, z1, x1, y1, z1 + h, x0, y0, z0 + h};
    std::memcpy(m_pInstancia->m_bloque.vectoresD, esquinas, sizeof esquinas);
    m_pInstancia->m_ajustes |= INST_VECTORES_D;
    m_pInstancia->UpdateSombra();
}

void Animador::ClearCajaLuz() {
    if (!m_pInstancia) return;
    // Only the setting is cleared; the corners stay in the block but no longer count.
    m_pInstancia->m_ajustes &= ~INST_VECTORES_D;
    m_pInstancia->UpdateSombra();
}

bool Animador::TieneCajaLuz() const {
    return m_pInstancia && (m_pInstancia->m_ajustes & INST_VECTORES_D);
}

bool Animador::SetValorContorno(float radio) {
    // Only a cylinder outline has a radius. A zero or negative radius is refused, and the height
    // is kept.
    if (radio <= 0.0f || !m_pDibujable || m_pDibujable->m_contorno.GetTipo() != CContornoBase::TIPO_CILINDRO)
        return false;
    m_pDibujable->m_contorno.SetCilindro(radio, m_pDibujable->m_contorno.GetAlturaCilindro());
    return true;
}

bool Animador::GetValorContorno(float* radio) const {
    if (!m_pDibujable || m_pDibujable->m_contorno.GetTipo() != CContornoBase::TIPO_CILINDRO) return false;
    *radio = m_pDibujable->m_contorno.GetRadio();
    return true;
}

void Animador::SetAlturaContorno(float altura) {
    if (m_pDibujable) m_pDibujable->m_contorno.SetAltura(altura);
}

void Animador::PreparaResaltado(void* fuente) {
    if (!m_bInit || !m_pDibujable) return;
    // One tint per drawable, created on first use and then initialised again. If memory runs out
    // the pointer stays null, which the other highlight methods test for.
    if (!m_pDibujable->m_pTinte) m_pDibujable->m_pTinte = new (std::nothrow) CTinte;
    if (m_pDibujable->m_pTinte) m_pDibujable->m_pTinte->Init(fuente, m_pBicho);
}

void Animador::QuitaResaltado() {
    // The tint object stays attached for the next highlight; only its style is reset.
    if (m_bInit && m_pDibujable && m_pDibujable->m_pTinte) m_pDibujable->m_pTinte->Set(-1, 0, 0, 0, 0);
}

void Animador::SetColorResaltado(int32_t estilo, uint8_t rojo, uint8_t verde, uint8_t azul, uint8_t extra) {
    if (m_bInit && m_pDibujable && m_pDibujable->m_pTinte)
        m_pDibujable->m_pTinte->Set(estilo, rojo, verde, azul, extra);
}

bool Animador::TieneResaltado() const {
    return m_pDibujable && m_pDibujable->m_pTinte && m_pDibujable->m_pTinte->IsActivo();
}

bool Animador::UpdateResaltado() {
    // The tint advances only while it is active, and false also covers a figure without a drawable
    // or tint.
    return TieneResaltado() && m_pDibujable->m_pTinte->Update();
}

// An animation the figure lacks gives three zeros. The first value holds the bits of a binary
// angle, as FijaAnclajes reads it, so it must not be used as a float.
void Animador::GetPosRelGen(int32_t animacion, float* salida) const {
    const CDatosDefinicion* d = Definicion(animacion);
    for (int k = 0; k < 3; ++k)
        salida[k] = d ? d->posRelGen[k] : 0.0f;
}

uint32_t Animador::GetAngGen(int32_t animacion) const {
    const CDatosDefinicion* d = Definicion(animacion);
    return d ? d->angGen : 0;
}
