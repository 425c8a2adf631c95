// The soldier's saved chunk "ALES": its working fields, its senses and its movement chunk.
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"

int32_t ComporAlemanScript::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Reset();
        ClearCampos();
        m_pBicho = nullptr;
    }
    if (SerializeU8(bEscribe, &m_bCargado, flujo)) {
        m_bCargado = 0;
        return 1;
    }
    if (!m_bCargado) return 0;
    if (SerializeRefBicho(bEscribe, &m_pBicho, flujo)) {
        OnBichoNoResuelto();
        m_bCargado = 0;
        return 1;
    }
    char etiqueta[4] = {'A', 'L', 'E', 'S'};
    int32_t r = SerializeDatos(flujo, bEscribe, etiqueta, 4);
    auto paso = [&](auto&& f) {
        if (!r) r = f() ? 1 : 0;
    };
    paso([&] {
        return SerializeU32(bEscribe, &m_bitsEstado, flujo) || SerializeI32(bEscribe, &m_tipoArma, flujo) ||
               SerializeI32(bEscribe, &m_modo, flujo) || SerializeI32(bEscribe, &m_subestado, flujo) ||
               SerializeI32(bEscribe, &m_alerta, flujo) || SerializeI32(bEscribe, &m_cuentaCalma, flujo) ||
               SerializeI32(bEscribe, &m_tiempoCalma, flujo) || SerializeU32(bEscribe, &m_flags, flujo) ||
               (!bEscribe && (m_modo < 1 || m_modo > 23));
    });
    paso([&] {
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
        int32_t presente = m_pSentidos ? 1 : 0;
        if (SerializeI32(bEscribe, &presente, flujo)) return 1;
        if (!presente) return 0;
        if (!bEscribe && !(m_pSentidos = new (std::nothrow) CSentidos)) return 1;
        return m_pSentidos->Serialize(bEscribe, flujo);
    });
    paso([&] {
        // The movement chunk: the soldier keeps no movement manager of his own yet.
        char gmov[4] = {'G', 'M', 'O', 'V'};
        uint8_t activo = 0;
        return SerializeDatos(flujo, bEscribe, gmov, 4) || SerializeU8(bEscribe, &activo, flujo) ||
               SerializeDatos(flujo, bEscribe, gmov, 4);
    });
    char cierre[4] = {'A', 'L', 'E', 'S'};
    if (SerializeDatos(flujo, bEscribe, cierre, 4)) r = 1;
    if (r) {
        FreeComponentes();
        m_bCargado = 0;
        return 1;
    }
    if (!bEscribe && m_pSentidos) m_pSentidos->SetBicho(m_pBicho);
    return 0;
}
