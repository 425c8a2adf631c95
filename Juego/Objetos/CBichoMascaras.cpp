// The interaction masks that every entity carries.
#include "Juego/Contratos/MascarasBicho.h"

#include "Juego/Objetos/CBicho.h"

CMascarasBicho& GetMascarasBicho(const CBicho* bicho) {
    // No entity: a scratch record, so that a caller without one writes nowhere that matters.
    static CMascarasBicho ninguna;
    if (!bicho) {
        ninguna = CMascarasBicho();
        return ninguna;
    }
    return const_cast<CBicho*>(bicho)->m_mascarasInteraccion;
}

CMascarasBicho FindMascarasBicho(const CBicho* bicho) {
    return bicho ? bicho->m_mascarasInteraccion : CMascarasBicho();
}

void ClearMascarasBicho(const CBicho* bicho) {
    if (bicho) const_cast<CBicho*>(bicho)->m_mascarasInteraccion = CMascarasBicho();
}

uint32_t GetBitsInteraccion(const CBicho* bicho) {
    return bicho ? bicho->GetFlags(7) | bicho->m_mascarasInteraccion.mascaras[0] : 0u;
}
