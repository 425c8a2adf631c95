// The entity's own record of a saved game ("BICH"): its name, place and plain state in the world's
// fixed order, around the component block. Slots of the record that this entity keeps no value for
// are written as zeros and read into nothing, all through Hueco below.
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/MemoriaBando.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>

namespace {

// Life is shown as a share of its maximum and in thirds of it: a hundred times either must fit a
// whole number.
constexpr int32_t MAX_VIDA = 1000000;

// The record's slots with no field behind them in this entity (the object references by index and
// by name, the five unnamed unit references after the dummy, the unnamed words and bytes of items 6
// and 8) go through SerializeHueco and the "none" forms below.
int32_t Hueco(int32_t e, CFlujoGrabacion* f, int32_t n) {
    return SerializeHueco(e, n, f);
}

// The "none" forms of the references this entity does not keep: two -1 words, one -1 word, an
// empty 32-character name.
int32_t HuecoRefGrafo(int32_t e, CFlujoGrabacion* f) {
    int32_t a = -1, b = -1;
    return SerializeI32(e, &a, f) | SerializeI32(e, &b, f);
}
int32_t HuecoRefIndice(int32_t e, CFlujoGrabacion* f) {
    int32_t a = -1;
    return SerializeI32(e, &a, f);
}
int32_t HuecoRefNombre(int32_t e, CFlujoGrabacion* f) {
    char nombre[kTamNombre] = {};
    return SerializeNombre32(e, nombre, f);
}
int32_t HuecoRefBicho(int32_t e, CFlujoGrabacion* f) {
    CBicho* nadie = nullptr;
    return SerializeRefBicho(e, &nadie, f);
}

int32_t Etiqueta(int32_t e, CFlujoGrabacion* f) {
    return SerializeEtiqueta(e, "BICH", f);
}

// A place: x, y, z and the sector under it.
int32_t Lugar(int32_t e, float* pos, CSector** sector, CFlujoGrabacion* f) {
    return SerializeF32s(e, pos, 3, f) | SerializeRefEnte(e, sector, f);
}

// A unit may stand off its scenario's floor (a flyer, a falling body, a thing carried), so that its reach
// is the world's box grown by this much on every side; past it no move of the game takes a unit.
constexpr float MARGEN_ALCANCE = 100000.0f;

bool EnAlcanceMundo(const float* pos) {
    float minimo[3], maximo[3];
    if (!GetServiciosMundo()->GetCajaMundo(minimo, maximo)) return true;
    for (int k = 0; k < 3; ++k)
        if (!(pos[k] >= minimo[k] - MARGEN_ALCANCE && pos[k] <= maximo[k] + MARGEN_ALCANCE)) return false;
    return true;
}

int32_t Bytes(int32_t e, uint8_t* b, int32_t n, CFlujoGrabacion* f) {
    return SerializeDatos(f, e, b, n);
}

// A 16-bit word, little-endian.
int32_t U16(int32_t e, uint16_t* v, CFlujoGrabacion* f) {
    uint8_t b[2] = {uint8_t(*v), uint8_t(*v >> 8)};
    if (SerializeDatos(f, e, b, 2) != 0) return 1;
    if (!e) *v = uint16_t(b[0] | (b[1] << 8));
    return 0;
}

} // namespace

int32_t CBicho::SerializeRegistro(int32_t e, CFlujoGrabacion* f) {
    uint8_t cargado = m_bInicializado;
    if (SerializeU8(e, &cargado, f) != 0) return 1;
    if (!e) {
        // The name table made the entity under its name; what its description gave comes from here.
        char nombre[TAM_NOMBRE];
        std::memcpy(nombre, GetNombre(), sizeof(nombre));
        Free();
        Clear();
        SetNombre(nombre);
    }
    if (!cargado) return 0;
    const int32_t r = SerializeCampos(e, f);
    if (!e) {
        if (r != 0) {
            Free();
            m_bInicializado = 0;
        } else {
            m_bInicializado = 1;
        }
    }
    return r;
}

int32_t CBicho::SerializeCampos(int32_t e, CFlujoGrabacion* f) {
    int32_t r = Etiqueta(e, f);
    // 3: name and place.
    char nombre[TAM_NOMBRE];
    std::memcpy(nombre, GetNombre(), sizeof(nombre));
    r |= SerializeNombre32(e, nombre, f);
    if (r) return 1;
    if (!e && std::strcmp(nombre, GetNombre()) != 0) {
        plat::Traza("Bicho %s: la partida guarda aqui a %s", GetNombre(), nombre);
        return 1;
    }
    r |= Lugar(e, m_pos, &m_pSector, f);
    if (r) return 1;
    if (!e && !EnAlcanceMundo(m_pos)) {
        plat::Traza("Bicho %s: lugar (%g, %g, %g) fuera del alcance del mundo en la partida", GetNombre(),
                    double(m_pos[0]), double(m_pos[1]), double(m_pos[2]));
        return 1;
    }
    // 4: plain state.
    uint8_t registrado = m_bRegistradoBando ? 1 : 0;
    uint16_t categorias = m_categoriasMundo, estado = m_estadoMundo;
    r |= SerializeU8(e, &m_bEnMundo, f) | SerializeI32(e, &m_tipoColision, f) |
         SerializeU8(e, &m_bPintable, f) | SerializeU8(e, &m_bPisadasSonoras, f) |
         SerializeU8(e, &m_bActivo, f) | SerializeU8(e, &m_bSoloDentroVista, f) |
         SerializeU8(e, &m_bVisible, f) | SerializeU32(e, &m_codigoTexto, f) |
         SerializeI32(e, &m_edadColocacion, f) | SerializeI32(e, &m_tipoObjeto, f) |
         SerializeI32(e, &m_bando, f) | SerializeI32(e, &m_bandoActual, f) |
         SerializeF32(e, &m_radioManejo, f) | SerializeI32(e, &m_escenario, f) |
         SerializeU32(e, &m_angulo, f) | HuecoRefGrafo(e, f) | SerializeI32(e, &m_postura, f) |
         HuecoRefIndice(e, f) | SerializeU8(e, &registrado, f) | U16(e, &categorias, f) | U16(e, &estado, f) |
         SerializeI32(e, &m_valorEnUso, f) | SerializeI32(e, &m_modoMovimiento, f) |
         SerializeI32(e, &m_numeroPersonaje, f) | SerializeI32(e, &m_pesoGramos, f);
    if (r) return 1;
    // The sides index the relations table: a saved one must be one of its five.
    // What an object is used with (a door's is 3, any other's 1) and the movement situations the
    // engines write, the last of them carrying the heavy gun.
    if (!e && (CompruebaRango(m_valorEnUso, 0, 3, "in-use value") ||
               CompruebaRango(m_modoMovimiento, 0, 46, "movement mode") ||
               CompruebaRango(m_edadColocacion, 0, EDAD_COLOCACION_MAX, "placement age")))
        return 1;
    if (!e && (m_bando < 0 || m_bando >= NUM_BANDOS || m_bandoActual < 0 || m_bandoActual >= NUM_BANDOS)) {
        plat::Traza("Bicho %s: bando %d (actual %d) fuera de rango en la partida", GetNombre(), int(m_bando),
                    int(m_bandoActual));
        return 1;
    }
    if (!e && (m_escenario < -1 || (m_escenario >= 0 && !GetServiciosMundo()->IsEscenarioValido(m_escenario)))) {
        plat::Traza("Bicho %s: escenario %d inexistente en la partida", GetNombre(), m_escenario);
        return 1;
    }
    // The twelve flag words fill the record's flag sets and words in order.
    r |= SerializeU32(e, &m_flags[0], f) | SerializeU32(e, &m_flags[1], f) | SerializeU32(e, &m_flags[2], f) |
         SerializeU32(e, &m_flags[3], f) | SerializeU32(e, &m_flags[4], f) | SerializeU32(e, &m_flags[5], f) |
         SerializeU32(e, &m_flags[6], f) | SerializeU32(e, &m_flags[7], f) |
         SerializeI32(e, &m_tipoTraza, f) | SerializeU32(e, &m_flags[8], f) |
         SerializeU8(e, &m_bSoloCon3o4Bandos, f) | SerializeU8(e, &m_bSoloCon4Bandos, f) |
         SerializeI32(e, &m_colorLibreta, f) | SerializeU8(e, &m_bSigueAPortador, f) |
         SerializeU8(e, &m_bNoTransferible, f) | SerializeU8(e, &m_bFantasma, f);
    if (r) return 1;
    CSector* sinSector = nullptr;
    r |= Lugar(e, m_posAnterior, &sinSector, f) | SerializeU32(e, &m_anguloAnterior, f) |
         SerializeRefBicho(e, &m_pVentana, f) | SerializeRefBicho(e, &m_pPuerta, f) |
         SerializeRefBicho(e, &m_pEscala, f) | SerializeRefBicho(e, &m_pAccesoEscala, f) |
         SerializeRefBicho(e, &m_pEnlace, f) | SerializeU32(e, &m_flags[9], f) | SerializeI32(e, &m_vida, f) |
         SerializeI32(e, &m_vidaMaxima, f);
    if (r) return 1;
    if (!e && (m_vidaMaxima < 0 || m_vidaMaxima > MAX_VIDA || m_vida < -MAX_VIDA || m_vida > MAX_VIDA)) {
        plat::Traza("Bicho %s: vida %d de %d fuera de rango en la partida", GetNombre(), int(m_vida),
                    int(m_vidaMaxima));
        return 1;
    }
    if (!e) {
        m_bRegistradoBando = registrado != 0;
        m_categoriasMundo = categorias;
        m_estadoMundo = uint8_t(estado);
    }
    // 5: the components. A behaviour is bound to its entity before its own part is read, and binding
    // gives a creature its full life and a living unit's flags: the life and the flag words this record
    // brought back are put back over them (a fallen unit stays fallen).
    const int32_t vida = m_vida, vidaMaxima = m_vidaMaxima;
    uint32_t flags[10];
    std::memcpy(flags, m_flags, sizeof flags);
    if (Serialize(e, f) != 0) {
        plat::Traza("Bicho %s: sus componentes no se %s", GetNombre(), e ? "graban" : "leen");
        return 1;
    }
    if (!e) {
        m_vida = vida;
        m_vidaMaxima = vidaMaxima;
        std::memcpy(m_flags, flags, sizeof flags);
    }
    // 6: links and stamps.
    uint32_t dummy = m_pDummyMundo ? 1 : 0;
    char nombreDummy[kTamNombre] = {};
    if (m_pDummyMundo) std::memcpy(nombreDummy, m_pDummyMundo->GetNombre(), sizeof(nombreDummy) - 1);
    CBicho* enUso = m_pObjetoEnUso.Get();
    r |= SerializeU8(e, &m_bResaltadoUnico, f) | SerializeU8(e, &m_bColorFlasheable, f) |
         Lugar(e, m_puntosGuardados[0].pos, &m_puntosGuardados[0].sector, f) |
         Lugar(e, m_puntosGuardados[1].pos, &m_puntosGuardados[1].sector, f) |
         SerializeRefBicho(e, &enUso, f) | SerializeRefBicho(e, &m_pPadre, f) |
         SerializeRefBicho(e, &m_pPortador, f) | SerializeU32(e, &m_actividadVisible, f) |
         SerializeI32(e, &m_marcaBusqueda, f) | SerializeU32(e, &m_marcaVisitaVista, f) |
         SerializeRefBicho(e, &m_pPropietario, f) | SerializeU32(e, &dummy, f);
    if (r) return 1;
    if (!e) m_pObjetoEnUso.Set(enUso);
    if (dummy) r |= SerializeNombre32(e, nombreDummy, f);
    // The first of five unit slots is the last attacker; the other four have no field here.
    r |= SerializeRefBichoReferencia(e, &m_ultimoAtacante, f);
    for (int i = 1; i < 5; i++)
        r |= HuecoRefBicho(e, f);
    r |= HuecoRefNombre(e, f) | SerializeU32(e, &m_flags[10], f) | Hueco(e, f, 1) |
         SerializeU8(e, &m_bTransferibleChusma, f) | SerializeU8(e, &m_bTransferibleEnemigo, f) |
         SerializeU8(e, &m_bHaDisparado, f) | SerializeU32(e, &m_flags[11], f) | HuecoRefNombre(e, f) |
         HuecoRefBicho(e, f);
    if (r) return 1;
    // The dummy is the world's: a saved one comes back with the world's dummies, not here.
    if (!e && dummy) plat::Traza("Bicho %s: su dummy %s vuelve con los del mundo", GetNombre(), nombreDummy);
    // 7: the picture name.
    uint32_t hayImagen = m_pNombreImagen ? 1 : 0;
    if (SerializeU32(e, &hayImagen, f) != 0) return 1;
    if (hayImagen) {
        if (!e && !(m_pNombreImagen = new (std::nothrow) char[32]())) return 1;
        if (SerializeCadena(e, m_pNombreImagen, 32, f) != 0) return 1;
    }
    // 8: looks, options and per-side memory.
    uint8_t cuadricula = m_bTieneTamanoCuadricula ? 1 : 0;
    r |= SerializeU32(e, &m_avistamientos, f) | SerializeU8(e, &cuadricula, f) |
         SerializeU32(e, &m_marcaTickVista, f) | Hueco(e, f, 1) | SerializeI32(e, &m_cuentaResaltado[0], f) |
         SerializeI32(e, &m_cuentaResaltado[1], f) | Hueco(e, f, 1) | Bytes(e, m_colorFlash, 3, f) |
         SerializeU8(e, &m_colorFlash[3], f) | SerializeI32(e, &m_modoSilueta, f) | SerializeU8(e, &m_bVistaTransfer, f) |
         SerializeI32(e, &m_sonidosEsa, f) | SerializeI32(e, &m_valorVistaTransfer, f) |
         Bytes(e, reinterpret_cast<uint8_t*>(m_nombreCara), 32, f) | Hueco(e, f, 4) |
         SerializeU8(e, &m_bInvulnerable, f);
    for (int32_t& m : m_memoriaBandos)
        r |= SerializeI32(e, &m, f);
    r |= Bytes(e, m_visibleBandos, 5, f) | Bytes(e, m_flagsBandoA, 5, f) |
         SerializeI32(e, &m_tipoManejable, f) | SerializeI32(e, &m_tipoChusma, f) | Hueco(e, f, 1) |
         SerializeI32(e, &m_subtipoTraza, f) | SerializeU8(e, &m_bPintabilidadEnemigos, f) | Hueco(e, f, 1);
    for (int32_t& t : m_tamanoCuadricula)
        r |= SerializeI32(e, &t, f);
    r |= Hueco(e, f, 8) | SerializeI32(e, &m_puntosMuerte, f) | Hueco(e, f, 2);
    if (r) return 1;
    // The highlight's frames left start at 10 (a timed one) and 1 (an attack's); a side's memory at its
    // full time; the player and crowd classes are those their tables name, or none.
    if (!e) {
        int32_t fuera = CompruebaRango(m_cuentaResaltado[0], 0, 10, "highlight frames left") |
                        CompruebaRango(m_cuentaResaltado[1], 0, 1, "attack highlight frames left") |
                        CompruebaRango(m_tipoManejable, 0, 7, "player unit class") |
                        CompruebaRango(m_tipoChusma, 0, 9, "crowd class");
        for (const int32_t m : m_memoriaBandos)
            fuera |= CompruebaRango(m, 0, MEMORIA_BANDO, "side memory");
        if (fuera) return 1;
    }
    if (!e && (m_subtipoTraza < 0 || m_subtipoTraza >= NUM_SUBTIPOS_TRAZA)) {
        plat::Traza("Bicho %s: subtipo de traza %d fuera de rango en la partida", GetNombre(), int(m_subtipoTraza));
        return 1;
    }
    if (!e) {
        m_bTieneTamanoCuadricula = cuadricula != 0;
        m_nombreCara[sizeof(m_nombreCara) - 1] = 0;
    }
    return Etiqueta(e, f);
}
