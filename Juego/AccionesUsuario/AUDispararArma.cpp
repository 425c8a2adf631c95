// The hand firearms' phase machine: draw, turn, fire through the weapon in hand, holster; the verbs
// of each weapon kind; the bazooka's differences; the saved form.
#include "Juego/AccionesUsuario/AUDispararArma.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Armas/CArmaEnMano.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>
#include <strings.h>

namespace {

// Drives one weapon kind from draw to holster. An order is matched against the verbs of the
// weapon's table row, a shot stores its target and either fires at once or waits in a turn phase,
// and Tick advances when the weapon in hand or the unit's facing allows it. The phase and the
// stored target are the state these steps share, and each turn phase lies exactly 3 below its shot
// phase. Ending is usually done in two steps: End starts the holstering, and Tick calls it again
// when the weapon has finished.
struct CVerbosArma {
    const char* nombre;
    int32_t tipoArma, tipoAccion;
    int32_t desenfunda, enfunda, aBicho, aPosicion, aDummy;
    // TakeResultado adds bitUso to flagsUso and bitObjetos to flagsObjetos; a 0 leaves that word
    // unchanged.
    uint32_t bitUso, bitObjetos;
};

// Searched by name, weapon kind or action type, and the first match wins, so these three must be
// unique among the rows.
constexpr CVerbosArma kArmas[] = {
    {"PISTOLA", TPB_PISTOLA, 3, V_DESENFUNDA_PISTOLA, V_ENFUNDA_ARMA, V_DISPARA_PISTOLA_A_BICHO,
     V_DISPARA_PISTOLA_A_POSICION, V_DISPARA_PISTOLA_A_DUMMY, 0x40, 0},
    {"METRALLETA", TPB_METRALLETA, 64, V_DESENFUNDA_METRALLETA, V_ENFUNDA_METRALLETA, V_DISPARA_METRALLETA_A_BICHO,
     V_DISPARA_METRALLETA_A_POSICION, V_DISPARA_METRALLETA_A_DUMMY, 0, 0x10},
    {"RIFLECORTO", TPB_RIFLECORTO, 67, V_DESENFUNDA_RIFLECORTO, V_ENFUNDA_RIFLECORTO, V_DISPARA_RIFLECORTO_A_BICHO,
     V_DISPARA_RIFLECORTO_A_POSICION, V_DISPARA_RIFLECORTO_A_DUMMY, 0, 0x40},
    {"ARPON", TPB_ARPON, 60, V_DESENFUNDA_ARPON, V_ENFUNDA_ARPON, V_DISPARA_ARPON_A_BICHO, V_DISPARA_ARPON_A_POSICION,
     V_DISPARA_ARPON_A_DUMMY, 0, 0x04},
    {"SUBFUSIL", TPB_SUBFUSIL, 68, V_DESENFUNDA_SUBFUSIL, V_ENFUNDA_SUBFUSIL, V_DISPARA_SUBFUSIL_A_BICHO,
     V_DISPARA_SUBFUSIL_A_POSICION, V_DISPARA_SUBFUSIL_A_DUMMY, 0, 0x20},
};
// Kept out of kArmas, so the name "BAZOOKA" gives kind 0 and CreaPorTipoAccion(39) gives null;
// this row is reached through the bazooka flag.
constexpr CVerbosArma kBazooka = {"BAZOOKA", TPB_BAZOOKA, 39, V_DESENFUNDA_BAZOOKA, V_ENFUNDA_BAZOOKA,
                                  V_DISPARA_BAZOOKA_A_BICHO, V_DISPARA_BAZOOKA_A_POSICION, V_DISPARA_BAZOOKA_A_DUMMY,
                                  0x800000, 0};

// The flag wins over the kind. A kind without a row, such as 0, gives null, which callers have to
// test for.
const CVerbosArma* Verbos(int32_t tipoArma, bool bazooka) {
    if (bazooka) return &kBazooka;
    for (const CVerbosArma& v : kArmas)
        if (v.tipoArma == tipoArma) return &v;
    return nullptr;
}

// Bits of the unit's status word.
constexpr uint32_t INFO_ACTIVA = 0x20000, INFO_DESENFUNDANDO = 0x8000, INFO_ENFUNDANDO = 0x10000;

} // namespace

int32_t AUDispararArma::GetTipoArmaPorNombre(const char* nombre) {
    if (!nombre) return 0;
    for (const CVerbosArma& v : kArmas)
        if (strcasecmp(nombre, v.nombre) == 0) return v.tipoArma;
    return 0;
}

AUDispararArma* AUDispararArma::CreaPorTipoAccion(int32_t tipoAccion) {
    for (const CVerbosArma& v : kArmas)
        if (v.tipoAccion == tipoAccion) {
            AUDispararArma* a = new (std::nothrow) AUDispararArma();
            if (!a) return nullptr;
            a->Load(nullptr);
            // Must follow Load, which sets the pistol when it has no node. For type 67 the kind is
            // first TPB_PISTOLA and then TPB_RIFLECORTO. The caller receives the new object and
            // owns it.
            a->m_tipoArma = v.tipoArma;
            return a;
        }
    return nullptr;
}

int32_t AUDispararArma::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_INACTIVA;
    m_bEnfundarPendiente = 0;
    LimpiaBlancos();
    m_cuentaEnfundar = 0;
    // No node means the pistol. A text that matches no row gives kind 0, with which GetTipo
    // answers 0 and orders are accepted without effect.
    m_tipoArma = GetTipoArmaPorNombre(nodo ? nodo->GetCadenaPtr("TIPOARMA", "PISTOLA") : "PISTOLA");
    return CAccionUsuario::Load(nodo);
}

int32_t AUDispararArma::GetTipo() const {
    const CVerbosArma* v = Verbos(m_tipoArma, m_bBazooka);
    return v ? v->tipoAccion : 0;
}

CArmaEnMano* AUDispararArma::Arma() const {
    return m_pCompor ? m_pCompor->GetArmaEnMano() : nullptr;
}

// A true answer also guarantees that m_pBicho, m_pCompor and the weapon in hand are not null;
// Dispara, Apunta and EmpiezaEnfundar use them on the strength of it.
bool AUDispararArma::IsApto() const {
    if (!m_pBicho || m_pBicho->GetPadre()) return false;
    // On foot or lying; the harpoon gun is the diver's, fired under water as well.
    const int32_t modo = m_pBicho->m_modoMovimiento;
    if (modo != 1 && modo != 11 && !(modo == POSTURA_BUCEANDO && m_tipoArma == TPB_ARPON)) return false;
    const CContenedorItems* inv = m_pBicho->GetInventario();
    return inv && inv->HasItem(m_tipoArma) && Arma();
}

bool AUDispararArma::HayRondas() const {
    if (!m_pCompor) return false;
    return m_pCompor->GetInfo().publicado.municion[InfoManejable::CPublicado::MUN_BAZOOKA] > 0;
}

void AUDispararArma::LimpiaBlancos() {
    m_bicho.Clear();
    m_duenoDummy.Clear();
    std::memset(m_punto, 0, sizeof m_punto);
    // The sector is what marks a stored point as valid, since 0, 0, 0 could be a real position.
    m_sector = nullptr;
}

// Looks for a unit, then a dummy, then a fixed point. The first two are read at their current
// position, so a moving target is followed while the shooter turns. On false, punto is left
// unwritten.
bool AUDispararArma::GetPuntoBlanco(float* punto) const {
    if (CBicho* b = m_bicho.Get()) {
        std::memcpy(punto, b->GetPosicion(), 3 * sizeof(float));
        return true;
    }
    if (CBicho* d = m_duenoDummy.Get())
        if (CDummy* dummy = GetDummyBicho(d)) {
            std::memcpy(punto, dummy->pos, 3 * sizeof(float));
            return true;
        }
    if (!m_sector) return false;
    std::memcpy(punto, m_punto, sizeof m_punto);
    return true;
}

bool AUDispararArma::Encara(const float* punto) const {
    return IsPuntoDelanteAngBin(m_pBicho, punto, kToleranciaEncaro);
}

bool AUDispararArma::OnNuevaOrden(const COrdenBicho* orden) {
    const CVerbosArma* v = Verbos(m_tipoArma, m_bBazooka);
    // A weapon kind without verbs swallows the order, and does so before the null test.
    if (!v) return true;
    if (!orden) return false;
    const int32_t verbo = orden->Verbo;
    if (verbo == v->desenfunda) {
        Desenfunda();
    } else if (verbo == v->enfunda) {
        // The RAW verbs are accepted whatever the weapon, next to the weapon's own verb.
        Enfunda();
    } else if (verbo == v->aBicho || verbo == V_DISPARA_A_BICHO_RAW) {
        Dispara(FASE_GIRO_BICHO, orden->GetRef<CBicho>(0), nullptr, nullptr, nullptr);
    } else if (verbo == v->aDummy || verbo == V_DISPARA_A_DUMMY_RAW) {
        Dispara(FASE_GIRO_DUMMY, nullptr, orden->GetRef<CDummy>(0), nullptr, nullptr);
    } else if (verbo == v->aPosicion || verbo == V_DISPARA_A_POSICION_RAW) {
        const CPunto3D p = orden->GetPunto(0);
        const float punto[3] = {p.x, p.y, p.z};
        Dispara(FASE_GIRO_PUNTO, nullptr, nullptr, punto, orden->GetRef<CSector>(3));
    } else if (verbo == V_APUNTA_A_DIRECCION) {
        Apunta(*orden);
    } else {
        return false;
    }
    return true;
}

void AUDispararArma::Desenfunda() {
    // A plain draw drops any earlier target; otherwise Tick would fire at it when the draw is
    // over.
    LimpiaBlancos();
    CArmaEnMano* arma = Arma();
    if (!m_pBicho || !arma || !m_pBicho->TieneItemDeTipo(m_tipoArma)) return;
    plat::Traza("Accion de %s: desenfunda el arma %d", m_pBicho->GetNombre(), int(m_tipoArma));
    // Already drawn counts only for this same weapon and when it is not being holstered at the
    // moment; then the action is ready with no new animation.
    if (arma->IsDesenfundada() && !(arma->GetOperacion() == CArmaEnMano::OP_ENFUNDAR &&
                                    arma->GetEstado() == CArmaEnMano::EST_EN_CURSO) &&
        arma->GetArmaActual() == m_tipoArma) {
        m_fase = FASE_LISTA;
    } else {
        // The bazooka skips this because its Start has already selected the weapon.
        if (!m_bBazooka) arma->SetArmaActual(m_tipoArma);
        arma->Desenfundar();
        m_fase = FASE_DESENFUNDANDO;
        Finish(m_pBicho, VOZ_EMPEZAR);
        if (m_pCompor) m_pCompor->SetOcupado(1);
    }
}

void AUDispararArma::Dispara(int32_t giro, CBicho* bicho, CDummy* dummy, const float* punto, CSector* sector) {
    // A hand firearm loses its old target even if the new shot is refused; the bazooka keeps it
    // until the checks below have passed.
    if (!m_bBazooka) LimpiaBlancos();
    const bool apto = IsApto() && (!m_bBazooka || HayRondas());
    // The turn phase tells which argument must be present: 3 needs a unit, 4 a dummy, 5 a sector.
    if (!apto || (giro == FASE_GIRO_BICHO && !bicho) || (giro == FASE_GIRO_DUMMY && !dummy) ||
        (giro == FASE_GIRO_PUNTO && !sector)) {
        plat::Traza("Accion de %s: no puede disparar el arma %d", m_pBicho ? m_pBicho->GetNombre() : "?",
                    int(m_tipoArma));
        Fail(m_pBicho, VOZ_NEGACION);
        return;
    }
    CArmaEnMano* arma = Arma();
    if (!m_bBazooka) arma->SetArmaActual(m_tipoArma);
    LimpiaBlancos();
    if (bicho) m_bicho.Set(bicho);
    if (dummy) m_duenoDummy.Set(dummy->bicho);
    if (punto) {
        std::memcpy(m_punto, punto, sizeof m_punto);
        m_sector = sector;
    }
    plat::Traza("Accion de %s: dispara el arma %d a %s", m_pBicho->GetNombre(), int(m_tipoArma),
                bicho ? bicho->GetNombre() : (dummy ? "un doble" : "un punto"));
    if (!m_bBazooka)
        if (CMotor* motor = m_pBicho->GetMotor()) motor->CancelaMovimientoEspecial();
    float p[3];
    GetPuntoBlanco(p);
    // With a hooked object the unit is not turned and the shot is tried from its present facing.
    const bool sinGiro = m_pBicho->GetObjetoEnganchado() || Encara(p);
    // A draw in progress counts as drawn, so a new shot need not wait for it to finish.
    if (arma->IsDesenfundada() || m_fase == FASE_DESENFUNDANDO) {
        if (!sinGiro) {
            m_pCompor->TurnToPunto(p);
            m_fase = giro;
            return;
        }
        // Adding 3 turns the turn phase into its shot phase: 3 to 6, 4 to 7, 5 to 8. The EFase
        // values must keep that distance.
        if (DisparaAlBlanco(giro + 3)) {
            m_fase = giro + 3;
            m_pCompor->SetOcupado(1);
        } else {
            NoPuedeDisparar();
        }
        return;
    }
    // With the weapon holstered, the turn phase is entered even if the unit already faces the
    // target, so that Tick fires the shot; turn and draw run side by side.
    m_fase = giro;
    if (!sinGiro) m_pCompor->TurnToPunto(p);
    arma->Desenfundar();
}

void AUDispararArma::NoPuedeDisparar() {
    plat::Traza("Accion de %s: el arma %d no alcanza el blanco", m_pBicho ? m_pBicho->GetNombre() : "?",
                int(m_tipoArma));
    m_fase = FASE_LISTA;
    // The bazooka goes back to ready without the refusal voice and with its target still stored.
    if (!m_bBazooka) {
        Fail(m_pBicho, VOZ_NEGACION);
        LimpiaBlancos();
    }
}

// The weapon answers 0 when it takes the shot. The phase is not changed here; callers do that
// after a true answer, so a refusal leaves nothing to undo.
bool AUDispararArma::DisparaAlBlanco(int32_t fase) {
    CArmaEnMano* arma = Arma();
    if (!arma) return false;
    switch (fase) {
    case FASE_DISPARO_BICHO:
        return m_bicho.Get() && arma->DispararABicho(m_bicho.Get(), 1) == 0;
    case FASE_DISPARO_DUMMY: {
        CDummy* d = m_duenoDummy.Get() ? GetDummyBicho(m_duenoDummy.Get()) : nullptr;
        return d && arma->DispararADummy(d, 1) == 0;
    }
    case FASE_DISPARO_PUNTO:
        return m_sector && arma->DispararAPunto(m_punto[0], m_punto[1], m_punto[2], 1) == 0;
    default:
        return false;
    }
}

void AUDispararArma::Apunta(const COrdenBicho& orden) {
    if (!IsApto() || !orden.GetRef<CSector>(3)) return;
    // Aiming needs a weapon that is being drawn, is ready or is already aiming. In other phases
    // the order has no effect, though OnNuevaOrden still reports it as handled.
    if (m_fase != FASE_DESENFUNDANDO && m_fase != FASE_LISTA && m_fase != FASE_APUNTANDO) return;
    // Aiming stores no target, so the turn ends in FASE_LISTA without a shot.
    LimpiaBlancos();
    const CPunto3D p = orden.GetPunto(0);
    const float punto[3] = {p.x, p.y, p.z};
    m_pCompor->TurnToPunto(punto);
    m_fase = FASE_APUNTANDO;
}

void AUDispararArma::EmpiezaEnfundar() {
    if (m_pCompor) m_pCompor->SetOcupado(0);
    // The weapon is asked only if the unit is fit, but the phase advances either way, so an unfit
    // unit can still reach the end of the action.
    if (IsApto()) Arma()->PideEnfundar();
    m_bEnfundarPendiente = 0;
    m_cuentaEnfundar = 0;
    m_fase = FASE_ENFUNDANDO;
    if (m_bBazooka) PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
}

void AUDispararArma::Enfunda() {
    // In aggressive mode End makes the action inactive at once, without holstering the weapon.
    if (m_pCompor && m_pCompor->IsModoAgresivo()) {
        End(FIN_PROPIO);
        return;
    }
    if (!IsApto() || m_fase == FASE_FIN_ENFUNDADO) return;
    LimpiaBlancos();
    if (m_fase == FASE_DESENFUNDANDO) {
        // A draw is not interrupted: the request is noted, and Tick starts the holstering when the
        // draw is done.
        m_bEnfundarPendiente = 1;
        return;
    }
    EmpiezaEnfundar();
}

void AUDispararArma::Tick() {
    PreTick();
    CArmaEnMano* arma = Arma();
    if (!m_pCompor || !arma) return;
    switch (m_fase) {
    case FASE_DESENFUNDANDO:
        if (arma->GetEstado() != CArmaEnMano::EST_TERMINADO) break;
        // A noted holster request comes before any target. A target still stored goes through
        // Dispara again, so fitness and rounds are tested anew.
        if (m_bEnfundarPendiente)
            EmpiezaEnfundar();
        else if (m_bicho.Get())
            Dispara(FASE_GIRO_BICHO, m_bicho.Get(), nullptr, nullptr, nullptr);
        else if (m_duenoDummy.Get() && GetDummyBicho(m_duenoDummy.Get()))
            Dispara(FASE_GIRO_DUMMY, nullptr, GetDummyBicho(m_duenoDummy.Get()), nullptr, nullptr);
        else if (m_sector) {
            // Copied because Dispara clears m_punto before it reads its argument; passing the
            // member itself would fire at 0, 0, 0.
            const float p[3] = {m_punto[0], m_punto[1], m_punto[2]};
            Dispara(FASE_GIRO_PUNTO, nullptr, nullptr, p, m_sector);
        } else
            m_fase = FASE_LISTA;
        break;
    case FASE_GIRO_BICHO:
    case FASE_GIRO_DUMMY:
    case FASE_GIRO_PUNTO: {
        float p[3];
        if (!GetPuntoBlanco(p)) {
            // The target left the world while the unit turned.
            m_fase = FASE_LISTA;
            break;
        }
        // A draw still under way is replaced by the shot.
        if (!Encara(p) || !IsApto() || (m_bBazooka && !HayRondas())) break;
        // The new phase is kept in a local until the weapon has accepted the shot.
        const int32_t fase = m_fase + 3;
        if (!DisparaAlBlanco(fase)) {
            // Out of reach or out of the line of fire once faced: refused as a shot that needs no turn
            // is, not left to end as if it had gone off.
            NoPuedeDisparar();
            break;
        }
        m_fase = fase;
        // The weapon has taken the shot by now, so the target is no longer needed.
        LimpiaBlancos();
        if (fase == FASE_DISPARO_BICHO) m_pCompor->SetOcupado(1);
        break;
    }
    case FASE_DISPARO_BICHO:
    case FASE_DISPARO_DUMMY:
    case FASE_DISPARO_PUNTO:
        // The shot phase lasts as long as the weapon is busy; a holster request noted earlier is
        // honoured straight after it.
        if (arma->GetEstado() == CArmaEnMano::EST_EN_CURSO) break;
        LimpiaBlancos();
        m_fase = FASE_LISTA;
        if (m_bEnfundarPendiente) EmpiezaEnfundar();
        break;
    case FASE_APUNTANDO:
        if (m_pCompor->GetEstadoMovimiento() != 1) m_fase = FASE_LISTA;
        break;
    case FASE_ENFUNDANDO:
        // With kTicksEnfundar at 3, three ticks raise the count from 0 to 3 and the fourth changes
        // phase; the weapon's state is first looked at on the fifth.
        if (m_cuentaEnfundar == kTicksEnfundar)
            m_fase = FASE_FIN_ENFUNDADO;
        else
            ++m_cuentaEnfundar;
        break;
    case FASE_FIN_ENFUNDADO:
        if (arma->GetEstado() == CArmaEnMano::EST_EN_CURSO) break;
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        // Called in FASE_FIN_ENFUNDADO, so End takes its final branch and releases the weapon.
        End(FIN_PROPIO);
        break;
    default:
        break;
    }
}

void AUDispararArma::End(int32_t modo) {
    LimpiaBlancos();
    CArmaEnMano* arma = Arma();
    // Full release, shared by the immediate ending and the one after holstering.
    auto suelta = [&] {
        if (arma) arma->Suelta();
        m_fase = FASE_INACTIVA;
        m_bEnfundarPendiente = 0;
        if (m_pCompor) m_pCompor->SetOcupado(0);
    };
    // A hand firearm is let go at once on death or on an order to run, with no holstering.
    if (!m_bBazooka && (modo == FIN_MUERTE || modo == FIN_ORDEN_CORRER)) {
        if (modo == FIN_ORDEN_CORRER && m_pCompor) m_pCompor->StopAnimacion();
        suelta();
        return;
    }
    if (m_pCompor && m_pCompor->IsModoAgresivo()) {
        // Aggressive mode ends just the action: the weapon is not released and the unit's busy
        // mark is not touched.
        m_fase = FASE_INACTIVA;
        m_bEnfundarPendiente = 0;
        return;
    }
    if (m_fase == FASE_FIN_ENFUNDADO) {
        if (m_pCompor && (!m_bBazooka || modo != FIN_MUERTE)) {
            m_pCompor->StopAnimacion();
            // A unit at a window resumes its looking-out animation, and its dummy, if it has one,
            // is given the same one to match.
            if (m_pBicho && GetPosVentanaBicho(m_pBicho, nullptr)) {
                m_pCompor->PlayAnimacion(ANIM_MIRAR_POR_VENTANA);
                if (CDummy* d = GetDummyBicho(m_pBicho)) d->PlayAnimacion(ANIM_MIRAR_POR_VENTANA, -1.0f);
            }
        }
        suelta();
        return;
    }
    // Holstering already under way is left to Tick; starting it again would reset its count.
    if (m_fase == FASE_ENFUNDANDO || m_fase == FASE_INACTIVA) return;
    EmpiezaEnfundar();
}

void AUDispararArma::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info || !m_pBicho) return;
    const CVerbosArma* v = Verbos(m_tipoArma, m_bBazooka);
    const CContenedorItems* inv = m_pBicho->GetInventario();
    // These bits tell that the unit carries the weapon, whether or not the action is active.
    if (v && inv && inv->HasItem(m_tipoArma)) {
        info->flagsUso |= v->bitUso;
        info->flagsObjetos |= v->bitObjetos;
    }
    if (m_fase != FASE_INACTIVA) info->flagsUnidad |= INFO_ACTIVA;
    if (m_fase == FASE_DESENFUNDANDO) info->flagsUnidad |= INFO_DESENFUNDANDO;
    // Set in the last holster phase, not during the ticks counted before it.
    if (m_fase == FASE_FIN_ENFUNDADO) info->flagsUnidad |= INFO_ENFUNDANDO;
}

int32_t AUDispararArma::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // A failed read or write also detaches the action from its unit, so later calls find null
    // pointers and do nothing with it.
    auto falla = [this] {
        LimpiaBlancos();
        m_pBicho = nullptr;
        m_pCompor = nullptr;
        m_bCargada = 0;
        return 1;
    };
    // References pass through local pointers, so on loading the members are set only after the
    // checks below have passed.
    CBicho* bicho = m_bicho.Get();
    CBicho* dueno = m_duenoDummy.Get();
    // The dummy's owner is in the stream only when this flag is 1, so the flag has to be read
    // before it.
    uint32_t hayDummy = dueno ? 1 : 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) || SerializeU8(bEscribe, &m_bEnfundarPendiente, flujo) ||
        SerializeI32(bEscribe, &m_cuentaEnfundar, flujo) || SerializeRefBicho(bEscribe, &bicho, flujo) ||
        SerializeU32(bEscribe, &hayDummy, flujo) || hayDummy > 1 ||
        (hayDummy && SerializeRefBicho(bEscribe, &dueno, flujo)) ||
        SerializeDato12(bEscribe, m_punto, &m_sector, flujo))
        return falla();
    // The bazooka's kind is not saved, since its constructor sets it; both classes therefore have
    // different layouts.
    if (!m_bBazooka && SerializeI32(bEscribe, &m_tipoArma, flujo)) return falla();
    if (bEscribe) return 0;
    // Loaded values must fit the phase machine: phase 0 to 11, holster count 0 to 3, and a dummy's
    // owner that still has its dummy. Kind 0 is allowed, as Load can produce it from an unknown
    // text.
    if (m_fase < FASE_INACTIVA || m_fase > FASE_FIN_ENFUNDADO || m_bEnfundarPendiente > 1 || m_cuentaEnfundar < 0 ||
        m_cuentaEnfundar > kTicksEnfundar || (hayDummy && (!dueno || !GetDummyBicho(dueno))) ||
        (!m_bBazooka && m_tipoArma != 0 && !Verbos(m_tipoArma, false)))
        return falla();
    m_bicho.Set(bicho);
    m_duenoDummy.Set(hayDummy ? dueno : nullptr);
    return 0;
}

// The bazooka.

AUBazooka::AUBazooka() : AUDispararArma(true) {
    m_tipoArma = TPB_BAZOOKA;
}

// Calls CAccionUsuario::Load directly: the parent's version would take the kind from "TIPOARMA"
// and replace the bazooka with a pistol by default.
int32_t AUBazooka::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_INACTIVA;
    m_bEnfundarPendiente = 0;
    LimpiaBlancos();
    m_cuentaEnfundar = 0;
    m_tipoArma = TPB_BAZOOKA;
    return CAccionUsuario::Load(nodo);
}

void AUBazooka::Start(const COrdenBicho* orden) {
    // Selects the bazooka before the order is handled, because Desenfunda and Dispara leave the
    // current weapon alone for it.
    if (CArmaEnMano* arma = Arma()) arma->SetArmaActual(TPB_BAZOOKA);
    m_fase = FASE_INACTIVA;
    LimpiaBlancos();
    OnNuevaOrden(orden);
}
