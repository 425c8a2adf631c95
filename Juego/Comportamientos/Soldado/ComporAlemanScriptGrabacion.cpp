// The soldier's saved chunk "ALES": its working fields, its senses and its movement chunk.
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Paracaidas/CParacaidistaSoldado.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"

#include "Juego/Comportamientos/Soldado/TablasSoldado.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

// Saves or restores the soldier through one sequence of calls: with bEscribe nonzero each field
// goes to the stream, with 0 the same call fills it. The order of the calls is therefore the
// format, and moving, adding or dropping one changes what every later field reads. The loaded flag
// and the creature reference come first, then the steps between the two ALES tags. Range checks
// run only on reading, and the links between components are rebuilt once everything has been read.
// Returns 0 on success and 1 on failure.
int32_t ComporAlemanScript::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        // Reading starts from a blank soldier, because the early returns below can leave him with
        // nothing more than these defaults.
        Reset();
        ClearCampos();
        m_pBicho = nullptr;
    }
    if (SerializeU8(bEscribe, &m_bCargado, flujo)) {
        m_bCargado = 0;
        return 1;
    }
    // An unloaded soldier is just this flag: the writer stops here, and the reader, having read 0,
    // stops at the same place in the stream.
    if (!m_bCargado) return 0;
    if (SerializeRefBicho(bEscribe, &m_pBicho, flujo)) {
        OnBichoNoResuelto();
        m_bCargado = 0;
        return 1;
    }
    char etiqueta[4] = {'A', 'L', 'E', 'S'};
    int32_t r = SerializeDatos(flujo, bEscribe, etiqueta, 4);
    // Runs a step only while r is still 0, so the first failure skips the remaining steps, and any
    // failing result becomes 1.
    auto paso = [&](auto&& f) {
        if (!r) r = f() ? 1 : 0;
    };
    paso([&] {
        // The checks stand last in the || chain, so they see values already read. Modes 1 to 23
        // pass; a 0 or 24 fails the step. The three CompruebaRango calls are joined with | so that
        // all of them run even when the first one fails.
        return SerializeU32(bEscribe, &m_bitsEstado, flujo) || SerializeI32(bEscribe, &m_tipoArma, flujo) ||
               SerializeI32(bEscribe, &m_modo, flujo) || SerializeI32(bEscribe, &m_subestado, flujo) ||
               SerializeI32(bEscribe, &m_alerta, flujo) || SerializeI32(bEscribe, &m_cuentaCalma, flujo) ||
               SerializeI32(bEscribe, &m_tiempoCalma, flujo) || SerializeU32(bEscribe, &m_flags, flujo) ||
               (!bEscribe && (m_modo < 1 || m_modo > 23)) ||
               // Alerted or not; the calm is none (0) or for ever (-1), and an alert copies it to the count.
               (!bEscribe && (CompruebaRango(m_alerta, 0, 1, "alert flag") |
                              CompruebaRango(m_tiempoCalma, -1, 0, "calm time") |
                              CompruebaRango(m_cuentaCalma, -1, 0, "calm count")) != 0);
    });
    paso([&] {
        // The role is accepted from -1 (none) to 6.
        return SerializeU8(bEscribe, &m_bLinterna, flujo) || SerializeI32(bEscribe, &m_rol, flujo) ||
               SerializeU8(bEscribe, &m_bBuzo, flujo) || SerializeU8(bEscribe, &m_bOyeSonidos, flujo) ||
               SerializeI32(bEscribe, &m_estadoEspecial, flujo) ||
               SerializeI32(bEscribe, &m_timerOcio, flujo) ||
               SerializeI32(bEscribe, &m_cuentaModo14, flujo) ||
               SerializeI32(bEscribe, &m_cuentaModo18, flujo) ||
               SerializeI32(bEscribe, &m_cuentaModo19, flujo) ||
               SerializeI32(bEscribe, &m_numGranadas, flujo) ||
               SerializeU8(bEscribe, &m_bSiempreNervioso, flujo) ||
               SerializeU8(bEscribe, &m_bRuidoAlDisparar, flujo) ||
               SerializeU8(bEscribe, &m_bJamasSeDistrae, flujo) ||
               SerializeU8(bEscribe, &m_bMeEchanDeMenos, flujo) ||
               SerializeI32(bEscribe, &m_esperaDisparoFranco, flujo) ||
               SerializeI32(bEscribe, &m_ticksMirandoFijo, flujo) ||
               (!bEscribe && (m_rol < ROL_NINGUNO || m_rol > ROL_PARAPETADOR));
    });
    paso([&] {
        return SerializeNombre32(bEscribe, m_nombreAni, flujo) ||
               SerializeNombre32(bEscribe, m_aspecto, flujo) ||
               SerializeNombre32(bEscribe, m_posInicial, flujo) ||
               SerializeNombre32(bEscribe, m_tooltip, flujo) ||
               SerializeU32(bEscribe, &m_vistaEspecial.amplitud, flujo) ||
               SerializeU32(bEscribe, &m_vistaEspecial.barrido, flujo) ||
               SerializeU32(bEscribe, &m_vistaEspecial.velocidad, flujo) ||
               SerializeF32(bEscribe, &m_vistaEspecial.distancia, flujo) ||
               m_reaccion.Serialize(bEscribe, flujo);
    });
    paso([&] {
        // On reading, the stream's value replaces the local one. A soldier without senses takes up
        // just this 0.
        int32_t presente = m_pSentidos ? 1 : 0;
        if (SerializeI32(bEscribe, &presente, flujo)) return 1;
        if (!presente) return 0;
        // The new object replaces the pointer without deleting anything, so he must own no senses
        // by now. A failed allocation gives null and fails the step instead of throwing.
        if (!bEscribe && !(m_pSentidos = new (std::nothrow) CSentidos)) return 1;
        return m_pSentidos->Serialize(bEscribe, flujo);
    });
    paso([&] {
        // The movement chunk has its own tag at both ends, and the closing one is there even when
        // he has no manager: tag, 0, tag.
        char gmov[4] = {'G', 'M', 'O', 'V'};
        uint8_t activo = m_pGestor ? 1 : 0;
        if (SerializeDatos(flujo, bEscribe, gmov, 4) || SerializeU8(bEscribe, &activo, flujo)) return true;
        if (activo) {
            if (!bEscribe && !(m_pGestor = new (std::nothrow) CGestorMovimiento)) return true;
            if (m_pGestor->Serialize(bEscribe, flujo)) return true;
        }
        return SerializeDatos(flujo, bEscribe, gmov, 4) != 0;
    });
    paso([&] {
        // The generator's state passes through a local. Writing puts the same value back; reading
        // makes his draws continue from where they were saved.
        uint32_t semilla = m_aleatorio.GetEstado();
        if (SerializeU32(bEscribe, &semilla, flujo)) return true;
        m_aleatorio.SetEstado(semilla);
        return m_muerte.Serialize(bEscribe, flujo) || m_reproductor.Serialize(bEscribe, flujo) ||
               m_postura.Serialize(bEscribe, flujo) || m_vista.Serialize(bEscribe, flujo) ||
               m_disparo.Serialize(bEscribe, flujo);
    });
    // The checks here also use m_modo and m_subestado from the first step. The sub-state must be
    // below its count, while activity and pending mode may equal theirs. Mode 2 needs an activity:
    // mode 2 with activity 0 is refused, mode 9 with activity 0 passes.
    paso([&] {
        // The machine's words beyond the mode: each checked against its table on reading.
        return SerializeI32(bEscribe, &m_actividad, flujo) || SerializeI32(bEscribe, &m_detalle, flujo) ||
               SerializeI32(bEscribe, &m_modoPendiente, flujo) ||
               SerializeI32(bEscribe, &m_detallePendiente, flujo) ||
               m_estimuloPendiente.Serialize(bEscribe, flujo) ||
               SerializeU8(bEscribe, &m_bPuntoMirada, flujo) ||
               SerializeDato12(bEscribe, m_puntoMirada.pos, &m_puntoMirada.sector, flujo) ||
               m_estimuloActividad.Serialize(bEscribe, flujo) ||
               SerializeI32(bEscribe, &m_cuentaActividad, flujo) ||
               SerializeI32(bEscribe, &m_animPropia, flujo) || SerializeU8(bEscribe, &m_bSinAturdir, flujo) ||
               SerializeU8(bEscribe, &m_bSiemprePara, flujo) ||
               SerializeU8(bEscribe, &m_bMiradaFija, flujo) ||
               SerializeI32(bEscribe, &m_huidaRecordada, flujo) ||
               SerializeU8(bEscribe, &m_indicador.mostrado, flujo) ||
               SerializeU8(bEscribe, &m_indicador.permanente, flujo) ||
               SerializeI32(bEscribe, &m_indicador.cuenta, flujo) ||
               (!bEscribe && (m_subestado < 0 || m_subestado >= NUM_SUBESTADOS || m_actividad < 0 ||
                              m_actividad > NUM_ACTIVIDADES || m_modoPendiente < 0 ||
                              m_modoPendiente > NUM_MODOS_SOLDADO || (m_modo == 2 && m_actividad < 1)));
    });
    paso([&] { return m_pActs->Serialize(bEscribe, flujo); });
    paso([&] { return SerializeScript(bEscribe, flujo); });
    paso([&] { return m_pRutina->Serialize(bEscribe, flujo); });
    paso([&] { return SerializeParacaidista(bEscribe, flujo); });
    char cierre[4] = {'A', 'L', 'E', 'S'};
    // Outside paso, so the closing tag is attempted even after a step has failed.
    if (SerializeDatos(flujo, bEscribe, cierre, 4)) r = 1;
    if (r) {
        FreeComponentes();
        m_bCargado = 0;
        return 1;
    }
    if (!bEscribe) {
        if (m_pSentidos) m_pSentidos->SetBicho(m_pBicho);
        // The interaction mask is not saved with the creature: the mode gives it again.
        if (m_pBicho) {
            // Needs mode, activity, detail and flags already read. Mode 2 looks its mask up by
            // activity, the others by detail: mode 9 with detail 1 asks for (9, 1).
            uint32_t mascara = GetMascaraEntrada(m_modo, m_modo == 2 ? m_actividad : m_detalle);
            // Takes out one bit and keeps the rest: 0x13 becomes 0x03.
            if (m_bSinAturdir) mascara &= ~0x10u;
            GetMascarasBicho(m_pBicho).mascaras[0] = GetMascaraInterrogable(mascara, m_flags & FL_INTERROGABLE);
        }
        // These links point at this object's own members, so they are set from here rather than
        // read from the stream.
        m_postura.SetBicho(m_pBicho);
        m_disparo.SetPostura(&m_postura);
        m_muerte.SetPostura(&m_postura);
        m_muerte.SetVoz(m_pActs->GetVozPtr());
        m_vista.SetPostura(&m_postura);
        if (m_pGestor) {
            m_vista.SetGestorMovimiento(m_pGestor);
            m_pGestor->SetComponenteDisparo(&m_disparo);
            m_pGestor->SetEstadoPostura(&m_postura);
            m_muerte.SetGestorMovimiento(m_pGestor);
        }
    }
    return 0;
}
