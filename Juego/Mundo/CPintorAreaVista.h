// The floor display of a creature's sight: the area its cone covers and sees, painted in three range
// bands as coloured world triangles that the views of its scenario draw. The world keeps two: one follows
// the creature its focus holder names, the other the player unit the world records as its cone unit.
#pragma once

#include "Juego/Geometria/CAreaVista.h"
#include "Juego/Mundo/CTrianguloColor.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBicho;
class CMundo;
class VistaTriangular;

class CPintorAreaVista {
public:
    CPintorAreaVista() = default;
    CPintorAreaVista(const CPintorAreaVista&) = delete;
    CPintorAreaVista& operator=(const CPintorAreaVista&) = delete;

    int32_t Init();
    void Free();
    bool IsInit() const { return m_bInit != 0; }

    // Binds a creature whose sight is active (SetBicho) or any that has a sight (SetObjeto); binding
    // another lets go of the old one first.
    void SetBicho(CBicho* bicho);
    void SetObjeto(CBicho* bicho);
    // The per-tick step: keeps the creature while it qualifies, brings the area up to date and paints.
    void Update(bool forzar);
    // A tick that does not step the display: it shows nothing.
    void Borra();

    CBicho* GetBicho() const { return m_pBicho; }
    const CAreaVista* GetArea() const { return m_area.get(); }
    // What the last paint gave: the scenario index its triangles are tagged with, and their count.
    int32_t GetEscenarioPintado() const { return m_escenarioPintado; }
    int32_t GetTriangulosPintados() const { return m_triangulos; }
    // The triangles the last step painted, kept from tick to tick while the area and its colours stand.
    const std::vector<CTrianguloColor>& GetTriangulos() const { return m_pintados; }

    // A sight that is on, on a living creature.
    static VistaTriangular* GetVistaActiva(const CBicho* bicho);
    // The three band colours (near, far, focus range; 0xAARRGGBB) of a creature's display.
    static void GetColores(const CMundo& mundo, const CBicho& bicho, int32_t escenario, uint32_t colores[3]);

private:
    void Suelta();
    void Ata(CBicho* bicho);
    void Dibuja(const CMundo& mundo);

    uint8_t m_bInit = 0;
    std::unique_ptr<CAreaVista> m_area;
    CBicho* m_pBicho = nullptr;
    uint8_t m_bRedibuja = 0;
    int32_t m_escenarioPintado = -1;
    int32_t m_triangulos = 0;
    std::vector<CTrianguloColor> m_pintados;
    // What m_pintados was painted from: the area's computation (counted per binding), the scenario, the
    // height above it and the band colours.
    uint32_t m_ataduras = 0;
    uint32_t m_clavePintada[7] = {};
    bool m_hayPintados = false;
};
