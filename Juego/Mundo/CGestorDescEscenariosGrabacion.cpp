// The descriptions manager's saved form: its folder, tracked units, visual mode, streamed-background
// names and every description, read back without the description reader.
#include "EngineGrafico/Fondo/CFuenteMosaico.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CurvasColoresMundo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <new>
#include <strings.h>
#include <vector>

namespace {

// More than any mission has scenarios or tracked units.
constexpr int32_t kMaxDescripciones = 4096;
constexpr int32_t kMaxSeguidos = 4096;

} // namespace

int32_t CGestorDescEscenarios::Serialize(int32_t e, CFlujoGrabacion* f) {
    CDescripcionEscenario* anteriores = nullptr;
    int32_t numAnteriores = 0;
    if (!e) {
        // The descriptions read from the mission file give their graphic side to the read ones.
        anteriores = m_descripciones;
        numAnteriores = m_num;
        m_descripciones = nullptr;
        m_num = 0;
        // Their views stay the background reader's clients: it outlives the read either way.
        std::unique_ptr<CFuenteMosaico> lector = std::move(m_lectorFondo);
        Init();
        m_lectorFondo = std::move(lector);
    }
    uint8_t cargado = m_bCargado ? 1 : 0;
    if (SerializeU8(e, &cargado, f) != 0) cargado = 2;
    int32_t r = cargado > 1 ? 1 : 0;
    if (cargado == 1) {
        // The unload delay is not saved: a restored manager unloads after one frame.
        if (!e) m_retardoDescarga = 1;
        int32_t n = m_num;
        r = SerializeI32(e, &n, f);
        if (!r && !e) {
            if (n < 0 || n > kMaxDescripciones) {
                plat::Traza("Descripciones de escenario: la partida guarda %d", n);
                r = 1;
            }
            m_num = r ? 0 : n;
        }
        r = r || SerializeCadenaContada(e, &m_carpeta, f) != 0 || SerializeSeguidos(e, f) != 0 ||
            SerializeI32(e, &m_modoVisual, f) != 0;
        if (!r && !e && (m_modoVisual < 0 || m_modoVisual > 3)) {
            plat::Traza("Descripciones de escenario: la partida guarda el modo visual %d", int(m_modoVisual));
            r = 1;
        }
        // The curves come again from the mode's tables (the restore has no world section).
        if (!r && !e) {
            curvas_mundo::Load(nullptr, m_modoVisual, nullptr);
            SetTonoAmbiente(m_modoVisual != 0 ? curvas_mundo::GetAmbiente() : nullptr);
        }
        r = r || SerializeCargaDinamica(e, f) != 0 || SerializeDescripciones(e, f) != 0;
        if (!r && !e) r = RestoreEnlaces(anteriores, numAnteriores);
        if (!r && !e) m_bCargado = true;
    } else if (!e && numAnteriores > 0) {
        plat::Traza("Descripciones de escenario: la partida no las guarda");
        r = 1;
    }
    if (r && !e) {
        plat::Traza("Descripciones de escenario: la partida no se puede leer");
        std::unique_ptr<CFuenteMosaico> lector = std::move(m_lectorFondo);
        Free();
        m_lectorFondo = std::move(lector);
        // The scenario grids still point at the rub lines of the descriptions the read would have
        // replaced: those stay until the world that failed to load frees the manager.
        m_descripciones = anteriores;
        m_num = numAnteriores;
        return r;
    }
    delete[] anteriores;
    return r;
}

// Each tracked unit by reference, with its scenario and its container's scenario.
int32_t CGestorDescEscenarios::SerializeSeguidos(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_seguidos.GetNumElementos());
    if (SerializeI32(e, &n, f) != 0 || (!e && (n < 0 || n > kMaxSeguidos))) return 1;
    CNodoListaBase* nodo = m_seguidos.GetPrimerNodo();
    for (int32_t i = 0; i < n; ++i) {
        CBichoSeguido s{nullptr, -1, -1};
        if (e) {
            s = *static_cast<CNodoLista<CBichoSeguido*>*>(nodo)->m_item;
            nodo = nodo->m_sig;
        }
        if (SerializeRefBicho(e, &s.bicho, f) != 0 || SerializeI32(e, &s.escenario, f) != 0 ||
            SerializeI32(e, &s.escenarioContenedor, f) != 0)
            return 1;
        if (e || m_seguidos.GetNumBloqueos()) continue;
        if (!s.bicho) return 1;
        auto* nuevo = new (std::nothrow) CBichoSeguido(s);
        if (!nuevo || !m_seguidos.Add(nuevo)) {
            delete nuevo;
            return 1;
        }
    }
    return 0;
}

// The streamed-background names: a presence word, then one 16-byte slot per description.
int32_t CGestorDescEscenarios::SerializeCargaDinamica(int32_t e, CFlujoGrabacion* f) {
    uint32_t hay = m_nombresFondo ? 1 : 0;
    if (SerializeU32(e, &hay, f) != 0) return 1;
    if (!hay) return 0;
    if (!e) {
        delete[] m_nombresFondo;
        m_nombresFondo = new (std::nothrow) char[size_t(m_num > 0 ? m_num : 1)][TAM_NOMBRE_FONDO]();
        if (!m_nombresFondo) return 1;
    }
    for (int32_t i = 0; i < m_num; ++i) {
        if (SerializeDatos(f, e, m_nombresFondo[i], TAM_NOMBRE_FONDO) != 0) return 1;
        m_nombresFondo[i][TAM_NOMBRE_FONDO - 1] = 0;
    }
    return 0;
}

int32_t CGestorDescEscenarios::SerializeDescripciones(int32_t e, CFlujoGrabacion* f) {
    uint32_t hay = m_descripciones ? 1 : 0;
    if (SerializeU32(e, &hay, f) != 0) return 1;
    if (!hay) return !e && m_num > 0 ? 1 : 0;
    if (!e) {
        m_descripciones = new (std::nothrow) CDescripcionEscenario[size_t(m_num > 0 ? m_num : 1)];
        if (!m_descripciones) return 1;
    }
    for (int32_t i = 0; i < m_num; ++i) {
        CDescripcionEscenario& d = m_descripciones[i];
        if (d.Serialize(e, f, GetEscenario(i)) != 0) return 1;
        if (!e && d.IsNombrado() && d.GetIndice() != i) {
            plat::Traza("Descripciones de escenario: la descripcion %d dice ser la %d", i, d.GetIndice());
            return 1;
        }
    }
    return 0;
}

int32_t CGestorDescEscenarios::RestoreEnlaces(CDescripcionEscenario* anteriores, int32_t numAnteriores) {
    // The scenario grids point at the rub lines of the descriptions read from the mission file: the
    // saved ones must be the same descriptions, else those lines would be freed under the grids.
    if (numAnteriores > 0) {
        if (numAnteriores != m_num) {
            plat::Traza("Descripciones de escenario: la partida guarda %d y la mision tiene %d", m_num,
                        numAnteriores);
            return 1;
        }
        for (int32_t i = 0; i < m_num; ++i)
            if (strcasecmp(anteriores[i].GetNombre(), m_descripciones[i].GetNombre()) != 0) {
                plat::Traza("Descripciones de escenario: la %d es %s en la partida y %s en la mision", i,
                            m_descripciones[i].GetNombre(), anteriores[i].GetNombre());
                return 1;
            }
    }
    for (int32_t i = 0; i < m_num; ++i) {
        if (numAnteriores > 0)
            m_descripciones[i].TomaGraficos(anteriores[i]);
        else
            m_descripciones[i].InsertaLineasEnRejilla(GetEscenario(i));
    }
    m_refresco = 1;
    return 0;
}
