// The animator base: life cycle, figure loading, drawables and model, couplings, visibility and the save
// record. Playback and pose are in AnimadorPose.cpp.
#include "Juego/Animaciones/Animador.h"
#include "Juego/Contratos/EfectosAnimador.h"
#include "Juego/Objetos/CMezclaPunteria.h"
#include "Juego/Modelos/CModelo.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// CreaModelo gives each drawable seven element slots and puts the model in slot 1.
constexpr uint32_t NUM_ELEMENTOS = 7, ELEMENTO_MODELO = 1;

// Whatever IsParametroActivo stores in the static index lasts from call to call. Reset turns an
// active parameter into m_bSangre = 0.
bool SinSangre() {
    static int32_t indice = -2;
    return IsParametroActivo("NO_QUIERO_SANGRE", &indice);
}

// A null source counts as an empty text, and tam must be at least 1. A 40-character text in a
// 32-byte field keeps its first 31 characters. strncpy fills the rest with zeros, so the whole
// fixed-size field can go into the save record.
void CopiaTexto(char* destino, const char* origen, size_t tam) {
    if (!origen) origen = "";
    std::strncpy(destino, origen, tam - 1);
    destino[tam - 1] = 0;
}

// A saved place is a point of the world (as far as a sector reaches) that the model is drawn at, in
// whole screen pixels.
constexpr float MAX_LUGAR = 1.0e6f;

bool LugarValido(const float* p) {
    // Written as a negated range so that a NaN, which fails both comparisons, is refused along
    // with the infinities.
    for (int k = 0; k < 3; ++k)
        if (!(p[k] >= -MAX_LUGAR && p[k] <= MAX_LUGAR)) return false;
    return true;
}

// A latched or fixed place may also be free: its first number then says so and the others are unused.
bool LugarOLibre(const float* p) {
    // The free marker is far beyond MAX_LUGAR, so a zero stands in for it during the test. The
    // other two numbers must still be in range: {POS_LIBRE, 0, 0} passes, {POS_LIBRE, NaN, 0} does
    // not.
    const float resto[3] = {0.0f, p[1], p[2]};
    return p[0] == POS_LIBRE ? LugarValido(resto) : LugarValido(p);
}

} // namespace

// The aim pose is deleted separately because neither Free nor Reset touches it; it outlives a
// change of figure or a load.
Animador::~Animador() {
    Free();
    delete m_pApuntado;
}

void Animador::AsignaApuntado(CMezclaPunteria* apuntado) {
    // Giving the pose already held must not delete it, or the member would be left pointing at
    // freed memory.
    if (apuntado != m_pApuntado) delete m_pApuntado;
    m_pApuntado = apuntado;
    m_bAnimacionPropia = apuntado ? 0 : 1;
}

// Pointers are only forgotten here, not released, so callers free the graphics first; otherwise
// the instance and the file name would leak. The owner unit, the aim pose, the own bone control
// and the effects keep their values.
void Animador::Reset() {
    m_pSector = m_pSectorAnterior = nullptr;
    m_pFigura = nullptr;
    m_pDibujable = m_pDibujableSombra = nullptr;
    m_pModelo = nullptr;
    m_pParte = nullptr;
    m_pInstancia = nullptr;
    m_pNombreFichero = nullptr;
    m_pAcoplado = m_pTransportado = m_pTransportador = nullptr;
    m_pDefinicion = nullptr;
    m_animacion = -1;
    m_numFramesActual = 1.0f;
    m_angulo = m_anguloAnterior = m_anguloFijo = m_anguloOverride = 0;
    for (int k = 0; k < 3; ++k)
        m_pos[k] = m_posAnterior[k] = m_posOrdenFija[k] = 0.0f;
    // Only the first number marks a latch as free. The other two are zeroed so that the record
    // passes LugarOLibre when it is loaded again.
    m_latchRef[0] = m_latchOrd[0] = m_posRefFija[0] = POS_LIBRE;
    m_latchRef[1] = m_latchRef[2] = m_latchOrd[1] = m_latchOrd[2] = m_posRefFija[1] = m_posRefFija[2] = 0.0f;
    m_guardados4[3] = 50;
    m_nombreAspecto[0] = 0;
    m_valor16 = 0;
    m_valor8 = 0;
    m_byteCero = 0;
    // These bits are added to the flags already there, so other bits survive a reset. That is why
    // Init both sets and clears the bits it decides.
    m_flags |= ANIM_FL_VISIBLE | ANIM_FL_RESET_B | ANIM_FL_RESET_A;
    m_bMostrado = 1;
    m_byteReset = 1;
    m_bSangre = SinSangre() ? 0 : 1;
    m_frameManual = -1.0f;
    m_particulasSangre = 0;
}

// Looked up from m_escenario on each call, so work on drawables of the old scenario has to be done
// before that index changes.
CEscenarioGrafico* Animador::GetEscenarioGrafico() const {
    return GetEscenarioGraficoAnimacion(m_escenario);
}

// The layer flags are tried in the order 5, 4, 1, 2, 3 and the first one set wins: with CAPA1 and
// CAPA4 both set the drawable goes to layer 4. With none set it goes to layer 0. Without a graphic
// scenario no drawable is made, and the rest of the class copes with a null one.
void Animador::CreaDibujable() {
    CEscenarioGrafico* g = GetEscenarioGrafico();
    if (!g) return;
    int32_t capa = 0;
    if (m_flags & ANIM_FL_CAPA5)
        capa = 5;
    else if (m_flags & ANIM_FL_CAPA4)
        capa = 4;
    else if (m_flags & ANIM_FL_CAPA1)
        capa = 1;
    else if (m_flags & ANIM_FL_CAPA2)
        capa = 2;
    else if (m_flags & ANIM_FL_CAPA3)
        capa = 3;
    m_pDibujable = g->CreateDibujable(capa);
    if (m_pDibujable) m_pDibujable->m_pDueno = m_pBicho;
}

// Does nothing when there is already a model or no drawable, so it can be called repeatedly:
// InitConRadio calls it after SetAnimaciones has already done so.
void Animador::CreaModelo() {
    if (m_pModelo || !m_pDibujable) return;
    auto* modelo = new (std::nothrow) CModelo3D;
    if (!modelo) return;
    // Until it is set as an element the model belongs to this method, which must delete it on
    // failure. Afterwards FreeGraficos destroys the drawable and merely clears m_pModelo.
    if (modelo->InitModelo() != 0 || m_pDibujable->SetNumElementos(NUM_ELEMENTOS) != 0) {
        delete modelo;
        return;
    }
    if (m_pFigura) modelo->m_siempreProfundidad = m_pFigura->m_bSiempreZBuffer;
    modelo->SetDibujable(m_pDibujable);
    m_pDibujable->SetElemento(modelo, ELEMENTO_MODELO);
    m_pModelo = modelo;
}

int32_t Animador::Init(const char* token, CNodoEtiqueta* nodo, int32_t escenario, int32_t sombra) {
    // Free must come before the new scenario index is stored, because FreeGraficos finds the
    // scenario that holds the old drawables through m_escenario.
    Free();
    Reset();
    m_escenario = escenario;
    CopiaTexto(m_token, token, sizeof m_token);
    // Decided before the figure is loaded, since SetAnimaciones passes this bit on when it creates
    // the instance.
    if (sombra)
        m_flags |= ANIM_FL_SOMBRA_SEPARADA;
    else
        m_flags &= ~ANIM_FL_SOMBRA_SEPARADA;
    // The layer bit has to be settled before CreaDibujable, which reads it to choose the layer.
    if (nodo && nodo->GetBool("ORDENACION_PREFERENTE", false))
        m_flags |= ANIM_FL_CAPA1 | ANIM_FL_CAPA_FIJA;
    else
        m_flags &= ~ANIM_FL_CAPA1;
    CreaDibujable();
    if (nodo && nodo->GetBool("MOTIONBLUR_CORRIENDO", false))
        m_flags |= ANIM_FL_ESTELA;
    else
        m_flags &= ~ANIM_FL_ESTELA;
    m_bEjecutaSiempre = nodo && nodo->GetBool("EJECUTA_SIEMPRE", false) ? 1 : 0;
    // Without a drawing side the figure is still loaded: the simulation reads frames and marks from it
    // whether the frame is drawn or not.
    if (CNodoEtiqueta* anim = nodo ? nodo->GetHijo("ANIM") : nullptr) {
        char ani[32];
        // NOMBRE_ANI wins over the text of the ANIM entry, which is used only when the former is
        // empty. Without an ANIM entry neither is read and the unit initialises with no figure.
        nodo->GetCadena("NOMBRE_ANI", ani, sizeof ani, "");
        nodo->GetCadena("ASPECTO", m_nombreAspecto, sizeof m_nombreAspecto, "");
        if (!ani[0]) anim->ToCadena(ani, sizeof ani);
        if (SetAnimaciones(ani, nullptr) != 0) {
            // A figure that was asked for and cannot be had is a failure, not a unit silently without model.
            plat::Traza("Animador %s: sin figura \"%s\"", m_token, ani);
            // m_bInit is still 0 at this point, so Free would return without releasing anything;
            // the graphics are freed directly.
            FreeGraficos();
            return 1;
        }
        // The result is not checked: an outline that is refused, or that has no drawable to go to,
        // does not stop the unit from initialising.
        if (CNodoEtiqueta* vol = nodo->GetHijo("VOL")) LoadVolumen(vol);
    }
    m_bInit = 1;
    m_pAcoplado = nullptr;
    return 0;
}

// Success depends on the figure alone. When there is no drawing side the outline is skipped and
// the call still returns 0.
int32_t Animador::InitConRadio(int32_t escenario, const char* ani, float radio, float altura,
                               int32_t sombra) {
    Free();
    Reset();
    m_escenario = escenario;
    if (sombra) m_flags |= ANIM_FL_SOMBRA_SEPARADA;
    CreaDibujable();
    if (SetAnimaciones(ani, nullptr) == 0) {
        CreaModelo();
        if (m_pDibujable) m_pDibujable->m_contorno.SetCilindro(radio, altura);
        m_bInit = 1;
    }
    if (!m_bInit) FreeGraficos();
    return m_bInit ? 0 : 1;
}

int32_t Animador::InitConPoligono(int32_t escenario, const char* ani, int32_t n, const float* puntos,
                                  float altura, int32_t sombra) {
    Free();
    Reset();
    m_escenario = escenario;
    if (sombra) m_flags |= ANIM_FL_SOMBRA_SEPARADA;
    CreaDibujable();
    // SetPuntos is called without points to set the count, then the n pairs of x and y are copied
    // into its buffer: 4 points are 32 bytes. They keep the caller's order, with no winding
    // correction like the one in LoadVolumen.
    if (m_pDibujable && n > 0 && puntos && m_pDibujable->m_contorno.SetPuntos(uint32_t(n), nullptr) == 0) {
        std::memcpy(m_pDibujable->m_contorno.GetPuntos(), puntos, sizeof(float) * 2 * size_t(n));
        m_pDibujable->m_contorno.SetAltura(altura);
    }
    if (SetAnimaciones(ani, nullptr) == 0) {
        CreaModelo();
        m_bInit = 1;
    }
    if (!m_bInit) FreeGraficos();
    return m_bInit ? 0 : 1;
}

void Animador::Free() {
    // Releases only what a successful start left behind; start-ups and loads that fail call
    // FreeGraficos themselves.
    if (!m_bInit) return;
    FreeGraficos();
    m_bInit = 0;
}

// Can run twice in a row, since each pointer is cleared once its object is gone. The figure is not
// deleted, because it comes from the shared cache and is not owned here.
void Animador::FreeGraficos() {
    LiberaEfectosAnimador(m_pEfectos);
    if (CEscenarioGrafico* g = GetEscenarioGrafico()) {
        if (m_pDibujable) g->DestroyDibujable(m_pDibujable);
        if (m_pDibujableSombra) g->DestroyDibujable(m_pDibujableSombra);
    }
    m_pDibujable = m_pDibujableSombra = nullptr;
    m_pModelo = m_pModeloSombra = nullptr;
    m_pParte = nullptr;
    delete[] m_pPartesSombra;
    m_pPartesSombra = nullptr;
    delete[] m_pNombreFichero;
    m_pNombreFichero = nullptr;
    delete m_pInstancia;
    m_pInstancia = nullptr;
}

// Item 0 of the node names the kind of outline and item 1 holds its parameters. Returns 1 for an
// unknown kind, for missing data or without a drawable.
int32_t Animador::LoadVolumen(CNodoEtiqueta* vol) {
    CNodoEtiqueta* tipo = vol ? vol->GetItem(0) : nullptr;
    CNodoEtiqueta* param = vol ? vol->GetItem(1) : nullptr;
    char nombre[32] = "Desconocido";
    if (tipo) tipo->ToCadena(nombre, sizeof nombre);
    if (!tipo || !param || !m_pDibujable) return 1;
    CContornoBase& c = m_pDibujable->m_contorno;
    if (std::strcmp(nombre, "Cilindro") == 0) {
        c.SetCilindro(param->GetFloat("RADIO", 0.0f), param->GetFloat("ALTURA", 0.0f));
        return 0;
    }
    if (std::strcmp(nombre, "Poligono") != 0) return 1;
    CNodoEtiqueta* vertices = param->GetHijo("VERTICES");
    const int32_t n = vertices ? vertices->GetNumItems() : 0;
    if (n < 3) return 1;
    // The coordinates start at zero, so a vertex whose item is missing counts as (0, 0).
    std::vector<float> xy(size_t(n) * 2);
    double area = 0.0;
    for (int32_t i = 0; i < n; ++i)
        if (CNodoEtiqueta* p = vertices->GetItem(i)) p->ToPunto(&xy[size_t(i) * 2]);
    // Sums twice the signed area, with j wrapping from the last vertex to the first. The square
    // (0,0), (2,0), (2,2), (0,2) gives 0 + 4 + 4 + 0 = 8; the same square listed backwards gives
    // -8.
    for (int32_t i = 0; i < n; ++i) {
        const int32_t j = (i + 1) % n;
        area += double(xy[size_t(i) * 2]) * xy[size_t(j) * 2 + 1] -
                double(xy[size_t(j) * 2]) * xy[size_t(i) * 2 + 1];
    }
    // With zero area, as when all vertices lie on one line, there is no winding to go by and the
    // outline is refused.
    if (area == 0.0) return 1;
    // A negative sum means the opposite winding, so the vertices are swapped from both ends
    // inwards. The stored polygon therefore has a positive area whichever way the data lists it.
    if (area < 0.0)
        for (int32_t i = 0, j = n - 1; i < j; ++i, --j) {
            std::swap(xy[size_t(i) * 2], xy[size_t(j) * 2]);
            std::swap(xy[size_t(i) * 2 + 1], xy[size_t(j) * 2 + 1]);
        }
    if (c.SetPuntos(uint32_t(n), nullptr) != 0) return 1;
    std::memcpy(c.GetPuntos(), xy.data(), xy.size() * sizeof(float));
    c.SetAltura(0.0f);
    if (param->GetHijo("ALTURA")) c.SetAltura(param->GetFloat("ALTURA", 0.0f));
    if (CNodoEtiqueta* tapa = param->GetHijo("TAPA")) {
        if (tapa->GetNumItems() != 3) return 1;
        float p[3][3] = {};
        for (int i = 0; i < 3; ++i)
            if (CNodoEtiqueta* t = tapa->GetItem(i)) t->ToVector3(p[i]);
        // The lid is the plane through three points: its normal is u x v and its last term makes
        // the equation zero at the first point. Points (0,0,3), (1,0,3), (0,1,3) give normal
        // (0,0,1) and term -3, the plane z = 3. The normal is not scaled to length 1, and the
        // order of the points decides its sign.
        const float u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const float v[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
        const float nx = u[1] * v[2] - u[2] * v[1], ny = u[2] * v[0] - u[0] * v[2],
                    nz = u[0] * v[1] - u[1] * v[0];
        c.SetPlano(nx, ny, nz, -(nx * p[0][0] + ny * p[0][1] + nz * p[0][2]));
    }
    return 0;
}

// Swaps the figure while the unit stays in play: gets the new figure from the cache, replaces the
// instance, reconnects the model to it and resumes the current animation at the same relative
// point if the new figure has it.
int32_t Animador::SetAnimaciones(const char* ani, const char* aspecto) {
    if (!ani) return 1;
    // The substitution comes before the look-up, so the file name kept for the save is the one
    // reported by the replacement figure.
    if (std::strcmp(ani, "MORADO.ANI") == 0) ani = "JERINGUILLA.ANI";
    // A figure that cannot be had leaves the unit as he was, the aspect he is saved with too: a save
    // would otherwise ask for his old figure in an aspect he never wore.
    char nombreAspecto[sizeof m_nombreAspecto];
    if (aspecto)
        CopiaTexto(nombreAspecto, aspecto, sizeof nombreAspecto);
    else
        std::memcpy(nombreAspecto, m_nombreAspecto, sizeof nombreAspecto);
    CCacheFiguras* cache = GetCacheFiguras();
    if (!cache) return 1;
    // The cache is given an aspect only when the caller passed a non-empty one. With a null
    // argument the stored name stays as it was and m_aspecto is not changed.
    const bool conAspecto = nombreAspecto[0] && aspecto;
    CDescripcionFigura* figura = cache->GetFigura(ani, conAspecto ? nombreAspecto : nullptr);
    if (!figura) return 1;
    m_flags &= ~(ANIM_FL_GEOMETRIA | ANIM_FL_ASPECTO_EXPLICITO);
    std::memcpy(m_nombreAspecto, nombreAspecto, sizeof m_nombreAspecto);
    if (conAspecto) m_aspecto = GetAspectoPorNombre(m_nombreAspecto);
    // The animator owns its copy of the name. The new copy is allocated before the old one is
    // deleted, and FreeGraficos releases it.
    const size_t n = std::strlen(figura->GetFichero()) + 1;
    char* nombre = new (std::nothrow) char[n];
    if (!nombre) return 1;
    std::memcpy(nombre, figura->GetFichero(), n);
    delete[] m_pNombreFichero;
    m_pNombreFichero = nombre;
    m_pFigura = figura;

    // The coupled unit is remembered locally because releasing it clears the member; it is coupled
    // again once the new instance is in place.
    CBicho* acoplado = m_pAcoplado;
    if (acoplado) ReleaseBichoAcoplado();
    CreaModelo();
    m_flags &= ~ANIM_FL_FLASHEO;

    CInstanciaGrafica* nueva = figura->CreateInstancia((m_flags & ANIM_FL_SOMBRA_SEPARADA) ? 1 : 0);
    float fraccion = 0.0f;
    if (m_pInstancia) {
        // The relative position must be read before the old instance is deleted. Frame 5 of 11
        // gives 5 / 10 = 0.5; an animation of a single frame keeps 0, which also avoids dividing
        // by zero.
        if (IInstanciaModelo* vieja = m_pInstancia->GetInstanciaModelo()) {
            const int32_t frames = m_pInstancia->GetInstanciaModelo()->GetRecurso()->GetNumFramesAnimacion(
                vieja->GetAnimacion());
            if (frames > 1) fraccion = vieja->GetFrame() / float(frames - 1);
        }
        delete m_pInstancia;
    }
    m_pInstancia = nueva;
    // The part state and the mesh the model uses were taken from the instance just deleted, so
    // they have to be taken again from the new one.
    AplicaFiguraInstancia();
    if (acoplado) SetBichoAcoplado(acoplado);
    // With the fraction 0.5 and 21 frames in the new figure, playback resumes at frame 10.5.
    if (m_animacion >= 0 && figura->GetAnimacion(m_animacion)) {
        SetFrameAnimacion(m_animacion, float(GetNumFrames(m_animacion)) * fraccion, true);
        SetResaltado(false);
    } else {
        // The catalogue indices are looked up once, on first use. The order is the preference: the
        // first of the three that the figure has is started.
        static const int32_t inicial[3] = {IndexOfAnimacion("QUIETO_DE_PIE"), IndexOfAnimacion("QUIETO"),
                                           IndexOfAnimacion("BASE")};
        int32_t a = -1;
        for (int32_t i : inicial)
            if (figura->GetAnimacion(i)) {
                a = i;
                break;
            }
        // A figure with none of the three starts its own first animation; if that is negative too,
        // nothing is started.
        if (a < 0) a = figura->GetPrimeraAnimacion();
        if (a >= 0) {
            const CDatosDefinicion* d = figura->GetAnimacion(a);
            // A negative starting frame in the definition counts as frame 0.
            SetFrameAnimacion(a, d->empieza >= 0.0f ? d->empieza : 0.0f, true);
        }
    }
    return 0;
}

// Needs the figure, m_aspecto and the instance to be in place already, so both a figure change and
// a load call it after setting them. Without an instance it changes nothing.
void Animador::AplicaFiguraInstancia() {
    IInstanciaModelo* inst = m_pInstancia ? m_pInstancia->GetInstanciaModelo() : nullptr;
    if (!m_pFigura || !inst) return;
    if (const int32_t* fila = m_pFigura->GetFilaAspecto(m_aspecto)) inst->SetTraduccion(fila);
    // A factor of -1 means the figure sets no size, and the instance keeps its own scale.
    if (m_pFigura->m_factorCorpulencia != -1.0f) inst->SetEscala(m_pFigura->m_factorCorpulencia);
    if (m_pModelo) {
        m_pParte = inst->GetParte();
        m_pModelo->SetMalla(inst->GetMalla(), m_pParte);
    }
}

void Animador::SetEscenario(int32_t escenario, CSector* sector) {
    if (escenario == m_escenario) return;
    // The effects were made in the old scenario's drawing: the next updates make them again in the new one.
    LiberaEfectosAnimador(m_pEfectos);
    // The old scenario is found through m_escenario, so this must stay ahead of the assignment
    // below.
    CEscenarioGrafico* viejo = GetEscenarioGrafico();
    CEscenarioGrafico* nuevo = GetEscenarioGraficoAnimacion(escenario);
    if (viejo && nuevo && viejo != nuevo) {
        for (CDibujable** d : {&m_pDibujable, &m_pDibujableSombra})
            if (*d) viejo->AddDibujableAlFinal(*d, nuevo); // keeps its layer and its pieces
    }
    m_escenario = escenario;
    // Both the logical and the drawn position are set at once, so that a visible unit does not
    // appear in the new scenario at its former drawn place.
    if (m_pDibujable && (m_flags & ANIM_FL_VISIBLE)) {
        for (int k = 0; k < 3; ++k)
            m_pDibujable->m_pos[k] = m_pDibujable->m_posDibujo[k] = m_pos[k];
        m_pDibujable->m_angulo = m_pDibujable->m_anguloDibujo = int32_t(m_angulo);
    }
    UpdateTinteSector(sector);
}

void Animador::SetBichoAcoplado(CBicho* bicho) {
    ReleaseBichoAcoplado();
    m_pAcoplado = bicho;
}

void Animador::ReleaseBichoAcoplado() {
    m_pAcoplado = nullptr;
}

void Animador::SetTransportador(CBicho* yo, CBicho* transportador) {
    m_pTransportador = transportador;
    (void)yo;
}

void Animador::ClearTransportador() {
    m_pTransportador = nullptr;
}

void Animador::ReenganchaAcoplado() {}

// Hands the model the instance's current mesh and part state together with the bones that bend it.
// A pose counts as bent as soon as one node of the figure is controlled, and the search stops
// there.
void Animador::PreparaPoseModelo() {
    if (m_pModelo && m_pInstancia && m_pInstancia->GetInstanciaModelo()) {
        IInstanciaModelo* inst = m_pInstancia->GetInstanciaModelo();
        m_pParte = inst->GetParte();
        m_pModelo->SetMalla(inst->GetMalla(), m_pParte);
        // The model type's joints bend the drawn pose; only a pose they really bend is kept out of the
        // shared image cache.
        CModelo* tipo = m_pInstancia->GetModelo();
        CControlHuesos* control = tipo ? tipo->GetControlHuesos() : nullptr;
        // The owner's own control is used only when the model type has none; the two are never
        // combined.
        if (!control) control = m_pControlPropio;
        bool dobla = false;
        const IRecursoFigura* recurso = m_pFigura ? m_pFigura->GetRecurso() : nullptr;
        for (int32_t n = 0; control && recurso && n < recurso->GetNumNodos() && !dobla; ++n)
            dobla = control->ControlaNodo(uint32_t(n));
        m_pModelo->SetControl(control, dobla);
        if (m_pModeloSombra && m_pPartesSombra) {
            // With a separate shadow the part state is split into two copies: the body's loses its
            // shadow mesh, and the shadow's loses the main and second meshes. The body's model is
            // then pointed at its copy instead of the shared state. As these are copies, a later
            // change to the part state reaches them only when this runs again.
            m_pPartesSombra[0] = m_pPartesSombra[1] = *m_pParte;
            m_pPartesSombra[0].mallaSombra = -1;
            m_pPartesSombra[1].mallaPrincipal = m_pPartesSombra[1].mallaSegunda = -1;
            m_pModelo->SetMalla(inst->GetMalla(), &m_pPartesSombra[0]);
            m_pModeloSombra->SetMalla(inst->GetMalla(), &m_pPartesSombra[1]);
            m_pModeloSombra->SetControl(control, dobla);
        }
    }
}

void Animador::SetVisible(bool on) {
    for (CDibujable* d : {m_pDibujable, m_pDibujableSombra})
        if (d) {
            if (on)
                d->m_flags &= ~CDibujable::FL_OCULTO;
            else
                d->m_flags |= CDibujable::FL_OCULTO;
        }
    // The flag remembers the choice apart from the drawables, so that it can be applied again to
    // ones made later, as RestauraGraficos does after a load.
    if (on)
        m_flags |= ANIM_FL_VISIBLE;
    else
        m_flags &= ~ANIM_FL_VISIBLE;
    LiberaEfectosAnimador(m_pEfectos, false);
}

void Animador::SetLlamasCuerpo(bool on) {
    SetLlamasCuerpoAnimador(*this, m_pEfectos, on);
}

// Leaves the animator uninitialised and returns 1, so a failing path can simply return this call.
int32_t Animador::FallaCarga() {
    FreeGraficos();
    m_bInit = 0;
    return 1;
}

// The same sequence of calls writes when e is nonzero and reads when it is zero, so the order and
// size of the fields are the record's format. Changing either one makes existing records
// unreadable.
int32_t Animador::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) {
        // Reading starts from an empty animator: the old graphics go first, while m_escenario
        // still names their scenario.
        FreeGraficos();
        m_bInit = 0;
        Reset();
    }
    if (SerializeU8(e, &m_bInit, f) != 0) return 1;
    // An animator that was not initialised is stored as this one flag, with nothing after it.
    if (!m_bInit) return 0;
    int32_t r = SerializeU32(e, &m_flags, f);
    r |= SerializeDatos(f, e, m_token, 32);
    // The stored bytes may lack an end, so one is forced before the token is used as text.
    if (!e) m_token[31] = 0;
    r |= SerializeU8(e, &m_byteReset, f);
    r |= SerializeU32(e, &m_angulo, f);
    r |= SerializeF32s(e, m_pos, 3, f);
    r |= SerializeI32(e, &m_valorGuardado, f);
    r |= SerializeI32(e, &m_animacion, f);
    r |= SerializeF32(e, &m_fraccionInicial, f);
    r |= SerializeU8(e, &m_modoResaltado, f);
    r |= SerializeU8(e, &m_byteCero, f);
    r |= SerializeU8(e, &m_bSangre, f);
    r |= SerializeU8(e, &m_bEjecutaSiempre, f);
    r |= SerializeF32s(e, m_posRefFija, 3, f);
    r |= SerializeU32(e, &m_anguloFijo, f);
    r |= SerializeU32(e, &m_anguloOverride, f);
    r |= SerializeI32(e, &m_bCursorSeleccion, f);
    r |= SerializeI32(e, &m_tipoIndicador, f);
    r |= SerializeF32s(e, m_latchRef, 3, f);
    r |= SerializeF32s(e, m_latchOrd, 3, f);
    r |= SerializeF32s(e, m_posOrdenFija, 3, f);
    r |= SerializeI32(e, &m_escenario, f);
    r |= SerializeF32(e, &m_numFramesActual, f);
    r |= SerializeU32(e, &m_anguloAnterior, f);
    r |= SerializeF32s(e, m_posAnterior, 3, f);
    for (int32_t& v : m_guardados3)
        r |= SerializeI32(e, &v, f);
    // The results are gathered with OR and tested here, before any value is checked or used,
    // because a failed read may have left some fields unset.
    if (r) return FallaCarga();
    // Every place the pose may put the model at; a fixed one the flags use must be a place.
    if (!e && !(LugarValido(m_pos) && LugarValido(m_posAnterior) && LugarValido(m_posOrdenFija) &&
                LugarOLibre(m_posRefFija) && LugarOLibre(m_latchRef) && LugarOLibre(m_latchOrd) &&
                (!(m_flags & ANIM_FL_POS_REF_FIJA) || m_posRefFija[0] != POS_LIBRE) &&
                std::isfinite(m_fraccionInicial) && std::isfinite(m_numFramesActual))) {
        plat::Traza("Animador: lugar fuera del mundo en la partida");
        return FallaCarga();
    }
    // The animation is one of the table's (or none), the cursor a switch, the mark over the head one of
    // the six the soldiers show (or none).
    if (!e && (CompruebaRango(m_animacion, -1, NUM_ANIMACIONES - 1, "animation") ||
               CompruebaRango(m_bCursorSeleccion, 0, 1, "selection cursor") ||
               CompruebaRango(m_tipoIndicador, 0, 6, "indicator")))
        return FallaCarga();
    // A scenario the world does not have leaves the model undrawn, and the next save without its instance.
    if (!e && (m_escenario < -1 || (m_escenario >= 0 && !GetServiciosMundo()->IsEscenarioValido(m_escenario)))) {
        plat::Traza("Animador: escenario %d inexistente en la partida", m_escenario);
        return FallaCarga();
    }
    // The figure file name: a presence word, then a counted text.
    uint32_t presente = m_pNombreFichero ? 1 : 0;
    if (SerializeU32(e, &presente, f) != 0) return FallaCarga();
    if (presente) {
        // The text passes through a bounded buffer, and loading then allocates just the length
        // read. The member is null by then, since the graphics were freed at the start.
        char nombre[CDescripcionFigura::MAX_NOMBRE + 1] = {};
        if (e) CopiaTexto(nombre, m_pNombreFichero, sizeof nombre);
        if (SerializeCadena(e, nombre, sizeof nombre, f) != 0) return FallaCarga();
        if (!e) {
            const size_t n = std::strlen(nombre) + 1;
            m_pNombreFichero = new (std::nothrow) char[n];
            if (!m_pNombreFichero) return FallaCarga();
            std::memcpy(m_pNombreFichero, nombre, n);
        }
    }
    r = SerializeI32(e, &m_geometria, f);
    for (int32_t& v : m_guardados4)
        r |= SerializeI32(e, &v, f);
    // Only 31 of the 32 bytes are in the record; the last one is always set to zero here.
    r |= SerializeDatos(f, e, m_nombreAspecto, 31);
    m_nombreAspecto[31] = 0;
    if (r) return FallaCarga();
    // The graphics come last because rebuilding them needs the scenario, flags, file name and
    // aspect name read above.
    return RestauraGraficos(e, f) == 0 ? 0 : FallaCarga();
}

int32_t Animador::RestauraGraficos(int32_t e, CFlujoGrabacion* f) {
    if (!e) {
        CCacheFiguras* cache = GetCacheFiguras();
        if (!cache || !m_pNombreFichero) return 1;
        m_pFigura = cache->GetFigura(m_pNombreFichero, m_nombreAspecto[0] ? m_nombreAspecto : nullptr);
        if (!m_pFigura) return 1;
        // The drawable must exist before the model, which becomes one of its elements, and before
        // the outline is read into it.
        CreaDibujable();
        CreaModelo();
    }
    // The drawable's outline (the figure's "VOL") decides whether and where the unit is drawn; a run
    // that draws nothing has no drawable and keeps an empty one.
    CContornoBase vacio;
    if (SerializeContorno(e, f, m_pDibujable ? m_pDibujable->m_contorno : vacio) != 0) return 1;
    if (m_pFigura) {
        // The call returns the instance to keep. On reading it replaces the current one, and the
        // definition, which is a pointer and not saved, is looked up again from the animation
        // number.
        CInstanciaGrafica* inst = m_pFigura->SerializeInstancia(e, f, m_pInstancia);
        if (!inst) return 1;
        if (!e) {
            delete m_pInstancia;
            m_pInstancia = inst;
            m_pDefinicion = Definicion(m_animacion);
        }
    }
    int32_t aspecto = m_aspecto;
    if (SerializeI32(e, &aspecto, f) != 0) return 1;
    if (e) return 0;
    m_aspecto = aspecto;
    // What the figure gives every instance of it (its size, its aspect's row) is not in the record.
    AplicaFiguraInstancia();
    PreparaPoseModelo();
    // The drawables have just been made and know nothing of the loaded visibility flag, so it is
    // applied to them here.
    SetVisible((m_flags & ANIM_FL_VISIBLE) != 0);
    UpdateSombraSeparada();
    return 0;
}

// The kind is checked only on reading. No outline at all is accepted, since a unit may have been
// saved without one.
int32_t Animador::SerializeContorno(int32_t e, CFlujoGrabacion* f, CContornoBase& contorno) {
    if (contorno.Serialize(e, f) != 0) return 1;
    // Only a circle or a polygon draws; any other kind word is a damaged record.
    const uint32_t tipo = contorno.GetTipo();
    return !e && tipo != CContornoBase::TIPO_NINGUNO && tipo != CContornoBase::TIPO_CILINDRO &&
                   tipo != CContornoBase::TIPO_POLIGONO
               ? 1
               : 0;
}
