// The backpack controller's views: keyboard driving of the unit's vehicle, the kept camera of its
// view and the dramatic cut-ins of its decoy and its remote bombs.
#include "Interfaz/Mando/ControladoresUnidad.h"

#include "Interfaz/Mando/AccionesMapeadas.h"
#include "Interfaz/Mando/AyudasInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/VistasControlador.h"
#include "Interfaz/Visor/CPeticionDramatica.h"
#include "Juego/AccionesUsuario/AUManejarExplosivos.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "utils/Configuracion/CParametrosGlobales.h"

namespace {

// The vehicle keys of the input mapper: left, right, up, down, turbo, super turbo, surface, dive.
enum : int32_t {
    ACCION_VEHICULO_IZQUIERDA = 136,
    ACCION_VEHICULO_DERECHA = 137,
    ACCION_VEHICULO_ARRIBA = 138,
    ACCION_VEHICULO_ABAJO = 139,
    ACCION_VEHICULO_TURBO = 140,
    ACCION_VEHICULO_SUPERTURBO = 141,
    ACCION_EMERGER = 142,
    ACCION_SUMERGIR = 143,
};
// The order's argument bytes 0-7, in this order of actions.
constexpr int32_t kAccionesTeclado[8] = {
    ACCION_VEHICULO_DERECHA, ACCION_VEHICULO_IZQUIERDA, ACCION_VEHICULO_ARRIBA, ACCION_VEHICULO_ABAJO,
    ACCION_VEHICULO_TURBO,   ACCION_EMERGER,            ACCION_SUMERGIR,       ACCION_VEHICULO_SUPERTURBO,
};
// A unit in this state keeps its wheel without taking the keyboard.
constexpr int32_t kEstadoSinTeclado = 34;

bool IsAccion(int32_t accion) {
    const CSupraInterfaz* interfaz = CSupraInterfaz::GetActual();
    return interfaz && interfaz->IsAccionPulsada(accion);
}

} // namespace

CBicho* CControladorMochila::GetVehiculoTeclado() const {
    const CBicho* bicho = m_bicho.Get();
    const COcupacionAsiento* asiento = bicho ? bicho->GetOcupacionAsiento() : nullptr;
    if (!asiento || !asiento->IsDentro() || !asiento->IsConductor()) return nullptr;
    CBicho* vehiculo = asiento->GetVehiculo();
    const COcupacionVehiculo* ocupacion = vehiculo ? vehiculo->GetOcupacionVehiculo() : nullptr;
    if (!ocupacion || vehiculo->GetTipoObjeto() == TPB_ASCENSOR) return nullptr;
    const CInfoVehiculo& info = ocupacion->GetInfo();
    return info.Tiene(0x1) && info.Tiene(CAPV_INTERFAZ) ? vehiculo : nullptr;
}

void CControladorMochila::CompruebaConduccionTeclado() {
    CBicho* bicho = m_bicho.Get();
    if (!bicho) return;
    CBicho* vehiculo = GetVehiculoTeclado();
    if (!m_bConduceTeclado && vehiculo && bicho->m_modoMovimiento != kEstadoSinTeclado) {
        COrdenBicho orden;
        orden.Verbo = V_EMPIEZA_CONTROL_POR_TECLADO;
        orden.SetRef(0, vehiculo);
        m_bConduceTeclado = 1;
        plat::Traza("Interfaz: %s conduce %s con el teclado", bicho->GetNombre(), vehiculo->GetNombre());
        RecibeOrden(orden, false);
    } else if (m_bConduceTeclado && !vehiculo) {
        // The unit left the wheel: its action has already let the keyboard go.
        m_bConduceTeclado = 0;
        plat::Traza("Interfaz: %s deja el teclado del vehiculo", bicho->GetNombre());
    }
}

void CControladorMochila::Activa() {
    CControladorInterfaz::Activa();
    CompruebaConduccionTeclado();
    MuestraCursores();
    ResaltaBichos();
    GuardaCamara();
}

void CControladorMochila::Desactiva() {
    CControladorInterfaz::Desactiva();
    OcultaCursores();
    if (m_bConduceTeclado) {
        m_bConduceTeclado = 0;
        const COcupacionAsiento* asiento = m_bicho.Get() ? m_bicho.Get()->GetOcupacionAsiento() : nullptr;
        COrdenBicho orden;
        orden.Verbo = V_TERMINA_CONTROL_POR_TECLADO;
        orden.SetRef(0, asiento ? asiento->GetVehiculo() : nullptr);
        RecibeOrden(orden, false);
    }
    GuardaCamara();
}

void CControladorMochila::UpdateTeclado() {
    // A unit that took the wheel while selected takes the keyboard then.
    CompruebaConduccionTeclado();
    if (!m_bConduceTeclado && !m_bBuceaTeclado) return;
    uint8_t teclas[8] = {};
    bool direccion = false;
    for (int32_t i = 0; i < 8; ++i) {
        teclas[i] = IsAccion(kAccionesTeclado[i]) ? 1 : 0;
        if (i < 4 && teclas[i]) direccion = true;
    }
    const bool buceo = direccion || teclas[5] || teclas[6];
    COrdenBicho orden;
    for (int32_t i = 0; i < 8; ++i)
        orden.Argumentos[i / 4] |= uintptr_t(teclas[i]) << (8 * (i % 4));
    if (m_bConduceTeclado && direccion) {
        orden.Verbo = V_CONDUCE_SEGUN_TECLADO;
        RecibeOrden(orden, false);
    } else if (m_bBuceaTeclado && buceo) {
        if (m_pActivo) SueltaActivo();
        orden.Verbo = V_BUCEA_SEGUN_TECLADO;
        RecibeOrden(orden, false);
    }
}

void CControladorMochila::GuardaCamara() {
    const CBicho* bicho = m_bicho.Get();
    IVistasControlador& vistas = GetVistasControlador();
    uint32_t giro = 0, inclinacion = 0;
    // Only a view that shows the unit has angles worth returning to.
    if (!bicho || !vistas.IsEnVista(bicho->GetEscenario(), bicho->GetPosicion()) ||
        !vistas.GetAngulos(&giro, &inclinacion))
        return;
    m_anguloCamara[0] = int32_t(giro);
    m_anguloCamara[1] = int32_t(inclinacion);
    m_bCamaraGuardada = 1;
}

bool CControladorMochila::GetCamaraGuardada(uint32_t* giro, uint32_t* inclinacion) const {
    if (!m_bCamaraGuardada) return false;
    *giro = uint32_t(m_anguloCamara[0]);
    *inclinacion = uint32_t(m_anguloCamara[1]);
    return true;
}

bool CControladorMochila::MuestraObjetoDramatica(CBicho* objeto, bool siempre) {
    CBicho* bicho = m_bicho.Get();
    if (!bicho || !objeto) return false;
    IVistasControlador& vistas = GetVistasControlador();
    if (!siempre && vistas.IsEnVista(objeto->GetEscenario(), objeto->GetPosicion())) return false;
    CPeticionDramatica camara;
    camara.tipo = CPeticionDramatica::CAMARA;
    for (int i = 0; i < 3; ++i)
        camara.camara[i] = objeto->GetPosicion()[i];
    camara.sectorCamara = objeto->GetSector();
    camara.escenario = objeto->GetEscenario();
    vistas.GetAngulos(&camara.giro, &camara.inclinacion);
    camara.zoom = 1.0f;
    if (m_bDramatica) vistas.RemoveVista(m_idDramatica);
    m_bDramatica = 0;
    m_idDramatica = -1;
    const int32_t id = vistas.AddVistaCamara(bicho, camara);
    if (id < 0) {
        plat::Traza("Interfaz: %s no tiene vista dramatica para %s", bicho->GetNombre(), objeto->GetNombre());
        return false;
    }
    m_bDramatica = 1;
    m_cuentaDramatica = TICKS_DRAMATICA;
    m_idDramatica = id;
    plat::Traza("Interfaz: %s muestra %s en la vista dramatica %d", bicho->GetNombre(), objeto->GetNombre(),
                int(id));
    return true;
}

bool CControladorMochila::MuestraBombaActivador(int32_t n, bool siempre) {
    const ComporUsuario* compor = GetComporUsuario(m_bicho.Get());
    if (!compor) return false;
    for (CBicho* bomba : compor->GetBombasArmadas()) {
        const auto* d = bomba && bomba->GetTipoObjeto() == TPB_BOMBA_ACT
                            ? static_cast<const CDatosExplosivo*>(bomba->GetDatosTipo())
                            : nullptr;
        if (!d || (d->flags & CDatosExplosivo::EXPLOTADO) || AUManejarExplosivos::GetNumeroBomba(bomba) != n ||
            bomba->GetPortador())
            continue;
        return MuestraObjetoDramatica(bomba, siempre);
    }
    return false;
}

bool CControladorMochila::MuestraSenuelo(bool siempre) {
    const CBicho* bicho = m_bicho.Get();
    const CBicho* activador = bicho ? bicho->GetItemDeTipo(TPB_ACTIVADOR) : nullptr;
    const auto* datos = activador ? static_cast<const CDatosActivador*>(activador->GetDatosTipo()) : nullptr;
    CBicho* senuelo = datos ? datos->senuelo : nullptr;
    // A decoy still in someone's pack has nothing to show.
    if (!senuelo || senuelo->GetPortador()) return false;
    return MuestraObjetoDramatica(senuelo, siempre);
}

void CControladorMochila::UpdateDramatica() {
    if (!m_bDramatica || --m_cuentaDramatica > 0) return;
    GetVistasControlador().RemoveVista(m_idDramatica);
    m_bDramatica = 0;
    m_idDramatica = -1;
}

namespace {

bool IsInterfazConsolas() {
    return g_pParametrosGlobales && g_pParametrosGlobales->m_bInterfazConsolas;
}

} // namespace

void CControladorMochila::UpdateMando() {
    CRegistro32 estado;
    if (!IsInterfazConsolas() || !GetEntradaAplicacion().GetEstadoMando(&estado)) return;
    uint32_t giro = 0, inclinacion = 0;
    const bool vista = GetVistasControlador().GetAngulos(&giro, &inclinacion);
    // The unit's state keeps no aiming or looking of its own yet, so the stick never turns the look.
    m_mando.Update(estado, this, vista ? &giro : nullptr, false, GetVistasControlador().GetMiradaRaton().tick);
}

void CControladorMochila::OnTecla(const CEventoEntrada& evento) {
    if (IsInterfazConsolas()) m_mando.OnEvento(evento, this);
}
