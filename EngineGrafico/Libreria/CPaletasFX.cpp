// Loading the effects palette library and building its effect ramps.
#include "EngineGrafico/Libreria/CPaletasFX.h"

#include <cmath>
#include <cstring>

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "Plataforma/Traza.h"

// Loads the effects palette library, builds its ramps and rebuilds them when the ambient tone
// changes. Load gets the library through a replaceable pair of load and release functions, builds
// the rows, then applies any tone already set. SetCurva keeps copies of the untoned colours so
// that a tone can be replaced or removed.
CPaletasFX g_PaletasFX;

namespace {

CLibreriaGrafica* CargaPropia(const char* ruta);
void LiberaPropia(CLibreriaGrafica* libreria) {
    delete libreria;
}

CPaletasFX::CargaLibreria g_carga = CargaPropia;
CPaletasFX::LiberaLibreria g_libera = LiberaPropia;

CLibreriaGrafica* CargaPropia(const char* ruta) {
    CLibreriaGrafica* libreria = new (std::nothrow) CLibreriaGrafica;
    // Load returns non-zero on failure; the object is deleted here so that callers get a loaded
    // library or null.
    if (libreria && libreria->Load(ruta)) {
        delete libreria;
        return nullptr;
    }
    return libreria;
}

// Red rises faster than green and blue: 1 - (1 - b)^2.
void RampasRojizas(CPaleta& p, uint32_t filas) {
    if (p.SetNumRampas(filas) && filas) return;
    p.SetTransformacion(nullptr);
    for (uint32_t i = 0; i < filas; i++) {
        // Row 15 of 32 gives b = 0.5 and a red factor of 0.75; the last row has 1 in all three.
        float b = float(i + 1) / float(filas);
        p.BuildRampa(g_FormatoFX, 1.0f - (1.0f - b) * (1.0f - b), b, b, i, 0, -1);
    }
}

void RampasGrises(CPaleta& p) {
    if (p.SetNumRampas(32)) return;
    p.SetTransformacion(nullptr);
    for (uint32_t i = 0; i < 32; i++) {
        // Dividing by 64 over 32 rows stops the factor at 0.5.
        float b = float(i + 1) / 64.0f;
        p.BuildRampa(g_FormatoFX, b, b, b, i, 0, -1);
    }
}

// A band of grey sweeping up the palette, brightest where it starts.
void RampasChoque(CPaleta& p) {
    if (p.SetNumRampas(16)) return;
    p.SetTransformacion(nullptr);
    uint32_t n = p.GetNumColores();
    for (uint32_t i = 0; i < 16; i++) {
        // Blackens the row outside the band, and has to come before GetRampa16 because building a
        // row creates the cache.
        p.BuildRampa(g_FormatoFX, 0, 0, 0, i, 0, -1);
        uint16_t* fila = p.GetRampa16(i);
        if (!fila) return;
        float b = 1.0f - float(i) / 16.0f;
        float t = 1.0f - float(i + 1) / 16.0f;
        // t is the next row's b, so the bands meet without gaps and narrow: of 256 colours, row 0
        // takes 0 to 30, row 1 takes 31 to 59 and row 15 only 255.
        uint32_t inicio = uint32_t((1.0f - b * b) * float(n));
        uint32_t fin = uint32_t(float(n) * (1.0f - t * t));
        if (fin > n) fin = n;
        for (uint32_t j = inicio; j < fin; j++) {
            float e = b * 0.3f;
            if (j + 1 == fin)
                e *= 0.5f;
            else
                e = e * float(j - inicio + 1) / float(fin - inicio);
            int v = int(e * 255.0f);
            v = v < 0 ? 0 : (v > 255 ? 255 : v);
            // 0x841 copies the five-bit level into each channel and leaves the lowest green bit 0,
            // as in g_FormatoFX: v = 74 puts 9 in all three.
            fila[j] = uint16_t((v / 8) * 0x841);
        }
    }
}

} // namespace

// Both functions change together, and Free uses the pair set at that moment, so switch only while
// no library is loaded.
void CPaletasFX::SetCargador(CargaLibreria carga, LiberaLibreria libera) {
    g_carga = carga ? carga : CargaPropia;
    g_libera = carga ? libera : LiberaPropia;
}

CPaletasFX::CPaletasFX() : m_cargada(0), m_libreria(nullptr), m_nombre{} {}

int CPaletasFX::Load(const char* nombre) {
    Free();
    if (!nombre) return 1;
    strncpy(m_nombre, nombre, kLargoNombre - 1);
    m_nombre[kLargoNombre - 1] = 0;
    m_libreria = g_carga(m_nombre);
    if (!m_libreria) {
        plat::Traza("CPaletasFX: no se pudo cargar %s", m_nombre);
        return 1;
    }
    ConstruyeRampas();
    m_cargada = 1;
    if (const CCurvasColor* curva = GetTonoAmbiente()) SetCurva(curva);
    return 0;
}

void CPaletasFX::ConstruyeRampas() {
    // The general rows come first, so that the four effect palettes then replace theirs.
    m_libreria->BuildRampasPaletas(g_FormatoRGB565);
    if (CPaleta* p = m_libreria->GetPaleta("Reddish32")) RampasRojizas(*p, 32);
    if (CPaleta* p = m_libreria->GetPaleta("Flare16")) RampasRojizas(*p, 16);
    if (CPaleta* p = m_libreria->GetPaleta("Gray32")) RampasGrises(*p);
    if (CPaleta* p = m_libreria->GetPaleta("Shock16")) RampasChoque(*p);
    m_libreria->RefreshPaletas();
}

void CPaletasFX::SetCurva(const CCurvasColor* curva) {
    if (!m_libreria || (!curva && m_originales.empty())) return;
    const uint32_t n = m_libreria->GetNumPaletas();
    // Going back to the loaded colours first keeps a second tone from being applied on top of the
    // first.
    if (!m_originales.empty()) {
        for (uint32_t i = 0; i < n && i < m_originales.size(); ++i)
            if (CPaleta* p = m_libreria->GetPaleta(i); p && p->GetColores())
                std::memcpy(p->GetColores(), m_originales[i].data(), m_originales[i].size());
        m_originales.clear();
    }
    if (curva) {
        // One entry per palette, left empty for a missing one, so indices still match when
        // restoring.
        m_originales.resize(n);
        for (uint32_t i = 0; i < n; ++i)
            if (const CPaleta* p = m_libreria->GetPaleta(i); p && p->GetColores())
                m_originales[i].assign(p->GetColores(), p->GetColores() + size_t(p->GetNumColores()) * 3);
        TonaLibreria(*m_libreria, *curva);
    }
    // The rows that follow a colour transform are rebuilt only when they look out of date.
    for (uint32_t i = 0; i < n; ++i)
        if (CPaleta* p = m_libreria->GetPaleta(i)) p->SetSello(0, 0);
    ConstruyeRampas();
}

int CPaletasFX::LoadInicio(const char* nombreOpcion) {
    if (nombreOpcion && *nombreOpcion && Load(nombreOpcion) == 0) return 0;
    return Load(kFicheroPorDefecto);
}

void CPaletasFX::Free() {
    m_originales.clear();
    if (m_libreria) {
        if (g_libera) g_libera(m_libreria);
        m_libreria = nullptr;
    }
    m_cargada = 0;
}
