// The network lobby's crowd purchase: each of four players buys soldiers of eight kinds with the
// mission's credits and returns them, then says he is ready once every credit is spent; the host, ready
// himself, starts when every present player is. Purchases are requests the host settles, and the host
// broadcasts the whole state (at most every 350 ms).
#pragma once

#include "Menus/Ventanas/CVentanaVestibulo.h"

class CVentanaChusmas : public CVentanaVestibulo {
public:
    static constexpr int32_t kPagina = 20;
    static constexpr int32_t NUM_TIPOS = 8;
    enum Boton : int32_t { COMPRA = 0, DEVUELVE, LISTO, ANTERIOR, SIGUIENTE, NUM_BOTONES };

    ~CVentanaChusmas() override { CVentanaChusmas::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    void DrawTextos(CSuperficieDibujo* superficie) override;
    void OnAbrir() override;
    void OnCerrar() override {}

    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }
    CBotonImagen* GetTipo(int32_t k) const { return k >= 0 && k < NUM_TIPOS ? m_tipos[k] : nullptr; }
    int32_t GetTipoElegido() const { return m_elegido; }

protected:
    void OnBoton(void* fuente) override;

private:
    CBotonImagen* m_botones[NUM_BOTONES] = {};
    CBotonImagen* m_tipos[NUM_TIPOS] = {};
    int32_t m_elegido = 0;
};
