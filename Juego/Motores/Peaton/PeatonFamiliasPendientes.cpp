// Entry points the state machine calls for the move families not built yet (postures, ladders,
// cables, poles, facades, pushes) and the special-move cancel of every family: each does the least that keeps the engine consistent, so that
// leaving such a kind ends in a resting state.
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"

// The request and contact updates run even without a creature; only the posture change is guarded
// by m_pBicho.
void MotorPeaton::EnterParadoEnCable() {
    SetEstado(EP_PARADO_EN_CABLE);
    m_contactosActivos = 0;
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(13);
    PlayAnimacionDuracion(AP_PARAR_EN_BARRA);
    if (m_pBicho) SetPosturaUnidad(3);
}

void MotorPeaton::EnterSujetoAPoste() {
    SetEstado(EP_SUJETO_A_POSTE);
    if (m_pBicho) SetPosturaUnidad(20);
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(27);
    m_contactosActivos = 0;
    m_ticksAnimacion = 5;
}

// Sets no standing animation and no advance, so whatever m_peticion held before stays as it was.
void MotorPeaton::EnterQuietoEnEscala() {
    SetEstado(EP_ESCALA_QUIETO);
    m_contactosActivos = 0;
}

// Picks the ending by m_estadoPeaton and hands over to that family's own closing method, so each
// move undoes its own setup. A kind not listed here is left exactly as it is.
void MotorPeaton::CancelManiobra() {
    switch (m_estadoPeaton) {
    case EP_TRANSICION_POSTURA:
        // Zeroed before the update, so the transition runs its tick with no animation time left to
        // wait for.
        m_ticksAnimacion = 0;
        UpdateTransicionPostura();
        break;
    case EP_ENCARAMARSE:
        CancelEncaramar();
        break;
    case EP_PEGARSE_FACHADA:
        AsientaEnFachada(true);
        break;
    case EP_PEGADO_FACHADA:
        AsientaEnFachada(false);
        break;
    case EP_PEGARSE_FACHADA_ARRIBA:
        EndPegarseFachadaArriba();
        break;
    case EP_PEGARSE_DESDE_VALLA:
        EndPegarseDesdeValla();
        break;
    case EP_ASOMATE_ENGANCHADO:
    case EP_ESCONDETE_ENGANCHADO:
        // Clears the position and angle held for the animation but leaves m_estadoPeaton alone,
        // unlike the pole case below, which enters a new kind.
        if (m_pBicho) {
            m_pBicho->ClearPosOrdAnimacion();
            m_pBicho->ClearAnguloAnimacion();
        }
        break;
    case EP_ENCARAMARSE_VALLA:
    case EP_SALIR_FACHADA_ARRIBA:
        EndSalirPorArriba();
        break;
    case EP_INC_ESCALA_DESDE_ABAJO:
    case EP_INC_ESCALA_DESDE_ABAJO_ACCESO:
    case EP_INC_ESCALA_DESDE_ARRIBA:
    case EP_INC_ESCALA_DESDE_ARRIBA_ACCESO:
    case EP_SAL_ESCALA_POR_ARRIBA:
    case EP_SAL_ESCALA_A_DESTINO_SUBIDA:
    case EP_SAL_ESCALA_POR_ABAJO:
    case EP_SAL_ESCALA_A_DESTINO_BAJADA:
        CancelManiobraEscala();
        break;
    case EP_EMPIEZA_SUBIR_POSTE:
    case EP_EMPIEZA_SUBIR_POSTE_A_CABLE:
        m_peticion.StopAnimacion();
        EnterSujetoAPoste();
        // Written after EnterSujetoAPoste so that arrival is the result left standing, whatever
        // the entry did.
        m_estado = ESTADO_MOTOR_LLEGADO;
        break;
    case EP_TERMINA_BAJAR_POSTE:
        EndTerminaBajarPoste();
        break;
    case EP_SAL_POSTE_A_CABLE:
        EndSalPosteACable();
        break;
    case EP_SAL_DE_CABLE_A_POSTE:
        EndSalDeCableAPoste();
        break;
    case EP_GARFIO_INC_ABAJO:
        EndIncGarfioAbajo(true);
        break;
    case EP_GARFIO_INC_ARRIBA:
        EndIncGarfioArriba(true);
        break;
    case EP_GARFIO_SALIR_ARRIBA:
        EndSalidaGarfioArriba();
        break;
    case EP_GARFIO_SALIR_ABAJO:
        EndSalidaGarfioAbajo();
        break;
    case EP_GARFIO_INC_VALLA:
    case EP_GARFIO_SALIR_VALLA:
        // No fence move puts a creature here: off the rope.
        SueltaGarfioEntidad();
        // The rope is let go first, then the exit shared with the ladders runs.
        SalidaComunEscala();
        break;
    default:
        break;
    }
}

// Empties the list by its count alone; the entries themselves are not touched.
void MotorPeaton::ClearEmpujes() {
    m_numEmpujes = 0;
}

// Waits out the animation ticks, then fails the order. With 2 ticks, two calls bring the count to
// 1 and 0, and the third call fails.
void MotorPeaton::UpdateSinMovimiento() {
    // A count above MAX_TICKS_ANIMACION is treated as expired, so an out-of-range value ends the
    // wait at once instead of prolonging it.
    if (m_ticksAnimacion > 0 && m_ticksAnimacion <= MAX_TICKS_ANIMACION) {
        m_ticksAnimacion--;
        return;
    }
    m_ticksAnimacion = 0;
    FailOrden();
}
