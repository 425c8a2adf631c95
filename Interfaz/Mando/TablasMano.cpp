// The hand tool's decision tables.
#include "Interfaz/Mando/TablasMano.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"

namespace TablasMano {

namespace {

// The shift is unsigned so that bit 31 can be made without overflowing a signed integer; n must
// lie in 0 to 31.
constexpr uint32_t Bit(int n) {
    return 1u << n;
}

bool IsMuerto(const CEstadoManejable& e) {
    return (e.estado & Bit(0)) != 0;
}
bool IsEscondido(const CEstadoManejable& e) {
    return (e.estado & Bit(18)) != 0;
}
bool PuedeForzar(const CEstadoManejable& e) {
    return (e.mascaraCerradura & Bit(27)) != 0;
}
bool TieneLlave(const CEstadoManejable& e) {
    return (e.mascaraLlave & Bit(10)) != 0;
}
// A carried body counts when it is dead or has the condition flag; without a carried body neither
// matters.
bool CuerpoDejable(const CEstadoManejable& e) {
    return e.llevaCuerpo && (e.cuerpoMuerto || e.cuerpoCondicion27);
}

// A vehicle the player may use: not held by enemies, or held with the flag that allows it.
bool VehiculoUsable(const CObjetivoMano& o) {
    return o.vehiculo && (!o.ocupadoEnemigos || o.flagOcupacion);
}
int32_t CursorAscensor(const CObjetivoMano& o) {
    return o.ascensorEnMarcha ? 1 : 12;
}
bool IsCortable(const CObjetivoMano& o) {
    return (o.interaccion & Bit(13)) != 0;
}
bool IsChusmaPropia(const CObjetivoMano& o) {
    return (o.interaccion & Bit(8)) && o.bandoLocal;
}
bool IsContactoAmigo(const CObjetivoMano& o) {
    return (o.interaccion & Bit(11)) && o.amigo;
}
bool IsAmordazable(const CObjetivoMano& o) {
    return (o.condicion & (Bit(20) | Bit(30))) != 0;
}
bool IsCaja(int32_t tipo) {
    return tipo == TPB_CAJA || tipo == TPB_CAJA_GRANADAS;
}

// The cursor pair of a door type: (may open, may not); -1 for a type without its own pair.
bool ParPuerta(int32_t tipoPuerta, int32_t* si, int32_t* no) {
    // When the result is false the two outputs are left as they were, so callers read them only
    // after a true. Types 2, 5 and 7 end there and are settled by the caller.
    switch (tipoPuerta) {
    case 0:
        *si = 60, *no = 61;
        return true;
    case 1:
        *si = 67, *no = 68;
        return true;
    case 3:
    case 6:
        *si = 62, *no = 63;
        return true;
    case 4:
        *si = 69, *no = 70;
        return true;
    default:
        return false;
    }
}

// A verb of 0 means no order: a lift on the move cannot be used, which matches cursor 1 in
// CursorAscensor.
int32_t VerboVehiculo(const CObjetivoMano& o) {
    switch (o.tipoVehiculo) {
    case 7:
    case 8:
        return V_USA_ARMA_ESTATICA;
    case 15:
        return o.ascensorEnMarcha ? 0 : V_USA_ASCENSOR;
    default:
        return V_MONTA_VEHICULO;
    }
}

// A place for small ones also asks for state bit 9 in the unit. Missing data, a full place or a
// unit already hidden give 0.
int32_t VerboEscondete(const CObjetivoMano& o, const CEstadoManejable& e) {
    if (!o.datos || o.lleno || IsEscondido(e)) return 0;
    return (!o.soloPequenos || (e.estado & Bit(9))) ? V_ESCONDETE : 0;
}

} // namespace

// The key is looked at before the lock, and both before the door type, so a type 1 door shows 67
// or 68 only when it has neither. Type 5 ends in 60, like other types without a rule.
int32_t CursorPuerta(const CObjetivoMano& o, const CEstadoManejable& e) {
    const bool p = o.puedeAbrir;
    if (!o.datos) return 61;
    if (o.llave) return p ? 98 : 99;
    if (o.cerrada) return o.forzable && PuedeForzar(e) ? 96 : 61;
    int32_t si = 0, no = 0;
    if (ParPuerta(o.tipoPuerta, &si, &no)) return p ? si : no;
    if (o.tipoPuerta == 2) return p ? 64 : 60;
    return o.tipoPuerta == 7 ? 71 : 60;
}

// Unlike CursorPuerta, a refusal here does not return at once: it is kept in `f` and the door type
// has the last word. A closed door that can be forced but has `puedeAbrir` false gives 61 for type
// 0, which has its own pair, and 96 for type 5, which has none.
int32_t CursorPuertaSector(const CObjetivoMano& o, const CEstadoManejable& e) {
    bool p = o.puedeAbrir;
    int32_t f = 60;
    if (o.llave) {
        if (p) return 98;
        p = false;
        f = 99;
    } else if (o.cerrada) {
        // A bar, a door that cannot be forced or a unit unable to force it leaves `f` at 60.
        if (o.barra || !o.forzable || !PuedeForzar(e))
            p = false;
        else if (p)
            return 96;
        else
            f = 96;
    }
    int32_t si = 0, no = 0;
    if (ParPuerta(o.tipoPuerta, &si, &no)) return p ? si : no;
    if (o.tipoPuerta == 2) return p ? 64 : f;
    return f;
}

int32_t CursorUso(int32_t tipo, const CObjetivoMano& o, const CEstadoManejable& e) {
    // A seat that is also a hiding place skips the vehicle cursors and reaches its own case below.
    // A vehicle that is not usable falls through to the type switch too.
    if (tipo != TPB_ASIENTOESCONDITE && VehiculoUsable(o)) {
        switch (o.tipoVehiculo) {
        case 0:
        case 4:
        case 6:
        case 12:
            return 66;
        case 1:
        case 9:
            return 67;
        case 15:
            return CursorAscensor(o);
        case 19:
            return 1;
        default:
            return 12;
        }
    }
    // Tested before the type, so an entity that can be cut shows 78 or 80 whatever else it is.
    if (IsCortable(o)) return e.tenazas ? 78 : 80;
    switch (tipo) {
    case TPB_VENTANA:
        return o.usaVentana || o.ventanaEntrable ? 74 : 1;
    case TPB_PUERTA:
        return (e.mascaraUso & Bit(2)) ? CursorPuerta(o, e) : 1;
    case TPB_ESCALA:
    case TPB_ACCESOESCALA:
    case TPB_ESCALA_ENROLLABLE:
    case TPB_GANCHO:
    case TPB_ESCALA_SABANA:
        return 71;
    case TPB_ACCESO_CABLE:
    case TPB_POSTE:
        return 51;
    case TPB_CAJA:
    case TPB_CAJA_GRANADAS:
        return o.primerByte != 0 && PuedeForzar(e) ? 96 : 1;
    case TPB_PUERTASECTOR:
        return (e.mascaraUso & Bit(22)) ? CursorPuertaSector(o, e) : 1;
    case TPB_RADIO:
    case TPB_RADIO_SIMPLE:
    case TPB_INTERRUPTOR:
    case TPB_ATRIL_METRALLON:
        return 12;
    case TPB_ESCONDITE:
    case TPB_ESCONDITEFOSA:
    case TPB_ASIENTOESCONDITE:
        // The order matters: a unit already hidden sees 1 even on a full place, and a full place
        // gives 109 before size is considered.
        if (!o.datos || IsEscondido(e)) return 1;
        if (o.lleno) return 109;
        if (o.soloPequenos) return o.pequeno ? 108 : 109;
        return 108;
    default:
        return o.enListaActuar ? 12 : 75;
    }
}

namespace {

// Close to the vehicle part of CursorUso but not interchangeable with it: types 5 and 11 give 66
// here and 12 there, and type 19 gives 12 here and 1 there.
int32_t CursorMontar(const CObjetivoMano& o) {
    if (!VehiculoUsable(o)) return 66;
    switch (o.tipoVehiculo) {
    case 0:
    case 4:
    case 5:
    case 6:
    case 11:
    case 12:
        return 66;
    case 1:
    case 9:
        return 67;
    case 14:
        // Type 14 shows 12 only when it has no occupants and `conduceCanon` is set.
        return o.ocupantes > 0 || !o.conduceCanon ? 66 : 12;
    case 15:
        return CursorAscensor(o);
    default:
        return 12;
    }
}

// Movement states 1, 11 and 13: the first offer of the entity that holds.
int32_t CursorDePie(int32_t resultado, const CEstadoManejable& e, int32_t tipo, const CObjetivoMano& o,
                    const CSuelo& suelo) {
    // Once the entity accepts the hand, this block returns in each case, so the wall and water
    // cursors are for when there is no such entity.
    if (tipo && o.usarMano) {
        if (o.usarObjeto) return CursorUso(tipo, o, e);
        if (o.montarVehiculo) return CursorMontar(o);
        // Lack of room shows 17 only for an object with a portrait; one without it shows 16 even
        // if it does not fit.
        if (o.cogerObjeto) return !o.retrato || o.cabe ? 16 : 17;
        if (o.registrarContenedor)
            return tipo == TPB_ARMARIO || (tipo == TPB_CAJA && o.primerByte == 0) ? 38 : 1;
        // State bits 0, 4 and 24 rule out the friendly contact but not the unit's own
        // `IsChusmaPropia` case. A contact ruled out goes on to the tests below.
        if ((IsContactoAmigo(o) && !(o.estado & (Bit(0) | Bit(4) | Bit(24)))) || IsChusmaPropia(o))
            return 159;
        if (IsAmordazable(o)) return 140;
        if (o.detonador) return 107;
        if (o.derribarPuerta) return CursorPuerta(o, e);
        if (o.enListaActuar) return 12;
        return resultado;
    }
    if (suelo.paredAplicable) return 26;
    if (suelo.agua && (e.habilidades & Bit(2))) return 27;
    return resultado;
}

} // namespace

int32_t Cursor(int32_t cursorDefecto, const CEstadoManejable& e, int32_t modo, int32_t tipo,
               const CObjetivoMano& o, const CSuelo& suelo) {
    // An automatic transfer in the ground replaces the caller's default before anything else, so a
    // dead unit also shows 64 there.
    const int32_t resultado = suelo.autotransfer ? 64 : cursorDefecto;
    if (IsMuerto(e)) return resultado;
    const bool aplicable = tipo && o.usarMano;
    switch (modo) {
    case 1:
    case 11:
    case 13:
        return CursorDePie(resultado, e, tipo, o, suelo);
    case 6:
        if (tipo == TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA && o.datos) return o.primerByte ? 145 : 144;
        return resultado;
    case 22:
        return tipo == TPB_VENTANA ? 74 : resultado;
    case 27: {
        if (aplicable && tipo == TPB_PUERTA) return CursorPuerta(o, e);
        if (aplicable && tipo == TPB_PUERTASECTOR) return CursorPuertaSector(o, e);
        // Over an entity that accepts the hand its own flag decides, and the water surface counts
        // only without one. Cursor 18 also needs a dead body being carried.
        const bool dejar = aplicable ? (o.flagsUso & Bit(25)) != 0 : suelo.superficieAgua;
        return dejar && e.llevaCuerpo && e.cuerpoMuerto ? 18 : resultado;
    }
    case 46:
        return aplicable && o.usarObjeto ? CursorUso(tipo, o, e) : resultado;
    default:
        return resultado;
    }
}

// The three flags are tested before room, so those loads do not depend on `cabe`. Bit 16 settles
// the matter even with busy hands, giving 0, while bits 0 and 20 with busy hands fall through to
// the tests below.
int32_t VerboCarga(int32_t tipo, const CObjetivoMano& o, const CEstadoManejable& e, bool* sinSitio) {
    const bool libre = e.manosLibres;
    if ((o.flagsCarga & Bit(0)) && libre) return V_COGE_CADAVER;
    if (o.flagsCarga & Bit(16)) return libre ? V_TRANSPORTA_OBJETO : 0;
    if ((o.flagsCarga & Bit(20)) && libre) return V_COGE_METRALLON;
    if (!o.cabe) {
        // Set to true here and not cleared elsewhere in this method, so the caller must start it
        // at false.
        if (sinSitio) *sinSitio = true;
        return 0;
    }
    // A ladder or hook in use stays where it is, even when there is room for it.
    if (tipo == TPB_ESCALA_ENROLLABLE || tipo == TPB_ESCALA_SABANA || tipo == TPB_GANCHO)
        return o.enUso ? 0 : V_COGE_BICHO;
    if (tipo == TPB_VEHICULO && o.tipoDatos == 7) return 0;
    return V_COGE_BICHO;
}

// The tests follow CursorUso in outline: usable vehicle, then what can be cut, then the type. A
// result of 0 means that no order is given.
int32_t VerboUso(int32_t tipo, const CObjetivoMano& o, const CEstadoManejable& e, int32_t modo, bool correr) {
    if (tipo != TPB_ASIENTOESCONDITE && VehiculoUsable(o)) return VerboVehiculo(o);
    if (IsCortable(o)) return e.tenazas ? V_CORTA_ALAMBRADA : 0;
    switch (tipo) {
    case TPB_VENTANA:
        // From movement state 22 the window is entered whatever its own flags say, so this has to
        // come before them.
        if (modo == 22) return V_CUELATE_POR_TRANSFER_DESDE_CANALON;
        if (o.usaVentana) return o.verboVentana[correr ? 1 : 0];
        return o.ventanaEntrable ? V_CUELATE_POR_TRANSFER : 0;
    case TPB_PUERTA:
        if (!o.datos || !o.puedePasar) return 0;
        // The side's flag skips breaking down, lock and key, but not the `puedePasar` test above.
        if (e.bandoConFlag) return V_USA_TRANSFER;
        if (o.derribarPuerta) return V_DERRIBAR_PUERTA;
        // A closed door ends here, either forced or refused, and the key is not considered.
        if (o.cerrada) return o.forzable && PuedeForzar(e) ? V_FUERZA_CERRADURA : 0;
        if (o.llave) return TieneLlave(e) ? V_ABRE_CON_LLAVE : 0;
        return V_USA_TRANSFER;
    case TPB_ESCALA:
    case TPB_ESCALA_ENROLLABLE:
    case TPB_ESCALA_SABANA:
        return V_USA_ESCALA;
    case TPB_ACCESOESCALA:
        return V_USA_ACCESO_A_ESCALA;
    case TPB_ESCOTILLA:
        return V_SAL_POR_ESCOTILLA;
    case TPB_POSTE:
        return V_USA_POSTE_CON_CABLE;
    case TPB_GANCHO:
        return V_USA_GARFIO;
    case TPB_RADIO:
    case TPB_RADIO_SIMPLE:
        return V_USA_RADIO;
    case TPB_INTERRUPTOR:
        return V_USA_INTERRUPTOR;
    case TPB_ATRIL_METRALLON:
        return V_DEJA_METRALLON_EN_ATRIL;
    case TPB_CAJA:
    case TPB_CAJA_GRANADAS:
        return o.primerByte != 0 && PuedeForzar(e) ? V_FUERZA_CERRADURA : 0;
    case TPB_ESCONDITEFOSA:
        // Dropping the carried body comes before hiding, so a pit that is full or has no data
        // still takes it.
        if (CuerpoDejable(e)) return V_TIRA_MUERTO;
        return VerboEscondete(o, e);
    case TPB_ESCONDITE:
    case TPB_ASIENTOESCONDITE:
        return VerboEscondete(o, e);
    case TPB_PUERTASECTOR:
        if (e.bandoConFlag) return V_ABRE_CIERRA_PUERTA_INTERIOR;
        // An open lock still leaves two checks: a door with a key asks for that key alone, and one
        // without it must have neither bar nor second bolt.
        if (!o.cerrada) {
            if (o.llave) return TieneLlave(e) ? V_ABRE_CIERRA_PUERTA_INTERIOR : 0;
            return o.barra || o.cerrojo2 ? 0 : V_ABRE_CIERRA_PUERTA_INTERIOR;
        }
        if (o.barra) return 0;
        return o.forzable && PuedeForzar(e) ? V_FUERZA_CERRADURA : 0;
    default:
        return 0;
    }
}

// The first offer that applies decides, even when its verb is 0: a vehicle offered for mounting
// but not usable gives 0 and is not tried as an object to pick up.
int32_t VerboInteraccion(int32_t tipo, const CObjetivoMano& o, const CEstadoManejable& e, int32_t modo,
                         bool correr, bool* sinSitio) {
    if (o.usarObjeto || o.derribarPuerta) return VerboUso(tipo, o, e, modo, correr);
    if (o.montarVehiculo) return VehiculoUsable(o) ? VerboVehiculo(o) : 0;
    if (o.cogerObjeto) return VerboCarga(tipo, o, e, sinSitio);
    // Without ability bit 0 the search goes on to the rules below.
    if (IsChusmaPropia(o) && (e.habilidades & Bit(0))) return V_LIBERACHUSMA;
    if (IsAmordazable(o)) return V_AMORDAZA;
    if (IsContactoAmigo(o) && !(o.estado & Bit(24))) return V_INTERACTUO_CONTIGO;
    if (o.detonador) return V_DESACTIVA_DETONADOR;
    // A first byte of 0 lets the box be examined. Otherwise it has to be forced, and a unit that
    // cannot do so is left with the action list.
    if (IsCaja(tipo)) {
        if (o.primerByte == 0) return V_EXAMINA_BICHO;
        if (PuedeForzar(e)) return V_FUERZA_CERRADURA;
        return o.enListaActuar ? V_ACTUAR_SOBRE : 0;
    }
    if (tipo == TPB_ARMARIO) return V_EXAMINA_BICHO;
    // Needs movement state 6 and a first byte of 0, the state in which Cursor shows 144 when the
    // entity has data.
    if (tipo == TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA && modo == 6 && o.primerByte == 0)
        return V_PON_BOMBA_LAPA_SUBMARINA;
    return o.enListaActuar ? V_ACTUAR_SOBRE : 0;
}

} // namespace TablasMano
