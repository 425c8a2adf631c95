// The saved form of the fighting and searching activities' state, one routine for both directions.
#include "Juego/Comportamientos/Soldado/Actividades/EstadoCombate.h"

#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "Plataforma/Traza.h"

namespace {

int32_t Punto(int32_t e, CPuntoCombate& p, CFlujoGrabacion* f) {
    return SerializeDato12(e, p.pos, &p.sector, f);
}

// The upper limit is common to the counters; min differs because some may rest below zero.
bool Cuenta(int32_t v, int32_t min) {
    return v >= min && v <= CEstadoCombate::MAX_CUENTA;
}

int32_t Seguimiento(int32_t e, CSeguimientoBlanco& s, CFlujoGrabacion* f) {
    // The chain stops at the first failure, and any failure comes back as 1.
    return SerializeRefBichoReferencia(e, &s.fuente, f) || SerializeDato12(e, s.ultima, &s.sectorUltima, f) ||
                   SerializeDato12(e, s.anterior, &s.sectorAnterior, f) || SerializeI32(e, &s.tick, f)
               ? 1
               : 0;
}

} // namespace

// Saving and loading run through the same calls, so their order is the saved format: moving,
// adding or dropping one makes existing saves unreadable. e is zero when loading. Loaded values go
// straight into the fields, so after a failure the object is partly overwritten.
int32_t CEstadoCombate::Serialize(int32_t e, CFlujoGrabacion* f) {
    char etiqueta[4] = {'C', 'O', 'M', 'B'};
    if (SerializeDatos(f, e, etiqueta, 4)) return 1;
    if (objetivoGranada.Serialize(e, f) || Punto(e, lugarGranada, f) || Punto(e, puntoTiro, f) ||
        SerializeI32(e, &cuentaGranada, f))
        return 1;
    if (enemigoParapeto.Serialize(e, f) || Punto(e, pared, f) || SerializeF32s(e, paredSegundo, 3, f) ||
        SerializeU8(e, &ladoPared, f) || SerializeI32(e, &cuentaParapeto, f) ||
        SerializeU8(e, &escaneandoParapeto, f))
        return 1;
    // The outline is stored as x, y pairs: ten floats make n = 5. When loading, this value is
    // replaced by the one read.
    int32_t n = int32_t(contorno.size() / 2);
    if (objetoBuscado.Serialize(e, f) || SerializeI32(e, &n, f)) return 1;
    // Checked before the resize, so a damaged count cannot ask for a huge or negative size.
    if (n < 0 || n > MAX_VERTICES) return 1;
    if (!e) contorno.assign(size_t(n) * 2, 0.0f);
    // An empty outline has no data to point at, so the array is skipped while the fields after it
    // are still handled.
    if ((n && SerializeF32s(e, contorno.data(), n * 2, f)) || SerializeI32(e, &verticeActual, f) ||
        SerializeI32(e, &paradasRestantes, f) || SerializeU32(e, &rumboParada, f) ||
        SerializeI32(e, &faseRodeo, f) || SerializeI32(e, &ticksPausa, f))
        return 1;
    if (companero.Serialize(e, f) || SerializeU8(e, &caminandoALiberar, f) || SerializeU8(e, &liberando, f) ||
        SerializeI32(e, &ticksLiberar, f) || huella.Serialize(e, f))
        return 1;
    if (objetivoGolpe.Serialize(e, f) || Seguimiento(e, seguimiento, f) || SerializeU32(e, &flagsGolpe, f) ||
        SerializeI32(e, &ticksActividad, f) || SerializeI32(e, &ticksGolpe, f) || SerializeI32(e, &golpe, f) ||
        SerializeI32(e, &relojGolpe, f))
        return 1;
    if (senuelo.Serialize(e, f) || Punto(e, posUltimoSenuelo, f) || SerializeI32(e, &vecesSenuelo, f) ||
        SerializeU8(e, &senuelosAgotados, f) || SerializeU8(e, &senueloDeFrente, f) ||
        SerializeU8(e, &enPosicionSenuelo, f) || SerializeI32(e, &ticksSenuelo, f) || Punto(e, posRevisar, f) ||
        Punto(e, posRevisarAlternativa, f) || SerializeI32(e, &ticksRevisar, f))
        return 1;
    // The aim history is written as 12 floats and its index may be 0 to 3: four entries of three
    // floats.
    if (enemigo.Serialize(e, f) || SerializeU8(e, &esperaEnfundarPostura, f) || SerializeU8(e, &esperaPostura, f) ||
        SerializeI32(e, &ticksEnemigo, f) || SerializeI32(e, &ticksApuntado, f) || SerializeU8(e, &apuntando, f) ||
        SerializeF32(e, &faseMira, f) || SerializeF32s(e, &historialMira[0][0], 12, f) ||
        SerializeI32(e, &indiceHistorial, f) || SerializeF32s(e, marcaMira, 3, f) || SerializeU8(e, &hayMarca, f))
        return 1;
    if (caido.Serialize(e, f) || SerializeI32(e, &cuentaCaido, f)) return 1;
    if (blancoDisparo.Serialize(e, f) || Punto(e, posDisparo, f) || SerializeU8(e, &sinBichoDisparo, f) ||
        SerializeU8(e, &sigueScriptDisparo, f))
        return 1;
    // Only loaded values are checked; what is saved comes from the running game.
    if (!e) {
        // These bytes are used as yes or no, so anything above 1 marks a damaged save.
        const bool bytes = ladoPared > 1 || escaneandoParapeto > 1 || caminandoALiberar > 1 || liberando > 1 ||
                           senuelosAgotados > 1 || senueloDeFrente > 1 || enPosicionSenuelo > 1 ||
                           esperaEnfundarPostura > 1 || esperaPostura > 1 || apuntando > 1 || hayMarca > 1 ||
                           sinBichoDisparo > 1 || sigueScriptDisparo > 1;
        // A golpe of -1 is valid and means no animation. relojGolpe needs no upper limit, as
        // UpdateGolpear brings a value that is too large back to 0. The mask 0x9F is the sum of
        // the six fight flags, 0x1, 0x2, 0x4, 0x8, 0x10 and 0x80; a new flag has to be added to
        // it.
        const bool cuentas = !Cuenta(cuentaGranada, 0) || !Cuenta(cuentaParapeto, 0) || !Cuenta(ticksPausa, 0) ||
                             !Cuenta(paradasRestantes, 0) || faseRodeo < 0 || faseRodeo > 3 ||
                             !Cuenta(ticksLiberar, 0) || !Cuenta(ticksActividad, 0) || !Cuenta(ticksGolpe, 0) ||
                             golpe < -1 || relojGolpe < 0 || !Cuenta(vecesSenuelo, 0) || !Cuenta(ticksSenuelo, -MAX_CUENTA) ||
                             !Cuenta(ticksRevisar, 0) || !Cuenta(ticksEnemigo, -1) || !Cuenta(ticksApuntado, 0) ||
                             indiceHistorial < 0 || indiceHistorial > 3 || !Cuenta(cuentaCaido, 0) ||
                             flagsGolpe & ~0x9Fu;
        // The current vertex must index the outline: with n = 5 it may be 0 to 4, and without an
        // outline it has to be 0.
        const bool vertice = n ? (verticeActual < 0 || verticeActual >= n) : verticeActual != 0;
        if (bytes || cuentas || vertice) {
            plat::Traza("Soldado: actividades de combate guardadas fuera de rango (%d %d %d)", bytes, cuentas, vertice);
            return 1;
        }
    }
    // The same four bytes close the block that opened it.
    return SerializeDatos(f, e, etiqueta, 4) ? 1 : 0;
}
