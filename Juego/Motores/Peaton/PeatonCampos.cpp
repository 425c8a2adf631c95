// The walking engine's working-field defaults, the starting posture at world entry and the small slot
// operations of the gait variation, rest, jump kind and shadow.
#include "Juego/Motores/Peaton/CSombraColgado.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/VariacionesAndar.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/CRutaCable.h"
#include "Juego/Motores/Peaton/CTransicionesPostura.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"

#include <utility>

void MotorPeaton::ClearCampos() {
    // Everything to zero but the request block and the two lists, which keep what they hold.
    CPeticionAnimacion peticion = m_peticion;
    std::deque<CPunto3D> desvio = std::move(m_puntosDesvio);
    std::deque<CPunto3D> ruta = std::move(m_ruta);
    // The cable route and the drop line are owned: they go with the fields rather than being forgotten.
    delete m_rutaCable;
    m_rutaCable = nullptr;
    delete m_sombraColgado;
    m_sombraColgado = nullptr;
    static_cast<CCamposPeaton&>(*this) = CCamposPeaton{};
    m_peticion = peticion;
    m_puntosDesvio = std::move(desvio);
    m_ruta = std::move(ruta);

    m_limiteAltura1 = m_limiteAltura2 = 15.0f;
    m_indiceSegmento = -1;
    m_esquivaActiva = true;
    m_contactosActivos = 1;
    m_animDerribo = -1;
    m_caidaDeCabeza = 1;
    m_posturaObjetivo = 1;
    m_tipoEstado = TEP_MANTENER;
    m_velGiro = AngulosPeaton::Grados(15.0f);
    m_cuentaRevisionRuta = 4;
    m_encaraEscalas = 1;
    m_velEscala = 2.0f;
    m_ladoDesvio = 1;
    m_ajusteRuta = 1;
    m_radioPostura = 12.0f;
    m_ticksBurbujas = 75;
    m_mejorRazonSalida = 100000000.0f;
    m_aterrizado = 1;
    m_fachada = m_fachadaDestino = -1;
}

void MotorPeaton::ReleaseListas() {
    m_puntosDesvio.clear();
    m_ruta.clear();
    delete m_sombraColgado;
    m_sombraColgado = nullptr;
    delete m_rutaCable;
    m_rutaCable = nullptr;
}

void MotorPeaton::AplicaPosturaInicial() {
    CBicho* b = m_pBicho;
    if (m_comienzaAgachado) {
        m_posturaObjetivo = 11;
        const CDatosPostura& d = CTransicionesPostura::Get().GetDatosPostura(11);
        SetFormaPostura(d.altura == 50.0f ? m_alturaManos : d.altura, d.alturaContorno, d.radio,
                        d.zonaCharco);
        if (b) SetPosturaUnidad(11);
        SetFiltroSector(0);
        m_radioPostura = 15.0f;
        m_desplCentroPostura = -2.0f;
    } else {
        m_radioPostura = 12.0f;
        m_desplCentroPostura = 0.0f;
        // A unit placed in an underwater scenario (one whose divers surface into another) starts diving.
        CMundo* mundo = GetMundo();
        const int32_t escenario = b ? b->GetEscenario() : -1;
        if (mundo && escenario >= 0 && mundo->GetEscenario(escenario) &&
            mundo->GetDestinoSalidaBuceo(escenario) != -1) {
            m_tipoEstado = TEP_BUCEO;
            m_modoBuceo = 1;
        }
        RefreshPostura();
    }
    SetAnimacionesMarcha();
    m_peticion.Flush();
    m_peticion.Clear();
}

void MotorPeaton::SetAvanceAnimalAgua() {
    if (m_modoTorsion != 1 || !m_pBicho) return;
    const int32_t postura = m_pBicho->GetPostura();
    if (postura == 5)
        m_peticion.SetAvance(53);
    else if (postura == 6)
        m_peticion.SetAvance(52);
}

void MotorPeaton::SetVariacionAndar(int32_t v) {
    // The variation indexes the walk tables: only 0..10 is taken.
    if (m_bEnganchado && v >= 0 && v <= 10) m_variacionAndar = v;
}

void MotorPeaton::SetVariacionAndarYAnda(int32_t v) {
    if (!m_bEnganchado || v < 0 || v > 10) return;
    m_variacionAndar = v;
    m_peticion.SetAvance(GetAvanceVariacion(v));
    m_peticion.Flush();
}

bool MotorPeaton::IsEnSombra() {
    const CSector* s = m_pBicho ? m_pBicho->GetSector() : nullptr;
    if (!s || !s->HasFlags(FlagSector::SOMBRA | FlagSector::FUERA_MAPA)) return false;
    return m_tipoEstado != TEP_CABLE && m_tipoEstado != TEP_CANALON && m_tipoEstado != TEP_BUCEO;
}
