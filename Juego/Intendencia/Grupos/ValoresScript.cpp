// Typed script values: the type table, reading, text, truth, comparison, operators and saving.
#include "Juego/Intendencia/Grupos/ValoresScript.h"

#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Stores, reads, compares and saves the typed values of the script language. A CDatoScript carries
// one CValorScript or a CListaValoresScript, whose elements are CDatoScript holders again, and it
// forwards work to the side it has. The type is set first, ParseDato then reads a tag node by that
// type, and Resolve later binds the names of creatures and members to live objects. Copying
// between holders does nothing when their types differ, so a copy never changes a holder's type.
// The same Serialize methods write and read a save according to the cursor's direction, and
// creatures need Resolve again after a read.
struct CFilaTipo {
    int32_t codigo;
    const char* nombre;
};
// In the table's own order: codes 8 and 9 stand before 6 and 7.
constexpr CFilaTipo kTipos[] = {
    {0, "TDS_ETIQUETA"},        {1, "TDS_CADENA"},        {2, "TDS_NUMERO"},         {3, "TDS_ANGULO"},
    {4, "TDS_POSXYZESC"},       {5, "TDS_POSPREDEF"},     {8, "TDS_BICHO"},          {9, "TDS_MIEMBRO"},
    {6, "TDS_ESTADOLOGICO"},    {7, "TDS_BOOL"},          {10, "TDS_FLAGSREACT"},    {11, "TDS_POSPREDEF{}"},
    {12, "TDS_BICHO{}"},        {13, "TDS_MIEMBRO{}"},    {14, "TDS_BOOL{}"},        {15, "TDS_NUMERO{}"},
    {16, "TDS_CADENA{}"},       {17, "TDS_POSXYZESC{}"},  {18, "TDS_ESTADOLOGICO{}"}, {19, "TDS_FLAGSREACT{}"},
    {20, "TDS_MULTITIPO{}"},    {-1, "TDS_INDEFINIDO"},
};
// Indexed by list type minus 11, so TDS_NUMERO{} (15) takes entry 4, which is 2, TDS_NUMERO. The
// last entry is -1 because a mixed list has no single element type.
constexpr int32_t kElementos[10] = {5, 8, 9, 7, 2, 1, 4, 6, 10, -1};

// The position of a name is its bit number in the flags word, so reordering the names would change
// what stored flags mean.
constexpr const char* kFlagsReact[5] = {"REACTIVO_VER_ENEMIGOS", "REACTIVO_OIR_SONIDOS", "SALIR_DEL_SITIO",
                                        "ATENDER_CADAVERES", "ATENDER_DISTRACCIONES"};
// The position of a name is the logical state's stored code, which is also what Serialize writes.
constexpr const char* kEstadosLogicos[9] = {"NORMAL",           "ARRODILLADO",      "TUMBADO",
                                            "VENTANA_ABAJO",    "AGACHADO",         "PARAPETADO_ABAJO",
                                            "MEDIA_ALTURA",     "VIGILANDO_VENTANA", "BUSCANDO_EN_VENTANA"};

// Gives an empty string for a missing node or text, so callers can look at the first character or
// compare without a null test.
const char* Texto(const CNodoEtiqueta* n) {
    const char* t = n ? n->ToCadenaPtr() : nullptr;
    return t ? t : "";
}

} // namespace

// A sector pointer means nothing in a save, so the pair of sector number and scenario index stands
// for it in both directions.
void SerializaSector(CCursorGrabacion& c, CSector** sector) {
    int32_t num = -1, esc = -1;
    // The pair is reset when the lookup fails, so that a half-filled reference is never written;
    // -1 and -1 then read back as no sector.
    if (c.Escribe() && *sector && !GetServiciosMundo()->GetRefSector(*sector, &num, &esc)) num = esc = -1;
    c.I32(num);
    c.I32(esc);
    // Writing ends here, and a failed read leaves the caller's sector as it was.
    if (c.Escribe() || c.Fallo()) return;
    *sector = nullptr;
    if (num == -1 && esc == -1) return;
    *sector = GetServiciosMundo()->BuscaSector(num, esc);
    // A saved reference that matches no sector of the loaded world makes the load fail instead of
    // quietly becoming null.
    if (!*sector) c.Falla();
}

// Case does not matter. The table's own "TDS_INDEFINIDO" gives -1, just as an unknown or null name
// does, so callers test for a negative result.
int32_t FindTipo(const char* nombre) {
    for (const CFilaTipo& f : kTipos)
        if (nombre && strcasecmp(f.nombre, nombre) == 0) return f.codigo;
    return -1;
}

// The test for zero or more keeps -1 from matching its table row, so undefined and unknown codes
// both print as "DESCONOCIDO".
const char* GetNombreTipo(int32_t tipo) {
    for (const CFilaTipo& f : kTipos)
        if (f.codigo == tipo && tipo >= 0) return f.nombre;
    return "DESCONOCIDO";
}

int32_t GetTipoElemento(int32_t tipoLista) {
    return tipoLista >= 11 && tipoLista <= 20 ? kElementos[tipoLista - 11] : -1;
}

// A full turn spans 2^32 units: 90 degrees gives 0x40000000, and both -90 and 270 give 0xC0000000.
uint32_t GradosAAnguloScript(float grados) {
    // The degrees are a 32-bit float first; the product is truncated and its low 32 bits kept.
    const double v = double(float(grados)) * 11930464.711111112;
    // Converting a double outside the int64_t range is undefined, so such values give 0. The
    // condition is written negated so that NaN, which fails both comparisons, is caught too.
    if (!(v > -9.2e18 && v < 9.2e18)) return 0;
    // Keeping the low 32 bits drops whole turns: 360 degrees is 4294967296 units and becomes 0,
    // and 450 becomes the same angle as 90.
    return uint32_t(uint64_t(int64_t(v)));
}

// Reading the units as signed puts the result between -180 and 179, with the fraction cut toward
// zero. 0xC0000000 is -1073741824 as signed, which gives -90.
int32_t BinarioAGrados(uint32_t angulo) {
    return int32_t(double(int32_t(angulo)) * (180.0 / 2147483648.0));
}

int32_t LeerEstadoLogico(const char* nombre) {
    for (int32_t i = 0; i < 9; ++i)
        if (nombre && strcasecmp(nombre, kEstadosLogicos[i]) == 0) return i;
    return -1;
}

// An unknown word makes the result 1 but does not stop the reading, so the flags still hold every
// word that was recognised.
int32_t LeerFlagsReactividad(const CNodoEtiqueta* lista, uint32_t* flags) {
    *flags = 0;
    if (!lista) return 0;
    int32_t r = 0;
    const int32_t n = lista->GetNumItems();
    // A node without items is taken as a single word when it has text: a bare
    // "REACTIVO_OIR_SONIDOS" runs the loop once and sets bit 1, giving 2. An empty node runs it
    // zero times and succeeds with no flags.
    for (int32_t i = 0; i < (n == 0 && Texto(lista)[0] ? 1 : n); ++i) {
        const char* t = n == 0 ? Texto(lista) : Texto(lista->GetItem(i));
        bool hallado = false;
        for (int32_t b = 0; b < 5; ++b)
            if (strcasecmp(t, kFlagsReact[b]) == 0) *flags |= 1u << b, hallado = true;
        if (!hallado) r = 1;
    }
    return r;
}

int32_t LeerPosXYZEsc(const CNodoEtiqueta* bloque, float* pos, CSector** sector, bool requerida) {
    // A missing block zeroes the output even when it is optional, so the caller always gets a
    // defined position in that case.
    if (!bloque) {
        pos[0] = pos[1] = pos[2] = 0.0f;
        *sector = nullptr;
        return requerida ? 1 : 0;
    }
    // A block that is too short leaves pos and sector untouched, unlike a missing one.
    if (bloque->GetNumItems() < 4) return requerida ? 1 : 0;
    // The coordinates must be stored before the sector lookup below, which takes the point from
    // pos. They stay stored even if that lookup fails.
    for (int32_t i = 0; i < 3; ++i)
        pos[i] = bloque->GetItem(i)->ToFloat();
    CMundo* mundo = GetMundo();
    // Without a world the scenario counts as unknown, which leads to a null sector and a failing
    // result even for an optional block.
    const int32_t e = mundo ? mundo->GetNumEscenario(Texto(bloque->GetItem(3))) : -1;
    *sector = e >= 0 ? mundo->GetSectorBajo(e, pos) : nullptr;
    return e >= 0 && *sector ? 0 : 1;
}

// ---- single values ----

void CValorScript::Clear() {
    // A creature keeps its name and pointer when cleared (setting its type again keeps it).
    if (tipo == TDS_BICHO) return;
    std::memset(nombre, 0, sizeof nombre);
    // For labels and logical states 0 is a real value (state 0 is "NORMAL"), so their empty value
    // is -1. The other types start from 0.
    entero = tipo == TDS_ETIQUETA || tipo == TDS_ESTADOLOGICO ? -1 : 0;
    angulo = 0;
    pos[0] = pos[1] = pos[2] = 0.0f;
    sector = nullptr;
    posicion = nullptr;
    miembro.Clear();
}

// Reads the node according to the type already set, and returns 0 on success or 1 on failure.
// Creatures and members only get their name here; Resolve finds the object afterwards.
int32_t CValorScript::Parse(const CNodoEtiqueta* nodo, const CPalabrasBool& palabras) {
    // These three types accept a missing node: a creature gets an empty name and the flags become
    // none. The rest of the types fail at once, so the cases below may use the node directly.
    if (!nodo && tipo != TDS_BICHO && tipo != TDS_MIEMBRO && tipo != TDS_FLAGSREACT) return 1;
    switch (tipo) {
    case TDS_ETIQUETA:
    case TDS_CADENA:
        CopiaNombre(nombre, sizeof nombre, Texto(nodo));
        return 0;
    case TDS_NUMERO: {
        const char* t = Texto(nodo);
        char* fin = nullptr;
        const long long v = std::strtoll(t, &fin, 10);
        // The whole text must be a number: "12a" stops at the "a" and fails, and so does empty
        // text.
        if (!t[0] || !fin || *fin) return 1;
        // Values beyond 32 bits keep their low 32 bits, so "4294967295" is stored as -1.
        entero = int32_t(uint32_t(uint64_t(v)));
        return 0;
    }
    case TDS_ANGULO:
        angulo = GradosAAnguloScript(nodo->ToFloat());
        return 0;
    case TDS_POSXYZESC:
        return LeerPosXYZEsc(nodo, pos, &sector, true);
    case TDS_POSPREDEF:
        // The name is kept even when no such position is found; the pointer is then null and the
        // read fails.
        CopiaNombre(nombre, sizeof nombre, Texto(nodo));
        posicion = BuscaPosicionEstrategica(nombre);
        return posicion ? 0 : 1;
    case TDS_BICHO:
        CopiaNombre(nombre, sizeof nombre, Texto(nodo));
        return 0;
    case TDS_MIEMBRO:
        miembro.SetNombre(nodo);
        return 0;
    case TDS_ESTADOLOGICO:
        // An unknown state name is stored as -1 and still counts as read, and IsCierto later
        // reports that value as false.
        entero = LeerEstadoLogico(Texto(nodo));
        return 0;
    case TDS_BOOL: {
        const char* t = Texto(nodo);
        // Words given by the argument's place replace the default ones rather than adding to them.
        // Anything that matches neither word fails and leaves the value unchanged.
        if (strcasecmp(t, palabras.cierto ? palabras.cierto : "TRUE") == 0)
            entero = 1;
        else if (strcasecmp(t, palabras.falso ? palabras.falso : "FALSE") == 0)
            entero = 0;
        else
            return 1;
        return 0;
    }
    case TDS_FLAGSREACT: {
        uint32_t f = 0;
        const int32_t r = LeerFlagsReactividad(nodo, &f);
        // The recognised flags are stored even when an unknown word makes the read return 1.
        entero = int32_t(f);
        return r;
    }
    default:
        return 1;
    }
}

int32_t CValorScript::Resolve() {
    if (tipo == TDS_BICHO) {
        // An empty name or "-" means no creature is wanted, so there is nothing to look up and the
        // result is success.
        if (!nombre[0] || std::strcmp(nombre, "-") == 0) return 0;
        CMundo* mundo = GetMundo();
        // A failed search also clears the reference, so the value cannot go on pointing at a
        // creature found earlier.
        SetBicho(mundo ? mundo->FindBicho(nombre) : nullptr);
        return GetBicho() ? 0 : 1;
    }
    if (tipo == TDS_MIEMBRO) return miembro.Resolve();
    return 0;
}

CValorScript::CValorScript(const CValorScript& otro) = default;
CValorScript& CValorScript::operator=(const CValorScript& otro) = default;

void CValorScript::SetBicho(CBicho* b) { m_bicho.Set(b); }

// Values of different types are left alone without any report. With equal types all the fields are
// copied whatever the type is, so a new field has to be added here too.
void CValorScript::CopyFrom(const CValorScript& o) {
    if (o.tipo != tipo) return;
    std::memcpy(nombre, o.nombre, sizeof nombre);
    entero = o.entero;
    angulo = o.angulo;
    std::memcpy(pos, o.pos, sizeof pos);
    sector = o.sector;
    posicion = o.posicion;
    m_bicho = o.m_bicho;
    miembro = o.miembro;
}

// The sum is done unsigned because signed overflow is undefined; 2147483647 plus 1 wraps to
// -2147483648.
void CValorScript::Add(const CValorScript& o) {
    // Only numbers add: texts and positions stay as they are.
    if (tipo == TDS_NUMERO && o.tipo == TDS_NUMERO) entero = int32_t(uint32_t(entero) + uint32_t(o.entero));
}

void CValorScript::AddEntero(int32_t n) {
    if (tipo == TDS_NUMERO) entero = int32_t(uint32_t(entero) + uint32_t(n));
}

// The text is cut to fit tam, terminator included, and a size of zero or less writes nothing at
// all.
void CValorScript::ToTexto(char* b, int32_t tam) const {
    if (tam <= 0) return;
    b[0] = 0;
    const size_t t = size_t(tam);
    switch (tipo) {
    case TDS_ETIQUETA:
    case TDS_CADENA:
    case TDS_BICHO:
        std::snprintf(b, t, "%s", nombre);
        break;
    case TDS_MIEMBRO:
        std::snprintf(b, t, "%s", miembro.nombre);
        break;
    case TDS_NUMERO:
        std::snprintf(b, t, "%d", entero);
        break;
    case TDS_ANGULO:
        std::snprintf(b, t, "%d", BinarioAGrados(angulo));
        break;
    case TDS_POSXYZESC: {
        CMundo* mundo = GetMundo();
        // The scenario prints as -1 when there is no sector or no world, or when the index lies
        // past the world's scenarios.
        int32_t e = -1;
        if (sector && mundo) {
            e = mundo->GetEscenarioSector(sector);
            if (e >= mundo->GetNumEscenarios()) e = -1;
        }
        // The point (1, 2.5, 3) in scenario 0 prints as "(  1.0   2.5   3.0 0)".
        std::snprintf(b, t, "(%5.1f %5.1f %5.1f %d%s)", double(pos[0]), double(pos[1]), double(pos[2]), e,
                      sector ? "" : "<SECTOR NULL>");
        break;
    }
    case TDS_POSPREDEF:
        std::snprintf(b, t, "%s", posicion ? posicion->nombre : "NULL");
        break;
    case TDS_ESTADOLOGICO:
        // The range test protects the table, since the stored state may be -1 or a number read
        // from a save.
        std::snprintf(b, t, "%s", entero >= 0 && entero < 9 ? kEstadosLogicos[entero] : "EL_INVALIDO");
        break;
    case TDS_BOOL:
        std::snprintf(b, t, "%s", entero ? "TRUE" : "FALSE");
        break;
    case TDS_FLAGSREACT: {
        std::string s;
        for (int32_t i = 0; i < 5; ++i)
            if (uint32_t(entero) & (1u << i)) s += std::string(kFlagsReact[i]) + " ";
        std::snprintf(b, t, "%s", s.empty() ? "NINGUN FLAG\n" : s.c_str());
        break;
    }
    default:
        std::snprintf(b, t, "***NO ESTA HECHO***");
    }
}

// Labels, texts and coordinate positions have no truth of their own and read as false. A number
// must be above zero, so -3 is false as well.
bool CValorScript::IsCierto() const {
    switch (tipo) {
    case TDS_NUMERO:
        return entero > 0;
    case TDS_ANGULO:
        return angulo != 0;
    case TDS_BOOL:
        return entero != 0;
    case TDS_ESTADOLOGICO:
        return entero != -1;
    case TDS_FLAGSREACT:
        return entero != 0;
    case TDS_BICHO:
        return GetBicho() != nullptr;
    case TDS_POSPREDEF:
        // A predefined position is true only while something occupies it; merely existing is not
        // enough.
        return posicion && posicion->ocupante;
    case TDS_MIEMBRO:
        return miembro.IsValido();
    default:
        return false;
    }
}

// The left value's type picks the rule, and pairs of types without a rule are unequal.
bool CValorScript::Equals(const CValorScript& o) const {
    switch (tipo) {
    case TDS_ETIQUETA:
        // Labels compare by their order index and not by name, which is why a label can equal a
        // plain number.
        if (o.tipo == TDS_ETIQUETA || o.tipo == TDS_NUMERO) return entero == o.entero;
        return false;
    case TDS_CADENA:
        return o.tipo == TDS_CADENA && strcasecmp(nombre, o.nombre) == 0;
    case TDS_NUMERO:
        if (o.tipo == TDS_NUMERO) return entero == o.entero;
        // Against a number an angle counts in whole signed degrees, while two angles must match in
        // all 32 bits.
        if (o.tipo == TDS_ANGULO) return entero == BinarioAGrados(o.angulo);
        return false;
    case TDS_ANGULO:
        if (o.tipo == TDS_NUMERO) return BinarioAGrados(angulo) == o.entero;
        if (o.tipo == TDS_ANGULO) return angulo == o.angulo;
        return false;
    case TDS_POSXYZESC:
        // Coordinates must match exactly, with no tolerance, and the sector must be the same
        // object.
        return o.tipo == tipo && pos[0] == o.pos[0] && pos[1] == o.pos[1] && pos[2] == o.pos[2] &&
               sector == o.sector;
    case TDS_POSPREDEF:
        return o.tipo == tipo && posicion == o.posicion;
    case TDS_ESTADOLOGICO:
    case TDS_BOOL:
    case TDS_FLAGSREACT:
        return o.tipo == tipo && entero == o.entero;
    case TDS_BICHO:
        // Two values without a creature are equal. When the left one has a creature, the names
        // decide.
        if (o.tipo == TDS_BICHO) return !GetBicho() ? !o.GetBicho() : std::strcmp(nombre, o.nombre) == 0;
        // A live creature is required here, so an empty creature value never equals an empty
        // member.
        if (o.tipo == TDS_MIEMBRO) return GetBicho() && o.miembro.GetBicho() == GetBicho();
        return false;
    case TDS_MIEMBRO:
        if (o.tipo == TDS_BICHO) return o.GetBicho() && miembro.GetBicho() == o.GetBicho();
        if (o.tipo == TDS_MIEMBRO) {
            // Kind and name must agree before the bound objects are compared. Kinds other than
            // BICHO and ENTE are settled by these two alone.
            if (miembro.tipo != o.miembro.tipo || std::strcmp(miembro.nombre, o.miembro.nombre) != 0) return false;
            if (miembro.tipo == CRefMiembro::BICHO) return miembro.GetBicho() == o.miembro.GetBicho();
            if (miembro.tipo == CRefMiembro::ENTE) return miembro.GetEnte() == o.miembro.GetEnte();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Only labels, numbers and angles have an order. Other pairs give false in both directions, so
// neither counts as the smaller.
bool CValorScript::LessThan(const CValorScript& o) const {
    switch (tipo) {
    case TDS_ETIQUETA:
        // The unsigned comparison turns index -1 into 4294967295, so a label without an index
        // sorts after the ones that have one.
        if (o.tipo == TDS_ETIQUETA || o.tipo == TDS_NUMERO) return uint32_t(entero) < uint32_t(o.entero);
        return false;
    case TDS_NUMERO:
        if (o.tipo == TDS_NUMERO) return entero < o.entero;
        if (o.tipo == TDS_ANGULO) return entero < BinarioAGrados(o.angulo);
        return false;
    case TDS_ANGULO:
        if (o.tipo == TDS_NUMERO) return BinarioAGrados(angulo) < o.entero;
        // Two angles compare as unsigned units, so -90 (0xC0000000) is greater than 90
        // (0x40000000). Against a number the signed degrees are used, and -90 is below 0.
        if (o.tipo == TDS_ANGULO) return angulo < o.angulo;
        return false;
    default:
        return false;
    }
}

// The op codes are the positions in kOperadores of VariablesScript.cpp, and both orders must
// change together. The result is written only into a boolean value.
void CValorScript::ApplyOperador(const CValorScript* a, int32_t op, const CValorScript* b) {
    if (tipo != TDS_BOOL) return;
    // The three helpers give false for a null operand, so a term that yielded no value can be
    // passed in directly.
    auto C = [](const CValorScript* v) { return v && v->IsCierto(); };
    auto E = [](const CValorScript* x, const CValorScript* y) { return x && y && x->Equals(*y); };
    auto L = [](const CValorScript* x, const CValorScript* y) { return x && y && x->LessThan(*y); };
    switch (op) {
    case 0: entero = C(a) && C(b); break;
    case 1: entero = C(a) || C(b); break;
    case 2: entero = !C(a); break;
    case 3: entero = C(a); break;
    case 4: entero = E(a, b); break;
    case 5: entero = L(a, b); break;
    // "Greater than" is "less than" with the operands swapped, so LessThan is the only ordering
    // rule to maintain.
    case 6: entero = L(b, a); break;
    // This is the plain negation of equality, so it is true for a missing operand and for types
    // that cannot be compared.
    case 7: entero = !E(a, b); break;
    case 8: entero = E(a, b) || L(b, a); break;
    case 9: entero = E(a, b) || L(a, b); break;
    default: break;
    }
}

// The type itself is not saved here: CDatoScript::Serialize stores it first and builds a value of
// that type, which selects the fields. The order of the calls in each case is the save layout.
void CValorScript::Serialize(CCursorGrabacion& c) {
    switch (tipo) {
    case TDS_ETIQUETA:
        c.Nombre(nombre, 32);
        c.I32(entero);
        break;
    case TDS_CADENA:
        c.Nombre(nombre, 32);
        break;
    case TDS_NUMERO:
    case TDS_ESTADOLOGICO:
    case TDS_FLAGSREACT:
        c.I32(entero);
        break;
    case TDS_ANGULO:
        c.U32(angulo);
        break;
    case TDS_BOOL: {
        // The boolean travels as one byte and is brought back to 0 or 1 on both sides, so any
        // nonzero value is stored as 1.
        uint8_t b = entero ? 1 : 0;
        c.U8(b);
        if (!c.Escribe()) entero = b ? 1 : 0;
        break;
    }
    case TDS_POSXYZESC: {
        for (float& f : pos)
            c.F32(f);
        SerializaSector(c, &sector);
        break;
    }
    case TDS_POSPREDEF:
        // The position is saved by name, taken fresh from the pointer, because the name field may
        // not match it. Reading searches for it again, and an empty name means none.
        if (c.Escribe()) CopiaNombre(nombre, 32, posicion ? posicion->nombre : "");
        c.Nombre(nombre, 32);
        if (!c.Escribe()) posicion = nombre[0] ? BuscaPosicionEstrategica(nombre) : nullptr;
        break;
    case TDS_BICHO:
        c.Nombre(nombre, 32);
        // Only the name is saved. The reference stays empty after a read until Resolve finds the
        // creature in the world.
        if (!c.Escribe()) SetBicho(nullptr);
        break;
    case TDS_MIEMBRO:
        c.Nombre(miembro.nombre, 32);
        c.I32(miembro.tipo);
        if (!c.Escribe()) {
            // The kind comes from the save, so anything outside -1 to 1 is rejected.
            if (miembro.tipo < -1 || miembro.tipo > 1) c.Falla();
            miembro.Desenlaza();
        }
        break;
    default:
        c.Falla();
    }
}

// ---- lists ----

int32_t CListaValoresScript::SetTipo(int32_t t) {
    // Setting a type always empties the list, even when the type is unchanged or invalid, so no
    // element of the former type can remain.
    elementos.clear();
    tipo = t >= 11 && t <= 20 ? t : TDS_INDEFINIDO;
    return tipo == TDS_INDEFINIDO ? 1 : 0;
}

// Elements are appended, so a list that should start empty needs SetTipo first, as ParseDato does.
// On failure the elements read so far stay in place.
int32_t CListaValoresScript::Parse(const CNodoEtiqueta* nodo, const CContextoCarga& ctx) {
    if (!nodo) return 1;
    const int32_t elemento = GetTipoElemento(tipo);
    for (int32_t i = 0; i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = nodo->GetItem(i);
        int32_t t = elemento;
        if (tipo == TDS_MULTITIPO) {
            // Each element says its own type: a typed literal.
            t = item && item->GetNumItems() == 2 ? FindTipo(Texto(item->GetItem(0))) : -1;
            // A mixed list takes only single types, codes 0 to 10; a list inside it or an unknown
            // type name is refused.
            if (t < 0 || t > 10) return 1;
        }
        auto dato = CreateDato(item, t, ctx);
        // CreateDato hands back a holder in every case, so failure is judged by what it carries.
        // The test for an empty holder matters when t is -1, because an empty holder also reports
        // -1.
        const bool falla = !dato || dato->GetTipo() != t || (dato->valor == nullptr && dato->lista == nullptr);
        elementos.push_back(std::move(dato));
        if (falla) return 1;
    }
    return 0;
}

void CListaValoresScript::CopyFrom(const CListaValoresScript& o) {
    // Without this test, copying a list onto itself would destroy the elements before they were
    // read.
    if (&o == this) return;
    elementos.clear();
    for (const auto& e : o.elementos) {
        auto d = std::make_unique<CDatoScript>();
        if (e) {
            // A new holder has no type, and Copy transfers nothing between unlike holders, so the
            // type must be set first.
            d->SetTipo(e->GetTipo());
            d->Copy(*e);
        }
        elementos.push_back(std::move(d));
    }
}

// The position may be at most the current size. In a list of three, 0 to 2 overwrite, 3 appends,
// and 4 or a negative position is ignored.
void CListaValoresScript::SetElemento(const CDatoScript& dato, int64_t posicion) {
    if (posicion < 0 || posicion > int64_t(elementos.size())) return;
    if (posicion == int64_t(elementos.size())) {
        auto d = std::make_unique<CDatoScript>();
        d->SetTipo(dato.GetTipo());
        d->Copy(dato);
        elementos.push_back(std::move(d));
        return;
    }
    // Overwriting goes through Copy, so the element keeps its type and a value of another type
    // changes nothing.
    if (elementos[size_t(posicion)]) elementos[size_t(posicion)]->Copy(dato);
}

// The returned element still belongs to the list, so emptying the list or setting its type makes
// the pointer invalid.
CDatoScript* CListaValoresScript::GetElemento(int32_t indice, bool ciclico) const {
    if (elementos.empty()) return nullptr;
    const uint32_t n = uint32_t(elementos.size());
    uint32_t i = uint32_t(indice);
    // With three elements, index 7 gives element 1 when cyclic and element 2 when clamped. The
    // index is unsigned here, so -1 becomes a huge number and clamps to the last element.
    i = ciclico ? i % n : (i >= n ? n - 1 : i);
    return elementos[i].get();
}

void CListaValoresScript::ToTexto(char* buffer, int32_t tam) const {
    if (tam <= 0) return;
    std::string s;
    // Each element's text is cut to 127 characters before it joins the line.
    char t[128];
    for (const auto& e : elementos) {
        t[0] = 0;
        if (e) e->ToTexto(t, sizeof t);
        s += t;
        s += ' ';
    }
    std::snprintf(buffer, size_t(tam), "%s", s.c_str());
}

int32_t CListaValoresScript::Serialize(CCursorGrabacion& c) {
    int32_t n = int32_t(elementos.size());
    c.Cuenta(n, 1 << 16);
    if (c.Fallo()) return 1;
    if (!c.Escribe()) {
        elementos.clear();
        // Reading starts with n null slots, and the loop below fills each one that was saved as
        // present.
        elementos.resize(size_t(n));
    }
    for (auto& e : elementos) {
        if (!c.Presencia(e != nullptr)) {
            if (!c.Escribe()) e.reset();
            continue;
        }
        if (!c.Escribe()) e = std::make_unique<CDatoScript>();
        if (e->Serialize(c) != 0) return 1;
        // A list keeps only values of its own element type.
        if (!c.Escribe() && tipo != TDS_MULTITIPO && e->GetTipo() != GetTipoElemento(tipo)) c.Falla();
    }
    return c.Resultado();
}

// ---- the holder ----

int32_t CDatoScript::SetTipo(int32_t t) {
    // Setting a single type does not remove a list already held, nor the reverse. GetTipo then
    // reports the single value, and ParseDato refuses a holder with both.
    if (t < 0) return 1;
    if (t <= 10) {
        // A value of the same type is cleared in place, so pointers to it stay valid and a
        // creature keeps its reference. Another type gets a new object.
        if (valor && valor->tipo == t)
            valor->Clear();
        else
            valor = std::make_unique<CValorScript>(t);
        return 0;
    }
    if (t <= 20) {
        if (!lista) lista = std::make_unique<CListaValoresScript>();
        return lista->SetTipo(t);
    }
    return 0;
}

int32_t CDatoScript::SetTipoPorNombre(const char* nombre) {
    const int32_t t = FindTipo(nombre);
    return t < 0 ? 1 : SetTipo(t);
}

int32_t CDatoScript::GetTipo() const {
    if (valor) return valor->tipo;
    if (lista) return lista->tipo;
    return TDS_INDEFINIDO;
}

void CDatoScript::Free() {
    lista.reset();
    valor.reset();
}

// In a list the first element that fails ends the work, and the ones after it are not tried.
int32_t CDatoScript::Resolve() {
    if (valor) return valor->Resolve();
    if (lista)
        for (auto& e : lista->elementos)
            if (e && e->Resolve() != 0) return 1;
    return 0;
}

// Copies only like onto like: single to single or list to list, with the same type. Any other mix
// leaves this holder as it was.
void CDatoScript::Copy(const CDatoScript& o) {
    if (&o == this) return;
    if (lista && o.lista) {
        if (lista->tipo == o.lista->tipo) lista->CopyFrom(*o.lista);
        return;
    }
    if (valor && o.valor) valor->CopyFrom(*o.valor);
}

void CDatoScript::ToTexto(char* buffer, int32_t tam) const {
    if (tam <= 0) return;
    buffer[0] = 0;
    if (valor)
        valor->ToTexto(buffer, tam);
    else if (lista)
        lista->ToTexto(buffer, tam);
}

void CDatoScript::Glog(const char* mensaje) const {
    char t[100];
    ToTexto(t, sizeof t);
    TrazaGuion("INF: %s %s", mensaje ? mensaje : "", t);
}

// The layout is a presence mark, type code and contents for the single value, and then the same
// for the list.
int32_t CDatoScript::Serialize(CCursorGrabacion& c) {
    if (c.Presencia(valor != nullptr)) {
        int32_t t = valor ? valor->tipo : 0;
        c.I32(t);
        if (c.Fallo()) return 1;
        if (!c.Escribe()) {
            // The code is checked before the value is built, because the CValorScript constructor
            // accepts any number.
            if (t < 0 || t > 10) {
                c.Falla();
                return 1;
            }
            valor = std::make_unique<CValorScript>(t);
        }
        valor->Serialize(c);
    } else if (!c.Escribe()) {
        valor.reset();
    }
    if (c.Presencia(lista != nullptr)) {
        int32_t t = lista ? lista->tipo : 0;
        c.I32(t);
        if (c.Fallo()) return 1;
        if (!c.Escribe()) {
            lista = std::make_unique<CListaValoresScript>();
            if (lista->SetTipo(t) != 0) {
                c.Falla();
                return 1;
            }
        }
        lista->Serialize(c);
    } else if (!c.Escribe()) {
        lista.reset();
    }
    return c.Resultado();
}

// The result of ParseDato is dropped here, so a caller that must know whether the text could be
// read calls ParseDato itself.
std::unique_ptr<CDatoScript> CreateDato(const CNodoEtiqueta* nodo, int32_t tipo, const CContextoCarga& ctx,
                                        const CPalabrasBool& palabras) {
    auto d = std::make_unique<CDatoScript>();
    ParseDato(nodo, *d, tipo, ctx, palabras);
    return d;
}

int32_t ParseDato(const CNodoEtiqueta* nodo, CDatoScript& dato, int32_t tipo, const CContextoCarga& ctx,
                  const CPalabrasBool& palabras) {
    // Setting the type first also clears what the holder had, so the same holder can be read into
    // again.
    if (dato.SetTipo(tipo) != 0) return 1;
    // A typed literal: "( TYPE value )".
    const CNodoEtiqueta* v = nodo;
    // The type word only marks the literal and is skipped; the tipo argument decides how the rest
    // is read. For "( TDS_NUMERO 5 )" the node read is "5".
    if (nodo && nodo->GetNumItems() == 2 && FindTipo(Texto(nodo->GetItem(0))) >= 0) v = nodo->GetItem(1);
    // Exactly one side must be present, since with both or neither there is no single reader to
    // choose.
    if ((dato.valor != nullptr) == (dato.lista != nullptr)) return 1;
    if (dato.valor) return dato.valor->Parse(v, palabras);
    return dato.lista->Parse(v, ctx);
}
