// The vehicle description: the kind table and the reader of the "HABITACULO" block.
#include "Juego/Vehiculos/CInfoVehiculo.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>
#include <new>

namespace {

// Compared exactly: a name in small letters is no kind.
const CTipoVehiculo kTipos[NUM_TIPOS_VEHICULO] = {
    {"CAMION", 0, 0x117, 0x8},
    {"ZODIAC", 1, 0x127, 0x4},
    {"PATRULLERA", 2, 0x1A7, 0x40},
    {"BARCAZA", 3, 0x1A7, 0x4000},
    {"TANQUE", 4, 0x197, 0x2},
    {"TANQUE_ANFIBIO", 5, 0x117, 0x2},
    {"WILLIS", 6, 0x117, 0x1},
    {"NIDO_AMETRALLADORAS", 7, 0x96, 0x100},
    {"CANION_ESTATICO", 8, 0x96, 0x10},
    {"LANCHA_MOTORA", 9, 0x127, 0x80},
    {"AVIONETA", 10, 0x11, 0x20000},
    {"SIDECAR", 11, 0x195, 0x80000},
    {"SDK_DESCUBIERTO", 12, 0x117, 0x100000},
    {"TANQUE_DESCUBIERTO", 13, 0x17, 0x200000},
    {"CANON_ARRASTRABLE", 14, 0x197, 0x40000},
    {"ASCENSOR", 15, 0x155, 0x20},
    {"SILLA", 16, 0x10, 0x200},
    {"SILLA_ALIADA", 17, 0x10, 0x400},
    {"MESA", 18, 0x10, 0x800},
    {"CAMA", 19, 0x10, 0x1000},
    {"CARCELBAMBU", 20, 0x40, 0},
};

// An animation of the catalogue by the text under that key; -1 for an empty or unknown text.
int32_t Animacion(const CNodoEtiqueta* nodo, const char* clave) {
    char nombre[100];
    nodo->GetCadena(clave, nombre, sizeof(nombre), "");
    return nombre[0] ? IndexOfAnimacion(nombre) : -1;
}

// A sequence node: its "SEC" (and optionally "SEC_POST_ENTRADA") text. A list stands for its first
// sequence.
void LeeSecuencia(CNodoEtiqueta* nodo, uint8_t* hay, int32_t* sec, uint8_t* hayPost, int32_t* secPost) {
    if (!nodo) return;
    if (nodo->GetNumItems() > 0) nodo = nodo->GetItem(0);
    if (!nodo) return;
    char nombre[100];
    nodo->GetCadena("SEC", nombre, sizeof(nombre), "");
    // The flag says that a name was given, not that the catalogue knows it: an unknown name leaves
    // the flag at 1 with a sequence of -1.
    if (nombre[0]) {
        *hay = 1;
        *sec = IndexOfAnimacion(nombre);
    }
    // The exit sequence has no follow-up, so its caller passes null here.
    if (!hayPost) return;
    nodo->GetCadena("SEC_POST_ENTRADA", nombre, sizeof(nombre), "");
    if (nombre[0]) {
        *hayPost = 1;
        *secPost = IndexOfAnimacion(nombre);
    }
}

// Starts from a default seat, so a null node still yields one with its index and -1 for its
// animations.
void LeeAsiento(CNodoEtiqueta* nodo, int32_t indice, CAsientoVehiculo* a) {
    *a = CAsientoVehiculo{};
    a->numero = indice;
    if (!nodo) return;
    LeeSecuencia(nodo->GetHijo("ENTRADA"), &a->hayEntrada, &a->secEntrada, &a->hayPostEntrada,
                 &a->secPostEntrada);
    LeeSecuencia(nodo->GetHijo("SALIDA"), &a->haySalida, &a->secSalida, nullptr, nullptr);
    a->animDentro = Animacion(nodo, "ANIM_DENTRO");
    if (CNodoEtiqueta* flags = nodo->GetHijo("FLAGS")) {
        char palabra[100];
        for (int i = 0; i < flags->GetNumItems(); i++) {
            flags->GetItem(i)->ToCadena(palabra, sizeof(palabra));
            if (std::strcmp(palabra, "PINT") == 0) a->pintado = 1;
            if (std::strcmp(palabra, "COND") == 0) a->conductor = 1;
        }
    }
    a->artilleroPreferente = nodo->GetBool("PREFERENTEMENTE_ARTILLERO", false) ? 1 : 0;
    if (CNodoEtiqueta* ext = nodo->GetHijo("EXTERIOR")) {
        a->exterior = 1;
        ext->GetVector3("XYZ_FUERA", a->posFuera, 0.0f, 0.0f, 0.0f);
        a->anguloFuera = GradosAAngulo(ext->GetFloat("ANGULOFUERA", 0.0f));
    }
    // Only the name is kept here; TestInterior turns it into pInterior later.
    if (CNodoEtiqueta* in = nodo->GetHijo("INFO_INTERIOR"))
        in->GetCadena("PUERTA", a->interior, sizeof(a->interior), "");
}

} // namespace

// The kind number is used as the index, so each row of kTipos must stand at the position it names.
// -1 and 21 both give null.
const CTipoVehiculo* GetTipoVehiculo(int32_t tipo) {
    return tipo >= 0 && tipo < NUM_TIPOS_VEHICULO ? &kTipos[tipo] : nullptr;
}

// CARCELBAMBU has a row whose driving bit is 0, so a 0 does not prove that the kind is missing.
uint32_t CInfoVehiculo::GetBitConduccion() const {
    const CTipoVehiculo* t = GetTipoVehiculo(m_tipo);
    return t ? t->bitConduccion : 0;
}

const char* CInfoVehiculo::GetNombre() const {
    return m_pVehiculo ? m_pVehiculo->GetNombre() : "";
}

// Nulls m_pAsientos without deleting it, so the seats must be freed first, as Load does. Sides
// start as permitted and m_bSiempreContiene as 1, so a block has to withdraw them explicitly.
void CInfoVehiculo::Clear() {
    m_bCargado = 0;
    m_pVehiculo = nullptr;
    m_id.Clear();
    m_capacidades = 0;
    m_numAsientos = m_numLeidos = 0;
    m_pAsientos = nullptr;
    for (int32_t& a : m_animConducir)
        a = -1;
    for (uint8_t& p : m_permiteBando)
        p = 1;
    m_bMontableConEnemigos = m_bSeparableSuelo = m_bSalidaPuntoManejo = m_bSalidaFueraHab = 0;
    m_bObviaBandos = m_bEnganchaAvance = 0;
    m_bSiempreContiene = 1;
}

// Can run again on a record already freed, since deleting null does nothing. With the counts at 0
// GetAsiento gives null; the flags, animations and permissions stay.
void CInfoVehiculo::Free() {
    delete[] m_pAsientos;
    m_pAsientos = nullptr;
    m_numAsientos = m_numLeidos = 0;
    m_bCargado = 0;
}

// The seats come last, so a block without DATOS returns 1 with its flags, animations and
// permissions already read but m_bCargado at 0.
int32_t CInfoVehiculo::Load(CBicho* vehiculo, CNodoEtiqueta* nodo) {
    Free();
    Clear();
    m_pVehiculo = vehiculo;
    if (vehiculo) m_id.Set(vehiculo->GetNombre());
    if (!nodo) return 1;

    char texto[100];
    // The default matches no row, so a missing TIPO adds no capability bits.
    nodo->GetCadena("TIPO", texto, sizeof(texto), "DESCONOCIDO");
    for (const CTipoVehiculo& t : kTipos)
        if (std::strcmp(texto, t.nombre) == 0) {
            m_tipo = t.tipo;
            m_capacidades |= t.capacidades;
            break;
        }

    if (CNodoEtiqueta* flags = nodo->GetHijo("FLAGS")) {
        static const char* const kPalabras[] = {"MONTABLE_AUN_HABIENDO_ENEMIGOS",
                                                "PUEDE_ESTAR_SEPARADO_DEL_SUELO",
                                                "USA_SALIDA_PUNTOMANEJO",
                                                "USA_SALIDA_PUNTOFUERAHAB",
                                                "OBVIA_BANDOS",
                                                "NO_SIEMPRE_CONTIENE",
                                                "ENGANCHA_AVANCE"};
        // Each field pairs with the word at the same index of kPalabras, and the loop below runs
        // to 7, so a new word needs all three changed. Index 5 is a denial: NO_SIEMPRE_CONTIENE
        // writes 0 where the other words write 1.
        uint8_t* const campos[] = {&m_bMontableConEnemigos, &m_bSeparableSuelo, &m_bSalidaPuntoManejo,
                                   &m_bSalidaFueraHab,      &m_bObviaBandos,    &m_bSiempreContiene,
                                   &m_bEnganchaAvance};
        for (int i = 0; i < flags->GetNumItems(); i++) {
            flags->GetItem(i)->ToCadena(texto, sizeof(texto));
            if (!texto[0]) continue;
            for (int k = 0; k < 7; k++)
                if (std::strcmp(texto, kPalabras[k]) == 0) *campos[k] = k == 5 ? 0 : 1;
        }
    }

    // The position here is the index GetAnimConduccion takes, so 0 is forward and 3 is backward in
    // water; a missing key gives -1.
    static const char* const kAnims[4] = {"ANIM_CONDUCIR_HACIA_DELANTE", "ANIM_CONDUCIR_HACIA_ATRAS",
                                          "ANIM_CONDUCIR_HACIA_DELANTE_EN_AGUA",
                                          "ANIM_CONDUCIR_HACIA_ATRAS_EN_AGUA"};
    for (int i = 0; i < 4; i++)
        m_animConducir[i] = Animacion(nodo, kAnims[i]);

    // Sides 0 and 2 keep their old names when the numbered key is absent.
    auto permiso = [nodo](const char* clave, const char* antigua) {
        // With PERMITE_BANDO1 false and PERMITE_ALIADOS true the result is false, since the old
        // key is not looked at; with neither key present the side is permitted.
        if (!antigua || nodo->GetHijo(clave)) return nodo->GetBool(clave, true);
        return nodo->GetBool(antigua, true);
    };
    // Key numbers are one above the side number: PERMITE_BANDO1 fills side 0.
    m_permiteBando[0] = permiso("PERMITE_BANDO1", "PERMITE_ALIADOS");
    m_permiteBando[1] = permiso("PERMITE_BANDO2", nullptr);
    m_permiteBando[2] = permiso("PERMITE_BANDO3", "PERMITE_ALEMANES");
    m_permiteBando[3] = permiso("PERMITE_BANDO4", nullptr);
    m_permiteBando[4] = permiso("PERMITE_BANDO5", nullptr);

    CNodoEtiqueta* datos = nodo->GetHijo("DATOS");
    const int n = datos ? datos->GetNumItems() : 0;
    if (n <= 0) {
        plat::Traza("Vehiculo %s: HABITACULO sin asientos (DATOS)", GetNombre());
        return 1;
    }
    m_pAsientos = new (std::nothrow) CAsientoVehiculo[n];
    if (!m_pAsientos) return 1;
    m_numLeidos = uint32_t(n);
    bool hayConductor = false;
    for (int i = 0; i < n; i++) {
        LeeAsiento(datos->GetItem(i), i, &m_pAsientos[i]);
        // One conductor seat anywhere is enough. A TANQUE (0x197, which includes CAPV_CONDUCTOR)
        // with three seats and none marked COND has m_numLeidos 3 but m_numAsientos 0, so
        // GetAsiento gives null for all three; an AVIONETA (0x11) lacks the bit and keeps its
        // three.
        hayConductor |= m_pAsientos[i].conductor != 0;
    }
    // A driver kind without a driver's seat holds nobody.
    m_numAsientos = !Tiene(CAPV_CONDUCTOR) || hayConductor ? m_numLeidos : 0;
    m_bCargado = 1;
    return 0;
}

// Walks m_numLeidos, so seats held back for want of a driver's seat are resolved too. pInterior is
// nulled first, so a repeated call leaves no old pointer on a seat without a name.
void CInfoVehiculo::TestInterior() {
    for (uint32_t i = 0; i < m_numLeidos; i++) {
        CAsientoVehiculo& a = m_pAsientos[i];
        a.pInterior = nullptr;
        if (!a.interior[0]) continue;
        a.pInterior = GetServiciosMundo()->BuscaBicho(a.interior);
    }
}
