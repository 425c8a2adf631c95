// The sprite animator: opening, the frame step, placement and looks.
#include "Juego/Objetos/Animados/CAnimador2d.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Efectos/CContornoResalte.h"
#include "EngineGrafico/Efectos/CSpriteTinte.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/CLibreriaAN2.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

// Runs a sprite animation whose state lives here and whose drawable exists only where its scenario
// is drawn. The opening calls meet in Abre, which closes, resets, takes the library's looks,
// builds the drawable and shows the first sequence. Each Update then places the drawable, advances
// the frame and refreshes the looks. The setters change the stored state and pass it on to the
// drawable if there is one. Reset does not release the drawable or the library, and it wipes the
// scenario and name needed to do so, so Close must come first.
void CAnimador2d::Reset() {
    m_abierto = 0;
    m_flags = FL_VISIBLE;
    m_idPropietario = -1;
    m_escenario = -1;
    m_blend = 1;
    m_alfa = 0.0f;
    m_escala = 1.0f;
    m_reservado = m_aspecto = m_capa = m_secuencia = 0;
    m_frame = m_altura = m_radio = 0.0f;
    m_numPuntos = 0;
    m_angulo = 0;
    std::memset(m_pos, 0, sizeof m_pos);
    std::memset(m_posDibujo, 0, sizeof m_posDibujo);
    m_puntos.clear();
    m_nombre.clear();
    m_imagen = -1;
    m_selloVisto = 0;
}

// Gives back the drawable and the library. The drawable is found through m_escenario and the
// library through m_nombre, so both must still hold the values they were taken with.
void CAnimador2d::Suelta() {
    if (m_pDibujable) {
        // If the scenario's graphics are already gone, the pointer is simply forgotten.
        if (CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(m_escenario)) g->DestroyDibujable(m_pDibujable);
    }
    m_pDibujable = nullptr;
    if (m_pLibreria) GetGestorLibreriasAN2().Release(m_nombre.c_str());
    m_pLibreria = nullptr;
}

void CAnimador2d::Close() {
    // The pointers are tested as well as m_abierto because an opening that fails half way may hold
    // them without being marked open.
    if (!m_abierto && !m_pLibreria && !m_pDibujable) return;
    Suelta();
    m_puntos.clear();
    m_numPuntos = 0;
    m_abierto = 0;
}

// Without a world there is no count to compare with, so a scenario from 0 up is accepted.
static bool EscenarioValido(int32_t escenario) {
    if (escenario < 0) return false;
    const CMundo* mundo = GetMundo();
    return !mundo || escenario < mundo->GetNumEscenarios();
}

// Takes the library and, where the scenario is drawn, makes the drawable from the stored blend,
// scale, layer and visibility. These must be set before the call. On failure it gives back what it
// took, so the caller finds both pointers null.
int32_t CAnimador2d::Construye() {
    if (!EscenarioValido(m_escenario)) return 1;
    m_pLibreria = GetGestorLibreriasAN2().Get(m_nombre.c_str());
    if (!m_pLibreria) return 1;
    // The library and the frame are the simulation's; the drawable exists only where the scenario is
    // drawn, so a run without a screen plays the same.
    if (CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(m_escenario)) {
        m_pDibujable = g->CreateDibujable(m_capa);
        auto* sprite = m_pDibujable ? new (std::nothrow) CSpriteEfecto(m_blend & 0xF, m_escala) : nullptr;
        if (!sprite || m_pDibujable->SetNumElementos(NUM_ELEMENTOS) != 0) {
            // The drawable has not been given the sprite yet, so it is deleted here; a null one
            // does no harm.
            delete sprite;
            if (m_pDibujable) g->DestroyDibujable(m_pDibujable);
            m_pDibujable = nullptr;
            GetGestorLibreriasAN2().Release(m_nombre.c_str());
            m_pLibreria = nullptr;
            return 1;
        }
        sprite->m_modoDibujo = 0;
        m_pDibujable->SetElemento(sprite, 0);
        m_pDibujable->m_escenario = m_escenario;
        m_pDibujable->m_palabraDueno = m_idPropietario;
        if (!(m_flags & FL_VISIBLE)) m_pDibujable->m_flags |= CDibujable::FL_OCULTO;
        MuestraAspecto();
    }
    return 0;
}

int32_t CAnimador2d::Abre(int32_t escenario, const char* an2, float radio, float altura, const float* puntos,
                          int32_t n) {
    Close();
    Reset();
    m_escenario = escenario;
    m_nombre = an2 ? an2 : "";
    // Null points ask for a cylinder, so the count matters only when points are given.
    if (puntos && (n <= 0 || n > MAX_PUNTOS)) return 1;
    // The layer and the blend come from the library, which Construye fetches: read them first.
    CLibreriaAN2* lib = GetGestorLibreriasAN2().Get(m_nombre.c_str());
    if (!lib) return 1;
    // A library blend of 0x401 gives layer 2 and blend 1; without the 0x400 bit the layer is 0.
    m_capa = (lib->blend & 0x400) ? 2 : 0;
    m_blend = lib->blend & 0xF;
    m_escala = lib->escala;
    const int32_t r = Construye();
    // Pairs with the Get above. Construye has taken its own reference by now, and that one lasts
    // until Suelta.
    GetGestorLibreriasAN2().Release(m_nombre.c_str());
    if (r != 0) {
        Close();
        return 1;
    }
    if (puntos) {
        m_puntos.assign(puntos, puntos + 2 * n);
        m_numPuntos = n;
        m_altura = altura;
        m_flags &= ~FL_CILINDRO;
    } else {
        m_radio = radio;
        m_altura = altura;
        m_flags |= FL_CILINDRO;
    }
    // Needs the shape stored just above, and does nothing if Construye made no drawable.
    AplicaContorno();
    m_abierto = 1;
    // The result is not checked: a library without sequences still opens, with no picture set.
    SetSecuenciaIndice(0, 0.0f);
    ColocaDibujable();
    return 0;
}

int32_t CAnimador2d::Open(int32_t escenario, float radio, float altura, const char* an2) {
    return Abre(escenario, an2, radio, altura, nullptr, 0);
}

int32_t CAnimador2d::OpenConPoligono(int32_t escenario, int32_t n, const float* puntos, float altura,
                                     const char* an2) {
    // Abre would take null points as a request for a cylinder, so they are refused here.
    if (!puntos) return 1;
    return Abre(escenario, an2, 0.0f, altura, puntos, n);
}

int32_t CAnimador2d::OpenConNodo(int32_t escenario, const CNodoEtiqueta* nodo) {
    // Closed before the node is read, so a malformed node also leaves the animator closed.
    Close();
    const CNodoEtiqueta* vol = nodo ? nodo->GetHijo("VOL") : nullptr;
    const CNodoEtiqueta* tipo = vol ? vol->GetItem(0) : nullptr;
    const CNodoEtiqueta* param = vol ? vol->GetItem(1) : nullptr;
    const char* clase = tipo ? tipo->ToCadenaPtr() : nullptr;
    if (!clase || !param) return 1;
    const char* ani = nodo->GetCadenaPtr("ANI", "");
    if (std::strcmp(clase, "Cilindro") == 0)
        return Open(escenario, param->GetFloat("RADIO", 0.0f), param->GetFloat("ALTURA", 0.0f), ani);
    if (std::strcmp(clase, "Poligono") == 0) {
        const CNodoEtiqueta* v = param->GetHijo("VERTICES");
        if (!v || v->GetNumItems() <= 0 || v->GetNumItems() > MAX_PUNTOS) return 1;
        // Two floats per vertex, zeroed first: a missing vertex stays at (0, 0).
        std::vector<float> p(size_t(2 * v->GetNumItems()));
        for (int i = 0; i < v->GetNumItems(); ++i)
            if (const CNodoEtiqueta* punto = v->GetItem(i)) punto->ToPunto(&p[size_t(2 * i)]);
        return OpenConPoligono(escenario, v->GetNumItems(), p.data(), param->GetFloat("ALTURA", 0.0f), ani);
    }
    return 1;
}

// --- sequences and frames ------------------------------------------------------------------------

const CSecuenciaAN2* CAnimador2d::Secuencia() const {
    return m_pLibreria ? m_pLibreria->GetSecuencia(m_secuencia) : nullptr;
}

CSpriteEfecto* CAnimador2d::Elemento(uint32_t i) const {
    // The elements are sprites of the effects, but for an outline glow, which has no picture to take.
    return m_pDibujable && m_pDibujable->GetNumElementos() > i
               ? dynamic_cast<CSpriteEfecto*>(m_pDibujable->GetElemento(i))
               : nullptr;
}

CSpriteEfecto* CAnimador2d::Sprite() const {
    return Elemento(ELEM_SPRITE);
}

// The mirror belongs to the sequence, so the mode is put together again at each change of
// sequence: the low four bits are the blend, and any draw mode other than 0 adds the mirror bit.
void CAnimador2d::AplicaModoSprite() {
    CSpriteEfecto* s = Sprite();
    if (!s) return;
    const CSecuenciaAN2* q = Secuencia();
    // Mirrored sequences draw their rows reversed; the sprite knows the one mirror the drawing has.
    s->SetModo((m_blend & 0xF) | (q && q->GetModoDibujo() != 0 ? MODO_BIT_ESPEJO : 0));
}

void CAnimador2d::MuestraImagen() {
    const CSecuenciaAN2* q = Secuencia();
    // A frame outside the sequence has no picture: the sprite shows nothing.
    SetImagen(q && m_frame >= 0.0f ? q->GetImagen(int32_t(m_frame)) : -1);
}

int32_t CAnimador2d::SetSecuenciaIndice(int32_t indice, float primerFrame) {
    const CSecuenciaAN2* q = m_pLibreria ? m_pLibreria->GetSecuencia(indice) : nullptr;
    if (!q) return 1;
    m_secuencia = indice;
    // A new sequence starts forwards even if the last one was running backwards.
    m_flags &= ~FL_ATRAS;
    AplicaModoSprite();
    // A first frame at or past the end still changes the sequence, but leaves the frame and
    // picture as they were.
    if (float(q->GetNumFrames()) > primerFrame) {
        m_frame = primerFrame;
        MuestraImagen();
    }
    return 0;
}

int32_t CAnimador2d::SetSecuencia(const char* nombre, float primerFrame) {
    const int32_t i = GetIndiceSecuencia(nombre);
    return i < 0 ? 1 : SetSecuenciaIndice(i, primerFrame);
}

void CAnimador2d::SetFrame(float frame) {
    // A frame out of range is ignored and the current picture stays.
    if (frame >= 0.0f && frame < float(GetNumFrames())) {
        m_frame = frame;
        MuestraImagen();
    }
}

int32_t CAnimador2d::GetNumFrames() const {
    const CSecuenciaAN2* q = Secuencia();
    return q ? q->GetNumFrames() : 0;
}

int32_t CAnimador2d::GetNumSecuencias() const {
    return m_pLibreria ? m_pLibreria->GetNumSecuencias() : 0;
}

bool CAnimador2d::IsLoop() const {
    const CSecuenciaAN2* q = Secuencia();
    return q && (q->flags & CSecuenciaAN2::FL_LOOP);
}

const char* CAnimador2d::GetNombreSecuencia(int32_t indice) const {
    const CSecuenciaAN2* q = m_pLibreria ? m_pLibreria->GetSecuencia(indice) : nullptr;
    return q ? q->nombre : nullptr;
}

int32_t CAnimador2d::GetIndiceSecuencia(const char* nombre) const {
    return m_pLibreria ? m_pLibreria->FindSecuencia(nombre) : -1;
}

void CAnimador2d::SetImagen(int32_t imagen) {
    // Kept even without a drawable, so the state is the same whether or not the scenario is drawn.
    m_imagen = imagen;
    const CImagen* img = m_pLibreria ? m_pLibreria->GetImagen(imagen) : nullptr;
    if (CSpriteEfecto* s = Sprite()) {
        s->SetImagen(img);
        m_pDibujable->m_mascaraActualizadas = 0;
    }
    // The glow draws the same picture over the sprite.
    if (CSpriteEfecto* t = Elemento(ELEM_TINTE)) t->SetImagen(img);
}

// Moves the frame by one step and shows its picture. Returns 1 only when a sequence that neither
// loops nor goes back and forth runs past its end; the last picture then stays, as MuestraImagen
// is not reached.
int32_t CAnimador2d::Avanza(float velocidad) {
    const CSecuenciaAN2* q = Secuencia();
    const int32_t n = q ? q->GetNumFrames() : 0;
    if (n <= 1) return 0;
    // A speed of 0 means the library's own. The library is there, since a sequence was found in
    // it.
    float paso = velocidad != 0.0f ? velocidad : m_pLibreria->velAvance;
    if (m_flags & FL_ATRAS) paso = -paso;
    m_frame += paso;
    const float ultimo = float(n - 1);
    if (!(m_frame >= 0.0f && m_frame < float(n))) {
        if (q->flags & CSecuenciaAN2::FL_PINGPONG) {
            m_flags ^= FL_ATRAS;
            // The overshoot is reflected at the end frame. With 5 frames, 5.3 going forwards turns
            // into 4 - (5.3 - 4) = 2.7 going backwards; later -0.2 turns into 0.2 going forwards.
            m_frame = (m_flags & FL_ATRAS) ? ultimo - (m_frame - ultimo) : -m_frame;
        } else if (!(m_flags & FL_ATRAS)) {
            if (!(q->flags & CSecuenciaAN2::FL_LOOP)) return 1;
            // Subtracting the length keeps the fraction: with 5 frames, 5.3 goes on at 0.3, so the
            // pace does not jitter at the seam.
            m_frame -= float(n);
        }
    }
    MuestraImagen();
    return 0;
}

// Moves the frame without wrapping it or touching the picture. The result has the opposite sense
// to Avanza's: 1 while the frame is within 0 and the limit, 0 once outside or without a library.
int32_t CAnimador2d::AvanzaSinImagen(float velocidad, float limite) {
    if (!m_pLibreria) return 0;
    float paso = velocidad != 0.0f ? velocidad : m_pLibreria->velAvance;
    if (m_flags & FL_ATRAS) paso = -paso;
    m_frame += paso;
    return m_frame >= 0.0f && m_frame < limite ? 1 : 0;
}

void CAnimador2d::Update(float velocidad) {
    if (m_pDibujable) {
        // Drawn since the last tick: the drawing pass stamped the drawable. Only the looks read it.
        if (m_pDibujable->m_sello != m_selloVisto)
            m_flags |= FL_DIBUJADO;
        else
            m_flags &= ~FL_DIBUJADO;
        // Remembered so that the next tick can tell whether another drawing has happened in
        // between.
        m_selloVisto = m_pDibujable->m_sello;
        ColocaDibujable();
    } else {
        m_flags &= ~FL_DIBUJADO;
    }
    Avanza(velocidad);
    // Comes last, so the looks see this tick's FL_DIBUJADO and frame.
    MuestraAspecto();
}

// --- placement and looks -----------------------------------------------------------------------

void CAnimador2d::ColocaDibujable() {
    if (!m_pDibujable) return;
    // The drawable gets two positions: the real one, and the one it is drawn at, which differs
    // only while FL_POS_DIBUJO is set.
    const float* p = (m_flags & FL_POS_DIBUJO) ? m_posDibujo : m_pos;
    for (int k = 0; k < 3; ++k) {
        m_pDibujable->m_pos[k] = m_pos[k];
        m_pDibujable->m_posDibujo[k] = p[k];
    }
    m_pDibujable->m_angulo = m_pDibujable->m_anguloDibujo = int32_t(m_angulo);
    m_pDibujable->m_mascaraActualizadas = 0;
}

void CAnimador2d::AplicaContorno() {
    if (!m_pDibujable) return;
    // The drawable stands on the circle round the outline: it orders and clips the sprite as the polygon
    // would.
    float radio = m_radio;
    // From m_radio 0, points (3, 4) and (-6, 8) lie 5 and 10 from the centre, so the circle gets
    // radius 10.
    if (!(m_flags & FL_CILINDRO))
        for (int32_t i = 0; i < m_numPuntos; i++)
            radio = std::max(radio, std::hypot(m_puntos[size_t(2 * i)], m_puntos[size_t(2 * i + 1)]));
    m_pDibujable->m_contorno.SetCilindro(radio, m_altura);
    if (m_pDibujable->GetNumElementos() > ELEM_TINTE)
        if (auto* c = dynamic_cast<CContornoResalte*>(m_pDibujable->GetElemento(ELEM_TINTE))) FormaContorno(c);
}

// Gives the outline glow the exact polygon, or the cylinder when there are no points or the
// polygon is refused. The caller must have a drawable, as its update mask is cleared without a
// test.
void CAnimador2d::FormaContorno(CContornoResalte* contorno) const {
    if ((m_flags & FL_CILINDRO) || m_numPuntos <= 0 ||
        contorno->SetPoligono(m_numPuntos, m_puntos.data(), m_altura) != 0)
        contorno->SetCilindro(m_radio, m_altura);
    m_pDibujable->m_mascaraActualizadas = 0;
}

void CAnimador2d::SetPosicionAngulo(const float* pos, uint32_t angulo) {
    // Only this setter respects FL_POSICION_FIJA; SetPosicion and SetAngulo move the animation
    // regardless.
    if ((m_flags & FL_POSICION_FIJA) || !pos) return;
    std::memcpy(m_pos, pos, sizeof m_pos);
    m_angulo = angulo;
    ColocaDibujable();
}

void CAnimador2d::SetPosicion(const float* pos, int32_t escenario) {
    if (!pos) return;
    std::memcpy(m_pos, pos, sizeof m_pos);
    // May drop the drawable, in which case the placement below does nothing. A scenario of -1 or
    // an invalid one is ignored, but the position has changed all the same.
    SetEscenario(escenario);
    ColocaDibujable();
}

// Moves the animation to another scenario and takes the drawable along if both are drawn and the
// transfer succeeds. Otherwise the drawable is destroyed, and moving back to a drawn scenario does
// not make a new one here.
void CAnimador2d::SetEscenario(int32_t escenario) {
    if (escenario == -1 || escenario == m_escenario || !EscenarioValido(escenario)) return;
    CEscenarioGrafico* destino = GetEscenarioGraficoAnimacion(escenario);
    CEscenarioGrafico* origen = GetEscenarioGraficoAnimacion(m_escenario);
    if (m_pDibujable && destino && origen && origen->AddDibujableAlFinal(m_pDibujable, destino) == 0) {
        m_pDibujable->m_escenario = escenario;
    } else if (m_pDibujable) {
        // The other scenario is not drawn here: the sprite goes with the animation's state, not there.
        if (CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(m_escenario)) g->DestroyDibujable(m_pDibujable);
        m_pDibujable = nullptr;
    }
    // Set last, because the lookups above need the scenario the drawable is still in.
    m_escenario = escenario;
}

void CAnimador2d::SetAngulo(uint32_t angulo) {
    m_angulo = angulo;
    ColocaDibujable();
}

void CAnimador2d::SetPosicionDibujo(const float* pos) {
    if (!pos) return;
    std::memcpy(m_posDibujo, pos, sizeof m_posDibujo);
    m_flags |= FL_POS_DIBUJO;
    ColocaDibujable();
}

// The choice is kept in m_flags as well as on the drawable, since Construye reads it from there
// when it makes one.
void CAnimador2d::SetVisible(bool visible) {
    if (visible)
        m_flags |= FL_VISIBLE;
    else
        m_flags &= ~FL_VISIBLE;
    if (m_pDibujable) {
        if (visible)
            m_pDibujable->m_flags &= ~CDibujable::FL_OCULTO;
        else
            m_pDibujable->m_flags |= CDibujable::FL_OCULTO;
        m_pDibujable->SetVisible(visible);
    }
}

void CAnimador2d::SetCapa(int32_t capa) {
    if (capa < 0 || capa > 5) return;
    CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(m_escenario);
    // If the graphics refuse the layer, m_capa keeps the old one and still matches the drawable.
    if (m_pDibujable && g && g->SetCapaDibujable(m_pDibujable, capa) != 0) return;
    m_capa = capa;
}

void CAnimador2d::SetEscala(float escala) {
    m_escala = escala;
    // The sprite and its glow take their scale at creation: new ones replace them.
    for (uint32_t i : {ELEM_SPRITE, ELEM_TINTE}) {
        CSpriteEfecto* s = Elemento(i);
        // An outline glow comes back null from Elemento and is left in place.
        if (!s) continue;
        CSpriteEfecto* nuevo = i == ELEM_TINTE ? new (std::nothrow) CSpriteTinte(escala)
                                               : new (std::nothrow) CSpriteEfecto(s->GetModo(), escala);
        if (!nuevo) return;
        nuevo->m_modoDibujo = 0;
        // Mode and picture are copied from the old sprite before SetElemento puts the new one in
        // its place.
        nuevo->SetImagen(s->GetImagen());
        m_pDibujable->SetElemento(nuevo, i);
        m_pDibujable->m_mascaraActualizadas = 0;
    }
}

int32_t CAnimador2d::SetCilindro(float radio, float altura) {
    m_flags |= FL_CILINDRO;
    m_radio = radio;
    m_altura = altura;
    // The points are dropped with the change of shape, so m_numPuntos and the array stay in step.
    m_puntos.clear();
    m_numPuntos = 0;
    AplicaContorno();
    return 0;
}

int32_t CAnimador2d::SetPoligono(int32_t n, const float* puntos, float altura) {
    // Checked before anything is stored, so a refused polygon leaves the current shape whole.
    if (n <= 0 || n > MAX_PUNTOS || !puntos) return 1;
    m_flags &= ~FL_CILINDRO;
    // The points are x, y pairs: 4 vertices copy 8 floats.
    m_puntos.assign(puntos, puntos + 2 * n);
    m_numPuntos = n;
    m_altura = altura;
    AplicaContorno();
    return 0;
}
