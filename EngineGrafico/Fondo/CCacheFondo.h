// The background's last picture on the software device, kept with everything it was drawn from: a frame
// whose view, tiles and target are the same copies it back instead of drawing every tile again. The GPU
// device draws the tiles cheaper than it would read its target back, so it always draws.
#pragma once

#include <cstdint>
#include <vector>

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"

class CCacheFondo {
public:
    CCacheFondo() = default;
    ~CCacheFondo() { Suelta(); }
    CCacheFondo(const CCacheFondo&) = delete;
    CCacheFondo& operator=(const CCacheFondo&) = delete;

    // Whether a picture can be kept for the device's current target.
    static bool IsUsable(const CDispositivoD3D& d);
    // The words a picture is drawn from, filled by the caller after Empieza; the target and the device's
    // resources are added here.
    std::vector<uint64_t>& Empieza(const CDispositivoD3D& d);
    // Puts the kept picture back where it was taken from when it was drawn from the same words.
    bool Restaura(CDispositivoD3D& d);
    // Keeps `rect` of the current target (the pixels the words decide, all of them) as the picture of the
    // words filled since Empieza.
    void Guarda(CDispositivoD3D& d, const CRectD3D& rect);
    // Forgets the picture (the next frame draws).
    void Olvida() { m_valida = false; }
    void Suelta();

private:
    std::vector<uint64_t> m_clave, m_claveGuardada;
    CRectD3D m_rect{};
    d3d::CTextura* m_copia = nullptr;
    bool m_valida = false;
};
