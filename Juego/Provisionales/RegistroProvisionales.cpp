// The builders of the registered classes whose subsystems are not built yet, filled into the entries
// the registry keeps for them by name.
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Provisionales/AccionesUsuario.h"
#include "Juego/Provisionales/Animadores.h"
#include "Juego/Provisionales/Comportamientos.h"
#include "Juego/Provisionales/Modelos.h"
#include "Juego/Provisionales/Motores.h"
#include "Juego/Provisionales/Sentidos.h"

namespace {

// A name the registry does not hold is left alone: the registry's own check finds the entry that
// stayed without a builder.
template <class Base, class Clase>
void Registra(CEntradaFactoria<Base>* (*busca)(const char*), const char* nombre) {
    if (CEntradaFactoria<Base>* e = busca(nombre)) e->factoria = &FabricaPorDefecto<Base, Clase>;
}

} // namespace

void RegistraClasesProvisionales() {

    Registra<Olfato, OlfatoProvisional>(FindEntradaOlfato, "Olfato");

    Registra<CMotor, MotorOrugas>(FindEntradaMotor, "MotorOrugas");

    Registra<CModelo, ModeloWILLIS>(FindEntradaModelo, "WILLIS");
    Registra<CModelo, ModeloL3000>(FindEntradaModelo, "L3000");
    Registra<CModelo, ModeloCAMION_JAPO>(FindEntradaModelo, "CAMION_JAPO");
    Registra<CModelo, ModeloPANZER3>(FindEntradaModelo, "PANZER3");
    Registra<CModelo, ModeloTIGER>(FindEntradaModelo, "TIGER");
    Registra<CModelo, ModeloTANKE97>(FindEntradaModelo, "TANKE97");
    Registra<CModelo, ModeloPATRULLERA>(FindEntradaModelo, "PATRULLERA");
    Registra<CModelo, ModeloBARCAZA>(FindEntradaModelo, "BARCAZA");
    Registra<CModelo, ModeloT18>(FindEntradaModelo, "T18");
    Registra<CModelo, ModeloSDK>(FindEntradaModelo, "SDK");
    Registra<CModelo, ModeloFOCO>(FindEntradaModelo, "FOCO");
    Registra<CModelo, ModeloLANCHA_MOTORA>(FindEntradaModelo, "LANCHA_MOTORA");
    Registra<CModelo, ModeloZODIAK>(FindEntradaModelo, "ZODIAK");
    Registra<CModelo, ModeloANFIBIO>(FindEntradaModelo, "ANFIBIO");
    Registra<CModelo, ModeloASCENSOR>(FindEntradaModelo, "ASCENSOR");
    Registra<CModelo, ModeloAVION_CAZA>(FindEntradaModelo, "AVION_CAZA");
    Registra<CModelo, ModeloCANON_ARRASTRABLE>(FindEntradaModelo, "CANON_ARRASTRABLE");
    Registra<CModelo, ModeloSIDECAR>(FindEntradaModelo, "SIDECAR");
    Registra<CModelo, ModeloSDK_DESCUBIERTO>(FindEntradaModelo, "SDK_DESCUBIERTO");
    Registra<CModelo, ModeloVEHICULO_QUITAMINAS>(FindEntradaModelo, "VEHICULO_QUITAMINAS");
    Registra<CModelo, ModeloTANQUE_DESCUBIERTO>(FindEntradaModelo, "TANQUE_DESCUBIERTO");

    Registra<CComportamiento, ComporTanque>(FindEntradaCompor, "ComporTanque");
    Registra<CComportamiento, ComporEscotilla>(FindEntradaCompor, "ComporEscotilla");
    Registra<CComportamiento, ComporConductorAleman>(FindEntradaCompor, "ComporConductorAleman");
    Registra<CComportamiento, ComporEscondite>(FindEntradaCompor, "ComporEscondite");
    Registra<CComportamiento, ComporCopilotoAleman>(FindEntradaCompor, "ComporCopilotoAleman");
    Registra<CComportamiento, ComporEsconditeFosa>(FindEntradaCompor, "ComporEsconditeFosa");
    Registra<CComportamiento, ComporPatrullera>(FindEntradaCompor, "ComporPatrullera");
    Registra<CComportamiento, ComporConductorPatrullera>(FindEntradaCompor, "ComporConductorPatrullera");
    Registra<CComportamiento, ComporRampa>(FindEntradaCompor, "ComporRampa");
    Registra<CComportamiento, ComporAsiento>(FindEntradaCompor, "ComporAsiento");
    Registra<CComportamiento, ComporAsientoEscondite>(FindEntradaCompor, "ComporAsientoEscondite");
    Registra<CComportamiento, ComporCanonArrastrable>(FindEntradaCompor, "ComporCanonArrastrable");

    Registra<CAccionUsuario, AUUsarArmaEstatica>(FindEntradaAU, "AUUsarArmaEstatica");
    Registra<CAccionUsuario, AUEsconderse>(FindEntradaAU, "AUEsconderse");
    Registra<CAccionUsuario, AUTreparCable>(FindEntradaAU, "AUTreparCable");
    Registra<CAccionUsuario, AUApostarse>(FindEntradaAU, "AUApostarse");

}
