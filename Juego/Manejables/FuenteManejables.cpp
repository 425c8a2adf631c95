// What the command interface reads of the player's units, from their behaviour's record: a unit is
// selectable while it has a player-unit behaviour, and the hand tool offers what the applicability
// tests allow. A unit that starts unselected has its selectable bit clear.
#include "Juego/Contratos/FuenteManejables.h"

#include "Juego/AccionesUsuario/AUCoger.h"
#include "Juego/AccionesUsuario/AUDispararRifle.h"
#include "Juego/Comportamientos/Objetos/CComporEsconditeComun.h"
#include "Juego/Comportamientos/Objetos/ComporAscensor.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/TestsDisparo.h"
#include "Juego/Manejables/TestsInterfaz.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"

namespace {

// The control flags' offer bit of a live detonator.
constexpr int PALABRA_CONTROL_OFERTA = 1;
constexpr uint32_t OFERTA_DETONADOR = 0x4000;

const ComporUsuario* Compor(const CBicho* bicho) {
    return bicho ? dynamic_cast<const ComporUsuario*>(bicho->GetComportamiento()) : nullptr;
}

// The record of a hiding place (a pit and a hiding seat among them), or null.
const CInfoEscondite* GetInfoEscondite(const CBicho* objetivo) {
    const int32_t tipo = objetivo ? objetivo->GetTipoObjeto() : 0;
    if (tipo != TPB_ESCONDITE && tipo != TPB_ESCONDITEFOSA && tipo != TPB_ASIENTOESCONDITE) return nullptr;
    return static_cast<const CInfoEscondite*>(objetivo->GetDatosTipo());
}

// The occupancy of a working vehicle, or null.
const COcupacionVehiculo* OcupacionActiva(const CBicho* objetivo) {
    const COcupacionVehiculo* o = objetivo ? objetivo->GetOcupacionVehiculo() : nullptr;
    return o && o->IsActiva() && objetivo->EstaVivo() ? o : nullptr;
}

// A unit with a seat record may board a vehicle that offers it a seat, unless it already sits in it
// (its record still names the vehicle it last left, which it may board again).
bool CanMontarVehiculo(const CBicho* objetivo, const CBicho* bicho) {
    const COcupacionVehiculo* o = OcupacionActiva(objetivo);
    const COcupacionAsiento* a = bicho ? bicho->GetOcupacionAsiento() : nullptr;
    return o && a && !(a->IsDentro() && a->GetVehiculo() == objetivo) && o->PuedeMontar(bicho);
}

bool GetObjetivoVehiculo(const CBicho* objetivo, const CBicho* bicho, CObjetivoMano* o) {
    const COcupacionVehiculo* ocupacion = OcupacionActiva(objetivo);
    if (!ocupacion) return false;
    *o = CObjetivoMano{};
    o->montarVehiculo = CanMontarVehiculo(objetivo, bicho);
    o->usarMano = o->montarVehiculo;
    o->vehiculo = true;
    o->tipoVehiculo = ocupacion->GetInfo().GetTipo();
    const int32_t tipo = objetivo->GetTipoObjeto();
    if ((tipo == TPB_ASCENSOR || tipo == TPB_ASCENSOR_INTERESCENARIOS) && objetivo->GetDatosTipo())
        o->ascensorEnMarcha = static_cast<const CEstadoAscensor*>(objetivo->GetDatosTipo())->bMoviendose != 0;
    o->flagOcupacion = ocupacion->GetInfo().m_bMontableConEnemigos != 0;
    for (uint32_t i = 0; i < ocupacion->GetInfo().GetNumAsientos(); i++) {
        const COcupanteVehiculo* oc = ocupacion->GetOcupanteAsiento(int32_t(i));
        const CBicho* u = oc ? oc->unidad.Get() : nullptr;
        if (!u) continue;
        o->ocupantes++;
        if (IsBandoEnemigo(bicho->GetBando(), u->GetBando())) o->ocupadoEnemigos = true;
    }
    o->conduceCanon = ocupacion->PuedeConducir(bicho);
    return true;
}

class CFuenteManejablesJugador : public IFuenteManejables {
public:
    bool GetEstado(const CBicho* bicho, CEstadoManejable* estado) override {
        const ComporUsuario* c = Compor(bicho);
        if (!c) return false;
        const InfoManejable& i = const_cast<ComporUsuario*>(c)->GetInfo();
        *estado = CEstadoManejable{};
        // Bit 0 of the interface's word is the unit out of action, whatever the record's bit 0 says.
        estado->estado = i.bloque.flagsEstado & ~1u;
        if (!bicho->EstaVivo()) estado->estado |= 1u;
        estado->habilidades = i.bloque.flagsUnidad;
        // The unit's use mask: the hand's cursor over a door or an interior door reads its door bits.
        estado->mascaraUso = i.bloque.flagsDesplazamiento;
        estado->situacion = i.bloque.flagsEstado2;
        estado->escondite = i.objetoEscondite;
        // Hands are free while nothing is carried outside the inventory.
        const CContenedorRemolque* r = bicho->GetRemolque();
        estado->manosLibres = !r || r->GetLista().empty();
        estado->llevaCuerpo = (i.bloque.flagsUnidad & 0x20000000u) != 0;
        estado->cuerpoMuerto = i.bichoLlevado && !i.bichoLlevado->EstaVivo();
        estado->tenazas = bicho->TieneItemDeTipo(TPB_TENAZAS);
        return true;
    }
    bool IsSeleccionable(const CBicho* bicho) override {
        const ComporUsuario* c = Compor(bicho);
        return c && (bicho->GetFlags(1) & 0x10u) && bicho->GetVidaMaxima() > 0;
    }
    bool CanUsarMano(const CBicho* objetivo, const CBicho* bicho) override {
        return IsInteractuable(objetivo, bicho) || CanMontarVehiculo(objetivo, bicho) ||
               (bicho && bicho != objetivo && GetInfoEscondite(objetivo));
    }
    // Doors, vehicles the unit may board, and whatever it can take or carry: its take mask, and whether it fits.
    bool GetObjetivoMano(const CBicho* objetivo, const CBicho* bicho, CObjetivoMano* o) override {
        if (!o || !objetivo || !bicho) return false;
        const int32_t tipo = objetivo->GetTipoObjeto();
        if (tipo == TPB_VEHICULO || tipo == TPB_ASCENSOR || tipo == TPB_ASCENSOR_INTERESCENARIOS ||
            tipo == TPB_ASIENTO)
            return GetObjetivoVehiculo(objetivo, bicho, o);
        if (const CInfoEscondite* e = GetInfoEscondite(objetivo)) {
            *o = CObjetivoMano{};
            o->usarMano = o->usarObjeto = true;
            o->datos = true;
            o->lleno = e->ocupantes >= e->capacidad;
            o->soloPequenos = e->soloCanijos != 0;
            o->pequeno = (bicho->GetFlags(1) & CComporEsconditeComun::FLAG_CANIJO) != 0;
            return true;
        }
        if (objetivo->GetTipoObjeto() == TPB_PUERTASECTOR) return GetObjetivoPuertaSector(objetivo, bicho, o);
        if (objetivo->GetTipoObjeto() == TPB_ALAMBRADA || objetivo->GetTipoObjeto() == TPB_ATRIL_METRALLON)
            return GetObjetivoAlambrada(objetivo, bicho, o);
        if (objetivo->GetTipoObjeto() == TPB_VENTANA) return GetObjetivoVentana(objetivo, bicho, o);
        if (objetivo->GetFlags(PALABRA_CONTROL_OFERTA) & OFERTA_DETONADOR) return GetObjetivoDetonador(objetivo, bicho, o);
        // A switch, a radio, a pole, a ladder access or a ladder into another scenario is nothing to take:
        // the hand offers it by the unit's own action alone.
        const bool escalaAOtroEscenario = tipo == TPB_ESCALA && (FindMascarasBicho(objetivo).mascaras[0] & 0x40u);
        if (tipo == TPB_INTERRUPTOR || tipo == TPB_RADIO || tipo == TPB_POSTE || tipo == TPB_ACCESOESCALA ||
            escalaAOtroEscenario) {
            *o = CObjetivoMano{};
            o->usarMano = o->usarObjeto = IsInteractuable(objetivo, bicho);
            o->datos = objetivo->GetDatosTipo() != nullptr;
            return true;
        }
        if (objetivo->GetTipoObjeto() != TPB_PUERTA) return GetObjetivoCarga(objetivo, bicho, o);
        const auto* d = static_cast<const CDatosPuertaMapa*>(objetivo->GetDatosTipo());
        if (!d) return false;
        *o = CObjetivoMano{};
        o->usarMano = IsInteractuable(objetivo, bicho);
        o->usarObjeto = o->usarMano;
        o->derribarPuerta = CanDerribarPuerta(objetivo, bicho);
        o->datos = true;
        o->cerrada = (d->estadoGuardado & 1u) != 0;
        o->barra = (d->estadoGuardado & 2u) != 0;
        o->forzable = d->forzable != 0;
        o->tipoPuerta = d->tipoPuerta;
        o->puedeAbrir = CanUsarPuertaInterfaz(objetivo, bicho);
        o->puedePasar = CanEntrarModoPuerta(objetivo, bicho);
        return true;
    }

    bool CanMeterMira(CBicho* ventana, CBicho* bicho) override {
        return ventana && bicho && ventana->GetTipoObjeto() == TPB_VENTANA && CanDispararDesdeVentana(ventana, bicho, false);
    }
    CBicho* GetVentanaMira(const CBicho* bicho) override {
        auto* c = const_cast<ComporUsuario*>(Compor(bicho));
        const auto* rifle = c ? dynamic_cast<AUDispararRifle*>(c->FindAccionTipo(AUDispararRifle::TIPO)) : nullptr;
        return rifle && rifle->IsMiraEnVentana() ? rifle->GetVentana() : nullptr;
    }

private:
    // An interior door: locked, key lock, shut to all and the forcible lock, as the hand's verb reads them.
    static bool GetObjetivoPuertaSector(const CBicho* objetivo, const CBicho* bicho, CObjetivoMano* o) {
        const auto* c = dynamic_cast<const ComporPuertaSector*>(objetivo->GetComportamiento());
        if (!c) return false;
        const CDatosPuertaSector& d = c->GetDatos();
        *o = CObjetivoMano{};
        o->usarMano = IsInteractuable(objetivo, bicho);
        o->usarObjeto = o->usarMano;
        o->datos = true;
        o->cerrada = d.bloqueada != 0;
        o->llave = d.cerrada != 0;
        o->barra = d.atrancada != 0;
        o->cerrojo2 = d.cerrojoForzable != 0;
        o->forzable = d.forzable != 0;
        o->tipoPuerta = d.tipoPuerta;
        o->puedeAbrir = CanUsarPuertaSector(objetivo, bicho);
        o->puedePasar = o->puedeAbrir;
        return true;
    }

    // A window: the ways out through it the unit's jump action allows (walking and running), and
    // whether the unit may squeeze through it.
    static bool GetObjetivoVentana(const CBicho* objetivo, const CBicho* bicho, CObjetivoMano* o) {
        if (!GetDatosVentana(objetivo)) return false;
        *o = CObjetivoMano{};
        o->datos = true;
        o->usaVentana = CanUsarVentana(objetivo, bicho);
        o->ventanaEntrable = GetBichoEnVentana(objetivo, bicho);
        // No window carries an interaction mask: its own tests say whether the unit may act through it.
        o->usarMano = o->usaVentana || o->ventanaEntrable || IsInteractuable(objetivo, bicho);
        o->usarObjeto = o->usarMano;
        o->verboVentana[0] = GetTipoSaltoVentana(bicho, objetivo, false);
        o->verboVentana[1] = GetTipoSaltoVentana(bicho, objetivo, true);
        return true;
    }

    // A live detonator: the hand disarms it when the unit knows how.
    static bool GetObjetivoDetonador(const CBicho* objetivo, const CBicho* bicho, CObjetivoMano* o) {
        *o = CObjetivoMano{};
        o->usarMano = IsInteractuable(objetivo, bicho);
        o->detonador = CanDesactivarDetonador(objetivo, bicho);
        return true;
    }

    // Barbed wire not yet cut: its interaction word's fence bit offers the cut to a unit with cutters; a
    // heavy gun's stand is used the same way, by a unit that carries the gun.
    static bool GetObjetivoAlambrada(const CBicho* objetivo, const CBicho* bicho, CObjetivoMano* o) {
        *o = CObjetivoMano{};
        o->usarMano = IsInteractuable(objetivo, bicho);
        o->usarObjeto = o->usarMano;
        o->interaccion = GetBitsInteraccion(objetivo);
        o->datos = objetivo->GetDatosTipo() != nullptr;
        return true;
    }

    static bool GetObjetivoCarga(const CBicho* objetivo, const CBicho* bicho, CObjetivoMano* o) {
        const uint32_t mascara = AUCoger::GetMascaraObjeto(objetivo);
        if (!mascara) return false;
        *o = CObjetivoMano{};
        o->usarMano = IsInteractuable(objetivo, bicho);
        // Its use flags meeting the unit's abilities offer its use first (a hung hook is climbed, not taken).
        o->usarObjeto = o->usarMano && IsObjetivoMascaraA(objetivo, bicho, nullptr);
        // Something already held or carried is offered to nobody.
        o->cogerObjeto = o->usarMano && !objetivo->GetPortador() && !objetivo->GetPropietario() &&
                         IsObjetivoMascaraBLugar(objetivo, bicho, nullptr);
        o->flagsCarga = mascara;
        o->cabe = AUCoger::IsObjetoValido(bicho, Compor(bicho), const_cast<CBicho*>(objetivo));
        o->datos = objetivo->GetDatosTipo() != nullptr;
        return true;
    }
};

CFuenteManejablesJugador g_jugador;
IFuenteManejables* g_fuente = &g_jugador;

} // namespace

IFuenteManejables* GetFuenteManejables() {
    return g_fuente;
}

void SetFuenteManejables(IFuenteManejables* fuente) {
    g_fuente = fuente ? fuente : &g_jugador;
}
