// The cupboard.
#include "Juego/Comportamientos/Objetos/ComporArmario.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"

// Reads the cupboard's tooltip, gives the unit its kind and the address of m_datos, and on world
// entry turns the tooltip into the unit's text code.
int32_t ComporArmario::GetTipoDeclarado() const {
    return TPB_ARMARIO;
}

int32_t ComporArmario::Load(CNodoEtiqueta* nodo) {
    Reset();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0 || !nodo) return r;
    nodo->GetCadena("TOOLTIP", m_datos.tooltip, sizeof m_datos.tooltip, "");
    return 0;
}

int32_t ComporArmario::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    // A null unit is accepted as success, but there is nothing to mark.
    if (!bicho) return 0;
    bicho->SetTipoObjeto(TPB_ARMARIO, &m_datos);
    bicho->Flags(PALABRA_INTERACCION) |= INTERACCION_INVENTARIO;
    return 0;
}

void ComporArmario::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    m_pBicho->UpdateZonaSeleccion();
    // Its first four characters name the visible-name text; an empty tooltip keeps the entity's own.
    if (m_datos.tooltip[0]) m_pBicho->m_codigoTexto = CodigoDeTexto(m_datos.tooltip);
}

int32_t ComporArmario::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    if (SerializeDatos(f, w, m_datos.tooltip, int32_t(sizeof m_datos.tooltip)) != 0) return 1;
    // Bytes read from a saved game may lack an end mark. The last one is forced to 0, so at most
    // 31 characters count.
    m_datos.tooltip[sizeof m_datos.tooltip - 1] = 0;
    return 0;
}
