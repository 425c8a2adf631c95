// The firearms' and the magazine's reading, attaching, world entry, counters and saved forms.
#include "Juego/Comportamientos/Objetos/ComporArmas.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <strings.h>

// One class serves all the firearms, and these tables hold what differs: kind, data keys read,
// default rounds and counter layout. Load fills m_datos, SetBicho hands its address to the unit
// with the kind, and OnInsertaEnMundo brings the numbers within their limits. Each behaviour keeps
// a reference to its table, so the tables must outlive it. The magazine has its own record and
// limits its bullets as soon as it is attached.
const CDescripcionArma kPistola{TPB_PISTOLA, true, "NUMBALASPISTOLAALEMANA", true, CDescripcionArma::PISTOLA};
const CDescripcionArma kRifle{TPB_RIFLECORTO, true, "NUMBALASRIFLEALEMAN", true, CDescripcionArma::RIFLE};
const CDescripcionArma kRifleFranco{TPB_RIFLE_FRANCO, false, "NUMBALASRIFLEFRANCOALEMAN", true,
                                    CDescripcionArma::RIFLE};
const CDescripcionArma kMetralleta{TPB_METRALLETA, true, "NUMBALASMETRALLETAALEMANA", false,
                                   CDescripcionArma::METRALLETA};
// The submachine gun takes the short rifle's default.
const CDescripcionArma kSubfusil{TPB_SUBFUSIL, true, "NUMBALASRIFLEALEMAN", true, CDescripcionArma::RIFLE};
const CDescripcionArma kArpon{TPB_ARPON, true, "NUMBALASARPONALEMAN", false, CDescripcionArma::ARPON};

int32_t CComporArmaFuego::Load(CNodoEtiqueta* nodo) {
    Reset();
    if (CComportamiento::Load(nodo) != 0) return 1;
    // Applies only to kinds that read the key. A missing node counts as not German, and the object
    // then keeps the reset's quantity of 1.
    if (m_desc.leeAlemana && !(nodo && nodo->GetBool("ALEMANA", false))) {
        // An allied weapon never runs out, whatever the data says.
        m_datos.municion = MUNICION_ILIMITADA;
        return 0;
    }
    // Presence is tested apart from the value, so an explicit 0 means an empty weapon and only an
    // absent key brings in the global default.
    m_datos.municion = nodo && nodo->GetHijo("NUMBALAS") ? nodo->GetInt("NUMBALAS", 0)
                                                         : GetParametroEntero(m_desc.balasDefecto, 0);
    m_datos.cantidad = nodo ? nodo->GetInt("NUMUNIDADES", 1) : 1;
    if (m_desc.leeJaponesa) m_datos.japonesa = nodo && nodo->GetBool("ARMAJAPO", false) ? 1 : 0;
    m_datos.reserva = 0;
    return 0;
}

int32_t CComporArmaFuego::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(m_desc.tipo, &m_datos);
    SetBitsHerramienta(bicho, HERR_ARMA);
    return 0;
}

void CComporArmaFuego::OnInsertaEnMundo() {
    CorrigePila(&m_datos.cantidad, GetMaxFusionables(m_desc.tipo));
    // The unlimited mark is tested first so that it is never cut down. The unsigned comparison
    // also catches other negative counts: -2 reads as 4294967294 and becomes the maximum.
    if (m_datos.municion != MUNICION_ILIMITADA && uint32_t(m_datos.municion) > uint32_t(GetMaxMunicion(m_desc.tipo)))
        m_datos.municion = GetMaxMunicion(m_desc.tipo);
}

bool CComporArmaFuego::GetTextoContador(char* texto, int32_t tam) {
    // Unlimited weapons show no counter; on false the buffer is left untouched.
    if (m_datos.municion == MUNICION_ILIMITADA || !texto || tam <= 0) return false;
    const char* color = ColorContador(m_datos.municion);
    const int32_t maxMun = GetMaxMunicion(m_desc.tipo), maxPila = GetMaxFusionables(m_desc.tipo);
    const int32_t mun = m_datos.municion, n = m_datos.cantidad;
    const size_t t = size_t(tam);
    switch (m_desc.formato) {
    case CDescripcionArma::PISTOLA:
        // With 5 of 8 rounds and 1 of 3 weapons the text is the colour, 5, tab, 999/8, space, tab,
        // 9991/3. The digits 999 are fixed text, not part of either count.
        std::snprintf(texto, t, "%s%d\t999/%d \t999%d/%d", color, mun, maxMun, n, maxPila);
        break;
    case CDescripcionArma::RIFLE:
        std::snprintf(texto, t, "%s%d\t999/%d        \t999%d/%d", color, mun, maxMun, n, maxPila);
        break;
    case CDescripcionArma::METRALLETA:
        std::snprintf(texto, t, "%s%d\t999/%d     \t999%d/%d", color, mun, maxMun, n, maxPila);
        break;
    case CDescripcionArma::ARPON:
        // This layout puts the weapons before the rounds, so the arguments change order too.
        std::snprintf(texto, t, "\t999%d/%d     %s%d\t999/%d", n, maxPila, color, mun, maxMun);
        break;
    }
    return true;
}

int32_t CComporArmaFuego::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    // The reserve is not saved; it is 0 after writing as well as after reading.
    m_datos.reserva = 0;
    // Joined with | rather than ||, so a failure in one field doesn't skip the others.
    return SerializeI32(w, &m_datos.cantidad, f) | SerializeI32(w, &m_datos.municion, f) |
           SerializeU8(w, &m_datos.japonesa, f);
}

int32_t ComporCargador::Load(CNodoEtiqueta* nodo) {
    Reset();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0 || !nodo) return r;
    m_datos.balas = nodo->GetInt("NUMBALAS", 0);
    m_datos.cantidad = nodo->GetInt("NUMUNIDADES", 1);
    // Case is ignored, so "cargador_rifle" gives the sniper rifle, while the short rifle needs
    // CARGADOR_RIFLECORTO. A name not in the table leaves the pistol set by the reset.
    static const struct {
        const char* nombre;
        int32_t tipo;
    } kTipos[] = {{"CARGADOR_BAZOOKA", TPB_BAZOOKA},     {"CARGADOR_RIFLE", TPB_RIFLE_FRANCO},
                  {"CARGADOR_RIFLECORTO", TPB_RIFLECORTO}, {"CARGADOR_PISTOLA", TPB_PISTOLA},
                  {"CARGADOR_ZETA", TPB_METRALLETA},    {"CARGADOR_ARPON", TPB_ARPON},
                  {"CARGADOR_SUBFUSIL", TPB_SUBFUSIL}};
    char texto[201];
    nodo->GetCadena("TIPO_CARGADOR", texto, sizeof texto, "");
    for (const auto& t : kTipos)
        if (strcasecmp(texto, t.nombre) == 0) m_datos.tipoArma = t.tipo;
    return r;
}

int32_t ComporCargador::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_CARGADOR, &m_datos);
    SetBitsHerramienta(bicho, HERR_CARGADOR);
    // The limit depends on the weapon type, so it is applied after Load has settled it. Compared
    // as unsigned, a count of -1 also becomes the maximum.
    const int32_t max = GetMaxMunicion(m_datos.tipoArma);
    if (uint32_t(m_datos.balas) > uint32_t(max)) m_datos.balas = max;
    return 0;
}

bool ComporCargador::GetTextoContador(char* texto, int32_t tam) {
    return TextoContadorFraccion(texto, tam, m_datos.balas, GetMaxMunicionCargador(m_pBicho));
}

int32_t ComporCargador::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    return SerializeI32(w, &m_datos.balas, f) | SerializeI32(w, &m_datos.cantidad, f) |
           SerializeI32(w, &m_datos.tipoArma, f);
}
