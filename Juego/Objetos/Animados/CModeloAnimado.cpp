// The animated model holder: opening and closing, the per-tick step, outlines, placement and its saved
// form.
#include "Juego/Objetos/Animados/CModeloAnimado.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Holds one model playing in one scenario: an instance that carries the animation state, and
// drawables that show it. Open and a load through SerializeBloque and then Serialize both end in
// Construye, which makes the instance and, where the scenario is drawn, the drawables. Tick then
// advances the instance, and the setters store their value in the object before passing it on to
// the drawables that exist. The stored names, numbers and outline outlive Close, while the
// instance and drawables do not. Close finds the drawables' scenario by m_escenario, so it has to
// run before that field changes.
constexpr uint32_t NUM_ELEMENTOS = 1;

// Cuts the text to fit and always ends it with a zero: a buffer of 63 takes at most 62 characters.
// Null becomes the empty text. Source and destination must not overlap.
void Copia(char* destino, const char* origen, size_t tam) {
    std::snprintf(destino, tam, "%s", origen ? origen : "");
}

// A drawable with one model graphic in a scenario's layer; null when the scenario is not drawn.
CDibujable* NuevoDibujable(int32_t escenario, int32_t capa, CModelo3D** modelo) {
    *modelo = nullptr;
    CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(escenario);
    if (!g) return nullptr;
    CDibujable* d = g->CreateDibujable(capa);
    if (!d) return nullptr;
    auto* m = new (std::nothrow) CModelo3D;
    // The tests run left to right, so InitModelo is reached only with a model in hand. On any
    // failure both halves are given back, and the caller sees null in the result and in modelo.
    if (!m || m->InitModelo() != 0 || d->SetNumElementos(NUM_ELEMENTOS) != 0) {
        delete m;
        g->DestroyDibujable(d);
        return nullptr;
    }
    m->SetDibujable(d);
    d->SetElemento(m, 0);
    *modelo = m;
    return d;
}

} // namespace

CModeloAnimado::~CModeloAnimado() {
    Close();
}

// Resets the stored values only. The instance and drawable pointers are left alone, so Close must
// come first: with m_escenario back at -1 the drawables could no longer be traced to their
// scenario.
void CModeloAnimado::Limpia() {
    m_abierto = 0;
    m_ticksRestantes = m_capa = m_modoSombra = 0;
    m_modoDibujo = 0;
    m_modelo[0] = m_animacion[0] = 0;
    std::memset(m_posSombra, 0, sizeof m_posSombra);
    m_angulo = 0;
    m_escenario = -1;
    m_cilindro = m_poligono = 0;
    m_bucle = 1;
    m_altura = m_radio = m_frame = 0.0f;
    m_numPuntos = 0;
    std::memset(m_pos, 0, sizeof m_pos);
    m_pSector = nullptr;
    m_puntos.clear();
    m_valorInstancia[0] = m_valorInstancia[1] = 0;
    m_pausa = false;
}

// Can be called repeatedly, since every pointer is null after the first call. The model graphics
// are not deleted here: they were set as elements of the drawables, and only the pointers to them
// are dropped. The names, the scenario number and the position stay readable.
void CModeloAnimado::Close() {
    if (CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(m_escenario)) {
        if (m_pDibujable) g->DestroyDibujable(m_pDibujable);
        if (m_pDibujableSombra) g->DestroyDibujable(m_pDibujableSombra);
    }
    m_pDibujable = m_pDibujableSombra = nullptr;
    m_pModelo = m_pModeloSombra = nullptr;
    delete m_pInstancia;
    m_pInstancia = nullptr;
    m_puntos.clear();
    m_numPuntos = 0;
    m_abierto = 0;
}

// A model is named by a plain file name of the models' folder: a saved game cannot point it elsewhere.
static bool NombreValido(const char* nombre) {
    // The empty name is refused too, and so is a double dot inside a plain name, such as "a..b".
    return nombre[0] && !std::strstr(nombre, "..") && !std::strpbrk(nombre, "/\\:");
}

int32_t CModeloAnimado::Construye() {
    // The instance is what the simulation reads (frames, the end of a move): it is built whether or
    // not the scenario is drawn here, so that a run without a screen plays the same.
    if (!NombreValido(m_modelo)) return 1;
    IRecursoFigura* recurso = GetFuenteModelosJuego().GetRecurso(m_modelo, false);
    IInstanciaModelo* instancia = recurso ? GetFuenteModelosJuego().CreaInstancia(recurso) : nullptr;
    // One test covers three cases: no resource, no instance, and an instance of another class.
    // Only the last leaves something to delete, and deleting null does nothing.
    m_pInstancia = dynamic_cast<CInstanciaModeloABI*>(instancia);
    if (!m_pInstancia) {
        delete instancia;
        return 1;
    }
    // Mode 0 turns the shadow off with -1. Mode 1 gives it a drawable of its own below, and mode 2
    // leaves it with the model.
    m_pInstancia->SetSombra(m_modoSombra == 0 ? -1 : 0, false);
    m_pDibujable = NuevoDibujable(m_escenario, m_capa, &m_pModelo);
    if (m_pDibujable && m_modoSombra == 1) {
        // Failing to get the shadow's drawable is not an error: EnlazaPose then hands the model
        // the instance's unsplit part.
        m_pDibujableSombra = NuevoDibujable(m_escenario, m_capa, &m_pModeloSombra);
        // The shadow keeps this fixed circle; AplicaContorno changes only the model's own outline.
        if (m_pDibujableSombra) m_pDibujableSombra->m_contorno.SetCilindro(30.0f, 0.0f);
    }
    if (m_pDibujable) m_pDibujable->m_modoA = m_modoDibujo;
    EnlazaPose();
    return 0;
}

int32_t CModeloAnimado::Open(int32_t escenario, const char* modelo, const char* animacion, int32_t modoSombra,
                             int32_t capa) {
    // Close still needs the old scenario number, which Limpia wipes. The names passed in must not
    // be this object's own buffers, because Limpia empties those before they are copied.
    Close();
    Limpia();
    m_escenario = escenario;
    Copia(m_modelo, modelo, sizeof m_modelo);
    Copia(m_animacion, animacion, sizeof m_animacion);
    m_modoSombra = modoSombra;
    m_capa = capa;
    if (Construye() != 0) {
        Close();
        return 1;
    }
    m_abierto = 1;
    SetAnimacion(m_animacion, true);
    return 0;
}

// Hands the current mesh and part state to the graphics. With a separate shadow the part is copied
// twice, and the copies show the pose of the moment of the call, so they have to be taken again as
// the animation moves.
void CModeloAnimado::EnlazaPose() {
    if (!m_pInstancia) return;
    CEstadoParteModelo* parte = m_pInstancia->GetParte();
    if (m_pModelo && m_pModeloSombra) {
        // The separate shadow draws the copied pose's shadow alone; the model itself casts none.
        m_parteSombra[0] = m_parteSombra[1] = *parte;
        m_parteSombra[0].mallaSombra = -1;
        m_parteSombra[1].mallaPrincipal = m_parteSombra[1].mallaSegunda = -1;
        m_pModelo->SetMalla(m_pInstancia->GetMalla(), &m_parteSombra[0]);
        m_pModeloSombra->SetMalla(m_pInstancia->GetMalla(), &m_parteSombra[1]);
    } else if (m_pModelo) {
        m_pModelo->SetMalla(m_pInstancia->GetMalla(), parte);
    }
}

// A paused model still refreshes its pose but does not advance. A looping one ignores
// m_ticksRestantes; a model without loop spends one of them each tick and stays on its frame once
// they run out.
void CModeloAnimado::Tick() {
    if (!m_abierto || !m_pInstancia) return;
    EnlazaPose();
    if (m_pausa) return;
    const int32_t n = GetNumFrames();
    if (m_bucle) {
        m_pInstancia->Avanza(1.0f);
        m_frame = m_pInstancia->GetFrame();
        const bool atras = m_pInstancia->IsAtras();
        // With 10 frames, reaching 9.0 or more going forward returns to 0 within the same tick.
        // The test on n matters for an animation without frames, where n - 1 is -1 and every
        // forward tick would count as the end.
        if (n > 0 && (atras ? m_frame <= 0.0f : m_frame >= float(n - 1))) {
            m_pInstancia->SetFrame(0.0f);
            m_frame = 0.0f;
        }
    } else if (m_ticksRestantes > 0) {
        m_pInstancia->Avanza(1.0f);
        m_frame = m_pInstancia->GetFrame();
        m_ticksRestantes--;
    }
}

// Cylinder and polygon exclude each other. The points must go along with the flag, because
// Serialize writes as many as m_numPuntos says.
int32_t CModeloAnimado::SetCilindro(float radio, float altura) {
    if (!m_abierto) return 1;
    m_cilindro = 1;
    m_poligono = 0;
    m_radio = radio;
    m_altura = altura;
    m_puntos.clear();
    m_numPuntos = 0;
    AplicaContorno();
    return 0;
}

// The array holds n pairs, so 2 * n floats are read and copied. The upper limit is the one
// SerializeBloque applies on reading, so an accepted outline can also be loaded again.
int32_t CModeloAnimado::SetPoligono(int32_t n, const float* puntos, float altura) {
    if (!m_abierto || n <= 0 || n > MAX_PUNTOS || !puntos) return 1;
    m_puntos.assign(puntos, puntos + 2 * n);
    m_numPuntos = n;
    m_poligono = 1;
    m_cilindro = 0;
    m_altura = altura;
    AplicaContorno();
    return 0;
}

void CModeloAnimado::AplicaContorno() {
    if (!m_pDibujable) return;
    // The drawable stands on the circle round the outline's points: it orders and clips the model as
    // the polygon would, and the drawing projects a circle for any drawable.
    float radio = m_radio;
    // The points are measured from the model's own origin: with m_radio at 0, the points (3, 4)
    // and (0, -7) lie at 5 and 7, and the circle gets radius 7.
    if (m_poligono)
        for (int32_t i = 0; i < m_numPuntos; i++)
            radio = std::max(radio, std::hypot(m_puntos[size_t(2 * i)], m_puntos[size_t(2 * i + 1)]));
    m_pDibujable->m_contorno.SetCilindro(radio, m_altura);
}

// Copies the stored place to whatever drawables exist, so it can run at any time. The graphic
// inside each drawable has a position and angle of its own that must be kept equal. The shadow
// shares the angle but stands at m_posSombra, which SetPosicion does not move.
void CModeloAnimado::ColocaDibujables() {
    if (m_pDibujable) {
        for (int k = 0; k < 3; ++k)
            m_pDibujable->m_pos[k] = m_pDibujable->m_posDibujo[k] = m_pos[k];
        m_pDibujable->m_angulo = m_pDibujable->m_anguloDibujo = int32_t(m_angulo);
        m_pDibujable->m_pSector = m_pSector;
        m_pDibujable->m_escenario = m_escenario;
    }
    if (m_pModelo) {
        std::memcpy(m_pModelo->m_pos, m_pos, sizeof m_pos);
        m_pModelo->m_angulo = int32_t(m_angulo);
    }
    if (m_pDibujableSombra) {
        for (int k = 0; k < 3; ++k)
            m_pDibujableSombra->m_pos[k] = m_pDibujableSombra->m_posDibujo[k] = m_posSombra[k];
        m_pDibujableSombra->m_angulo = m_pDibujableSombra->m_anguloDibujo = int32_t(m_angulo);
        m_pDibujableSombra->m_escenario = m_escenario;
    }
    if (m_pModeloSombra) {
        std::memcpy(m_pModeloSombra->m_pos, m_posSombra, sizeof m_posSombra);
        m_pModeloSombra->m_angulo = int32_t(m_angulo);
    }
}

// Copies three floats with memcpy, so pos must not be null or point at this object's own position.
void CModeloAnimado::SetPosicion(const float* pos, CSector* sector) {
    std::memcpy(m_pos, pos, sizeof m_pos);
    m_pSector = sector;
    ColocaDibujables();
}

void CModeloAnimado::SetPosicionSombra(const float* pos) {
    if (m_modoSombra != 1) return;
    std::memcpy(m_posSombra, pos, sizeof m_posSombra);
    ColocaDibujables();
}

void CModeloAnimado::SetAngulo(uint32_t angulo) {
    m_angulo = angulo;
    ColocaDibujables();
}

// A null or empty name plays animation 0 and leaves the stored name as it was. An unknown name
// also plays 0, but its text is stored and saved.
void CModeloAnimado::SetAnimacion(const char* nombre, bool adelante) {
    if (!m_pInstancia) return;
    int32_t indice = 0;
    if (nombre && nombre[0]) {
        const IRecursoFigura* r = m_pInstancia->GetRecurso();
        indice = r ? r->FindAnimacion(nombre) : -1;
        if (indice < 0) indice = 0;
        // Open and Serialize pass m_animacion itself, and snprintf must not copy a buffer onto
        // itself.
        if (nombre != m_animacion) Copia(m_animacion, nombre, sizeof m_animacion);
    }
    m_pInstancia->SetAnimacion(indice, 0.0f, !adelante);
    // Backward play starts from the last frame, 9 of 10, or from 0 when there are no frames.
    if (!adelante) m_pInstancia->SetFrame(float(GetNumFrames() > 0 ? GetNumFrames() - 1 : 0));
    m_frame = m_pInstancia->GetFrame();
    const int32_t n = GetNumFrames();
    // The ticks allowed without loop: 10 frames give 8, 2 give 0, and 1 or 0 stay as they are.
    m_ticksRestantes = n > 1 ? n - 2 : n;
    EnlazaPose();
}

// Reads the frame back, so m_frame holds what the instance accepted. The remaining ticks do not
// change.
void CModeloAnimado::SetFrame(float frame) {
    if (!m_pInstancia) return;
    m_pInstancia->SetFrame(frame);
    m_frame = m_pInstancia->GetFrame();
}

float CModeloAnimado::GetFrame() const {
    return m_pInstancia ? m_pInstancia->GetFrame() : m_frame;
}

// Counts the frames of the animation now playing, so the answer changes with SetAnimacion. It is 0
// when nothing is open.
int32_t CModeloAnimado::GetNumFrames() const {
    const IRecursoFigura* r = m_pInstancia ? m_pInstancia->GetRecurso() : nullptr;
    const int32_t a = m_pInstancia ? m_pInstancia->GetAnimacion() : -1;
    return r && a >= 0 ? r->GetNumFramesAnimacion(a) : 0;
}

// A model without an instance counts as finished. The direction comes from the instance: forward
// ends on the last frame, backward on 0.
bool CModeloAnimado::IsTerminado() const {
    if (!m_pInstancia) return true;
    const int32_t n = GetNumFrames();
    return m_pInstancia->IsAtras() ? GetFrame() == 0.0f : GetFrame() == float(n - 1);
}

int32_t CModeloAnimado::GetNumAnimaciones() const {
    const IRecursoFigura* r = m_pInstancia ? m_pInstancia->GetRecurso() : nullptr;
    return r ? r->GetNumAnimaciones() : 0;
}

const char* CModeloAnimado::GetAnimacion(int32_t indice) const {
    const IRecursoFigura* r = m_pInstancia ? m_pInstancia->GetRecurso() : nullptr;
    return r && indice >= 0 && indice < r->GetNumAnimaciones() ? r->GetNombreAnimacion(indice) : nullptr;
}

void CModeloAnimado::SetModoDibujo(uint8_t modo) {
    m_modoDibujo = modo;
    if (m_pDibujable) {
        m_pDibujable->m_modoA = modo;
        m_pDibujable->SetModoDibujo(modo != 0);
    }
}

// The shadow moves along, so both stay in one layer. A saved game is read back only with layers 0
// to 5.
void CModeloAnimado::SetCapa(int32_t capa) {
    if (capa == m_capa) return;
    m_capa = capa;
    if (CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(m_escenario))
        for (CDibujable* d : {m_pDibujable, m_pDibujableSombra})
            if (d) g->SetCapaDibujable(d, capa);
}

// Clamps to 0..1 and scales to 0..255, cutting the fraction: 0.5 gives 127. The value is not kept
// or saved here, so an owner that needs it must apply it again after a load.
void CModeloAnimado::SetAlfa(float alfa) {
    if (!m_pModelo) return;
    const float a = alfa < 0.0f ? 0.0f : (alfa > 1.0f ? 1.0f : alfa);
    m_pModelo->SetAlfa(int32_t(a * 255.0f));
}

const float* CModeloAnimado::GetPosicionDibujo() const {
    return m_pDibujable ? m_pDibujable->m_posDibujo : m_pos;
}

// --- saving ------------------------------------------------------------------------------------

int32_t CModeloAnimado::SerializeBloque(int32_t e, CFlujoGrabacion* f) {
    // Reading overwrites m_escenario, so the old drawables have to go first.
    if (!e) Close();
    if (e) m_frame = GetFrame();
    // The sizes add up to TAM_BLOQUE, 180. The gap of 3 puts m_ticksRestantes at byte 4, and the
    // gap of 1 puts m_altura at byte 164.
    int32_t r =
        SerializeU8(e, &m_abierto, f) | SerializeHueco(e, 3, f) | SerializeI32(e, &m_ticksRestantes, f) |
        SerializeI32(e, &m_capa, f) | SerializeI32(e, &m_modoSombra, f) | SerializeU8(e, &m_modoDibujo, f) |
        SerializeTextoFijo(e, m_modelo, TAM_NOMBRE_MODELO, f) | SerializeF32s(e, m_posSombra, 3, f) |
        SerializeU32(e, &m_angulo, f) | SerializeTextoFijo(e, m_animacion, TAM_NOMBRE_ANIMACION, f) |
        SerializeI32(e, &m_escenario, f) | SerializeU8(e, &m_cilindro, f) | SerializeU8(e, &m_poligono, f) |
        SerializeU8(e, &m_bucle, f) | SerializeHueco(e, 1, f) | SerializeF32(e, &m_altura, f) |
        SerializeF32(e, &m_radio, f) | SerializeF32(e, &m_frame, f) | SerializeI32(e, &m_numPuntos, f);
    if (r) {
        if (!e) m_abierto = 0;
        return 1;
    }
    // Serialize sizes a buffer from m_numPuntos, so it is bounded here: 64 points pass, 65 are
    // refused. After a good read m_abierto is only the saved flag, and there is no instance until
    // Serialize has run.
    if (!e &&
        (m_abierto > 1 || m_capa < 0 || m_capa > 5 || m_modoSombra < 0 || m_modoSombra > 2 ||
         m_numPuntos < 0 || m_numPuntos > MAX_PUNTOS || m_ticksRestantes < 0 || !std::isfinite(m_frame))) {
        plat::Traza("CModeloAnimado: bloque fuera de rango en la partida");
        m_abierto = 0;
        return 1;
    }
    return 0;
}

int32_t CModeloAnimado::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (e) {
        if (!m_abierto) return 0;
        return m_numPuntos > 0 ? SerializeF32s(e, m_puntos.data(), 2 * m_numPuntos, f) : 0;
    }
    // A closed model wrote nothing after its block, so nothing may be read for it either.
    if (!m_abierto) return 0;
    // Reading: the block and the position are in; the model is built again from them.
    const int32_t numPuntos = m_numPuntos;
    std::vector<float> puntos(size_t(2 * numPuntos));
    if (numPuntos > 0 && SerializeF32s(0, puntos.data(), 2 * numPuntos, f) != 0) {
        m_abierto = 0;
        return 1;
    }
    // SetAnimacion below overwrites both values. A save at frame 5 with 3 ticks left would
    // otherwise resume a 10-frame animation at its start with 8.
    const float frame = m_frame;
    const int32_t restantes = m_ticksRestantes;
    if (Construye() != 0) {
        Close();
        return 1;
    }
    m_abierto = 1;
    SetAnimacion(m_animacion[0] ? m_animacion : nullptr, true);
    SetFrame(frame);
    m_ticksRestantes = restantes;
    if (numPuntos > 0) {
        m_puntos = std::move(puntos);
        m_numPuntos = numPuntos;
    }
    // Must follow the return of the points, which it indexes up to m_numPuntos. The next call is
    // what brings the new drawables to the position the owner read straight into m_pos.
    AplicaContorno();
    ColocaDibujables();
    if (m_pDibujable) m_pDibujable->m_modoA = m_modoDibujo;
    return 0;
}
