// The heavy gun's stand: its reading, the gun it starts with, and its saved record.
#include "Juego/Comportamientos/Objetos/ComporAtrilMetrallon.h"

#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int PALABRA_OBJETO_ATRIL = 6;
constexpr uint32_t OBJ_ATRIL = 0x1000u;
constexpr int PALABRA_ESTADO = 11;

// The stands attached to an entity, so that a gun can find the one it rests on.
std::vector<ComporAtrilMetrallon*>& Atriles() {
    static std::vector<ComporAtrilMetrallon*> atriles;
    return atriles;
}

// Degrees to a binary angle, truncated; a value out of any sensible range gives 0.
uint32_t AnguloDeGrados(float grados) {
    if (!(std::fabs(grados) <= 360.0f)) return 0;
    return uint32_t(int64_t(double(grados) * (4294967296.0 / 360.0)));
}

} // namespace

ComporAtrilMetrallon::~ComporAtrilMetrallon() {
    auto& v = Atriles();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    LiberaPropio();
}

void ComporAtrilMetrallon::LiberaPropio() {
    const uint32_t base = m_info.anguloBase;
    m_info = CInfoAtrilMetrallon{};
    // The base heading is the entity's from the attach on; a reset keeps it.
    if (m_pBicho) m_info.anguloBase = base;
}

int32_t ComporAtrilMetrallon::Load(CNodoEtiqueta* nodo) {
    Reset();
    m_info = CInfoAtrilMetrallon{};
    m_nombreMetrallon[0] = 0;
    m_metrallonPropio.Clear();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0) return r;
    if (!nodo) return 0;
    m_info.limitado = nodo->GetBool("HAY_LIMITE_ANGULAR", false) ? 1 : 0;
    m_info.limiteDerecho = AnguloDeGrados(nodo->GetFloat("LIM_ANG_DERECHO", 0.0f));
    m_info.limiteIzquierdo = AnguloDeGrados(nodo->GetFloat("LIM_ANG_IZQUIERDO", 0.0f));
    nodo->GetCadena("METRALLON", m_nombreMetrallon, sizeof m_nombreMetrallon, "");
    return 0;
}

int32_t ComporAtrilMetrallon::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    m_info.anguloBase = bicho->GetAngulo();
    bicho->SetTipoObjeto(TPB_ATRIL_METRALLON, &m_info);
    bicho->Flags(PALABRA_OBJETO_ATRIL) |= OBJ_ATRIL;
    GetMascarasBicho(bicho).mascaras[0] |= MASCARA_USAR_ATRIL;
    auto& v = Atriles();
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    return 0;
}

void ComporAtrilMetrallon::ClearBicho() {
    auto& v = Atriles();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    CComportamiento::ClearBicho();
}

void ComporAtrilMetrallon::OnInsertaEnMundo() {
    if (!m_pBicho || !m_nombreMetrallon[0]) return;
    CBicho* metrallon = GetServiciosMundo()->BuscaBicho(m_nombreMetrallon);
    m_nombreMetrallon[0] = 0;
    if (!metrallon || metrallon == m_pBicho || metrallon->GetPropietario() || metrallon->GetPortador()) {
        plat::Traza("%s: no encuentra su metrallon", m_pBicho->GetNombre());
        return;
    }
    // The gun starts on the stand: at its place, with its heading.
    metrallon->Teletransporta(m_pBicho->GetPosicion(), m_info.anguloBase, m_pBicho->GetEscenario(),
                              m_pBicho->GetSector(), 0);
    metrallon->Flags(PALABRA_ESTADO) |= ESTADO_EN_ATRIL;
    m_info.usuario = metrallon;
    m_metrallonPropio.Set(metrallon);
    MarcaMetrallon(metrallon);
}

void ComporAtrilMetrallon::Restaura() {
    // The hand's offers are not part of a saved game: the stand, the gun on it and the stand's own gun,
    // wherever it lies, get them again.
    if (m_pBicho) GetMascarasBicho(m_pBicho).mascaras[0] |= MASCARA_USAR_ATRIL;
    if (m_info.usuario) MarcaMetrallon(m_info.usuario);
    MarcaMetrallon(m_metrallonPropio.Get());
}

void ComporAtrilMetrallon::MarcaMetrallon(CBicho* metrallon) {
    if (metrallon) GetMascarasBicho(metrallon).mascaras[1] |= MASCARA_COGER_METRALLON;
}

CBicho* ComporAtrilMetrallon::FindAtril(const CBicho* metrallon) {
    if (!metrallon) return nullptr;
    for (ComporAtrilMetrallon* a : Atriles())
        if (a->m_pBicho && a->m_info.usuario == metrallon) return a->m_pBicho;
    return nullptr;
}

CInfoAtrilMetrallon* ComporAtrilMetrallon::GetInfo(CBicho* atril) {
    return atril && atril->GetTipoObjeto() == TPB_ATRIL_METRALLON
               ? static_cast<CInfoAtrilMetrallon*>(atril->GetDatosTipo())
               : nullptr;
}

int32_t ComporAtrilMetrallon::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    // The limited byte goes with its three padding bytes, as the record lies.
    uint8_t limitado[4] = {m_info.limitado, 0, 0, 0};
    if (SerializeDatos(f, w, limitado, 4) != 0 || SerializeU32(w, &m_info.anguloBase, f) != 0 ||
        SerializeU32(w, &m_info.limiteDerecho, f) != 0 || SerializeU32(w, &m_info.limiteIzquierdo, f) != 0 ||
        SerializeRefBicho(w, &m_info.usuario, f) != 0)
        return 1;
    CBicho* propio = m_metrallonPropio.Get();
    if (SerializeRefBicho(w, &propio, f) != 0) return 1;
    if (w) return 0;
    if (limitado[0] > 1) {
        plat::Traza("ComporAtrilMetrallon: limite angular fuera de rango en la partida");
        return 1;
    }
    m_info.limitado = limitado[0];
    m_metrallonPropio.Set(propio);
    if (m_pBicho) {
        auto& v = Atriles();
        if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    }
    return 0;
}
