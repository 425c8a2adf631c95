// The perception kinds, the comparisons the agenda uses and the perception's saved form.
#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"

#include <cstring>

namespace {

// Classifies, compares and saves perceptions, with this table giving the priority, group and other
// properties of a kind. A row's index is the kind number, and saves store that number, so moving a
// row changes what existing records mean. IsMismoEvento matches broadly by event,
// IsMismaPercepcion by the detail the subtype selects, and OrdenPercepciones ranks two records by
// priority. The Serialize methods run one field sequence for both writing and reading, and stop at
// the first failure.
const CTipoPercepcion g_tipos[NUM_TIPOS_PERCEPCION] = {
    {0, 0, 0, 0, 0, 0, 0},    {4000, 1, 0, 0, 0, 1, 0}, {2030, 1, 1, 0, 1, 1, 2}, {2020, 1, 0, 0, 1, 1, 2},
    {2010, 1, 1, 0, 1, 1, 2}, {2000, 2, 0, 0, 1, 1, 2}, {1900, 1, 0, 0, 1, 1, 2}, {1850, 1, 1, 0, 0, 1, 2},
    {1847, 1, 1, 0, 0, 1, 0}, {1846, 1, 0, 0, 1, 1, 0}, {1845, 1, 0, 0, 1, 1, 0}, {1840, 3, 0, 0, 0, 0, 1},
    {1840, 3, 0, 0, 0, 0, 1}, {1840, 3, 0, 0, 0, 0, 1}, {1840, 3, 0, 0, 0, 0, 1}, {1800, 1, 0, 0, 0, 0, 0},
    {1500, 1, 1, 0, 1, 0, 2}, {1400, 1, 1, 0, 1, 0, 2}, {1350, 1, 1, 0, 1, 0, 2}, {1275, 1, 1, 0, 1, 0, 2},
    {1201, 1, 0, 0, 1, 0, 2}, {1200, 1, 0, 0, 1, 0, 2}, {1150, 5, 1, 1, 1, 1, 2}, {1125, 5, 1, 0, 1, 1, 2},
    {1101, 3, 1, 0, 0, 0, 2}, {1100, 5, 1, 0, 1, 0, 2}, {1050, 5, 1, 0, 1, 0, 2}, {1031, 1, 0, 0, 1, 0, 2},
    {1030, 1, 0, 0, 1, 0, 1}, {1020, 1, 1, 0, 0, 0, 2}, {1010, 1, 0, 0, 0, 0, 1}, {1000, 5, 1, 1, 0, 0, 2},
    {990, 1, 0, 0, 1, 0, 2},  {980, 1, 0, 0, 1, 0, 1},  {970, 1, 0, 0, 0, 0, 1},  {950, 6, 0, 0, 1, 0, 0},
    {500, 5, 1, 0, 1, 0, 1},  {250, 1, 0, 0, 0, 1, 1},  {110, 1, 0, 0, 0, 1, 1},  {100, 5, 0, 0, 0, 0, 1},
    {75, 1, 0, 0, 0, 0, 1},   {50, 1, 0, 0, 0, 0, 1},   {20, 1, 0, 0, 0, 0, 1},   {15, 1, 0, 0, 0, 0, 1},
    {10, 3, 0, 0, 0, 0, 2},   {8, 1, 0, 0, 5, 0, 1},    {5, 1, 0, 0, 5, 0, 1},    {3, 3, 0, 0, 0, 0, 1},
    {2, 1, 0, 0, 0, 0, 1},
};

// Coordinates are compared exactly, with no tolerance, so this matches copied positions rather
// than recomputed ones. Equal coordinates in different sectors are different places.
bool MismaPosicion(const float* a, const CSector* sa, const float* b, const CSector* sb) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && sa == sb;
}

// A place: 12 bytes, then the sector reference.
int32_t SerializeLugar(int32_t bEscribe, float* pos, CSector** sector, CFlujoGrabacion* flujo) {
    return SerializeF32s(bEscribe, pos, 3, flujo) || SerializeRefEnte(bEscribe, sector, flujo) ? 1 : 0;
}

// A weak creature reference by name.
int32_t SerializeRef(int32_t bEscribe, CRefBicho& ref, CFlujoGrabacion* flujo) {
    CBicho* b = ref.Get();
    if (SerializeRefBicho(bEscribe, &b, flujo)) return 1;
    // Set only after a successful read, so a failure leaves the old target in place.
    if (!bEscribe) ref.Set(b);
    return 0;
}

} // namespace

const CTipoPercepcion& GetTipoPercepcion(int32_t tipo) {
    // Kind -1 or 49 falls back to row 0, whose priority 0 is the lowest in the table, so a bad
    // kind ranks below every real one.
    return g_tipos[tipo >= 0 && tipo < NUM_TIPOS_PERCEPCION ? tipo : 0];
}

void CRegistroEstimulo::SetBicho(CBicho* b) {
    bicho.Set(b);
    // With null, the position and sector keep their earlier values; a fresh record therefore stays
    // zeroed, which De(CBicho*) relies on for its empty result.
    if (b) {
        std::memcpy(posBicho, b->GetPosicion(), sizeof posBicho);
        sectorBicho = b->GetSector();
    }
}

CBichoConPos CBichoConPos::De(const CRegistroEstimulo& e) {
    CBichoConPos r;
    r.bicho.Set(e.bicho.Get());
    // The place comes from the record, not from the creature, which may have moved since.
    std::memcpy(r.pos, e.posBicho, sizeof r.pos);
    r.sector = e.sectorBicho;
    return r;
}

CBichoConPos CBichoConPos::De(CBicho* b) {
    CRegistroEstimulo e;
    e.SetBicho(b);
    return De(e);
}

CRegistroEstimulo CBichoConPos::Estimulo() const {
    CRegistroEstimulo e;
    e.bicho.Set(bicho.Get());
    std::memcpy(e.posBicho, pos, sizeof pos);
    e.sectorBicho = sector;
    return e;
}

int32_t CRegistroEstimulo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeRef(bEscribe, bicho, flujo) || SerializeLugar(bEscribe, posBicho, &sectorBicho, flujo) ||
        SerializeRef(bEscribe, objeto, flujo) || SerializeLugar(bEscribe, posObjeto, &sectorObjeto, flujo) ||
        SerializeLugar(bEscribe, posDuenio, &sectorDuenio, flujo) || SerializeI32(bEscribe, &tipo, flujo))
        return 1;
    return 0;
}

int32_t CPercepcion::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // The field order is the save format. A failed read leaves the record partly overwritten, so
    // its contents must not be used.
    if (SerializeI32(bEscribe, &tipo, flujo) || SerializeI32(bEscribe, &subtipo, flujo) ||
        SerializeU32(bEscribe, &valor, flujo) || estimulo.Serialize(bEscribe, flujo) ||
        SerializeLugar(bEscribe, pos, &sector, flujo))
        return 1;
    for (int i = 0; i < 2; ++i)
        if (SerializeLugar(bEscribe, bloqueA.pos[i], &bloqueA.sector[i], flujo)) return 1;
    if (SerializeRef(bEscribe, bloqueB.autor, flujo) || SerializeI32(bEscribe, &bloqueB.valores[0], flujo) ||
        SerializeI32(bEscribe, &bloqueB.valores[1], flujo) ||
        SerializeI32(bEscribe, &bloqueB.secuencia, flujo) ||
        SerializeLugar(bEscribe, bloqueB.pos, &bloqueB.sector, flujo))
        return 1;
    if (SerializeI32(bEscribe, &bloqueC.id, flujo) || SerializeU32(bEscribe, &bloqueC.codigo, flujo) ||
        SerializeI32(bEscribe, &bloqueC.tipo, flujo) || SerializeF32(bEscribe, &bloqueC.radio2, flujo) ||
        SerializeI32(bEscribe, &bloqueC.vida, flujo) ||
        SerializeLugar(bEscribe, bloqueC.pos, &bloqueC.sector, flujo) ||
        SerializeRef(bEscribe, bloqueC.fuente, flujo))
        return 1;
    // compartida goes before provisional here, the reverse of their declaration order; keep the
    // sequence as it stands.
    if (SerializeRef(bEscribe, objeto, flujo) || SerializeU8(bEscribe, &compartida, flujo) ||
        SerializeU8(bEscribe, &provisional, flujo) || SerializeI32(bEscribe, &valorMensaje, flujo) ||
        SerializeU8(bEscribe, &flagMensaje, flujo))
        return 1;
    // A kind outside the table is corrupt data, not a perception.
    if (!bEscribe && (tipo < 0 || tipo >= NUM_TIPOS_PERCEPCION)) return 1;
    return 0;
}

bool IsMismoEvento(const CPercepcion& p, const CPercepcion& e) {
    // The test is one-sided: a provisional e matches any p, while p's own flag is not looked at,
    // so the argument order matters.
    if (p.tipo == e.tipo || e.provisional) return true;
    const int32_t gp = GetTipoPercepcion(p.tipo).grupo, ge = GetTipoPercepcion(e.tipo).grupo;
    // Kinds 2 and 4 are both in group 1 and match; kinds 2 and 45, groups 1 and 5, do not. Kind 12
    // has group 0, so its pairing with kind 4 falls through to the position test below.
    if (gp && ge) return gp == ge;
    if ((p.tipo == 4 && e.tipo == 12) || (p.tipo == 12 && e.tipo == 4))
        return MismaPosicion(p.pos, p.sector, e.pos, e.sector);
    return false;
}

bool IsMismaPercepcion(const CPercepcion& p, const CPercepcion& e) {
    if (p.tipo != e.tipo) return false;
    // Only p's subtype chooses the comparison; e's is not checked.
    switch (p.subtipo) {
    case 0:
        return true;
    case 1:
        return p.estimulo.bicho.Get() == e.estimulo.bicho.Get();
    case 2:
        return p.estimulo.objeto.Get() == e.estimulo.objeto.Get();
    case 3:
        return MismaPosicion(p.pos, p.sector, e.pos, e.sector);
    case 4:
        // Both points must match in order, so the same two points swapped count as different.
        return MismaPosicion(p.bloqueA.pos[0], p.bloqueA.sector[0], e.bloqueA.pos[0], e.bloqueA.sector[0]) &&
               MismaPosicion(p.bloqueA.pos[1], p.bloqueA.sector[1], e.bloqueA.pos[1], e.bloqueA.sector[1]);
    case 5:
        // The noise's place, radius and id are ignored: the same code from the same source matches
        // wherever it was heard.
        return p.bloqueC.codigo == e.bloqueC.codigo && p.bloqueC.fuente.Get() == e.bloqueC.fuente.Get();
    case 6:
        return p.bloqueB.autor.Get() == e.bloqueB.autor.Get() && p.bloqueB.secuencia == e.bloqueB.secuencia;
    case 7:
        return p.valorMensaje == e.valorMensaje;
    default:
        return false;
    }
}

int32_t OrdenPercepciones(const CPercepcion& p, const CPercepcion& e) {
    // A strictly higher priority is needed between different kinds: kind 2 (2030) against kind 3
    // (2020) gives 1, but kinds 11 and 12, both 1840, give 2 unless e is provisional. Two of the
    // same kind give 1.
    return p.tipo == e.tipo || e.provisional || GetPrioridad(e.tipo) < GetPrioridad(p.tipo) ? 1 : 2;
}
