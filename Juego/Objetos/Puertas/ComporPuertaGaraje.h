// A roll-up garage door drawn as a flat picture in the scenario's picture layer: switches raise and
// lower it one picture row a tick, and while it is more than half open the automatic transfers of the
// passage sectors behind it let walkers and vehicles through. Its picture is rebuilt per camera view by
// shifting a library bitmap up and clipping it.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDibujable;
class CImagen;
class CImagenRLE;
class CImagenRLE16;
class CLibreriaGrafica;
class CSector;
class CSpriteVistas;

// The door's picture for one camera view.
struct CPanelGaraje {
    // The saved part: presence, bitmap name, 3 pad bytes and seven words.
    static constexpr int32_t TAM_GRABADO = 64;
    uint8_t presente = 0;
    char bitmap[32] = {};
    int32_t vista = -1;
    int32_t ultimaPosicion = -1;
    int32_t clipX = 0, clipPendiente = 0; // 16.16
    int32_t aliasX = 0, aliasFila = 0, aliasPendiente = 0;
    const CImagen* fuente = nullptr;
    std::unique_ptr<CImagenRLE16> imagen;
    // The same picture in the library's own palettised rows, for drawing through the device.
    std::unique_ptr<CImagenRLE> imagenDispositivo;
};

// The record the door publishes as its entity's kind data.
struct CDatosPuertaGaraje {
    enum : int32_t { ARRIBA = 0, ABAJO = 1, SUBIENDO = 2, BAJANDO = 3 };
    int32_t estado = ARRIBA;
};

class ComporPuertaGaraje : public CComportamiento {
public:
    enum : int32_t { MSG_BAJA = 225, MSG_SUBE = 226 };
    static constexpr int32_t NUM_VISTAS = 4;

    ComporPuertaGaraje();
    ~ComporPuertaGaraje() override;
    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    void ClearBicho() override {}
    void Restaura() override;
    void OnInsertaEnMundo() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetEstado() const { return m_datos.estado; }
    int32_t GetPosicion() const { return m_posicion; }
    bool IsAbiertaSuficiente() const { return m_abiertaSuficiente != 0; }
    const CPanelGaraje& GetPanel(int i) const { return m_paneles[i & 1]; }
    size_t GetNumSectores() const { return m_sectores.size(); }
    // The picture shown in a camera view (null when that view has none), and its palettised twin.
    const CImagen* GetImagenVista(int32_t vista) const;
    const CImagenRLE* GetImagenDispositivo(int32_t vista) const;

private:
    void Limpia();
    void LiberaGraficos();
    int32_t ConstruyeGraficos();
    void Pinta(CPanelGaraje& panel, int32_t posicion);
    void PintaPaneles();
    void ActualizaTransfers();
    void Traza(const char* que) const;

    CDatosPuertaGaraje m_datos;
    CPanelGaraje m_paneles[2];
    char m_libreria[32] = {};
    int32_t m_escenario = -1;
    uint32_t m_angulo = 0;
    float m_posIni[3] = {}, m_posFin[3] = {};
    float m_largo = 0, m_grosor = 5.0f, m_altura = 0;
    int32_t m_posicion = 0, m_minimo = 0, m_maximo = 0;
    uint8_t m_abiertaSuficiente = 0;
    std::vector<CSector*> m_sectores;
    // The picture objects: rebuilt from the fields above, never saved.
    CLibreriaGrafica* m_pLibreria = nullptr;
    bool m_libreriaDeCache = false;
    const CImagen* m_imagenesVista[NUM_VISTAS] = {};
    const CImagenRLE* m_imagenesDispositivo[NUM_VISTAS] = {};
    CSpriteVistas* m_pSprite = nullptr;
    CDibujable* m_pDibujable = nullptr;
};
