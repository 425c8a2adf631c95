// Alarm zones: ageing, lookup and the duration from the global parameters.
#include "Juego/Mundo/CGestorZonasAlarma.h"

#include "Juego/Mundo/ParametrosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Contadores.h"

#include <new>

int32_t CGestorZonasAlarma::Init() {
    if (m_inicializado) return 1;
    // The static index starts at -1 and is handed back to the lookup on later calls, whichever
    // manager makes them.
    static int32_t indice = -1;
    int32_t duracion = 0;
    if (GetParametroGlobalInt("TICKS_DURACION_ZONA_ALARMA", &indice, &duracion) != 0) {
        plat::Traza("Zonas de alarma: falta el parametro global TICKS_DURACION_ZONA_ALARMA (entero)");
        return 2;
    }
    return Init(duracion);
}

int32_t CGestorZonasAlarma::Init(int32_t duracion) {
    if (m_inicializado) return 1;
    // Free zeroes the duration and the built flag, so it has to run before both are set.
    Free();
    m_duracion = duracion;
    m_inicializado = 1;
    return 0;
}

bool CGestorZonasAlarma::AddZona(const float* centro, int32_t escenario, float radio) {
    if (!m_inicializado) return false;
    if (m_zonas.GetNumBloqueos()) return true; // not kept while the list is walked
    auto* z = new (std::nothrow) CZonaAlarma{{centro[0], centro[1], centro[2]}, escenario, radio, 0};
    // A zone the list refuses has no owner and is deleted here.
    if (z && !m_zonas.Add(z)) delete z;
    return true;
}

bool CGestorZonasAlarma::IsEnZona(const float* p, int32_t escenario) const {
    if (!m_inicializado) return false;
    // The list is a ring closed by its head node, which holds no zone: the walk ends on coming
    // back to it.
    for (const CNodoListaBase* n = m_zonas.GetCabeza()->m_sig; n != m_zonas.GetCabeza(); n = n->m_sig) {
        const CZonaAlarma* z = static_cast<const CNodoLista<CZonaAlarma*>*>(n)->m_item;
        if (z->escenario != escenario) continue;
        const float dx = p[0] - z->centro[0], dy = p[1] - z->centro[1], dz = p[2] - z->centro[2];
        // Squares are compared, so no root is needed; a point exactly on the edge is inside.
        if (dx * dx + dy * dy + dz * dz <= z->radio * z->radio) return true;
    }
    return false;
}

void CGestorZonasAlarma::Update() {
    if (!m_inicializado) return;
    CIteradorLista<CZonaAlarma*> it;
    for (it.Begin(&m_zonas, true); !it.IsFin();) {
        CZonaAlarma* z = it.GetActual();
        // The age steps before a strict test: with a duration of 2, a zone of age 2 stays and one
        // of age 3 goes. A duration of -1 compares as 4294967295.
        z->edad = PasoSaturado(z->edad);
        // The duration and the age compare unsigned, as the zone table always did.
        if (uint32_t(m_duracion) < uint32_t(z->edad)) {
            delete z;
            it.RemoveActual();
        } else {
            it.Next();
        }
    }
}

void CGestorZonasAlarma::Free() {
    CZonaAlarma* z = nullptr;
    while (m_zonas.PopPrimero(&z))
        delete z;
    m_inicializado = 0;
    m_duracion = 0;
}
