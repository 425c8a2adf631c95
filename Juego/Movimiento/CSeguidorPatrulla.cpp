// The patrol follower's tuning, its start and stop through the manager and its saved layout.
#include "Juego/Movimiento/CSeguidorPatrulla.h"

#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

void CSeguidorPatrulla::Clear() {
    m_bIniciado = 0;
    m_estado = ESTADO_SIN_RUTA;
    m_ajuste[0] = 75;
    m_ajuste[1] = 6;
    m_cursor[0] = -1;
    m_cursor[1] = m_cursor[2] = 0;
    for (int i = 0; i < 3; i++) {
        m_estadoLeg[i] = 0;
        m_lugarReanudar[i] = 0.0f;
    }
    m_sectorReanudar = nullptr;
    m_espera = 0;
    m_bVolviendo = 0;
    m_indiceRuta = -1;
    m_contador = 0;
}

int32_t CSeguidorPatrulla::Load(const CNodoEtiqueta* nodo) {
    Clear();
    if (!nodo) return 1;
    // The route bank of "RECPATRULLA" comes with the routes; without it no default route is usable.
    if (nodo->GetHijo("RECPATRULLA")) plat::Traza("PATRULLAJE: rutas de patrulla aun no disponibles");
    m_estado = ESTADO_SIN_RUTA;
    m_bIniciado = 1;
    return 0;
}

void CSeguidorPatrulla::Start() {
    if (m_pBicho) plat::Traza("%s: patrulla sin ruta que seguir", m_pBicho->GetNombre());
    m_estado = ESTADO_SIN_RUTA;
}

void CSeguidorPatrulla::Stop() {
    if (m_pBicho) {
        const float* p = m_pBicho->GetPosicion();
        for (int i = 0; i < 3; i++)
            m_lugarReanudar[i] = p[i];
        m_sectorReanudar = m_pBicho->GetSector();
        m_bVolviendo = 1;
    }
    if (m_pGestor) m_pGestor->Stop();
}

int32_t CSeguidorPatrulla::SetRuta(void* /*ruta*/) {
    m_estado = ESTADO_SIN_RUTA;
    return 1;
}

int32_t CSeguidorPatrulla::SetRutaBicho(CBicho* /*bicho*/) {
    m_estado = ESTADO_SIN_RUTA;
    return 1;
}

int32_t CSeguidorPatrulla::SetRutaIndice(int32_t /*indice*/) {
    m_estado = ESTADO_SIN_RUTA;
    return 1;
}

int32_t CSeguidorPatrulla::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeU8(bEscribe, &m_bIniciado, flujo) != 0) return 1;
    if (!m_bIniciado) return 0;
    bool banco = false;
    int32_t r =
        SerializeEtiqueta4(bEscribe, "PATRULLAJE", flujo) | SerializePresencia(bEscribe, &banco, flujo);
    if (r == 0 && banco) {
        plat::Traza("Patrulla con banco de rutas en la partida: aun no se leen");
        r = 1;
    }
    if (r == 0) {
        CBicho* bicho = m_pBicho;
        r = SerializeI32(bEscribe, &m_estado, flujo) | SerializeI32(bEscribe, &m_ajuste[0], flujo) |
            SerializeI32(bEscribe, &m_ajuste[1], flujo);
        r = r ? r : SerializeRefBicho(bEscribe, &bicho, flujo);
        if (r == 0 && !bEscribe) m_pBicho = bicho;
        for (int i = 0; r == 0 && i < 3; i++)
            r = SerializeI32(bEscribe, &m_cursor[i], flujo);
        for (int i = 0; r == 0 && i < 3; i++)
            r = SerializeI32(bEscribe, &m_estadoLeg[i], flujo);
        r = r ? r : SerializeDato12(bEscribe, m_lugarReanudar, &m_sectorReanudar, flujo);
        r = r ? r
              : SerializeI32(bEscribe, &m_espera, flujo) | SerializeU8(bEscribe, &m_bVolviendo, flujo) |
                    SerializeI32(bEscribe, &m_indiceRuta, flujo) | SerializeI32(bEscribe, &m_contador, flujo);
        r = r ? r : SerializeEtiqueta4(bEscribe, "PATRULLAJE", flujo);
    }
    if (r != 0) {
        if (!bEscribe) Clear();
        return 1;
    }
    return 0;
}
