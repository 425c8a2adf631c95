// The water splash where a unit or a body meets the water: a short run of pictures of the effects
// library at the point, played once, then the world deletes it.
#pragma once

#include "Juego/UtilesCompor/Armas/CEfectoPuntual.h"
#include "Juego/UtilesCompor/Armas/CRefInstanciaGrafica.h"

#include <memory>

class CSalpicadura : public CEfectoPuntual {
public:
    // The pictures from the named one on at the place: 0 when shown, 1 when it cannot be (no source,
    // point or sector, no such picture, no scene to show it in).
    int32_t Start(CBicho* fuente, const float* punto, CSector* sector, const char* imagen, float tamano,
                  int32_t fotogramas, int32_t visualizacion, float velocidad);
    // Running: the world steps it from now on.
    void Start() override;
    bool Stop() override;
    void Update() override;
    int32_t GetImagen() const { return m_pImagen ? m_pImagen->GetImagen() : -1; }

private:
    std::unique_ptr<CRefInstanciaGrafica> m_pImagen;
};

// The splash of a jump or a thrown body ("JumpSplash01", 20 pictures) handed to the world; false when
// it cannot be shown (it is then deleted).
bool CreateSalpicaduraSalto(CBicho* fuente, const float* punto, CSector* sector);
