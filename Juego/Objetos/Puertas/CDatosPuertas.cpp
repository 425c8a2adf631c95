// Reading and querying the world's door-flag table.
#include "Juego/Objetos/Puertas/CDatosPuertas.h"

#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <strings.h>

namespace {

// The position in this list is the bit number of the flag, so the order must match the enum:
// "BLOQUEADA" is at index 4 and gives 1 << 4 = 0x10.
constexpr const char* NOMBRES_FLAGS[] = {"CANDADA",   "CERRADA_CON_LLAVE", "ELECTRIFICABLE", "ELECTRIFICADA",
                                         "BLOQUEADA", "EMPIEZA_ABIERTA",   "INUTILIZADA"};
constexpr int32_t TAM_TEXTO = 256;

} // namespace

void CDatosPuertas::Free() {
    m_puertas.clear();
    m_vallas.clear();
    m_cargado = 0;
}

// A null node leaves an empty table that still counts as loaded.
int32_t CDatosPuertas::Load(const CNodoEtiqueta* nodo) {
    Free();
    if (nodo) {
        char texto[TAM_TEXTO];
        // Without a door block the fences are read; after it, only when its last item had a token.
        bool ultimoConToken = true;
        if (const CNodoEtiqueta* puertas = nodo->GetHijo("PUERTAS")) {
            const int32_t n = puertas->GetNumItems();
            // One entry per item, even for an item without a token, so GetNumPuertas counts those
            // too; GetFlagsPuerta skips them.
            m_puertas.resize(size_t(n > 0 ? n : 0));
            for (int32_t i = 0; i < n; ++i) {
                const CNodoEtiqueta* item = puertas->GetItem(i);
                CEntrada& e = m_puertas[size_t(i)];
                ultimoConToken = item && item->GetHijo("TOKEN");
                if (!ultimoConToken) continue;
                item->GetCadena("TOKEN", texto, sizeof texto, "");
                e.tieneToken = true;
                // The token is copied out here because the flag loop below reuses the same buffer.
                e.token = texto;
                if (const CNodoEtiqueta* flags = item->GetHijo("FLAGS"))
                    for (int32_t k = 0; k < flags->GetNumItems(); ++k) {
                        const CNodoEtiqueta* f = flags->GetItem(k);
                        if (!f) continue;
                        // Flags add up over the list; a word that matches none of the names is
                        // ignored.
                        f->ToCadena(texto, sizeof texto);
                        for (uint32_t b = 0; b < sizeof NOMBRES_FLAGS / sizeof *NOMBRES_FLAGS; ++b)
                            if (strcasecmp(texto, NOMBRES_FLAGS[b]) == 0) e.flags |= 1u << b;
                    }
            }
        }
        if (const CNodoEtiqueta* vallas = nodo->GetHijo("VALLAS_ELECTRIFICADAS"); vallas && ultimoConToken)
            for (int32_t i = 0; i < vallas->GetNumItems(); ++i)
                if (const CNodoEtiqueta* v = vallas->GetItem(i)) {
                    v->ToCadena(texto, sizeof texto);
                    m_vallas.emplace_back(texto);
                }
    }
    m_cargado = 1;
    return 0;
}

// A door that is missing and a door listed without flags both give 0.
uint32_t CDatosPuertas::GetFlagsPuerta(const char* token) const {
    if (!token) return 0;
    for (const CEntrada& e : m_puertas)
        if (e.tieneToken && strcasecmp(e.token.c_str(), token) == 0) return e.flags;
    return 0;
}

// Compares every stored name without regard to letter case; a null name matches nothing.
bool CDatosPuertas::IsValla(const char* nombre) const {
    if (!nombre) return false;
    for (const std::string& v : m_vallas)
        if (strcasecmp(v.c_str(), nombre) == 0) return true;
    return false;
}
