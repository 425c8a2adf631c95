// The special objects' common record, their kind table and the saved form every kind shares.
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"

#include "Juego/Objetos/GrabacionPartida.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>

namespace {

// Names the special object kinds, builds objects by name or code, and carries the record that
// every kind shares to and from a saved game. A name becomes a code in FindTipoObjetoEspecial and
// the code picks the class in CreateObjetoEspecial. Serialize moves the loaded flag and the common
// block, then hands over to the kind's SerializePropio once they have been accepted. The array's
// order must follow TipoObjetoEspecial, because a name's index is its code.
const char* const kNombres[NUM_TIPOS_OBJETO_ESPECIAL] = {
    "CHUMINADA", "ANIM_2D", "ANIM_SIMPLE", "HUMO",   "HUMO_BOTE",    "HUMO_GAS", "ARPON",
    "PEGABLE_Y_DESAPARECIBLE", "FUEGO",  "DUCHA", "CHIMENEA", "CAIDITA_AGUA", "ANIM_BINK"};

} // namespace

int32_t GetNumTiposObjetoEspecial() {
    return NUM_TIPOS_OBJETO_ESPECIAL;
}

const char* GetNombreTipoObjetoEspecial(int32_t tipo) {
    return tipo >= 0 && tipo < NUM_TIPOS_OBJETO_ESPECIAL ? kNombres[tipo] : nullptr;
}

int32_t FindTipoObjetoEspecial(const char* nombre) {
    if (!nombre) return -1;
    for (int32_t i = 0; i < NUM_TIPOS_OBJETO_ESPECIAL; ++i)
        if (std::strcmp(kNombres[i], nombre) == 0) return i;
    return -1;
}

const char* GetNombreObjetoEspecial(const CObjetoEspecial* objeto) {
    return objeto ? GetNombreTipoObjetoEspecial(objeto->GetTipo()) : nullptr;
}

std::unique_ptr<CObjetoEspecialMapa> CreateObjetoEspecial(int32_t tipo) {
    switch (tipo) {
        case TOE_CHUMINADA:
            return std::unique_ptr<CObjetoEspecialMapa>(new (std::nothrow) CObjetoEspecialMapa);
        case TOE_ANIM_2D:
            return std::unique_ptr<CObjetoEspecialMapa>(new (std::nothrow) CObjetoAnim2D);
        case TOE_ANIM_SIMPLE:
            return std::unique_ptr<CObjetoEspecialMapa>(new (std::nothrow) CObjetoAnimSimple);
        case TOE_PASAJERO:
            return std::unique_ptr<CObjetoEspecialMapa>(new (std::nothrow) CObjetoPasajero);
        default:
            // Codes without a case end here, and so does the -1 of an unknown name: "HUMO" is
            // found as 3 and gives null.
            return nullptr;
    }
}

std::unique_ptr<CObjetoEspecialMapa> CreateObjetoEspecial(const char* nombre) {
    return CreateObjetoEspecial(FindTipoObjetoEspecial(nombre));
}

int32_t CObjetoEspecialMapa::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) {
        Free();
        ResetPropio();
    }
    if (SerializeU8(e, &m_cargado, f) != 0) return 1;
    // The record of an unloaded object is this single byte, so neither the block nor the kind's
    // data follows it.
    if (!m_cargado) return 0;
    // The loaded byte is a flag: any other value would be written back as itself and refused then.
    if (!e && m_cargado != 1) {
        plat::Traza("Objeto especial %s: byte de cargado %u en la partida",
                    GetNombreTipoObjetoEspecial(m_tipo), unsigned(m_cargado));
        m_cargado = 0;
        return 1;
    }
    const int32_t tipo = m_tipo;
    uint8_t cargado = m_cargado;
    // The block takes 1+1+1+1+4+1+3+4+4+4 = 24 bytes, which is TAM_BLOQUE. The flag appears in it
    // a second time and goes through a copy, so m_cargado keeps the value already checked.
    int32_t r = SerializeU8(e, &cargado, f) | SerializeU8(e, &m_activa, f) | SerializeU8(e, &m_destruible, f) |
                SerializeU8(e, &m_hastaUltimo, f) | SerializeI32(e, &m_tipo, f) | SerializeU8(e, &m_deTren, f) |
                SerializeHueco(e, 3, f) | SerializeI32(e, &m_reservado, f) | SerializeF32(e, &m_reservadoF, f) |
                SerializeI32(e, &m_id, f);
    if (r == 0 && !e && (cargado != 1 || m_activa > 1 || m_destruible > 1 || m_hastaUltimo > 1 || m_deTren > 1 ||
                         m_tipo != tipo)) {
        plat::Traza("Objeto especial %s: registro fuera de rango en la partida", GetNombreTipoObjetoEspecial(tipo));
        // The object goes back to the kind it was built with, so GetTipo still agrees with its
        // class.
        m_tipo = tipo;
        r = 1;
    }
    if (r == 0) r = SerializePropio(e, f);
    if (r != 0) {
        m_cargado = 0;
        return 1;
    }
    return 0;
}
