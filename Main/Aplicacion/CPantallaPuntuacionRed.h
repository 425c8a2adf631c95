// The network score screen (18): the players' names and scores of a network game that was left with its
// score table, over the looping menu video; Escape or the right button goes to the main menu.
#pragma once

#include <cstdint>
#include <string>

#include <vector>

#include "Main/Aplicacion/CPantalla.h"
#include "Red/CPartidaRed.h"

class CEstadisticasMision;
class CFondoVideoMenu;

class CPantallaPuntuacionRed : public CPantalla {
public:
    static constexpr int32_t kFilas = 12;
    static constexpr const char* kVideo = "M_FONDOMENU.BIK";

    struct CFila {
        bool presente = false;
        std::u16string nombre;
        uint32_t color = 0xffffffffu;
        int32_t puntos = -1;
    };

    ~CPantallaPuntuacionRed() override { Free(); }
    int Init();
    void Free();
    // The rows from the network game's players and the mission's statistics; without a world or
    // statistics the rows stay as they were.
    void Fill();
    // Player i's row from the list's entry i and the points the statistics keep for player i.
    void Fill(const std::vector<CPartidaRed::CJugadorLista>& jugadores, const CEstadisticasMision* estadisticas);
    void Update() override {}
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnInput(const CEventoEntrada& evento) override;
    void Enter() override;
    void Leave() override;
    void RestoreRecursos() override;
    const CFila& GetFila(int32_t i) const { return m_filas[i]; }

private:
    CFondoVideoMenu* m_video = nullptr;
    CFila m_filas[kFilas];
};
