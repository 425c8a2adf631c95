// A strategic position's record: its name, place, angle and the entity it may follow.
#include "Juego/Contratos/RegistrosMapa.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/GradosDato.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>
#include <cstring>

void CPosicionEstrategica::SetNombre(const char* texto) {
    // Cuts the text to 31 characters and zero-fills the rest; null counts as empty. The receiver
    // below gets the cut copy, so both names agree.
    std::strncpy(nombre, texto ? texto : "", sizeof(nombre) - 1);
    nombre[sizeof(nombre) - 1] = 0;
    tieneNombre = 1;
    CReceptorMensajes::SetNombre(nombre);
}

namespace {

// The logical states a position's posture may name, by number; the window postures are 3, 7 and 8.
constexpr const char* kPosturas[] = {"NORMAL",           "ARRODILLADO",  "TUMBADO",
                                     "VENTANA_ABAJO",    "AGACHADO",     "PARAPETADO_ABAJO",
                                     "MEDIA_ALTURA",     "VIGILANDO_VENTANA", "BUSCANDO_EN_VENTANA"};
// Saved games store the posture as its index in this table, so new names belong at the end;
// reordering would change the meaning of old saves.
constexpr int32_t NUM_POSTURAS = int32_t(sizeof kPosturas / sizeof kPosturas[0]);

bool IsPosturaVentana(int32_t postura) {
    return postura == 3 || postura == 7 || postura == 8;
}

} // namespace

// Clears names and references first, then reads the node. A return of 1 leaves cargada at 0, while
// a null node is accepted as an empty, loaded position.
int32_t CPosicionEstrategica::Load(CNodoEtiqueta* nodo) {
    cargada = tieneNombre = 0;
    nombre[0] = nombreEnlace[0] = nombreTransfer[0] = nombreZona[0] = 0;
    escenarioZona = -1;
    modoPostura = 0;
    estrategico = 0;
    objetoTransfer = nullptr;
    CReceptorMensajes::SetNombre("");
    sector = nullptr;
    enlace = nullptr;
    if (!nodo) {
        cargada = 1;
        return 0;
    }
    if (nodo->GetHijo("NOMBRE")) {
        nodo->GetNombre32("NOMBRE", nombre, "");
        tieneNombre = 1;
        CReceptorMensajes::SetNombre(nombre);
    }
    double grados = 0.0;
    if (!LeeGradosDato(nodo, "ANGULO", "Posicion", &grados)) return 1;
    // A full turn is 2^32 units, so 90 degrees becomes 1073741824. fmod keeps the sign, and going
    // through int64_t lets a negative angle wrap: -90 becomes -1073741824 and then 3221225472, the
    // same as 270.
    angulo = static_cast<uint32_t>(static_cast<int64_t>(std::fmod(grados, 360.0) * 2147483648.0 / 180.0));
    CNodoEtiqueta* pos = nodo->GetHijo("POS");
    CNodoEtiqueta* xyz = pos ? pos->GetHijo("XYZ") : nullptr;
    // The place is compulsory: a scenario name and exactly three coordinates, or the position is
    // refused.
    if (!pos || !pos->GetHijo("ESC") || !xyz || xyz->GetNumItems() != 3) return 1;
    char esc[32];
    pos->GetCadena("ESC", esc, sizeof(esc), "");
    escenario = GetServiciosMundo()->GetNumEscenario(esc);
    if (escenario < 0) return 1;
    xyz->ToVector3(this->pos);
    sector = GetServiciosMundo()->GetSectorBajo(escenario, this->pos);
    estrategico = nodo->GetInt("ESTRATEGICO", 0);
    nodo->GetNombre32("ENLACE", nombreEnlace, "");
    sigueEnlace = nodo->GetBool("SIGUE_ENLACE", false);
    if (nodo->GetHijo("ESTADO_LOGICO")) {
        char postura[32];
        nodo->GetCadena("ESTADO_LOGICO", postura, sizeof postura, "");
        // -1 marks "not found yet" during the search. It is put back to 0 before failing, so the
        // record does not keep a posture outside the table.
        modoPostura = -1;
        for (int32_t i = 0; i < NUM_POSTURAS; ++i)
            if (std::strcmp(postura, kPosturas[i]) == 0) modoPostura = i;
        if (modoPostura < 0) {
            plat::Traza("Posicion: %s: ESTADO_LOGICO %s no es un estado", nombre, postura);
            modoPostura = 0;
            return 1;
        }
    }
    nodo->GetNombre32("TRANSFER", nombreTransfer, "");
    ActualizaTransfer();
    // The target zone is a pair, zone name and then scenario. The name is kept only when the
    // scenario is known; otherwise it stays empty, which Serialize reads as no zone.
    if (const CNodoEtiqueta* z = nodo->GetHijo("ZONA_TARGET"); z && z->GetNumItems() == 2) {
        char esc2[32];
        z->GetItem(1)->ToCadena(esc2, sizeof esc2);
        escenarioZona = GetServiciosMundo()->GetNumEscenario(esc2);
        if (escenarioZona >= 0) z->GetItem(0)->ToNombre32(nombreZona);
    }
    cargada = 1;
    return 0;
}

// Looks the unit up afresh from its stored name, so it can be called again when the pointer may be
// out of date. An empty name clears it.
void CPosicionEstrategica::ActualizaTransfer() {
    objetoTransfer = nombreTransfer[0] ? GetServiciosMundo()->BuscaBicho(nombreTransfer) : nullptr;
}

void CPosicionEstrategica::AjustaVentana() {
    // Applies to the window postures alone, and needs a transfer object that stands in a sector.
    // Place, sector and scenario are then taken together so that they describe the same spot.
    if (!IsPosturaVentana(modoPostura) || !objetoTransfer || !objetoTransfer->GetSector()) return;
    std::memcpy(pos, objetoTransfer->GetPosicion(), sizeof pos);
    sector = objetoTransfer->GetSector();
    escenario = objetoTransfer->GetEscenario();
}

// One path for both directions: e nonzero writes, 0 reads. Units are stored by name and looked up
// again on reading. The name of the linked unit and the follow flag are not in the record, so
// reading a save leaves them as they are.
int32_t CPosicionEstrategica::Serialize(int32_t e, CFlujoGrabacion* f) {
    // The fixed block: flags, the strategic word, the names of the position, its holder and its target
    // zone, posture, the zone's scenario and the angle; then its place, its transfer and the unit that
    // reserved it.
    uint8_t bytes[4] = {cargada, tieneNombre, uint8_t(flags & 1u), 0};
    // Hides the member of the same name, so the number read can be checked before the member
    // changes. The flags and the zone, holder and reservation names wait in locals too, while the
    // position's own name, posture and angle go straight into the members.
    int32_t escenarioZona = this->escenarioZona;
    char duenio[32] = {}, zona[32] = {}, reserva[32] = {};
    if (e) std::memcpy(zona, nombreZona, sizeof zona);
    if (e && ocupante) std::snprintf(duenio, sizeof duenio, "%s", ocupante->GetNombre());
    if (e && reservadaPor) std::snprintf(reserva, sizeof reserva, "%s", reservadaPor->GetNombre());
    int32_t r = SerializeDatos(f, e, bytes, 4) | SerializeI32(e, &estrategico, f) |
                SerializeNombre32(e, nombre, f) | SerializeNombre32(e, duenio, f) | SerializeNombre32(e, zona, f) |
                SerializeI32(e, &modoPostura, f) | SerializeI32(e, &escenarioZona, f) | SerializeU32(e, &angulo, f);
    if (r) return 1;
    // Checks what was read before it is used as an index: posture 0 to 8, flag bytes 0 or 1, and a
    // zone scenario that is -1 or exists in the world.
    if (!e && (modoPostura < 0 || modoPostura >= NUM_POSTURAS || bytes[0] > 1 || bytes[1] > 1 || bytes[2] > 1 ||
               escenarioZona < -1 || (escenarioZona >= 0 && !GetServiciosMundo()->IsEscenarioValido(escenarioZona))))
        return 1;
    if (SerializeF32s(e, pos, 3, f) != 0 || SerializeRefEnte(e, &sector, f) != 0 ||
        SerializeNombre32(e, nombreTransfer, f) != 0 || SerializeNombre32(e, reserva, f) != 0)
        return 1;
    if (!e) {
        // A name the world does not know is a damaged record: read as none, the next save would lose it.
        CBicho* leidoOcupante = duenio[0] ? GetServiciosMundo()->BuscaBicho(duenio) : nullptr;
        CBicho* leidaReserva = reserva[0] ? GetServiciosMundo()->BuscaBicho(reserva) : nullptr;
        if ((duenio[0] && !leidoOcupante) || (reserva[0] && !leidaReserva)) {
            plat::Traza("Posicion %s: ocupante \"%s\" o reserva \"%s\" inexistentes en la partida", nombre, duenio,
                        reserva);
            return 1;
        }
        cargada = bytes[0];
        tieneNombre = bytes[1];
        // Bit 0 is the one flag that is saved; the others keep their present value. With flags 6
        // and a saved 1 the result is 7.
        flags = uint8_t((flags & ~1u) | bytes[2]);
        CReceptorMensajes::SetNombre(nombre);
        // The scenario is not saved but derived from the sector, so it must come after the sector
        // reference is read; without a sector it is -1.
        escenario = sector ? GetServiciosMundo()->GetEscenarioSector(sector) : -1;
        // The holder, the unit on its way to take the place and the transfer come back by name: a unit
        // walking there keeps its reservation, and a holder who took the place keeps none.
        ocupante = leidoOcupante;
        reservadaPor = leidaReserva;
        std::memcpy(nombreZona, zona, sizeof nombreZona);
        nombreZona[sizeof nombreZona - 1] = 0;
        // An empty zone name forces the scenario to -1, so the two are set or absent together.
        this->escenarioZona = nombreZona[0] ? escenarioZona : -1;
        ActualizaTransfer();
    }
    return 0;
}

// Clears the link when no name is set. The prisons count a position with a null link as a free
// cell, so this call also decides which cells are taken.
void CPosicionEstrategica::ActualizaEnlace() {
    enlace = nombreEnlace[0] ? GetServiciosMundo()->BuscaBicho(nombreEnlace) : nullptr;
}

void CPosicionEstrategica::ActualizaPosicion() {
    // A position that does not follow, or whose link has not been resolved, stays where it is;
    // ActualizaEnlace therefore has to run first.
    if (!sigueEnlace || !enlace) return;
    for (int i = 0; i < 3; i++)
        pos[i] = enlace->GetPosicion()[i];
    sector = enlace->GetSector();
}
