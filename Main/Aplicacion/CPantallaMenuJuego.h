// The in-game menu screen (screen 4): the mission's last frame, frozen, under the in-game menu and its
// save, load and option windows. Nothing of the mission advances while it is open; on entry it keeps a
// small picture of the game for the save window's preview.
#pragma once

#include <vector>

#include "Main/Aplicacion/CPantallaVentanas.h"

class CPantallaMenuJuego : public CPantallaVentanas {
public:
    static constexpr int32_t kContexto = 6;

    CPantallaMenuJuego() : CPantallaVentanas(kContexto, 1) {}
    ~CPantallaMenuJuego() override;

    int Init();
    void Free();
    void Update() override;
    void Draw(CSuperficieDibujo* superficie) override;
    void Enter() override;
    void Leave() override;

    void VolverAlJuego() override;
    void SalirAlMenu() override;
    void Reiniciar() override;
    bool CargarPartida(int32_t slot) override;
    bool LoadQuickSave() override;
    void SaveQuickSave() override;
    void VolverVentana() override;
    void AbrirVentanaJuego(int32_t cual) override;
    void SetCursorDibujado(bool dibujado) override;
    void RecargaTeclas() override;
    const uint16_t* GetMiniatura() const override {
        return m_miniatura.empty() || !m_bMiniatura ? nullptr : m_miniatura.data();
    }

    CVentanaMenu* GetVentana(int32_t cual) const {
        return cual >= 0 && cual < NUM_VJ ? m_ventanas[cual] : nullptr;
    }

protected:
    int32_t GetPagina(const CVentanaMenu* ventana) const override;

private:
    CVentanaMenu* m_ventanas[NUM_VJ] = {};
    std::vector<uint16_t> m_miniatura;
    bool m_bMiniatura = false;
    bool m_bCapturaPendiente = false;
};
