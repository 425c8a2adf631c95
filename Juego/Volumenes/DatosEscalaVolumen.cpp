// The kind data a ladder or hook entity publishes to its selection volume, by the entity's kind.
#include "Juego/Contratos/RegistrosMapa.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"

const CDatosEscalaVolumen* GetDatosEscalaVolumen(const CBicho* bicho) {
    if (!bicho) return nullptr;
    const int32_t t = bicho->GetTipoObjeto();
    if (t != TPB_ESCALA && t != TPB_ESCALA_ENROLLABLE && t != TPB_ESCALA_SABANA && t != TPB_GANCHO)
        return nullptr;
    return static_cast<const CDatosEscalaVolumen*>(bicho->GetDatosTipo());
}
