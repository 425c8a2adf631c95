// What the network game shows the developer: the lines of its debug page and the trace of the messages
// it receives.
#include "Red/CPartidaRed.h"

#include "Red/CSesionDirectPlay.h"
#include "Sonido/CLienzoDebug.h"

void CPartidaRed::DrawFpsRed(CLienzoDebug* lienzo, int32_t alto, bool colchon) const {
    if (!lienzo) return;
    const double ms = double(m_duracionVuelta) * 1000.0 / double(m_frecuencia > 0 ? m_frecuencia : 1);
    if (ms > 0.0)
        lienzo->Printf(300, alto - 20, 0xFFFF0000u, "FPSRED: %3.2f ( %3.2f ms) VR: %d %s", 1000.0 / ms, ms,
                       int(m_vueltaEnviada), m_sesion && m_sesion->IsHost() ? "SERV" : " ");
    // The label green and the value yellow, in the debug font's 8-pixel cells.
    if (colchon) {
        static constexpr char kEtiqueta[] = "TicksColchon:";
        lienzo->Texto(0, 0, 0xFF00FF00u, kEtiqueta);
        lienzo->Printf(8 * int32_t(sizeof(kEtiqueta)), 0, 0xFFFFFF00u, "%d", int(m_colchon));
    }
}

void CPartidaRed::TrazaMensajeRecibido(const CMensajeRed& m) {
    if (!m_trazaActiva) return;
    if (m_historialSimplificado && m.GetTipo() == CMensajeRed::ORDENES_USUARIO) return;
    AddCabeceraTraza(7, m.GetNombreTipo());
}
