// Unit speech: reading the speech sets, choosing and rotating lines, the delayed refusal, effects.
#include "Sonido/CVocesESA.h"

#include "Plataforma/Traza.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/EnlacesMundoSonido.h"
#include "Sonido/EstadoAplicacionSonido.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstdio>
#include <new>
#include <strings.h>

namespace {

// A set's position here is the speaker number used as first index of m_listas and m_cargado, and
// its text is the label looked up in the speech file. Reordering would give units each other's
// voices.
constexpr const char* kConjuntos[CVocesESA::NUM_CONJUNTOS] = {
    "ESA_TURVANO", "ESA_FRANCOTIRADOR", "ESA_LANCHERO", "ESA_ARTIFICIERO",
    "ESA_ESPIA",   "ESA_RATERO",        "ESA_CHUSMA"};
// The position is the event number, second index of m_listas, so the order has to agree with the
// event constants such as NEGACION.
constexpr const char* kEventos[CVocesESA::NUM_EVENTOS] = {
    "SELECCION", "MOVIMIENTO", "EMPEZAR",         "NEGACION", "ORDEN_CUMPLIDA",
    "HERIDO",    "MUERTO",     "MUERTO_BUCEANDO", "ESFUERZO", "NO_MAS_PESO"};
constexpr const char* kAnimos[2] = {"NORMAL", "PRECAVIDO"};
constexpr const char* kDirecciones[2] = {"SIMPLE", "MULTIPLE"};
constexpr const char* kFichero = "DATA\\SONIDOS\\ESA\\ESA.MSB";

} // namespace

// Ignores case and gives -1 for a null or unknown name, a value that PlayVoz turns away.
int32_t CVocesESA::GetHablante(const char* nombre) {
    if (!nombre) return -1;
    for (int32_t i = 0; i < NUM_CONJUNTOS; ++i)
        if (strcasecmp(nombre, kConjuntos[i]) == 0) return i;
    return -1;
}

const char* CVocesESA::GetNombreConjunto(int32_t hablante) {
    return hablante >= 0 && hablante < NUM_CONJUNTOS ? kConjuntos[hablante] : nullptr;
}

CVocesESA::CVocesESA() {
    static const CEfecto kEfectos[11] = {
        {0, 3, 0, {"TO01", "TO02", "TO03"}},
        {1, 1, 0, {"SMTO"}},
        {2, 1, 0, {"SMAC"}},
        {3, 3, 0, {"ESE1", "ESE2", "ESE3"}},
        {4, 1, 0, {"ESVA"}},
        {5, 1, 0, {"ESMA"}},
        {6, 1, 0, {"LARE"}},
        {7, 2, 0, {"PUC2", "PUC3"}},
        {8, 5, 0, {"PFC1", "PFC2", "PFC3", "PFC4", "PFC5"}},
        {9, 3, 0, {"PEC1", "PEC2", "PEC3"}},
        {10, 3, 0, {"PHC1", "PHC2", "PHC3"}},
    };
    // The effects are set up here and not in Clear, so a later Load leaves their rotation where it
    // was.
    for (int i = 0; i < 11; ++i)
        m_efectos[i] = kEfectos[i];
    Clear();
}

// Overwrites the list pointers without deleting them, so loaded lists have to go through Free
// first.
void CVocesESA::Clear() {
    for (auto& porHablante : m_listas)
        for (auto& porEvento : porHablante)
            for (auto& porAnimo : porEvento)
                for (CListaVoces& l : porAnimo)
                    l = CListaVoces{};
    for (uint8_t& c : m_cargado)
        c = 0;
    m_cuenta = 0;
    m_bPendiente = 0;
    m_pPendiente = nullptr;
    m_hablantePendiente = -1;
    m_eventoPendiente = SIN_EVENTO;
    m_lineaActual = 0;
    m_ultimoEvento = SIN_EVENTO;
    m_pUltimo = nullptr;
}

// The line counts stay as they were; the null pointers are what makes PlayVoz keep silent
// afterwards.
void CVocesESA::Free() {
    for (auto& porHablante : m_listas)
        for (auto& porEvento : porHablante)
            for (auto& porAnimo : porEvento)
                for (CListaVoces& l : porAnimo)
                    for (char*& f : l.ficheros) {
                        delete[] f;
                        f = nullptr;
                    }
}

void CVocesESA::Load() {
    // Lists of an earlier load would be lost by the clear: free them first.
    Free();
    Clear();
    CFicheroEtiquetas* doc = g_pGestorParser ? g_pGestorParser->LoadFichero(kFichero, nullptr) : nullptr;
    if (!doc) {
        plat::Traza("Unit speech: %s cannot be read; units stay silent", kFichero);
        return;
    }
    if (const CNodoEtiqueta* raiz = doc->GetRaiz())
        for (int32_t s = 0; s < NUM_CONJUNTOS; ++s)
            if (const CNodoEtiqueta* n = raiz->GetHijo(kConjuntos[s])) LoadConjunto(s, n);
    // The names were copied into the lists' own blocks, so the document is no longer needed.
    g_pGestorParser->Release(doc);
}

void CVocesESA::LoadConjunto(int32_t s, const CNodoEtiqueta* conjunto) {
    for (int e = 0; e < NUM_EVENTOS; ++e) {
        const CNodoEtiqueta* evento = conjunto->GetHijo(kEventos[e]);
        for (int m = 0; evento && m < 2; ++m) {
            const CNodoEtiqueta* animo = evento->GetHijo(kAnimos[m]);
            for (int k = 0; animo && k < 2; ++k) {
                const CNodoEtiqueta* direccion = animo->GetHijo(kDirecciones[k]);
                int items = direccion ? direccion->GetNumItems() : 0;
                // A direction node can hold two lists: the first is the usual one, the second is
                // what PlayVoz picks when its last argument is true.
                for (int x = 0; x < 2 && x < items; ++x) {
                    const CNodoEtiqueta* lista = direccion->GetItem(x);
                    int n = lista ? lista->GetNumItems() : 0;
                    if (n <= 0) continue;
                    CListaVoces& l = m_listas[s][e][m][k];
                    // One block holds all n names in slots of TAM_NOMBRE bytes, so line i starts
                    // at i * TAM_NOMBRE.
                    l.ficheros[x] = new (std::nothrow) char[size_t(n) * TAM_NOMBRE];
                    if (!l.ficheros[x]) continue;
                    for (int i = 0; i < n; ++i) {
                        char nombre[TAM_NOMBRE] = {};
                        if (const CNodoEtiqueta* item = lista->GetItem(i))
                            item->ToCadena(nombre, sizeof(nombre));
                        std::snprintf(l.ficheros[x] + size_t(i) * TAM_NOMBRE, TAM_NOMBRE, "ESA\\%s", nombre);
                    }
                    l.cuenta[x] = n;
                    l.siguiente[x] = 0;
                    // One usable list is enough to mark the speaker as loaded.
                    m_cargado[s] = 1;
                }
            }
        }
    }
}

bool CVocesESA::IsVozPermitida() {
    const IAplicacionSonido* app = GetAplicacionSonido();
    return app && app->IsVozPermitida();
}

bool CVocesESA::IsHablando() const {
    return m_lineaActual != 0 && IsSonandoStream(m_lineaActual);
}

void CVocesESA::PlayVoz(const CBicho* u, int32_t s, int32_t e, bool m, bool k, bool v) {
    if (e < 0 || e >= NUM_EVENTOS || s < 0 || s >= NUM_HABLANTES) return;
    int M = m ? 1 : 0, K = k ? 1 : 0, X = 0;
    // The second list is taken only if it has lines. Then an empty MULTIPLE list falls back to
    // SIMPLE, and an empty PRECAVIDO one to NORMAL. With just NORMAL, SIMPLE filled, a request
    // with m and k set drops first K and then M to 0 and still finds a line.
    if (v) X = m_listas[s][e][M][K].cuenta[1] > 0 ? 1 : 0;
    if (k && m_listas[s][e][M][1].cuenta[X] == 0) K = 0;
    if (m && m_listas[s][e][1][K].cuenta[X] == 0) M = 0;
    if (!m_cargado[s]) return;
    // The same unit does not restart its line for the same event while that line is still
    // sounding.
    if (IsHablando() && m_pUltimo == u && m_ultimoEvento == e) return;
    CListaVoces& l = m_listas[s][e][M][K];
    if (l.cuenta[X] == 0 || !l.ficheros[X]) return;
    if (!IsVozPermitida()) return;
    // A first refusal is only noted down, with its arguments, and waits for Update. The call that
    // comes back finds m_bPendiente set and goes on to speak.
    if (e == NEGACION && !m_bPendiente) {
        m_bPendiente = 1;
        m_pPendiente = u;
        m_hablantePendiente = s;
        m_eventoPendiente = e;
        m_flagsPendientes[0] = m;
        m_flagsPendientes[1] = k;
        m_flagsPendientes[2] = v;
        m_cuenta = RETARDO_NEGACION;
        return;
    }
    // Any line that gets this far cancels a waiting refusal and cuts off the line before it, so
    // one voice is heard at a time.
    m_bPendiente = 0;
    StopStreamSonido(m_lineaActual);
    float volumen = g_pConfiguracionJuego ? g_pConfiguracionJuego->GetVolumenCanal(nullptr) : 0.7f;
    m_lineaActual = PlayStreamSonido(l.ficheros[X] + size_t(l.siguiente[X]) * TAM_NOMBRE, volumen);
    m_ultimoEvento = e;
    m_pUltimo = u;
    // The lines take turns: with three of them the order is 0, 1, 2, 0.
    if (++l.siguiente[X] >= l.cuenta[X]) l.siguiente[X] = 0;
    m_cuenta = CUENTA_LINEA;
}

void CVocesESA::StopVoz() {
    StopStreamSonido(m_lineaActual);
    m_lineaActual = 0;
}

// One counter serves two purposes: the wait before a refusal and, after a spoken line, the
// countdown that PuedeHablar reads. A wait of 3 speaks on the third call.
void CVocesESA::Update() {
    if (m_bPendiente) {
        if (--m_cuenta <= 0) {
            m_cuenta = 0;
            // The pending flag must still be set during this call, or PlayVoz would put the
            // refusal off again.
            PlayVoz(m_pPendiente, m_hablantePendiente, m_eventoPendiente, m_flagsPendientes[0],
                    m_flagsPendientes[1], m_flagsPendientes[2]);
            // A request that can no longer be spoken is dropped, not retried every frame.
            m_bPendiente = 0;
        }
    } else if (m_cuenta > 0) {
        --m_cuenta;
    }
}

bool CVocesESA::PuedeHablar(const CBicho* u, int32_t e, bool flag) const {
    // A count of 50 lets any unit speak. At 0, or from 100 up, the last speaker is refused, and
    // another unit passes unless flag is set and the event is not 0.
    if (m_cuenta >= 1 && m_cuenta <= 99) return true;
    if (u == m_pUltimo) return false;
    return !(flag && e != 0);
}

void CVocesESA::PlayEfecto(const CBicho* u, int32_t clave) {
    if (!u) return;
    for (CEfecto& ef : m_efectos) {
        if (ef.clave != clave) continue;
        const char* codigo = ef.codigos[ef.siguiente];
        // The turn moves on before the unit's place is known, so a sound that cannot be placed
        // still uses up its code. Key 7 alternates between PUC2 and PUC3.
        if (++ef.siguiente >= ef.numCodigos) ef.siguiente = 0;
        const IAplicacionSonido* app = GetAplicacionSonido();
        const float* posicion = nullptr;
        int32_t escenario = -1;
        if (!app || !app->GetSitioBicho(u, &posicion, &escenario)) return;
        if (CGestorSonidosFisicos* f = GetMundoSonido().GetGestorSonidos())
            f->PlaySonidoEnPosicion(CodigoSonido(codigo), posicion, escenario, 0.75f, 0, nullptr);
        return;
    }
}
