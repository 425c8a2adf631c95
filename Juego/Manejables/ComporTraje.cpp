// The suit behaviour: reading the suit's keys, filling its stack, its counter and its saved form.
#include "Juego/Manejables/ComporTraje.h"

#include "Juego/Caminos/NombresBando.h"
#include "Juego/Comportamientos/TablasTipos.h"
#include "Juego/Comportamientos/Utiles/Uniformes.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Figuras/Vestuario.h"
#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Geometria/PruebasSegmento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

namespace {
using T = CDatosTrajeMapa;
// Bit 18 of interaction mask B: the suit can be put on.
constexpr uint32_t MASCARA_B_TRAJE = 1u << 18;
// The highest uniform kind of the table; VARIANTE_VACIA beyond.
constexpr int32_t MAX_TIPO_UNIFORME = 35;
// The most suits a stack holds, as its saved form takes them.
constexpr int32_t MAX_CANTIDAD = 1000;

// A suit of a side name that is not known is neutral.
int32_t BandoTraje(const char* nombre) {
    const int32_t b = ParseBando(nombre);
    // The fallback 4 is also the highest side SerializePropio accepts on reading, so a neutral
    // suit survives a save.
    return b < 0 ? 4 : b;
}

// Either the empty marker or a kind from 0 to 35; SerializePropio applies it to variants it reads,
// not to those it writes.
bool VarianteValida(int32_t v) {
    return v == T::VARIANTE_VACIA || (v >= 0 && v <= MAX_TIPO_UNIFORME);
}
} // namespace

// Deletes nothing: m_pDueno is only a reference to a unit. Emptying the first character is enough
// to drop the zone name, since OnInsertaEnMundo tests just that one.
void ComporTraje::LiberaPropio() {
    m_datos = CDatosTrajeMapa{};
    m_pDueno = nullptr;
    m_nombreZona[0] = 0;
}

// The record goes back to its defaults before the base loads, so a base failure or a null node
// leaves no data of an earlier suit; both return the base's own result.
int32_t ComporTraje::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0 || !nodo) return r;
    T& d = m_datos;
    char texto[64];
    nodo->GetCadena("TIPOTRAJE", texto, sizeof texto, "TRAJENINGUNO");
    d.tipoTraje = GetTipoTraje(texto);
    nodo->GetCadena("RANGO", texto, sizeof texto, "RANGO_NINGUNO");
    d.rango = GetRango(texto);
    nodo->GetCadena("ASPECTO", texto, sizeof texto, "ASPECTO_DEFAULT");
    d.aspecto = GetAspectoPorNombre(texto);
    nodo->GetCadena("BANDOTRAJE", texto, sizeof texto, "ALEMAN");
    d.bando = BandoTraje(texto);
    char uniforme[32];
    nodo->GetCadena("TIPOUNIFORME", uniforme, sizeof uniforme, "");
    // Only the first variant is read here; OnInsertaEnMundo copies it to the other suits of the
    // stack.
    d.variantes[0] = uniforme[0] ? GetTipoUniforme(uniforme) : T::VARIANTE_VACIA;
    d.protegeFrio = nodo->GetBool("ESDENIEVE", false) ? 1 : 0;
    d.japones = nodo->GetBool("ESJAPONES", false) ? 1 : 0;
    // Only the name is kept now; OnInsertaEnMundo looks up the zone.
    nodo->GetCadena("ZONAPRESO", m_nombreZona, sizeof m_nombreZona, "");
    const bool segasta = nodo->GetBool("SEGASTA", true);
    // A stack holds at least one suit (as the world takes it in) and no more than its saved form does;
    // the rags are counted from what it holds.
    const int32_t cantidad = nodo->GetInt("NUMUNIDADES", 1);
    d.cantidad = std::clamp(cantidad, 1, MAX_CANTIDAD);
    if (d.cantidad != cantidad) plat::Traza("ComporTraje: %d unidades leidas como %d", cantidad, d.cantidad);
    d.traposPorUnidad = GetMaxRetalesUniforme();
    // The rags are a total for the stack: 3 suits of 4 rags each start with 12. A suit that does
    // not wear out gets -1, which also turns its counter off.
    d.trapos = segasta ? d.traposPorUnidad * d.cantidad : -1;
    return 0;
}

int32_t ComporTraje::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_TRAJEGENERICO, &m_datos);
    // Or-ed in, so the other bits of the mask stay as they were.
    GetMascarasBicho(bicho).mascaras[1] |= MASCARA_B_TRAJE;
    return 0;
}

void ComporTraje::ClearBicho() {
    // Done before the base call, while m_pBicho still names the unit whose masks must go.
    if (m_pBicho) ClearMascarasBicho(m_pBicho);
    m_pDueno = nullptr;
    CComportamiento::ClearBicho();
}

void ComporTraje::OnInsertaEnMundo() {
    // With no name or no zone manager, zonaPrision keeps the value it had.
    if (m_nombreZona[0] && g_pGestorZonasMapa) m_datos.zonaPrision = g_pGestorZonasMapa->FindZona(m_nombreZona);
    T& d = m_datos;
    // A limit of zero or less means no limit; with a limit of 3, a stack of 5 becomes 3.
    if (GetMaxFusionables(TPB_TRAJEGENERICO) > 0) d.cantidad = std::min(d.cantidad, GetMaxFusionables(TPB_TRAJEGENERICO));
    if (d.cantidad <= 0) d.cantidad = 1;
    // Starts at 1 because entry 0 is the source: a stack of 3 fills entries 1 and 2, a single suit
    // none. Suits beyond MAX_VARIANTES have no entry of their own.
    for (int32_t i = 1; i < std::min(d.cantidad, T::MAX_VARIANTES); i++)
        d.variantes[i] = d.variantes[0];
}

bool ComporTraje::GetTextoContador(char* texto, int32_t tam) {
    const T& d = m_datos;
    // Returning false leaves the text untouched; the test on traposPorUnidad also keeps the
    // division below from dividing by zero.
    if (d.tipoTraje != T::UNIFORME || d.trapos == -1 || d.traposPorUnidad <= 0 || !texto || tam <= 0) return false;
    // Measured against one suit, so a stack can pass 100: 12 rags at 4 a suit give 300. The
    // product is taken in 64 bits so that it cannot overflow.
    const int32_t porcentaje = int32_t(int64_t(d.trapos) * 100 / d.traposPorUnidad);
    std::snprintf(texto, size_t(tam), "\t999%d/%d      %d", d.cantidad, GetMaxFusionables(TPB_TRAJEGENERICO),
                  porcentaje);
    return true;
}

// One field order serves both directions: w nonzero writes, zero reads. The first step that fails
// ends the chain with 1, and fields already read stay in m_datos.
int32_t ComporTraje::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    T& d = m_datos;
    // Two filler bytes follow the two one-byte flags in the saved form; they are written as zero
    // and ignored on reading.
    uint8_t relleno[2] = {};
    if (SerializeI32(w, &d.tipoTraje, f) || SerializeI32(w, &d.rango, f) || SerializeU8(w, &d.protegeFrio, f) ||
        SerializeU8(w, &d.japones, f) || SerializeU8(w, &relleno[0], f) || SerializeU8(w, &relleno[1], f) ||
        SerializeI32(w, &d.zonaPrision, f) || SerializeI32(w, &d.trapos, f) ||
        SerializeI32(w, &d.traposPorUnidad, f) || SerializeI32(w, &d.cantidad, f) ||
        SerializeI32(w, &d.aspecto, f) || SerializeI32(w, &d.bando, f))
        return 1;
    for (int32_t& v : d.variantes)
        if (SerializeI32(w, &v, f) || (!w && !VarianteValida(v))) return 1;
    // Writing stores the unit this suit is attached to; reading starts from null and hands the
    // result to m_pDueno.
    CBicho* dueno = w ? m_pBicho : nullptr;
    if (SerializeRefBicho(w, &dueno, f) != 0) return 1;
    // The range check below concerns only what was read.
    if (w) return 0;
    m_pDueno = dueno;
    // What a wearer, a stack or a counter would read wrongly is refused.
    const bool valido = d.tipoTraje >= T::NIEVE && d.tipoTraje <= T::NINGUNO && d.rango >= 0 && d.rango <= 3 &&
                        d.protegeFrio <= 1 && d.japones <= 1 && d.zonaPrision >= -1 && d.trapos >= -1 &&
                        d.traposPorUnidad >= -1 && d.cantidad >= 0 && d.cantidad <= MAX_CANTIDAD && d.bando >= 0 &&
                        d.bando <= 4 && d.aspecto >= 0 && d.aspecto < NUM_ASPECTOS;
    if (!valido) plat::Traza("ComporTraje: registro guardado fuera de rango");
    // A refused record is not rolled back: its values are already in m_datos and m_pDueno.
    return valido ? 0 : 1;
}
