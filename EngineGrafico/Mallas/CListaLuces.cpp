// Light list nodes: "TIPO" GLOBAL (COLOR), OMNI (POSICION, COLOR, RADIO), DIRECTIONAL (no light).
#include "EngineGrafico/Mallas/CListaLuces.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/CFlujoGrabacion.h"
#include "utils/LittleEndian.h"

namespace {

// Builds a list of lights from a tag tree, computes the colour they give at a point, and saves or
// restores them as fixed-size records. Load replaces the whole list and sets m_cargada, without
// which GetColor answers plain white. An entry may be null, meaning no light, and the other
// methods skip or replace such entries. Restoring reads one record per existing entry, so the list
// must be given its size first.
constexpr int32_t kTamRegistroLuz = 44;

// Needs exactly three items under the key; otherwise it returns false and leaves v untouched.
bool LeeTres(const CNodoEtiqueta* nodo, const char* clave, float* v) {
    const CNodoEtiqueta* h = nodo->GetHijo(clave);
    if (!h || h->GetNumItems() != 3) return false;
    for (int i = 0; i < 3; ++i)
        v[i] = h->GetItem(i)->ToFloat();
    return true;
}

bool LeeColor(const CNodoEtiqueta* nodo, uint8_t* rgb) {
    const CNodoEtiqueta* h = nodo->GetHijo("COLOR");
    if (!h || h->GetNumItems() != 3) return false;
    // Each component keeps its low 8 bits, so the tree should hold values from 0 to 255.
    for (int i = 0; i < 3; ++i)
        rgb[i] = uint8_t(h->GetItem(i)->ToInt());
    return true;
}

} // namespace

void CListaLuces::Free() {
    if (!m_cargada) return;
    m_luces.clear();
    m_cargada = false;
}

// Leaves n null entries for Serialize to fill. m_cargada is not changed.
void CListaLuces::SetNumLuces(uint32_t n) {
    m_luces.clear();
    m_luces.resize(n);
}

// Returns 0 on success and 1 for a malformed light, which discards the whole list. A null or empty
// node is no error: it leaves an empty list that is not loaded.
int32_t CListaLuces::Load(const CNodoEtiqueta* nodo) {
    m_luces.clear();
    m_cargada = false;
    if (!nodo || nodo->GetNumItems() <= 0) return 0;
    const int32_t n = nodo->GetNumItems();
    m_luces.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        const CNodoEtiqueta* luz = nodo->GetItem(i);
        const char* tipo = luz ? luz->GetCadenaPtr("TIPO", nullptr) : nullptr;
        uint8_t rgb[3];
        float pos[3];
        // A light with a known kind but missing fields fails its condition and falls through to
        // the malformed branch. DIRECTIONAL is accepted and leaves its entry null, so the later
        // lights keep their positions.
        if (tipo && strcasecmp(tipo, "GLOBAL") == 0 && LeeColor(luz, rgb)) {
            auto* g = new (std::nothrow) CLuzGlobal();
            if (g) g->Init(rgb);
            m_luces[size_t(i)].reset(g);
        } else if (tipo && strcasecmp(tipo, "OMNI") == 0 && LeeTres(luz, "POSICION", pos) &&
                   LeeColor(luz, rgb) && luz->GetHijo("RADIO")) {
            auto* o = new (std::nothrow) CLuzOmni();
            if (o) o->Init(pos, rgb, luz->GetFloat("RADIO", 0.0f));
            m_luces[size_t(i)].reset(o);
        } else if (!(tipo && strcasecmp(tipo, "DIRECTIONAL") == 0)) {
            plat::Traza("Light list: light %d is malformed", i);
            m_luces.clear();
            return 1;
        }
    }
    m_cargada = true;
    return 0;
}

void CListaLuces::GetColor(const float* posicion, const float* normal, uint8_t* color) const {
    // With no lights to apply, the surface gets full white rather than black.
    if (!m_cargada || m_luces.empty()) {
        color[0] = color[1] = color[2] = color[3] = 255;
        return;
    }
    // Starts from black, so a loaded list with nothing but null entries gives opaque black. Global
    // lights are applied first and the rest work on the colour those leave.
    color[0] = color[1] = color[2] = 0;
    color[3] = 255;
    for (const auto& l : m_luces)
        if (l && l->tipo == LUZ_GLOBAL) l->Aplica(posicion, normal, color);
    for (const auto& l : m_luces)
        if (l && l->tipo != LUZ_GLOBAL) l->Aplica(posicion, normal, color);
}

// A non-zero escribe saves, zero restores; the result is 0, or 1 on any failure. No count is
// stored and null entries are not written, so the list to restore into must have as many entries
// as there were real lights. A failed restore leaves the lights already read in place.
int32_t CListaLuces::Serialize(int32_t escribe, CFlujoGrabacion* flujo) {
    if (!flujo) return 1;
    for (auto& luz : m_luces) {
        // The kind, then a 44-byte record: kind again at 4, position at 8, reserved bytes at 20,
        // colour at 32 and three floats from 36 to 47.
        uint8_t b[4 + kTamRegistroLuz] = {};
        if (escribe) {
            if (!luz) continue;
            le::Store32(b, uint32_t(luz->tipo));
            le::Store32(b + 4, uint32_t(luz->tipo));
            for (int k = 0; k < 3; ++k)
                le::StoreF32(b + 8 + 4 * k, luz->posicion[k]);
            // The 12 reserved bytes are written as zeros.
            memcpy(b + 32, luz->color, 4);
            le::StoreF32(b + 36, luz->radio);
            le::StoreF32(b + 40, luz->radio2);
            le::StoreF32(b + 44, luz->inversoRadio);
            if (flujo->Write(b, int32_t(sizeof(b))) != int32_t(sizeof(b))) return 1;
            continue;
        }
        // The kind is read alone first because it decides which class to create before the rest
        // can be stored.
        if (flujo->Read(b, 4) != 4) return 1;
        const int32_t tipo = le::LoadI32(b);
        if (tipo == LUZ_GLOBAL)
            luz.reset(new (std::nothrow) CLuzGlobal());
        else if (tipo == LUZ_OMNI)
            luz.reset(new (std::nothrow) CLuzOmni());
        else {
            plat::Traza("Light list: a saved light of kind %d", tipo);
            return 1;
        }
        if (!luz || flujo->Read(b + 4, kTamRegistroLuz) != kTamRegistroLuz) return 1;
        // The record's own kind must agree with the kind before it.
        if (le::LoadI32(b + 4) != tipo) {
            plat::Traza("Light list: a saved light claims kind %d inside a record of kind %d",
                        le::LoadI32(b + 4), tipo);
            return 1;
        }
        luz->tipo = tipo;
        for (int k = 0; k < 3; ++k)
            luz->posicion[k] = le::LoadF32(b + 8 + 4 * k);
        memcpy(luz->reservado, b + 20, 12);
        memcpy(luz->color, b + 32, 4);
        // The three radius values are restored as saved, not recomputed from the first.
        luz->radio = le::LoadF32(b + 36);
        luz->radio2 = le::LoadF32(b + 40);
        luz->inversoRadio = le::LoadF32(b + 44);
    }
    return 0;
}
