// The animated model cache: 16 buckets by a hash of the spelling, names compared without case inside one.
#include "Juego/Modelos/CCacheAnimaciones.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "Juego/Modelos/CInstanciaABI.h"
#include "Juego/Modelos/CRecursoABI.h"
#include "Plataforma/Traza.h"

namespace {

// Leaves a folder that file names can be appended to directly. A null or empty origin becomes a
// lone backslash. At most 259 characters are copied, so the added backslash and terminator land at
// 259 and 260, the last two places of the 261-byte member.
void CopiaCarpeta(char* destino, const char* origen) {
    destino[0] = 0;
    if (origen) strncpy(destino, origen, MAX_CARPETA_CACHE - 1);
    destino[MAX_CARPETA_CACHE - 1] = 0;
    const size_t n = strlen(destino);
    if (n == 0 || destino[n - 1] != '\\') {
        destino[n] = '\\';
        destino[n + 1] = 0;
    }
}

// The bucket owns its entries and their resources, so pointers handed out by GetRecursoABI die
// here. The reference lets the slot go back to null, which makes a second Free harmless.
void VaciaCubeta(CLista<CEntradaCacheABI*>*& cubeta) {
    if (!cubeta) return;
    CEntradaCacheABI* e = nullptr;
    while (cubeta->PopPrimero(&e)) {
        delete e->recurso;
        delete e;
    }
    delete cubeta;
    cubeta = nullptr;
}

} // namespace

// Mixes characters in pairs, adding the first and xoring the second, then folds two nibbles into 0
// to 15. "A" is 0x41 and gives 4 ^ 1 = 5, while "a" is 0x61 and gives 6 ^ 1 = 7, so two spellings
// of a file can be loaded separately.
int32_t CCacheAnimaciones::GetCubeta(const char* nombre) {
    uint32_t h = 0;
    if (nombre)
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(nombre); *p; p += 2) {
            h += p[0];
            // An odd length ends here; stepping by two would jump over the terminator.
            if (!p[1]) break;
            h ^= p[1];
        }
    return int32_t(((h >> 4) & 15) ^ (h & 15));
}

int32_t CCacheAnimaciones::SetCarpetas(const char* carpeta2D, const char* carpetaABI) {
    Free();
    CopiaCarpeta(m_carpeta2D, carpeta2D);
    CopiaCarpeta(m_carpetaABI, carpetaABI);
    for (int32_t i = 0; i < NUM_CUBETAS_CACHE; ++i) {
        m_cubetas2D[i] = new (std::nothrow) CLista<CEntradaCacheABI*>();
        m_cubetasABI[i] = new (std::nothrow) CLista<CEntradaCacheABI*>();
        // The cache stays uninitialised on this path, so lookups return null, and the lists
        // already made wait for the next Free.
        if (!m_cubetas2D[i] || !m_cubetasABI[i]) return 1;
    }
    m_bInicializado = true;
    return 0;
}

void CCacheAnimaciones::Free() {
    for (int32_t i = 0; i < NUM_CUBETAS_CACHE; ++i) {
        VaciaCubeta(m_cubetas2D[i]);
        VaciaCubeta(m_cubetasABI[i]);
    }
    m_bInicializado = false;
}

CRecursoABI* CCacheAnimaciones::GetRecursoABI(const char* nombre, int32_t opcionMalla) {
    if (!m_bInicializado || !nombre) return nullptr;
    // This limit is what keeps the strcpy below inside the entry's 36 bytes.
    if (strlen(nombre) > size_t(MAX_NOMBRE_CACHE)) {
        plat::Traza("Cache de modelos: el nombre %s pasa de %d caracteres", nombre, MAX_NOMBRE_CACHE);
        return nullptr;
    }
    CLista<CEntradaCacheABI*>* cubeta = m_cubetasABI[GetCubeta(nombre)];
    if (!cubeta) return nullptr;
    {
        // The scope ends the iterator's life before Add runs. A hit ignores opcionMalla: the first
        // load of a name decides it.
        CIteradorLista<CEntradaCacheABI*> it;
        for (it.Begin(cubeta, true); !it.IsFin(); it.Next())
            if (strcasecmp(it.GetActual()->nombre, nombre) == 0) return it.GetActual()->recurso;
    }
    auto* entrada = new (std::nothrow) CEntradaCacheABI;
    auto* recurso = new (std::nothrow) CRecursoABI;
    if (!entrada || !recurso) {
        delete entrada;
        delete recurso;
        return nullptr;
    }
    strcpy(entrada->nombre, nombre);
    char ruta[MAX_CARPETA_CACHE + MAX_NOMBRE_CACHE + 2];
    snprintf(ruta, sizeof(ruta), "%s%s", m_carpetaABI, nombre);
    // A failed load leaves no entry, so the next request tries the file again.
    if (recurso->Load(ruta, opcionMalla) != 0) {
        delete entrada;
        delete recurso;
        return nullptr;
    }
    entrada->recurso = recurso;
    if (!cubeta->Add(entrada)) {
        // A bucket being walked refuses additions; the resource then has no owner to free it, so it is
        // not handed out rather than leaked.
        plat::Traza("Cache de modelos: %s no cabe en la cache mientras se recorre", nombre);
        delete recurso;
        delete entrada;
        return nullptr;
    }
    return recurso;
}

CInstanciaABI* CCacheAnimaciones::CreateInstancia(const char* nombre) {
    CRecursoABI* recurso = GetRecursoABI(nombre, 0);
    if (!recurso) return nullptr;
    auto* instancia = new (std::nothrow) CInstanciaABI;
    if (instancia) instancia->Init(recurso, nullptr);
    return instancia;
}
