// Member references: binding by name (creature first, then a command entity) and the questions the
// script asks about a member.
#include "Juego/Intendencia/Grupos/CRefMiembro.h"

#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>

namespace {

// Binds a member's name to an object of the world and answers the script's questions through that
// binding. Resolve records in tipo whether a creature or an entity was sought, and GetObjeto,
// GetBicho and GetEnte then read only the pointer that kind selects. Position, sector and scene
// come from the creature itself or, for a patrol, from the one standing for its leader. An unbound
// reference gives neutral answers such as null or zeros.
CReceptorMensajes* BuscaEnte(const char* nombre) {
    CMundo* mundo = GetMundo();
    if (!mundo) return nullptr;
    CIteradorLista<Ente*> it;
    for (it.Begin(&mundo->GetEntes(), true); !it.IsFin(); it.Next())
        if (MismoNombre(it.GetActual()->GetNombre(), nombre)) return it.GetActual();
    return nullptr;
}

// Either bit of flag word 11 is enough, so the tests compare the masked value with 0 and not with
// the mask.
constexpr uint32_t MUERTO = 0x1u | 0x10u;

} // namespace

CRefMiembro::CRefMiembro(const CRefMiembro& otra) {
    *this = otra;
}

// Copies whatever object the other reference still has. If that object is gone, the copy keeps
// name and kind but is unbound.
CRefMiembro& CRefMiembro::operator=(const CRefMiembro& otra) {
    if (this == &otra) return *this;
    m_bicho.Set(otra.m_bicho.Get());
    m_ente.Set(otra.m_ente.Get());
    std::memcpy(nombre, otra.nombre, sizeof nombre);
    tipo = otra.tipo;
    return *this;
}

void CRefMiembro::EnlazaBicho(CBicho* b) {
    m_ente.Clear();
    m_bicho.Set(b);
    tipo = BICHO;
}

void CRefMiembro::Desenlaza() {
    m_bicho.Clear();
    m_ente.Clear();
}

void CRefMiembro::SetNombre(const CNodoEtiqueta* nodo) {
    SetNombreTexto(nodo ? nodo->ToCadenaPtr() : "");
}

void CRefMiembro::SetNombreTexto(const char* texto) {
    CopiaNombre(nombre, sizeof nombre, texto ? texto : "");
}

// The name is taken from the creature, so the reference can be saved and resolved again later. A
// null creature leaves it wholly empty.
void CRefMiembro::SetBicho(CBicho* b) {
    Clear();
    if (!b) return;
    EnlazaBicho(b);
    CopiaNombre(nombre, sizeof nombre, b->GetNombre());
}

void CRefMiembro::Clear() {
    m_bicho.Clear();
    m_ente.Clear();
    nombre[0] = 0;
    tipo = SIN_TIPO;
}

bool CRefMiembro::HayObjeto(const char* nombre) {
    CMundo* mundo = GetMundo();
    return nombre && mundo && (mundo->FindBicho(nombre) || BuscaEnte(nombre));
}

// May be called again: a reference that already has a kind repeats the search in that kind's place
// only, and the result replaces the old binding even when it is null.
int32_t CRefMiembro::Resolve() {
    // The array is public, so the terminator is forced here to keep the searches within its 32
    // bytes.
    nombre[sizeof nombre - 1] = 0;
    if (!nombre[0]) return 1;
    CMundo* mundo = GetMundo();
    switch (tipo) {
    case SIN_TIPO:
        if (CBicho* b = mundo ? mundo->FindBicho(nombre) : nullptr) {
            EnlazaBicho(b);
            return 0;
        }
        // Once tried as a creature, a name is only looked for among the entities.
        m_ente.Set(BuscaEnte(nombre));
        tipo = ENTE;
        return m_ente.Get() ? 0 : 1;
    case BICHO:
        EnlazaBicho(mundo ? mundo->FindBicho(nombre) : nullptr);
        return m_bicho.Get() ? 0 : 1;
    case ENTE:
        m_ente.Set(BuscaEnte(nombre));
        return m_ente.Get() ? 0 : 1;
    default:
        return 1;
    }
}

CReceptorMensajes* CRefMiembro::GetObjeto() const {
    if (tipo == BICHO) return m_bicho.Get();
    if (tipo == ENTE) return m_ente.Get();
    return nullptr;
}

bool CRefMiembro::IsMismo(const CReceptorMensajes* objeto) const {
    return objeto && objeto == GetObjeto();
}

namespace {

// A patrol member: the entity, when it is one.
const EntePatrulla* Patrulla(CReceptorMensajes* ente) {
    return dynamic_cast<const EntePatrulla*>(ente);
}

} // namespace

bool CRefMiembro::IsMuerto() const {
    if (const CBicho* bicho = GetBicho()) return (bicho->GetFlags(11) & MUERTO) != 0;
    // A patrol is gone once no soldier is left to it; another entity counts as alive while it exists.
    const EntePatrulla* p = Patrulla(GetEnte());
    return p && p->IsSinSoldados();
}

CBicho* CRefMiembro::GetBichoPosicion() const {
    if (tipo == BICHO) return GetBicho();
    const EntePatrulla* p = Patrulla(GetEnte());
    CBicho* lider = p ? p->GetLider() : nullptr;
    // A leader who rides or is carried stands where his carrier does.
    return lider && lider->GetPortador() ? lider->GetPortador() : lider;
}

// Goes through the world's positions in order; the first one occupied by this creature wins.
CPosicionEstrategica* CRefMiembro::GetPosicionEstrategica() const {
    const CBicho* bicho = GetBicho();
    if (!bicho) return nullptr;
    for (CPosicionEstrategica* p : GetPosicionesEstrategicas())
        if (p && p->ocupante == bicho) return p;
    return nullptr;
}

// Besides the dead, bits 16 and 17 of flag word 11 and the mark read by IsMarcado rule a creature
// out. An entity need only exist and, if it is a patrol, have soldiers left. An unbound reference
// is never available.
bool CRefMiembro::IsDisponible() const {
    if (const CBicho* bicho = GetBicho())
        return (bicho->GetFlags(11) & (MUERTO | 0x10000u | 0x20000u)) == 0 && (bicho->GetFlags(2) & (1u << 27)) == 0;
    const CReceptorMensajes* ente = GetEnte();
    const EntePatrulla* p = Patrulla(GetEnte());
    return ente && !(p && p->IsSinSoldados());
}

bool CRefMiembro::IsMarcado() const {
    const CBicho* bicho = GetBicho();
    return bicho && (bicho->GetFlags(2) & (1u << 27)) != 0;
}

void CRefMiembro::GetPos(float* pos) const {
    // Written before the creature is looked for, so callers may pass an array they have not
    // initialised.
    pos[0] = pos[1] = pos[2] = 0.0f;
    if (const CBicho* bicho = GetBichoPosicion()) std::memcpy(pos, bicho->GetPosicion(), 3 * sizeof(float));
}

CSector* CRefMiembro::GetSector() const {
    const CBicho* bicho = GetBichoPosicion();
    return bicho ? bicho->GetSector() : nullptr;
}

// Two separate answers for no scene: 0 when the reference has no kind, -1 when it has one but no
// creature stands for it.
int32_t CRefMiembro::GetEscenario() const {
    if (tipo != BICHO && tipo != ENTE) return 0;
    const CBicho* bicho = GetBichoPosicion();
    return bicho ? bicho->GetEscenario() : -1;
}

uint32_t CRefMiembro::GetAngulo() const {
    const CBicho* bicho = GetBicho();
    return bicho ? bicho->GetAngulo() : 0;
}
