// Reading AN2 libraries and their use-counted cache.
#include "Juego/Objetos/Animados/CLibreriaAN2.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

// Turns a tagged description into sequences of picture indices over one picture library, and
// shares the result by file name. Get looks in the cache; on a miss Load opens the description,
// obtains the pictures and passes both to Lee, which builds the sequences through LeeSecuencia and
// takes over the pictures even when it fails. Each successful Get adds a use that one Release must
// give back, and the last Release destroys the library and its hold on the pictures. FreeTodas
// destroys libraries whatever their count, so pointers obtained from Get end there.
int32_t CSecuenciaAN2::GetImagen(int32_t frame) const {
    if (frame < 0 || frame >= GetNumFrames()) return -1;
    const std::vector<int32_t>& f = frames[size_t(frame)];
    return f.empty() ? -1 : f[0];
}

CLibreriaAN2::~CLibreriaAN2() {
    SueltaGrafica();
}

// Pictures from the cache go back to it and private ones are deleted. If the cache object is
// already gone the pointer is only dropped, because a cached library is not this object's to
// delete.
void CLibreriaAN2::SueltaGrafica() {
    if (m_grafica) {
        if (m_deLaCache && g_pFactoriaGRL)
            g_pFactoriaGRL->Release(m_grafica);
        else if (!m_deLaCache)
            delete m_grafica;
    }
    m_grafica = nullptr;
}

namespace {

// One sequence node; false for a missing frame list or a picture the library does not hold.
bool LeeSecuencia(const CNodoEtiqueta* n, const CLibreriaGrafica* grafica, CSecuenciaAN2& s, const char* an2) {
    n->GetCadena("NOMBRE", s.nombre, sizeof s.nombre, "");
    s.flags = 0;
    if (n->GetBool("LOOP", true)) s.flags |= CSecuenciaAN2::FL_LOOP;
    // Ping-pong implies looping even when LOOP is false. PINGPONG with a HORIZONTAL drawing ends
    // as 0x1 | 0x2 | 0x10 = 0x13.
    if (n->GetBool("PINGPONG", false)) s.flags |= CSecuenciaAN2::FL_LOOP | CSecuenciaAN2::FL_PINGPONG;
    if (n->GetBool("SIEMPRE_AVANZA", false)) s.flags |= CSecuenciaAN2::FL_SIEMPRE_AVANZA;
    const char* dibujado = n->GetCadenaPtr("DIBUJADO", "NORMAL");
    s.flags |= std::strcmp(dibujado, "HORIZONTAL") == 0 ? CSecuenciaAN2::FL_HORIZONTAL
               : std::strcmp(dibujado, "VERTICAL") == 0 ? CSecuenciaAN2::FL_VERTICAL
                                                        : CSecuenciaAN2::FL_NORMAL;
    const CNodoEtiqueta* frames = n->GetHijo("FRAMES");
    if (!frames) {
        plat::Traza("AN2 %s: la secuencia \"%s\" no tiene FRAMES", an2, s.nombre);
        return false;
    }
    for (int i = 0; i < frames->GetNumItems(); ++i) {
        const CNodoEtiqueta* frame = frames->GetItem(i);
        std::vector<int32_t> imagenes;
        // A frame is a single value, counted as one picture, or a list with one entry per view. A
        // null frame gives an empty list that still takes its place, so later frame numbers do not
        // shift; GetImagen answers -1 for it.
        const int n = frame ? (frame->IsValor() ? 1 : frame->GetNumItems()) : 0;
        for (int k = 0; k < n; ++k) {
            const CNodoEtiqueta* item = frame->IsValor() ? frame : frame->GetItem(k);
            char nombre[33] = {};
            if (item) item->ToCadena(nombre, sizeof nombre);
            if (std::strcmp(nombre, "NULL") == 0) {
                // An explicit NULL keeps its slot, so the pictures after it stay at their own view
                // index.
                imagenes.push_back(-1);
                continue;
            }
            const int indice = grafica ? grafica->FindImagen(nombre) : -1;
            if (indice < 0) {
                plat::Traza("AN2 %s: la secuencia \"%s\" nombra la imagen \"%s\", que no existe", an2, s.nombre,
                            nombre);
                return false;
            }
            imagenes.push_back(indice);
        }
        s.frames.push_back(std::move(imagenes));
    }
    return true;
}

} // namespace

int32_t CLibreriaAN2::Lee(const CNodoEtiqueta* raiz, CLibreriaGrafica* grafica, bool deLaCache) {
    // What was held is let go first, so an object can be read again; grafica must therefore not be
    // the library it already holds.
    SueltaGrafica();
    secuencias.clear();
    m_grafica = grafica;
    m_deLaCache = deLaCache;
    const CNodoEtiqueta* lista = raiz ? raiz->GetHijo("SECUENCIAS") : nullptr;
    bool ok = lista && lista->GetNumItems() > 0 && grafica;
    for (int i = 0; ok && i < lista->GetNumItems(); ++i) {
        CSecuenciaAN2 s;
        const CNodoEtiqueta* n = lista->GetItem(i);
        ok = n && LeeSecuencia(n, grafica, s, nombre.c_str());
        if (ok) secuencias.push_back(std::move(s));
    }
    if (!ok) {
        // Sequences read before the bad one go too, and grafica is released here, so the caller
        // must not free it after a failure.
        secuencias.clear();
        SueltaGrafica();
        return 1;
    }
    velAvance = raiz->GetFloat("VELAVANCE", 1.0f);
    alturaPegotes = raiz->GetFloat("ALTURA_PEGOTES", 0.0f);
    escala = raiz->GetFloat("SCALE", 1.0f);
    // Later options win over earlier ones: BLEND50 with ALFA gives 6, not 3. BITMAPS_FONDO is
    // added on top instead, so with MAPA_ALFA the word is 0x409.
    blend = 1;
    if (raiz->GetBool("BLEND50", false)) blend = 3;
    if (raiz->GetBool("ADITIVO", false)) blend = 5;
    if (raiz->GetBool("SUSTRACTIVO", false)) blend = 2;
    if (raiz->GetBool("ALFA", false)) blend = 6;
    if (raiz->GetBool("MAPA_ALFA", false)) blend = 9;
    if (raiz->GetBool("BITMAPS_FONDO", false)) blend |= 0x400;
    curvaAmbiente = raiz->GetBool("NO_SOPORTA_CURVA_AMBIENTE", false) ? 0 : 1;
    nombreLibreria = raiz->GetCadenaPtr("LIBRERIA", "");
    usos = 0;
    return 0;
}

// Letter case counts here, unlike in the cache's library names, and of two sequences with the same
// name the first is found.
int32_t CLibreriaAN2::FindSecuencia(const char* n) const {
    if (!n) return -1;
    for (size_t i = 0; i < secuencias.size(); ++i)
        if (std::strncmp(secuencias[i].nombre, n, sizeof secuencias[i].nombre) == 0) return int32_t(i);
    return -1;
}

const CImagen* CLibreriaAN2::GetImagen(int32_t indice) const {
    return m_grafica && indice >= 0 ? m_grafica->GetImagen(uint32_t(indice)) : nullptr;
}

// --- the cache ---------------------------------------------------------------------------------

void CGestorLibreriasAN2::FreeTodas() {
    for (auto& l : m_librerias)
        if (l->usos > 0) plat::Traza("El AN2 %s sigue referenciado %d veces", l->nombre.c_str(), int(l->usos));
    m_librerias.clear();
}

int32_t CGestorLibreriasAN2::Init() {
    FreeTodas();
    return 0;
}

void CGestorLibreriasAN2::Free() {
    FreeTodas();
}

CLibreriaAN2* CGestorLibreriasAN2::Find(const char* nombre) const {
    if (!nombre) return nullptr;
    for (auto& l : m_librerias)
        if (strcasecmp(l->nombre.c_str(), nombre) == 0) return l.get();
    return nullptr;
}

// On false the library handed over is destroyed with the parameter. A filed one stays at zero uses
// until a Get finds it.
bool CGestorLibreriasAN2::Add(std::unique_ptr<CLibreriaAN2> libreria, const char* nombre) {
    if (!libreria || !nombre || Find(nombre)) return false;
    libreria->nombre = nombre;
    libreria->usos = 0;
    m_librerias.push_back(std::move(libreria));
    return true;
}

// A library's file name is a plain name under the animations' folder: a saved game cannot reach elsewhere.
static bool NombreValido(const char* nombre) {
    // The limit keeps the longest description path, 11 characters of folder plus 199 of name,
    // within the 256 bytes of ruta.
    return nombre && nombre[0] && std::strlen(nombre) < 200 && !std::strstr(nombre, "..") &&
           !std::strpbrk(nombre, "/\\:");
}

std::unique_ptr<CLibreriaAN2> CGestorLibreriasAN2::Load(const char* nombre) {
    if (!NombreValido(nombre) || !g_pGestorParser) return nullptr;
    char ruta[256];
    std::snprintf(ruta, sizeof ruta, "DATA\\ANIMS\\%s", nombre);
    CFicheroEtiquetas* doc = g_pGestorParser->LoadFichero(ruta, nullptr);
    if (!doc || !doc->GetRaiz()) {
        if (doc) g_pGestorParser->Release(doc);
        plat::Traza("AN2 %s: no se puede leer", ruta);
        return nullptr;
    }
    const CNodoEtiqueta* raiz = doc->GetRaiz();
    char grl[128] = "";
    raiz->GetCadena("LIBRERIA", grl, sizeof grl, "");
    CLibreriaGrafica* grafica = nullptr;
    bool deLaCache = false;
    // In a mission's night, sepia or tint its pictures take the tone (the cache keeps a toned copy apart
    // from the plain one), unless the library keeps its colours.
    const CCurvasColor* tono = raiz->GetBool("NO_SOPORTA_CURVA_AMBIENTE", false) ? nullptr : GetTonoAmbiente();
    if (!grl[0] || !NombreValido(grl)) {
        plat::Traza("AN2 %s: sin LIBRERIA valida", nombre);
    } else if (g_pFactoriaGRL) {
        grafica = tono ? g_pFactoriaGRL->LoadAnimTonada(grl) : g_pFactoriaGRL->LoadAnim(grl);
        deLaCache = grafica != nullptr;
    } else {
        // Without a running application (a bare simulation) the pictures are read for this library alone.
        char rutaGrl[256];
        std::snprintf(rutaGrl, sizeof rutaGrl, "DATA\\ANIMS\\GRL\\%s", grl);
        grafica = new (std::nothrow) CLibreriaGrafica;
        if (grafica && grafica->Load(rutaGrl) != 0) {
            delete grafica;
            grafica = nullptr;
        }
        if (grafica && tono) {
            TonaLibreria(*grafica, *tono);
            plat::Traza("AN2 %s: sus imagenes toman el tono de la mision", nombre);
        }
    }
    // The software drawing takes a palettised picture's colours from its palette's 16-bit rows.
    if (grafica) grafica->BuildRampasPaletas(g_FormatoRGB565);
    auto lib = std::unique_ptr<CLibreriaAN2>(new (std::nothrow) CLibreriaAN2);
    // Set before Lee runs, because Lee puts this name in its traces.
    if (lib) lib->nombre = nombre;
    if (!grafica) plat::Traza("AN2 %s: la libreria de imagenes \"%s\" no se carga", nombre, grl);
    // With no library object to take the pictures over, they are given back here by the route they
    // came.
    if (!lib && grafica) {
        if (deLaCache)
            g_pFactoriaGRL->Release(grafica);
        else
            delete grafica;
    }
    // A failed read has let the pictures go already.
    if (!lib || !grafica || lib->Lee(raiz, grafica, deLaCache) != 0) {
        g_pGestorParser->Release(doc);
        return nullptr;
    }
    // The document is released only now because raiz points into it and Lee reads from it until it
    // returns.
    g_pGestorParser->Release(doc);
    return lib;
}

CLibreriaAN2* CGestorLibreriasAN2::Get(const char* nombre) {
    CLibreriaAN2* l = Find(nombre);
    if (!l) {
        std::unique_ptr<CLibreriaAN2> nueva = Load(nombre);
        if (!nueva) return nullptr;
        // The raw pointer is taken before the move and stays valid as the vector grows, since only
        // the unique_ptr moves and not the library.
        l = nueva.get();
        m_librerias.push_back(std::move(nueva));
    }
    l->usos++;
    return l;
}

void CGestorLibreriasAN2::Release(const char* nombre) {
    for (size_t i = 0; i < m_librerias.size(); ++i)
        if (strcasecmp(m_librerias[i]->nombre.c_str(), nombre ? nombre : "") == 0) {
            // The erase shifts the later entries down, so the loop ends at once instead of going
            // on with a stale index.
            if (--m_librerias[i]->usos <= 0) m_librerias.erase(m_librerias.begin() + std::ptrdiff_t(i));
            return;
        }
}

CGestorLibreriasAN2& GetGestorLibreriasAN2() {
    static CGestorLibreriasAN2 gestor;
    return gestor;
}
