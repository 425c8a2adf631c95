// The tools' and medical items' reading, attaching, world entry, messages and saved forms.
#include "Juego/Comportamientos/Objetos/ComporHerramientas.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"

int32_t CComporHerramientaSimple::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(m_tipo, nullptr);
    SetBitsHerramienta(bicho, m_bit);
    return 0;
}

ComporCuchillo::ComporCuchillo() : CComporHerramientaSimple(TPB_CUCHILLO, HERR_ARMA) {}
