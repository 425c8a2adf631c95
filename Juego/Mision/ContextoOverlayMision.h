// While the mission draws its overlay screens or hands one an event, what they draw on and the event:
// their interface takes neither, and the players' information screen needs both.
#pragma once

class CSuperficieDibujo;
struct CEventoEntrada;

struct CContextoOverlayMision {
    CSuperficieDibujo* superficie = nullptr;
    const CEventoEntrada* evento = nullptr;
};
// Set only for the length of the mission's overlay draw or event; null otherwise.
CContextoOverlayMision& GetContextoOverlayMision();
