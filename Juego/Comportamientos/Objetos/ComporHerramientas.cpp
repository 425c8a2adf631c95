// The tools' and medical items' reading, attaching, world entry, messages and saved forms.
#include "Juego/Comportamientos/Objetos/ComporHerramientas.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {
constexpr int32_t MSG_DOSIS_USADA = 109, MSG_BOTIQUIN_CHUSMA = 276, MSG_RECARGA = 279;
} // namespace

int32_t CComporHerramientaSimple::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(m_tipo, nullptr);
    SetBitsHerramienta(bicho, m_bit);
    return 0;
}

ComporCuchillo::ComporCuchillo() : CComporHerramientaSimple(TPB_CUCHILLO, HERR_ARMA) {}

void ComporBotiquin::LiberaPropio() {
    m_usos = 0;
    m_pCriatura = nullptr;
    std::memset(m_nombreDueno, 0, sizeof m_nombreDueno);
}

int32_t ComporBotiquin::Load(CNodoEtiqueta* nodo) {
    const int32_t r = CComportamiento::Load(nodo);
    LiberaPropio();
    if (r != 0) return r;
    m_usos = nodo ? nodo->GetInt("CANT_DE_DOSIS", 0) : 0;
    if (m_usos == 0) m_usos = 1;
    if (nodo) nodo->GetCadena("CHUSMA_PROPIETARIO", m_nombreDueno, sizeof m_nombreDueno, "");
    return 0;
}

int32_t ComporBotiquin::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_BOTIQUIN, &m_usos);
    SetBitsHerramienta(bicho, HERR_BOTIQUIN);
    return 0;
}

void ComporBotiquin::ClearBicho() {
    if (m_pBicho) {
        m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
        ClearBitsHerramienta(m_pBicho, HERR_BOTIQUIN);
    }
    CComportamiento::ClearBicho();
}

void ComporBotiquin::OnInsertaEnMundo() {
    CorrigePila(&m_usos, GetMaxFusionables(TPB_BOTIQUIN));
    if (m_nombreDueno[0]) m_pCriatura = GetServiciosMundo()->BuscaBicho(m_nombreDueno);
    if (m_pCriatura) {
        m_usos = 2;
        m_pCriatura->RecibeMensaje(MSG_BOTIQUIN_CHUSMA, m_pBicho);
    }
}

void ComporBotiquin::RecibeMensaje(int32_t codigo, void* /*datos*/) {
    if (codigo == MSG_DOSIS_USADA && m_usos > 0) m_usos--;
    if (codigo == MSG_RECARGA && m_usos < 2) m_usos++;
}

bool ComporBotiquin::GetTextoContador(char* texto, int32_t tam) {
    return TextoContadorFraccion(texto, tam, m_usos, GetMaxFusionables(TPB_BOTIQUIN));
}

int32_t ComporBotiquin::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    return SerializeI32(w, &m_usos, f) != 0 || SerializeRefBicho(w, &m_pCriatura, f) != 0;
}
