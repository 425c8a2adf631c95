// The cable access point: reading its keys, the record it publishes as its entity's kind data and its
// saved form.
#include "Juego/Objetos/Cables/ComporAccesoCable.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
// Gives a cable access point its record, published as the entity's kind data so that others reach
// it through GetDatosAccesoCable. Load and Serialize fill the record and both refuse coordinates
// that are not finite, wiping it when they do. The cable is kept by name after a load and looked
// up on first use, while a saved game looks it up at once. The entity holds a pointer into this
// behaviour, so ClearBicho must withdraw it.
bool Finitos(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}
} // namespace

CDatosAccesoCable* GetDatosAccesoCable(const CBicho* acceso) {
    if (!acceso || acceso->GetTipoObjeto() != TPB_ACCESO_CABLE) return nullptr;
    auto* c = dynamic_cast<ComporAccesoCable*>(acceso->GetComportamiento());
    return c ? &c->GetDatos() : nullptr;
}

CCable* CDatosAccesoCable::GetCable() {
    // A failed search is not remembered: the next call tries again, and an empty name is never
    // looked up.
    if (!cable && nombreCable[0]) cable = FindCable(nombreCable);
    return cable;
}

int32_t ComporAccesoCable::Load(CNodoEtiqueta* nodo) {
    Limpia();
    if (CComportamiento::Load(nodo) != 0) return 1;
    if (!nodo) return 0;
    nodo->GetCadena("CABLE", m_datos.nombreCable, sizeof m_datos.nombreCable, "");
    float poste[3] = {};
    nodo->GetVector3("PUNTO_POSTE", poste, 0, 0, 0);
    m_datos.puntoPoste[0] = poste[0];
    m_datos.puntoPoste[1] = poste[1];
    // The occluder defaults to the pole's plan position at height 0 when its own key is absent;
    // the third value of PUNTO_POSTE is not kept.
    nodo->GetVector3("POSICION_POSTE_OCLUSOR", m_datos.posicionOclusor, poste[0], poste[1], 0);
    m_datos.radioOclusor = nodo->GetInt("RADIO_POSTE_OCLUSOR", 0);
    if (!Finitos(m_datos.puntoPoste, 2) || !Finitos(m_datos.posicionOclusor, 3)) {
        plat::Traza("ERROR: el acceso de cable tiene valores no finitos; no se carga");
        Limpia();
        return 1;
    }
    return 0;
}

void ComporAccesoCable::SetFlagsEntidad() {
    if (m_pBicho) m_pBicho->SetTipoObjeto(TPB_ACCESO_CABLE, &m_datos);
}

int32_t ComporAccesoCable::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    SetFlagsEntidad();
    return 0;
}

void ComporAccesoCable::ClearBicho() {
    // The entity must drop its pointer to m_datos while m_pBicho is still at hand.
    if (m_pBicho) m_pBicho->SetTipoObjeto(0, nullptr);
    CComportamiento::ClearBicho();
}

void ComporAccesoCable::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    CCable* c = m_datos.GetCable();
    // A missing cable is only reported here; the access point stays in the world.
    if (!c || c->GetNumNodos() < 2)
        plat::Traza("ERROR: el acceso de cable %s nombra el cable %s, que no existe o no tiene extremos",
                    m_pBicho->GetNombre(), m_datos.nombreCable);
}

int32_t ComporAccesoCable::Serialize(int32_t w, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(w, f, limpia, &r)) return r;
    CDatosAccesoCable& d = m_datos;
    // Asking through GetCable resolves a name not yet looked up, so a cable that was never used is
    // still saved.
    uint32_t hayCable = d.GetCable() ? 1 : 0;
    char nombre[CDatosAccesoCable::TAM_NOMBRE] = {};
    if (w && d.cable) std::snprintf(nombre, sizeof nombre, "%s", d.cable->GetNombre());
    const bool mal = SerializeF32s(w, d.puntoPoste, 2, f) || SerializeF32s(w, d.posicionOclusor, 3, f) ||
                     SerializeI32(w, &d.radioOclusor, f) || SerializeU32(w, &hayCable, f) ||
                     (hayCable && SerializeCadena(w, nombre, CDatosAccesoCable::TAM_NOMBRE, f));
    // The flag is written as 0 or 1, so a larger value means a damaged record.
    if (mal || hayCable > 1) return FallaRegistro(limpia);
    if (w) return 0;
    // The points place a climbing unit: one that is not a number would put him nowhere.
    if (!Finitos(d.puntoPoste, 2) || !Finitos(d.posicionOclusor, 3)) return FallaRegistro(limpia);
    // The bytes come from the stream, so the end of the string is forced before the name is used.
    nombre[CDatosAccesoCable::TAM_NOMBRE - 1] = 0;
    std::memcpy(d.nombreCable, nombre, sizeof nombre);
    // The cables must already be registered by now: a saved name that finds none fails the whole
    // record.
    d.cable = hayCable ? FindCable(nombre) : nullptr;
    if (hayCable && !d.cable) {
        plat::Traza("ComporAccesoCable: cable \"%s\" desconocido en la partida", nombre);
        return FallaRegistro(limpia);
    }
    SetFlagsEntidad();
    return 0;
}
