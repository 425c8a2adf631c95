// The loading screen: the progress of a mission load, a saved game's restore or a save, weighted by the
// steps of its table, painted straight to the display as a background picture with a growing bar and a
// caption whenever the total grows by a point; the picture itself is drawn once, the bar over it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "Menus/ImagenesMenu.h"

class CLibreriaGrafica;
class CSuperficieDibujo;

class CPantallaCarga {
public:
    struct CPaso {
        const char* nombre;
        int32_t peso;
    };
    enum Tabla : int32_t { TABLA_MISION = 0, TABLA_PARTIDA = 1, TABLA_GRABACION = 2 };
    static constexpr const char* kLibreriaDefecto = "DATA\\INTERFAZ\\SAVELOAD.GRL";

    CPantallaCarga() = default;
    ~CPantallaCarga() { Free(); }
    CPantallaCarga(const CPantallaCarga&) = delete;
    CPantallaCarga& operator=(const CPantallaCarga&) = delete;

    int Init();
    void Free();
    // A loading with the mission's own picture library ("FICHERO_PROGRESO" of its catalogue entry), else
    // the default one.
    void Start(int32_t tabla, const char* carpeta, const char* fichero, bool dibujo);
    void StartDefecto(int32_t tabla, bool dibujo);
    void SetProgreso(int32_t tabla, int32_t paso, int32_t porcentaje);
    // Percent of the report step of the running table.
    void SetProgresoPaso(int32_t porcentaje);
    void End();
    // Blanks the display: two black frames.
    void Draw();
    // Draws a frame through the surface and the device as the frame loop does, without showing it: the
    // display keeps the loading screen.
    void DibujaOculto(const std::function<void(CSuperficieDibujo&)>& pinta);

    // Written by an intro video's thread when it finishes.
    void SetDibujo(bool dibujo) { m_bDibujo.store(dibujo); }
    bool IsDibujo() const { return m_bDibujo.load(); }
    bool IsInicializada() const { return m_bInicializada; }
    int32_t GetTabla() const { return m_numTabla; }
    int32_t GetTotal() const { return m_terminado + m_partePaso; }
    int32_t GetTotalPintado() const { return m_totalPintado; }
    // Paintings since the loading started.
    int32_t GetPintadas() const { return m_pintadas; }
    // Those of them that drew the whole screen; the others drew the bar's place over the last one.
    int32_t GetPintadasFondo() const { return m_pintadasFondo; }
    int32_t GetRefrescos() const { return m_refrescos; }
    // Reports of the running loading that went to its report step.
    int32_t GetInformesPaso() const { return m_informesPaso; }
    const CLibreriaGrafica* GetLibreria() const { return m_libreria; }
    static const CPaso* GetPasos(int32_t tabla, int32_t* num);

    // The step into which reports without a step number go; -1 for none.
    int32_t m_pasoInforme = -1;

private:
    void Paint();
    void Selecciona(int32_t tabla);
    bool PuedeDibujar() const;
    void LoadLibreria(const char* ruta);
    void ReleaseLibreria();
    // The background and the bar as device textures, while the library is held.
    void LoadImagenes();

    bool m_bInicializada = false;
    int32_t m_numTabla = -1;
    const CPaso* m_pasos = nullptr;
    int32_t m_numPasos = 0;
    int32_t m_terminado = 0;
    int32_t m_paso = -1;
    int32_t m_partePaso = 0;
    int32_t m_totalPintado = 0;
    int32_t m_totalInformado = 0;
    CLibreriaGrafica* m_libreria = nullptr;
    CImagenMenu m_fondo, m_barra;
    bool m_bMidiendo = false;
    std::atomic<bool> m_bDibujo{true};
    int32_t m_pintadas = 0;
    int32_t m_refrescos = 0;
    int32_t m_informesPaso = 0;
    int32_t m_pintadasFondo = 0;
    // The device's mark right after the last paint was shown (0: none to draw over), and that paint's
    // screen size.
    uint64_t m_marcaPresentado = 0;
    int32_t m_anchoPintado = 0, m_altoPintado = 0;
};

extern CPantallaCarga* g_pPantallaCarga;
