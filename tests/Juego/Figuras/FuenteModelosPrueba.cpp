// The stand-in model source: ABI resources, their instances and the definition keys the animators read.
#include "tests/Juego/Figuras/FuenteModelosPrueba.h"

#include "EngineGrafico/Mallas/CDatosMalla.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Ficheros/CFichero.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <strings.h>

// Loads ABI models for figures, plays their animations as plain frame counters and turns figure
// tags into definitions. The source keeps each resource under its upper-case name, and an instance
// only points at its resource, so the source must outlive its instances. Loop and chain marks live
// in the resource and steer all the instances that share it. SetAnimacion, SetMezcla and Avanza
// change the channels of an instance and finish in Sincroniza, which copies them to the state that
// the model part points at. Definitions belong to the source as well, and the figure receives bare
// pointers.
int32_t CRecursoPrueba::FindNodo(const char* nombre) const {
    return nombre && abi.malla.GetDatos() ? abi.malla.GetDatos()->FindNodo(nombre) : -1;
}
int32_t CRecursoPrueba::FindGeometria(const char* nombre) const {
    return nombre && abi.malla.GetDatos() ? abi.malla.GetDatos()->FindMalla(nombre) : -1;
}
int32_t CRecursoPrueba::FindMaterial(const char* nombre) const {
    CGestorMateriales* m = abi.malla.GetMateriales();
    if (!nombre || !m) return -1;
    // The figure's material indices are those of the file's records.
    const int32_t lista = m->FindMaterial(nombre);
    // The manager's number is turned into a position in the file's table. With a table of 7, 3 and
    // a manager answer of 3, the result is 1. If two records share a material, the first position
    // is given.
    const auto& tabla = abi.malla.GetTablaMateriales();
    for (size_t i = 0; lista >= 0 && i < tabla.size(); ++i)
        if (tabla[i] == lista) return int32_t(i);
    return -1;
}
int32_t CRecursoPrueba::GetNumMateriales() const {
    return int32_t(abi.malla.GetTablaMateriales().size());
}
int32_t CRecursoPrueba::GetNumNodos() const {
    return abi.malla.GetDatos() ? int32_t(abi.malla.GetDatos()->GetNumNodos()) : 0;
}
const char* CRecursoPrueba::GetNombreAnimacion(int32_t i) const {
    return i >= 0 && size_t(i) < abi.animaciones.size() ? abi.animaciones[size_t(i)].nombre : nullptr;
}
// An index outside the model counts as 0 frames, which Paso treats as an animation with nothing to
// play.
int32_t CRecursoPrueba::GetNumFramesAnimacion(int32_t i) const {
    return i >= 0 && size_t(i) < abi.animaciones.size() ? int32_t(abi.animaciones[size_t(i)].numFrames) : 0;
}
void CRecursoPrueba::SetCiclica(int32_t i) {
    if (i >= 0 && size_t(i) < ciclicas.size()) ciclicas[size_t(i)] = 1;
}
// The target is not checked here. Paso sends one past the end to animation 0, and a negative one
// means no chain.
void CRecursoPrueba::SetEncadenada(int32_t i, int32_t siguiente) {
    if (i >= 0 && size_t(i) < encadenadas.size()) encadenadas[size_t(i)] = siguiente;
}

CInstanciaPrueba::CInstanciaPrueba(CRecursoPrueba* recurso) : m_pRecurso(recurso) {
    // The part points into this same object, so a memberwise copy would still refer to the state
    // of the original.
    m_parte.estado = &m_estado;
    m_parte.mallaPrincipal = 0;
}

bool CInstanciaPrueba::SetAnimacion(int32_t abi, float frame, bool atras) {
    // A bad index is refused before anything changes, so the current animation goes on.
    if (abi < 0 || abi >= m_pRecurso->GetNumAnimaciones()) return false;
    m_animacion = abi;
    m_frame = frame;
    m_bAtras = atras;
    // Setting an animation outright also ends any cross-fade in progress.
    m_ticksRestantes = 0;
    m_animacion2 = -1;
    Sincroniza();
    return true;
}

bool CInstanciaPrueba::SetMezcla(int32_t abi, float frame, bool atras, int32_t ticks, bool sincronizada) {
    if (abi < 0 || abi >= m_pRecurso->GetNumAnimaciones()) return false;
    // With nothing to fade from, or no time to do it in, the change is immediate.
    if (m_animacion < 0 || ticks <= 0) return SetAnimacion(abi, frame, atras);
    // The current channel becomes the outgoing one. A fade begun during another drops the older
    // outgoing animation.
    m_animacion2 = m_animacion;
    m_frame2 = m_frame;
    m_bAtras2 = m_bAtras;
    if (sincronizada) {
        const int32_t n0 = m_pRecurso->GetNumFramesAnimacion(m_animacion);
        const int32_t n1 = m_pRecurso->GetNumFramesAnimacion(abi);
        // Keeps the relative position and ignores the frame passed in: 9.5 of 20 frames is 9.5 /
        // 19 * 9 = 4.5 in one of 10. It needs the old m_frame, so it comes before the assignment
        // below.
        frame = n0 > 1 ? m_frame / float(n0 - 1) * float(n1 > 1 ? n1 - 1 : 0) : 0.0f;
    }
    m_animacion = abi;
    m_frame = frame;
    m_bAtras = atras;
    m_bSincronizada = sincronizada;
    // m_ticksMezcla keeps the full length, against which Sincroniza measures the ticks that
    // remain.
    m_ticksMezcla = m_ticksRestantes = ticks;
    Sincroniza();
    return true;
}

void CInstanciaPrueba::Paso(int32_t& a, float& p, bool& atras, float s) const {
    p = atras ? p - s : p + s;
    // More than one round may be needed, since a chain hop takes off only one animation's length.
    // The limit of 64 bounds the work. With no animation the position moves but is not wrapped.
    for (int vueltas = 0; a >= 0 && vueltas < 64; ++vueltas) {
        const int32_t n = m_pRecurso->GetNumFramesAnimacion(a);
        const int32_t entero = int32_t(p);
        if (n == 0) {
            p = 0.0f;
            return;
        }
        // The conversion cuts toward zero, so a position between -1 and 0 counts as frame 0 and is
        // left as it is. Going back one more frame from -0.5 gives -1.5, which does wrap.
        if (entero >= 0 && entero < n && !(p < 0.0f && entero == 0 && p <= -1.0f)) return;
        if (p >= float(n)) {
            // A chain takes precedence over looping and carries the excess along: ANDAR at 20.5 of
            // 20 frames continues in GIRO at 0.5.
            const int32_t sig = m_pRecurso->GetEncadenada(a);
            if (sig >= 0) {
                a = sig < m_pRecurso->GetNumAnimaciones() ? sig : 0;
                p -= float(n);
            } else if (m_pRecurso->IsCiclica(a)) {
                // Keeps the excess whatever its size: 41.5 over 20 frames gives 1.5.
                p = std::fmod(p, float(n));
            } else {
                // An animation that neither chains nor loops holds its last frame.
                p = float(n - 1);
            }
        } else if (p < 0.0f) {
            // Chains are not followed backwards. A loop comes in again from the end, -1.5 of 20
            // frames becoming 18.5, and the others stop at frame 0.
            if (m_pRecurso->IsCiclica(a))
                p = float(n) + p;
            else
                p = 0.0f;
        } else {
            return;
        }
    }
}

void CInstanciaPrueba::Avanza(float s) {
    Paso(m_animacion, m_frame, m_bAtras, s);
    if (m_ticksRestantes > 0) {
        // Only a synchronised fade moves the outgoing animation. Otherwise its step is 0 and its
        // pose stays frozen while it fades.
        Paso(m_animacion2, m_frame2, m_bAtras2, m_bSincronizada ? s : 0.0f);
        // On the last tick the outgoing channel is dropped before Sincroniza runs, so the state
        // already shows the new animation alone.
        if (--m_ticksRestantes == 0) m_animacion2 = -1;
    }
    Sincroniza();
}

void CInstanciaPrueba::SetMascara(const uint32_t palabras[2]) {
    // Written straight to the state. Sincroniza does not touch the mask, so it lasts through
    // animation changes.
    m_estado.mascara[0] = palabras[0];
    m_estado.mascara[1] = palabras[1];
}

void CInstanciaPrueba::SetGeometria(int32_t geometria) {
    const int32_t n =
        m_pRecurso->abi.malla.GetDatos() ? int32_t(m_pRecurso->abi.malla.GetDatos()->GetNumSubMallas()) : 0;
    // A geometry out of range falls back to the first one, or to -1 when the model has none.
    m_parte.mallaPrincipal = geometria >= 0 && geometria < n ? geometria : (n > 0 ? 0 : -1);
}

void CInstanciaPrueba::Sincroniza() {
    auto& anims = m_pRecurso->abi.animaciones;
    // The state points into the resource's own animation list, which must not be resized while
    // instances use it.
    m_estado.animacion1 = m_animacion >= 0 ? &anims[size_t(m_animacion)].pistas : nullptr;
    m_estado.frame1 = m_frame;
    m_estado.longitud1 = m_animacion >= 0 ? float(anims[size_t(m_animacion)].numFrames) : 0.0f;
    m_estado.bucles = m_pRecurso->IsCiclica(m_animacion) ? 1u : 0u;
    // The model's image cache tells poses apart by animation and half frame; a blend is never cached.
    m_parte.palabra1 = m_animacion + 1;
    // Half frames as whole numbers: frame 4.5 gives 9.
    m_parte.palabra3 = m_frame * 2.0f;
    if (m_animacion2 >= 0 && m_ticksRestantes > 0) {
        m_estado.animacion2 = &anims[size_t(m_animacion2)].pistas;
        m_estado.frame2 = m_frame2;
        m_estado.longitud2 = float(anims[size_t(m_animacion2)].numFrames);
        // The weight of the new animation. A fade of 4 ticks gives 0.2, 0.4, 0.6 and 0.8, then the
        // other branch sets 1. The added one keeps the first step from showing only the old pose.
        m_estado.peso = 1.0f - float(m_ticksRestantes) / float(m_ticksMezcla + 1);
        if (m_pRecurso->IsCiclica(m_animacion2)) m_estado.bucles |= 2u;
        m_parte.palabra2 = 1;
    } else {
        m_estado.animacion2 = nullptr;
        m_estado.peso = 1.0f;
        m_parte.palabra2 = 0;
    }
}

CRecursoPrueba* CFuenteModelosPrueba::Carga(const std::string& nombre) {
    if (!g_pGestorFicheros) return nullptr;
    CFichero* f = g_pGestorFicheros->Open(("DATA\\ANIMS\\ABI\\" + nombre).c_str(), 0);
    if (!f) return nullptr;
    auto recurso = std::make_unique<CRecursoPrueba>();
    const int32_t r = recurso->abi.Load(f, nullptr, false);
    // Closed before the result is looked at, so a failed load releases the file too.
    g_pGestorFicheros->Close(f);
    if (r != 0) {
        plat::Traza("Modelo %s: no se puede leer", nombre.c_str());
        return nullptr;
    }
    // The setters check their index against these lists, so they need one entry for each
    // animation.
    recurso->ciclicas.assign(recurso->abi.animaciones.size(), 0);
    recurso->encadenadas.assign(recurso->abi.animaciones.size(), -1);
    // Taken before the move, which leaves recurso empty.
    CRecursoPrueba* p = recurso.get();
    m_recursos[nombre] = std::move(recurso);
    return p;
}

IRecursoFigura* CFuenteModelosPrueba::GetRecurso(const char* nombre, bool /*environment*/) {
    if (!nombre || !nombre[0]) return nullptr;
    std::string clave(nombre);
    // "prueba.abi" and "PRUEBA.ABI" must share one resource. The cast is needed because toupper is
    // undefined for negative char values.
    for (char& c : clave)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    auto it = m_recursos.find(clave);
    if (it != m_recursos.end()) return it->second.get();
    if (CRecursoPrueba* r = Carga(clave)) return r;
    plat::Traza("Modelo %s: se usa MORADO.ABI", clave.c_str());
    // The fallback is stored under its own name only, so a missing model is looked for again on
    // each request.
    it = m_recursos.find("MORADO.ABI");
    return it != m_recursos.end() ? it->second.get() : Carga("MORADO.ABI");
}

IInstanciaModelo* CFuenteModelosPrueba::CreaInstancia(IRecursoFigura* recurso) {
    // Null or a resource of another kind gives no instance. The source does not keep the new one,
    // so it is the caller's to delete.
    auto* r = dynamic_cast<CRecursoPrueba*>(recurso);
    return r ? new (std::nothrow) CInstanciaPrueba(r) : nullptr;
}

const CDatosDefinicion* CFuenteModelosPrueba::CreaDefinicion(CDescripcionFigura* figura, CNodoEtiqueta* nodo,
                                                             const char* /*macro*/, bool /*sinErrores*/) {
    auto d = std::make_unique<CDatosDefinicion>();
    char sec[32] = "", usar[64] = "";
    nodo->GetCadena("SEC", sec, sizeof sec, "");
    nodo->GetCadena("USAR", usar, sizeof usar, "");
    // USAR wins over SEC: CORRER with USAR "ANDAR" plays animation 1 of the test model.
    d->animacionABI = figura->FindAnimacionABI(usar[0] ? usar : sec);
    if (IRecursoFigura* r = figura->GetRecurso(); r && d->animacionABI >= 0)
        d->numFrames = r->GetNumFramesAnimacion(d->animacionABI);
    if (nodo->GetBool("CICLICA", false)) d->flags |= DEF_CICLICA;
    if (nodo->GetBool("SOMBRASEPARADA", false)) d->flags |= DEF_SOMBRASEPARADA;
    // The flag is only ever taken away here. Without the key the definition keeps its own default.
    if (!nodo->GetBool("GENERAR_MASCARA", true)) d->flags &= ~DEF_GENERAR_MASCARA;
    d->empieza = nodo->GetFloat("EMPIEZA", -1.0f);
    char texto[64];
    nodo->GetCadena("ENCADENACON", texto, sizeof texto, "");
    // This is an animation number of the model, whereas the transitions below hold numbers from
    // the game's animation table.
    if (texto[0]) d->encadenaCon = figura->FindAnimacionABI(texto);
    if (CNodoEtiqueta* marcas = nodo->GetHijo("MARCAS_TIEMPO"))
        for (int32_t i = 0; i < marcas->GetNumItems(); ++i)
            if (CNodoEtiqueta* m = marcas->GetItem(i)) {
                CDatosDefinicion::Marca marca{};
                m->GetCadena("NOMBRE", marca.nombre, sizeof marca.nombre, "");
                marca.frame = m->GetInt("POS", 0);
                d->marcas.push_back(marca);
            }
    if (CNodoEtiqueta* pasos = nodo->GetHijo("MARCAS_TIEMPO_PASOS"))
        for (int32_t i = 0; i < pasos->GetNumItems(); ++i)
            if (CNodoEtiqueta* p = pasos->GetItem(i)) {
                CDatosDefinicion::Paso paso{};
                paso.frame = p->GetInt("POS", 0);
                // The volume is read from the definition and not from the step, so all its steps
                // share one value.
                paso.volumen = nodo->GetFloat("VOLUMEN_MARCAS_TIEMPO_PASOS", 1.0f);
                const char* pie = p->GetCadenaPtr("PIE", "");
                // The comparison is exact, case included. Any other text, or none, gives 2.
                paso.pie = std::strcmp(pie, "DERECHO") == 0 ? 0 : std::strcmp(pie, "IZQUIERDO") == 0 ? 1 : 2;
                d->pasos.push_back(paso);
            }
    if (CNodoEtiqueta* t = nodo->GetHijo("TRANSICIONES")) {
        // A value of -1 marks a tick count that the file does not give.
        d->ticksATodas = t->GetInt("TICKSATODAS", -1);
        d->ticksDeTodas = t->GetInt("TICKSDETODAS", -1);
        d->deNinguno = t->GetBool("DENINGUNO", false) ? 1 : 0;
        if (CNodoEtiqueta* lista = t->GetHijo("APARTICULARES"))
            for (int32_t i = 0; i < lista->GetNumItems(); ++i)
                if (CNodoEtiqueta* e = lista->GetItem(i))
                    d->transiciones.push_back({IndexOfAnimacion(e->GetCadenaPtr("SEC", "")),
                                               e->GetInt("TICKS", -1),
                                               uint8_t(e->GetBool("SINCRONIZADA", false) ? 1 : 0)});
    }
    m_definiciones.push_back(std::move(d));
    // The definition is a separate heap object, so this pointer stays good while more are added,
    // until the source drops its definitions.
    return m_definiciones.back().get();
}

CFuenteModelosPrueba& GetFuenteModelosPrueba() {
    // Created on the first call and shared by all callers. The figure fixture has a source of its
    // own, so the two do not share resources.
    static CFuenteModelosPrueba fuente;
    return fuente;
}
