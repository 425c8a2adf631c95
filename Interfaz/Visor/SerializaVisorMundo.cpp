// The world viewer's saved block ("GVVI"): its flags, layout, its views' blocks and the kept pick's
// scenario, the dramatic window and the dramatic-view manager.
#include "Interfaz/Visor/CVisorMundo.h"

#include <cstring>

#include "Interfaz/Visor/CGestorDramaticas.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVistaAproximacionVisor.h"
#include "Juego/Contratos/VistaAproximacion.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Contratos/VistasScript.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

int32_t CVisorMundo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!flujo) return 1;
    if (!bEscribe) Free();
    auto falla = [this] {
        Free();
        return 1;
    };
    uint8_t inicializado = m_bInicializado ? 1 : 0;
    if (SerializeU8(bEscribe, &inicializado, flujo) != 0) return falla();
    if (!inicializado) return 0;
    char etiqueta[4] = {'G', 'V', 'V', 'I'};
    uint8_t margenes = m_bScrollMargenes ? 1 : 0;
    int32_t numVistas = m_numVistas, formato = m_formato;
    if (SerializeDatos(flujo, bEscribe, etiqueta, 4) != 0 || SerializeU8(bEscribe, &margenes, flujo) != 0 ||
        SerializeI32(bEscribe, &numVistas, flujo) != 0 || SerializeI32(bEscribe, &formato, flujo) != 0)
        return falla();
    if (std::memcmp(etiqueta, "GVVI", 4) != 0) return falla();
    if (numVistas < 0 || numVistas > MAX_VISTAS || formato < 0 || formato >= NUM_FORMATOS_VISOR) return falla();
    // The free layout shows its one view, which the table does not count.
    if (numVistas != (formato == FORMATO_LIBRE ? 1 : GetNumVistasFormato(formato))) return falla();
    int32_t presentes[MAX_VISTAS];
    for (int32_t i = 0; i < MAX_VISTAS; ++i) {
        presentes[i] = m_vistas[i] ? 1 : 0;
        if (SerializeI32(bEscribe, &presentes[i], flujo) != 0) return falla();
        // Every view the layout shows must come with its block: the viewer walks its shown views
        // without asking whether each is there.
        if (i < numVistas && presentes[i] == 0) return falla();
    }
    for (int32_t i = 0; i < MAX_VISTAS; ++i) {
        if (!presentes[i]) continue;
        if (!bEscribe) m_vistas[i] = new CVentanaMundo;
        if (m_vistas[i]->Serialize(bEscribe, flujo, this) != 0) return falla();
    }
    int32_t dramatica = m_dramatica ? 1 : 0, tipoCursor = m_tipoCursor, valorCursor = m_valorCursor;
    uint8_t mostrada = m_bDramaticaMostrada ? 1 : 0, reservadoD = 1, cursorCamara = m_bCursorCamara ? 1 : 0;
    if (SerializeI32(bEscribe, &dramatica, flujo) != 0) return falla();
    if (dramatica) {
        if (!bEscribe) m_dramatica = new CVentanaMundo;
        if (m_dramatica->Serialize(bEscribe, flujo, this) != 0) return falla();
    }
    if (SerializeI32(bEscribe, &tipoCursor, flujo) != 0 || SerializeI32(bEscribe, &valorCursor, flujo) != 0 ||
        SerializeU8(bEscribe, &mostrada, flujo) != 0 || SerializeU8(bEscribe, &reservadoD, flujo) != 0 ||
        SerializeU8(bEscribe, &cursorCamara, flujo) != 0)
        return falla();
    if (!bEscribe) {
        m_bScrollMargenes = margenes != 0;
        m_bCursorCamara = cursorCamara != 0;
        m_tipoCursor = tipoCursor;
        m_valorCursor = valorCursor;
        m_bInicializado = true;
        for (int32_t i = 0; i < MAX_VISTAS; ++i)
            if (m_vistas[i]) m_vistas[i]->SetRecencia(i);
        // The free layout's rectangle is the first view's own, which its block kept.
        if (formato == FORMATO_LIBRE && m_vistas[0])
            SetFormatoLibre(m_vistas[0]->GetRect());
        else
            AplicarFormato(formato);
        SetVistaActiva(m_vistas[0]);
        m_bDramaticaMostrada = mostrada != 0 && m_dramatica;
        if (m_bDramaticaMostrada) Adjunta(m_dramatica, true);
    }
    if (!m_gestor) SetEntornoDramaticas(nullptr);
    int32_t gestor = 1;
    uint8_t reservado[20] = {};
    int32_t escenario = m_escenarioSeleccion, calidad1 = 0, calidad2 = 3;
    uint8_t cambio = 0, recarga = 0;
    if (SerializeI32(bEscribe, &gestor, flujo) != 0 ||
        (gestor && m_gestor->Serialize(bEscribe, flujo) != 0) ||
        SerializeDatos(flujo, bEscribe, reservado, 20) != 0 ||
        SerializeI32(bEscribe, &escenario, flujo) != 0 || SerializeI32(bEscribe, &calidad1, flujo) != 0 ||
        SerializeI32(bEscribe, &calidad2, flujo) != 0 || SerializeU8(bEscribe, &cambio, flujo) != 0 ||
        SerializeU8(bEscribe, &recarga, flujo) != 0)
        return falla();
    if (!bEscribe) {
        m_escenarioSeleccion = escenario;
        CreaCursor();
        // Reading began by freeing the viewer, which took its views from the game: the loaded viewer
        // hands them down again, as a started one does, so that the creatures' requests reach it.
        SetVistasDramaticas(m_gestor.get());
        SetVistasScript(m_gestor.get());
        if (m_aproximacion) SetVistaAproximacion(m_aproximacion.get());
    }
    return 0;
}
