// The newspaper sheet's walk along its route: advancing, carrying out steps, its saved form.
#include "Juego/Comportamientos/Objetos/ComporHojaPeriodico.h"

#include "Juego/Contratos/GuionMision.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

void ComporHojaPeriodico::LiberaPropio() {
    m_estado = ESPERANDO;
    // The bank stays (a read replaces it); nothing may point into it meanwhile.
    m_cursor.ruta = nullptr;
    m_cursor.paso = -1;
    m_cursor.sentido = 1;
    m_cursor.iteracion = 0;
    m_paso = nullptr;
    m_espera = 0;
}

int32_t ComporHojaPeriodico::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    m_banco.Clear();
    CComportamiento::Load(nodo);
    const CNodoEtiqueta* patrulla = nodo ? nodo->GetHijo("PATRULLAJE") : nullptr;
    const CNodoEtiqueta* rec = patrulla ? patrulla->GetHijo("RECPATRULLA") : nullptr;
    // Without routes the sheet has nothing to do: its reading fails and so does its entity's.
    const int32_t r = rec ? m_banco.Load(rec, &m_cursor) : 1;
    if (r != 0) plat::Traza("HojaPeriodico: sin rutas (PATRULLAJE / RECPATRULLA / RUTAS)");
    return r;
}

int32_t ComporHojaPeriodico::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_HOJAPERIODICO, nullptr);
    Avanza();
    return 0;
}

bool ComporHojaPeriodico::Ejecuta() {
    if (!m_paso) return false;
    switch (m_paso->tipo) {
    case CPasoRuta::IR_A_PUNTO:
        m_estado = MOVIENDOSE;
        // The sheet's engine takes its target through the go-to-destination order.
        if (CMotor* motor = m_pBicho->GetMotor()) motor->GoToDestino(reinterpret_cast<intptr_t>(m_paso->pos));
        return false;
    case CPasoRuta::ESPERAR:
        m_estado = ESPERANDO;
        m_espera = m_paso->tiempo;
        return false;
    case CPasoRuta::LANZAR_TRIGGER:
        plat::Traza("%s: lanza el evento %08X", m_pBicho->GetNombre(), m_paso->trigger);
        if (CMundo* m = GetMundo())
            if (ISeccionesScript* g = m->GetScript()) g->SendEvento(m_paso->trigger);
        return true;
    case 4:
    case 9:
    case 10:
    case 13:
    case 14:
    case 16:
        return false;
    default:
        return true;
    }
}

void ComporHojaPeriodico::Avanza() {
    if (!m_pBicho) return;
    // A route of steps that all lead on at once would never stop: one pass over it a tick at most.
    const int32_t limite = (m_cursor.ruta ? m_cursor.ruta->GetNumPasos() : 0) + 1;
    for (int32_t i = 0; i < limite; i++) {
        const int32_t r = m_cursor.Step();
        if (r == 1) return;
        if (r == 2) {
            m_banco.GetCursorPorDefecto(&m_cursor);
            m_estado = ESPERANDO;
            m_espera = ESPERA_SIEMPRE;
            return;
        }
        if (r == 3 || r == 4) {
            m_estado = ESPERANDO;
            m_espera = ESPERA_SIEMPRE;
            return;
        }
        m_paso = m_cursor.ruta ? m_cursor.ruta->GetPaso(m_cursor) : nullptr;
        if (!m_paso) {
            // Read past its end: the sheet stays where the route left it.
            m_estado = ESPERANDO;
            m_espera = ESPERA_SIEMPRE;
            return;
        }
        if (!Ejecuta()) return;
    }
}

void ComporHojaPeriodico::Tick() {
    if (!m_pBicho) return;
    if (m_estado == MOVIENDOSE) {
        CMotor* motor = m_pBicho->GetMotor();
        const int32_t e = motor ? motor->GetEstado() : ESTADO_MOTOR_FALLIDO;
        if (e == ESTADO_MOTOR_LLEGADO) {
            Avanza();
        } else if (e == ESTADO_MOTOR_FALLIDO) {
            m_banco.Invierte(m_cursor);
            Avanza();
        }
        return;
    }
    if (m_espera > 0)
        m_espera--;
    else if (m_espera == 0)
        Avanza();
}

int32_t ComporHojaPeriodico::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    if (SerializeI32(w, &m_estado, f) != 0 || SerializeI32(w, &m_cursor.paso, f) != 0 ||
        SerializeI32(w, &m_cursor.sentido, f) != 0 || SerializeI32(w, &m_cursor.iteracion, f) != 0 ||
        m_banco.Serialize(w, f) != 0 || SerializeI32(w, &m_espera, f) != 0 ||
        m_banco.SerializeRefRuta(w, f, &m_cursor.ruta) != 0)
        return 1;
    if (!w) {
        if ((m_estado != MOVIENDOSE && m_estado != ESPERANDO) ||
            (m_cursor.sentido != 1 && m_cursor.sentido != -1) || m_espera < ESPERA_SIEMPRE) {
            plat::Traza("HojaPeriodico: estado %d, sentido %d o espera %d fuera de rango en la partida",
                        m_estado, m_cursor.sentido, m_espera);
            return 1;
        }
        m_paso = m_cursor.ruta ? m_cursor.ruta->GetPaso(m_cursor) : nullptr;
    }
    return 0;
}
