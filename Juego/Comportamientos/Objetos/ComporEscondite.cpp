// The hiding place and the pit.
#include "Juego/Comportamientos/Objetos/ComporEscondite.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"


int32_t ComporEscondite::GetTipoDeclarado() const {
    return TPB_ESCONDITE;
}

uint32_t ComporEscondite::ListasVigilancia() const {
    // The mask of world lists the watch uses; the pit below returns the same pair.
    return CMundo::CAT_VISI | CMundo::CAT_EJEC;
}

int32_t ComporEscondite::Load(CNodoEtiqueta* nodo) {
    return LoadComun(nodo, true);
}

int32_t ComporEscondite::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (!bicho) return 0;
    // The entity gets the address of m_info, not a copy made here, so ClearBicho must take the
    // kind and record back before this behaviour lets go of the entity.
    bicho->SetTipoObjeto(TPB_ESCONDITE, &m_info);
    SetBichoComun(bicho);
    if (m_info.cuadricula) bicho->Flags(PALABRA_INTERACCION) |= INTERACCION_INVENTARIO;
    return 0;
}

void ComporEscondite::ClearBicho() {
    // The base call comes last because the steps before it still need m_pBicho; the null test
    // covers a clear with no entity attached.
    ClearBichoComun();
    if (m_pBicho) m_pBicho->SetTipoObjeto(0, nullptr);
    CComportamiento::ClearBicho();
}

void ComporEscondite::Tick() {
    if (m_pBicho) TickVigilancia();
}

int32_t ComporEscondite::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    // The common part goes first and the watch second, for writing and reading alike, so swapping
    // them would break saved games. A failure in the first skips the second and gives 1.
    return SerializeComun(e, f, true) != 0 || SerializeVigilancia(e, f) != 0 ? 1 : 0;
}

int32_t ComporEsconditeFosa::GetTipoDeclarado() const {
    return TPB_ESCONDITEFOSA;
}

uint32_t ComporEsconditeFosa::ListasVigilancia() const {
    return CMundo::CAT_VISI | CMundo::CAT_EJEC;
}

int32_t ComporEsconditeFosa::Load(CNodoEtiqueta* nodo) {
    return LoadComun(nodo, true);
}

int32_t ComporEsconditeFosa::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (!bicho) return 0;
    if (m_info.cuadricula) bicho->Flags(PALABRA_INTERACCION) |= INTERACCION_INVENTARIO;
    bicho->SetTipoObjeto(TPB_ESCONDITEFOSA, &m_info);
    SetBichoComun(bicho);
    return 0;
}

// Only the world word's bit goes: the pit keeps its kind and record for whoever still reads them.
void ComporEsconditeFosa::ClearBicho() {
    if (m_pBicho) m_pBicho->Flags(3) &= ~0x20000000u;
    CComportamiento::ClearBicho();
}

void ComporEsconditeFosa::Tick() {
    // Outside watch state 1 no entries are aged. Once EnvejeceRecientes returns false, the watch
    // ends in this same tick.
    if (!m_pBicho || m_vigilancia != 1) return;
    if (!EnvejeceRecientes()) SalVigilancia();
}

bool ComporEsconditeFosa::HasOcupanteOtroBandoFosa(const CBicho* fosa, int32_t bando) {
    // The kind is tested before the occupants are asked about, so a null entity or one of another
    // kind gives false.
    return fosa && fosa->GetTipoObjeto() == TPB_ESCONDITEFOSA && HasOcupanteOtroBando(fosa, bando);
}

int32_t ComporEsconditeFosa::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    return SerializeComun(e, f, true) != 0 || SerializeVigilancia(e, f) != 0 ? 1 : 0;
}
