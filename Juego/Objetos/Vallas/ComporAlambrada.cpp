// The barbed wire's reading, attaching, world insertion, cutting and saved form.
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "Juego/Objetos/Vallas/UtilesValla.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {

// The first bit stays on the entity when the wire is cut; Cortar takes the second one off.
constexpr uint32_t OBJ_ALAMBRADA = 0x10000000u, INTERACCION_VALLA = 0x2000u;
// Mask A of the wire: the units that carry wire cutters meet it with the same ability bit.
constexpr uint32_t MASCARA_A_ALAMBRADA = 0x10000000u;
// Collision kinds that tear the wire: buildings, blasts and vehicles (up to "VEHICULO").
constexpr int32_t COLISION_VEHICULO = 3;

using UtilesValla::SerializeLugar;

} // namespace

const CDatosAlambrada* GetDatosAlambrada(const CBicho* bicho) {
    // The type check comes before the cast, since another type's data would be read as the wrong
    // structure.
    if (!bicho || bicho->GetTipoObjeto() != TPB_ALAMBRADA) return nullptr;
    return static_cast<const CDatosAlambrada*>(bicho->GetDatosTipo());
}

CPosicionEstrategica* CDatosAlambrada::GetPosEsperaLibre() const {
    // Searched from the back because Load stores the names in reverse. A list A, B, C is kept as
    // C, B, A, so A is offered first if it is free. Null entries stand for places that were not
    // found and are passed over.
    for (size_t i = esperas.size(); i-- > 0;) {
        CPosicionEstrategica* p = esperas[i];
        if (p && !p->ocupante && !p->reservadaPor) return p;
    }
    return nullptr;
}

void ComporAlambrada::Limpia() {
    // Assigned in place, so the address handed out by PublicaDatos stays valid.
    m_datos = CDatosAlambrada{};
    m_nombres.clear();
    m_escenario = 0;
}

int32_t ComporAlambrada::Reset() {
    Limpia();
    return CComportamiento::Reset();
}

int32_t ComporAlambrada::Load(CNodoEtiqueta* nodo) {
    Limpia();
    if (CComportamiento::Load(nodo) != 0) return 1;
    if (!nodo) return 1;
    m_escenario = nodo->GetInt("ESC", 0);
    CServiciosMundo* mundo = GetServiciosMundo();
    int32_t r = 0;
    const char* claves[2] = {"POSA", "POSB"};
    for (int i = 0; i < 2; i++) {
        CLugar& l = i == 0 ? m_datos.ladoA : m_datos.ladoB;
        // A bad side does not stop the loop, so the other one is still checked before Load gives
        // up.
        if (!nodo->GetHijo(claves[i]) || !mundo->IsEscenarioValido(m_escenario)) {
            r = 1;
            continue;
        }
        nodo->GetVector3(claves[i], l.pos, 0, 0, 0);
        l.sector = mundo->GetSectorBajo(m_escenario, l.pos);
        if (!l.sector) {
            plat::Traza("ComporAlambrada: %s fuera de todo sector", claves[i]);
            r = 1;
        }
    }
    if (r) return 1;
    if (const CNodoEtiqueta* lista = nodo->GetHijo("POSESPERA")) {
        const int32_t n = lista->GetNumItems();
        if (n > MAX_ESPERAS) {
            plat::Traza("ComporAlambrada: %d lugares de espera", n);
            return 1;
        }
        for (int32_t i = n; i-- > 0;) {
            const CNodoEtiqueta* item = lista->GetItem(i);
            char nombre[33] = {};
            if (item) item->ToCadena(nombre, sizeof nombre);
            m_nombres.emplace_back(nombre);
        }
    }
    return 0;
}

int32_t ComporAlambrada::SetBicho(CBicho* bicho) {
    // The base class comes first, because PublicaDatos below works through m_pBicho. A null entity
    // counts as success with nothing more to set.
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (!bicho) return 0;
    UtilesValla::CambiaFlags(bicho->GetSector(), FlagSector::ALAMBRADA, true);
    PublicaDatos();
    bicho->Flags(PALABRA_OBJETO) |= OBJ_ALAMBRADA;
    bicho->Flags(PALABRA_INTERACCION) |= INTERACCION_VALLA;
    GetMascarasBicho(bicho).mascaras[0] |= MASCARA_A_ALAMBRADA;
    return 0;
}

void ComporAlambrada::PublicaDatos() {
    // ClearBicho compares against this same base pointer, so the two casts must stay alike.
    m_pBicho->SetTipoObjeto(TPB_ALAMBRADA, static_cast<CAccesosValla*>(&m_datos));
}

void ComporAlambrada::ClearBicho() {
    if (m_pBicho) {
        // The type is withdrawn if the entity still carries this object's data; data published by
        // another behaviour is left alone.
        if (m_pBicho->GetDatosTipo() == static_cast<CAccesosValla*>(&m_datos)) m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
        ClearMascarasBicho(m_pBicho);
    }
    CComportamiento::ClearBicho();
}

void ComporAlambrada::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    m_pBicho->UpdateZonaSeleccion();
    // Rebuilt from the names each time, so a second insertion does not double the places.
    m_datos.esperas.clear();
    for (const std::string& n : m_nombres) m_datos.esperas.push_back(BuscaPosicionEstrategica(n.c_str()));
    if (CMundo* m = GetMundo()) m->AddBichoListas(m_pBicho, CMundo::CAT_SELE);
}

void ComporAlambrada::Cortar() {
    if (m_datos.cortada || !m_pBicho) return;
    // Marked before the sector is looked at, so the cut counts even when nothing else changes, and
    // later calls return at once.
    m_datos.cortada = 1;
    CSector* s = m_pBicho->GetSector();
    // Without a flagged sector there is no barrier to lift: the cut is recorded, while the
    // interaction flag and the picture stay as they were.
    if (!s || !s->HasFlags(FlagSector::ALAMBRADA)) {
        plat::Traza("Alambrada %s: cortada", m_pBicho->GetNombre());
        return;
    }
    UtilesValla::CambiaFlags(s, FlagSector::ALAMBRADA, false);
    m_pBicho->Flags(PALABRA_INTERACCION) &= ~INTERACCION_VALLA;
    // The cut wire lies flat: its broken picture, drawn under the units that now walk over it.
    if (CAnimador2d* a = m_pBicho->GetAnimador2d()) {
        if (a->SetSecuencia("ROTA", 0.0f) != 0)
            plat::Traza("Alambrada %s: sin secuencia ROTA", m_pBicho->GetNombre());
        a->SetCapa(1);
    }
    plat::Traza("Alambrada %s: cortada, animacion ROTA", m_pBicho->GetNombre());
}

void ComporAlambrada::RecibeMensaje(int32_t codigo, void* datos) {
    switch (codigo) {
    case MSG_ALAMBRADA_CONTACTO: {
        const auto* otro = static_cast<const CBicho*>(datos);
        // Kinds up to 3 tear the wire; a larger value or a null entity leaves it whole.
        if (otro && otro->m_tipoColision <= COLISION_VEHICULO) Cortar();
        break;
    }
    case MSG_ALAMBRADA_CORTAR:
        Cortar();
        break;
    case MSG_ALAMBRADA_TOCADA:
        // The pointer serves as a yes or no here and is not read through.
        m_datos.tocada = datos ? 1 : 0;
        break;
    default:
        break;
    }
}

int32_t ComporAlambrada::Serialize(int32_t e, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    // A loaded behaviour always has its entity: a record without one is damaged.
    if (!e && !m_pBicho) {
        plat::Traza("ComporAlambrada: registro sin su bicho en la partida");
        return falla();
    }
    int32_t cuenta = int32_t(m_datos.esperas.size());
    if (SerializeI32(e, &cuenta, f) | SerializeU8(e, &m_datos.tocada, f) | SerializeU8(e, &m_datos.cortada, f))
        return falla();
    // Checked before the count sizes a list, so a damaged record cannot ask for a huge or negative
    // one.
    if (!e && (cuenta < 0 || cuenta > MAX_ESPERAS || m_datos.tocada > 1 || m_datos.cortada > 1)) {
        plat::Traza("ComporAlambrada: %d lugares de espera en la partida", cuenta);
        return falla();
    }
    if (SerializeLugar(e, m_datos.ladoA, f) | SerializeLugar(e, m_datos.ladoB, f)) return falla();
    // The waiting places by their names; a name the world no longer knows reads back as none.
    uint32_t presentes = cuenta > 0 ? 1 : 0;
    if (SerializeU32(e, &presentes, f) != 0) return falla();
    // Null slots are made first and the loop below fills them. Without the presence mark the list
    // ends up empty, whatever the count said.
    if (!e) m_datos.esperas.assign(presentes ? size_t(cuenta) : 0, nullptr);
    for (CPosicionEstrategica*& p : m_datos.esperas) {
        char nombre[32] = {};
        // Copies 31 bytes, leaving the last one as the terminator. A null place is written as an
        // empty name and comes back as null.
        if (e && p) std::memcpy(nombre, p->nombre, sizeof nombre - 1);
        if (SerializeTextoFijo(e, nombre, 32, f) != 0) return falla();
        if (!e) p = nombre[0] ? BuscaPosicionEstrategica(nombre) : nullptr;
    }
    // The names are saved beside the places so that a later insertion can look them up again. Two
    // names write 1, then 2, then two fixed texts; an empty list writes a lone 0.
    uint32_t conNombres = m_nombres.empty() ? 0 : 1;
    if (SerializeU32(e, &conNombres, f) != 0) return falla();
    int32_t nNombres = int32_t(m_nombres.size());
    if (conNombres && SerializeI32(e, &nNombres, f) != 0) return falla();
    if (!e && conNombres && (nNombres < 0 || nNombres > MAX_ESPERAS)) return falla();
    if (!e) m_nombres.assign(conNombres ? size_t(nNombres) : 0, std::string());
    for (std::string& n : m_nombres) {
        char nombre[32] = {};
        if (e) std::strncpy(nombre, n.c_str(), 31);
        if (SerializeTextoFijo(e, nombre, 32, f) != 0) return falla();
        // The bounded length covers a text whose 32 characters hold no terminator.
        if (!e) n = std::string(nombre, strnlen(nombre, 32));
    }
    // A read ends by putting the type and the data pointer on the entity again.
    if (!e) PublicaDatos();
    return 0;
}
