// The medkit's walk, heal and animation; the suits and uniforms; the gas mask; and their saved forms.
#include "Juego/AccionesUsuario/AccionesEquipo.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// The medkit gets the first message when a charge is used. The patient gets the other two as a
// pair around the heal, and Cura sends the closing one itself when there is no animation to wait
// for.
constexpr int32_t MSG_BOTIQUIN_USADO = 109, MSG_EMPIEZA_CURA = 110, MSG_TERMINA_CURA = 111;
constexpr int32_t PUNTO_MANEJO = 2;
// The patient's captivity word, whose first bit asks for a full heal.
constexpr int PALABRA_CAUTIVERIO = 4;
constexpr uint32_t CAUT_CURA_TOTAL = 0x1;
constexpr uint32_t USO_BOTIQUIN = 0x80000;
constexpr uint32_t ESTADO2_TRAJES = 0x2000000, ESTADO2_MASCARA = 0x1;
constexpr uint32_t OBJETOS_MASCARA = 0x1000000;

// The first inventory object of a kind that passes the test, in inventory order.
template <class F> CBicho* PrimeroDeTipo(const CBicho* b, int32_t tipo, F prueba) {
    const CContenedorItems* inv = b ? b->GetInventario() : nullptr;
    if (!inv) return nullptr;
    // Null entries, entries without an object and those flagged as set apart are skipped. The test
    // runs last, so it only ever sees a real object of the right kind.
    for (const CEntradaItem* e : inv->GetLista())
        if (e && e->objeto && !(e->flags & CContenedorItems::FLAG_APARTADO) &&
            e->objeto->GetTipoObjeto() == tipo && prueba(e->objeto))
            return e->objeto;
    return nullptr;
}

// The pointer leads into the medkit's own data, so a later read through it sees the charges as
// they are then. The kind is not checked here: pass only what BuscaBotiquin returns, or null,
// which gives null back.
int32_t* Usos(CBicho* botiquin) {
    return botiquin ? static_cast<int32_t*>(botiquin->GetDatosTipo()) : nullptr;
}

const CDatosTrajeMapa* DatosTraje(const CBicho* traje) {
    return traje && traje->GetTipoObjeto() == TPB_TRAJEGENERICO
               ? static_cast<const CDatosTrajeMapa*>(traje->GetDatosTipo())
               : nullptr;
}

// The variant of a suit: the rank of a uniform, 0 for every other suit.
int32_t VarianteTraje(const CDatosTrajeMapa& d) {
    // The rank of other suits is ignored, so whatever it holds they still match the 0 that the
    // verb table gives them.
    return d.tipoTraje == CDatosTrajeMapa::UNIFORME ? d.rango : 0;
}

// The gas mask's two in-use words: its own and its behaviour's.
int32_t* UsoMascara(CBicho* mascara) {
    // Callers write through this pointer to mark the mask as worn or free. Null or an object of
    // another kind gives null, which lets them test the search and the kind in one step.
    return mascara && mascara->GetTipoObjeto() == TPB_MASCARA_ANTIGAS
               ? static_cast<int32_t*>(mascara->GetDatosTipo())
               : nullptr;
}

// The object must not be null. Take it out of its owner's inventory first, as Cura does, and do
// not use it after this call.
void Borra(CBicho* objeto) {
    objeto->SetPintable(0);
    if (CMundo* m = GetMundo()) m->RemoveBicho(objeto);
}

} // namespace

// --- the medkit --------------------------------------------------------------------------------------

void AUUsarBotiquin::Limpia() {
    // Full reset, used for clearing, loading and rejected saves. End is narrower: it leaves the
    // patient and the counter as they are.
    m_fase = FASE_QUIETO;
    m_paciente.Set(nullptr);
    m_contador = 0;
    m_bCurado = 0;
}

void AUUsarBotiquin::Clear() {
    Limpia();
    CAccionUsuario::Clear();
}

int32_t AUUsarBotiquin::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

CBicho* AUUsarBotiquin::BuscaBotiquin() const {
    // Any medkit will do here, whatever its charges; Cura is the one that reads them.
    return PrimeroDeTipo(m_pBicho, TPB_BOTIQUIN, [](CBicho*) { return true; });
}

void AUUsarBotiquin::RestauraVida(CBicho* paciente) {
    if (!paciente) return;
    const int32_t max = paciente->GetVidaMaxima();
    // The mark on the patient overrides the quarter rule, and his present life does not matter.
    if (paciente->GetFlags(PALABRA_CAUTIVERIO) & CAUT_CURA_TOTAL) {
        paciente->SetVida(max);
        return;
    }
    // The quarter is a whole-number division. With a maximum of 110 it is 27: a life of 50 becomes
    // 77, while 90 would reach 117 and is held at 110.
    const int32_t vida = paciente->GetVida() + max / 4;
    paciente->SetVida(vida < max ? vida : max);
}

// Returns false only for a missing order or another verb. A heal order that cannot be carried out
// still returns true, because it was this action's to handle.
bool AUUsarBotiquin::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || orden->Verbo != V_CURA_A_BICHO) return false;
    if (!m_pCompor || !m_pBicho) return true;
    m_pCompor->SetOcupado(1);
    // A heal in progress is not interrupted or redirected: the new order is taken and dropped, and
    // the current patient stays.
    if (m_fase == FASE_CURANDO) return true;
    CBicho* paciente = orden->GetRef<CBicho>(0);
    if (!paciente) return true;
    m_paciente.Set(paciente);
    // Healing oneself needs no walk or turn, so the charge is used within the order itself.
    if (paciente == m_pBicho) {
        plat::Traza("Accion de %s: se cura", m_pBicho->GetNombre());
        Cura();
        return true;
    }
    // The walk can be refused in two ways: by a result other than 0, or by a movement state that
    // is already failed right after the call. Both must be tested before the walking phase is set,
    // or the unit would announce a walk that never began.
    if (m_pCompor->GoToBicho(paciente, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                             PUNTO_MANEJO) != 0 ||
        m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
        plat::Traza("Accion de %s: no llega a curar a %s", m_pBicho->GetNombre(), paciente->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return true;
    }
    plat::Traza("Accion de %s: va a curar a %s", m_pBicho->GetNombre(), paciente->GetNombre());
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_YENDO;
    return true;
}

// Uses one charge and starts the heal. It is reached from the order when the unit heals itself and
// from Tick once the unit has turned to the patient; both have already checked the unit and its
// behaviour, which are used here unchecked.
void AUUsarBotiquin::Cura() {
    CBicho* paciente = m_paciente.Get();
    CBicho* botiquin = BuscaBotiquin();
    int32_t* usos = Usos(botiquin);
    // Without charges the unit stays at the patient, trying again every tick.
    if (!paciente || !usos || *usos == 0) return;
    botiquin->RecibeMensaje(MSG_BOTIQUIN_USADO, nullptr);
    // The charges are read again because the medkit's handling of the message may have changed
    // them. If that was the last one, the empty kit leaves the inventory before it leaves the
    // world, and its name is traced while it still exists.
    if (*usos == 0) {
        plat::Traza("Accion de %s: gasta el botiquin %s", m_pBicho->GetNombre(), botiquin->GetNombre());
        m_pBicho->DropItem(botiquin);
        Borra(botiquin);
    }
    paciente->RecibeMensaje(MSG_EMPIEZA_CURA, nullptr);
    const int32_t anim = paciente == m_pBicho ? ANIM_CURARSE : ANIM_CURAR;
    // Outside posture mode 0, or without the animation, the heal is completed in this same call.
    // The patient still gets both messages, so his side sees the same sequence as in an animated
    // heal.
    if (m_pCompor->GetModoPostura() != 0 || !m_pBicho->HasAnimacion(anim)) {
        paciente->RecibeMensaje(MSG_TERMINA_CURA, nullptr);
        Completa();
        return;
    }
    m_pCompor->PlayAnimacion(anim);
    // The animation's frame count becomes a count of ticks. With 3 frames, three ticks bring the
    // counter to 0 and the fourth one heals.
    m_contador = m_pBicho->GetNumFrames(anim);
    m_fase = FASE_CURANDO;
}

// Common end of both the instant and the animated heal. The patient may have gone in the meantime:
// RestauraVida accepts null, and the order still finishes with its voice, though the charge is
// spent.
void AUUsarBotiquin::Completa() {
    CBicho* paciente = m_paciente.Get();
    RestauraVida(paciente);
    plat::Traza("Accion de %s: cura a %s, vida %d de %d", m_pBicho->GetNombre(),
                paciente ? paciente->GetNombre() : "-", paciente ? int(paciente->GetVida()) : 0,
                paciente ? int(paciente->GetVidaMaxima()) : 0);
    m_pCompor->StopAnimacion();
    PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    End(FIN_PROPIO);
}

void AUUsarBotiquin::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    // The patient is looked up afresh on each tick, since he can leave the world during the walk,
    // the turn or the animation.
    CBicho* paciente = m_paciente.Get();
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    switch (m_fase) {
    case FASE_YENDO:
        // Arriving is not enough: the unit first turns to where the patient stands now, and the
        // heal waits for the next phase. While the walk goes on neither branch applies and the
        // phase stays.
        if (mov == GESTOR_CUMPLIDO) {
            if (!paciente) {
                End(FIN_PROPIO);
                return;
            }
            m_pCompor->TurnToPunto(paciente->GetPosicion());
            m_fase = FASE_GIRANDO;
        } else if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        return;
    case FASE_GIRANDO:
        // Any state other than moving ends the wait, so a turn that failed also leads on to the
        // heal.
        if (mov == GESTOR_EN_MARCHA) return;
        if (!paciente) {
            End(FIN_PROPIO);
            return;
        }
        Cura();
        return;
    case FASE_CURANDO:
        if (m_contador > 0) {
            --m_contador;
            return;
        }
        if (paciente) paciente->RecibeMensaje(MSG_TERMINA_CURA, nullptr);
        Completa();
        m_bCurado = 1;
        return;
    default:
        End(FIN_PROPIO);
        return;
    }
}

void AUUsarBotiquin::End(int32_t /*modo*/) {
    // Movement is stopped only if the unit was still walking to the patient. This must come before
    // the phase is reset, since the test depends on it.
    if (m_pCompor && m_fase == FASE_YENDO) m_pCompor->StopMovimiento();
    if (m_pCompor) m_pCompor->SetOcupado(0);
    m_bCurado = 0;
    m_fase = FASE_QUIETO;
}

void AUUsarBotiquin::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    // Offers the medkit by possession alone; the charges are not looked at.
    if (m_pBicho && m_pBicho->TieneItemDeTipo(TPB_BOTIQUIN)) info->flagsUso |= USO_BOTIQUIN;
}

int32_t AUUsarBotiquin::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // A read starts from a clean state, so a record that ends early or carries no data for this
    // action leaves nothing of the previous game behind.
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    // An action that is not loaded has no fields of its own in the stream. Reading and writing
    // must both stop here, or whatever follows would be read out of place.
    if (!m_bCargada) return 0;
    // The order of the fields is the save format. What is read is then checked: a known phase, a
    // counter that is not negative, a flag of 0 or 1, and, in any phase but the idle one, a
    // patient that still resolves. Otherwise the state is reset and 1 is returned.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_paciente, flujo) != 0 ||
        SerializeI32(bEscribe, &m_contador, flujo) != 0 || SerializeU8(bEscribe, &m_bCurado, flujo) != 0 ||
        (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_GIRANDO || m_contador < 0 || m_bCurado > 1 ||
                       (m_fase != FASE_QUIETO && !m_paciente.Get())))) {
        if (!bEscribe) plat::Traza("AUUsarBotiquin: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}

// --- suits and uniforms -----------------------------------------------------------------------------

void AUPonerseTraje::Clear() {
    m_fase = 0;
    m_traje.Set(nullptr);
    CAccionUsuario::Clear();
}

int32_t AUPonerseTraje::Load(CNodoEtiqueta* nodo) {
    m_fase = 0;
    m_traje.Set(nullptr);
    return CAccionUsuario::Load(nodo);
}

bool AUPonerseTraje::GetTrajeVerbo(int32_t verbo, int32_t* tipo, int32_t* variante) {
    // Several verbs may ask for the same suit: soldier, patrolman and Japanese soldier all mean a
    // uniform of rank 1. For a suit without ranks the variant must be 0, as VarianteTraje returns.
    // A new suit verb needs a row here, and a new suit kind also a case in TakeResultado.
    static constexpr struct {
        int32_t verbo, tipo, variante;
    } kTrajes[] = {
        {V_PONTE_TRAJENIEVE, CDatosTrajeMapa::NIEVE, 0},
        {V_PONTE_TRAJE_BUZO, CDatosTrajeMapa::BUZO, 0},
        {V_PONTE_TRAJE_PRESO, CDatosTrajeMapa::PRESO, 0},
        {V_USA_DISFRAZ_SOLDADO, CDatosTrajeMapa::UNIFORME, 1},
        {V_USA_DISFRAZ_PATRULLERO, CDatosTrajeMapa::UNIFORME, 1},
        {V_USA_DISFRAZ_SOLDADO_JAPONES, CDatosTrajeMapa::UNIFORME, 1},
        {V_USA_DISFRAZ_CABO, CDatosTrajeMapa::UNIFORME, 2},
        {V_USA_DISFRAZ_OFICIAL, CDatosTrajeMapa::UNIFORME, 3},
        {V_PONTE_TRAJE_NIEVE_ALIADO, CDatosTrajeMapa::NIEVE_ALIADA, 0},
    };
    for (const auto& t : kTrajes)
        if (t.verbo == verbo) {
            *tipo = t.tipo;
            *variante = t.variante;
            return true;
        }
    // The outputs are left untouched when the verb is not in the table.
    return false;
}

CBicho* AUPonerseTraje::BuscaTraje(int32_t tipo, int32_t variante) const {
    return PrimeroDeTipo(m_pBicho, TPB_TRAJEGENERICO, [&](CBicho* t) {
        const CDatosTrajeMapa* d = DatosTraje(t);
        // Kind and variant must both match. The corporal's verb asks for a uniform of variant 2,
        // so a uniform of rank 1 earlier in the inventory is passed over.
        return d && d->tipoTraje == tipo && VarianteTraje(*d) == variante;
    });
}

bool AUPonerseTraje::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return false;
    // The order to stop going only resets this action; false leaves the order unclaimed.
    if (orden->Verbo == V_DEJA_DE_IR) {
        End(FIN_PROPIO);
        return false;
    }
    int32_t tipo = 0, variante = 0;
    if (m_pBicho && m_pCompor && GetTrajeVerbo(orden->Verbo, &tipo, &variante)) {
        CBicho* traje = BuscaTraje(tipo, variante);
        m_traje.Set(traje);
        if (!traje) {
            plat::Traza("Accion de %s: no lleva el traje %d/%d", m_pBicho->GetNombre(), int(tipo),
                        int(variante));
            Fail(m_pBicho, VOZ_NEGACION);
        } else {
            Finish(m_pBicho, VOZ_EMPEZAR);
            // A suit already worn is taken off before the new one goes on, even if it is the same
            // one. The behaviour holds the worn suit, so End can forget m_traje without undressing
            // the unit.
            if (m_pCompor->GetTrajePuesto()) m_pCompor->SetTraje(nullptr);
            m_pCompor->SetTraje(traje);
            plat::Traza("Accion de %s: se pone %s (traje %d/%d)", m_pBicho->GetNombre(), traje->GetNombre(),
                        int(tipo), int(variante));
        }
        End(FIN_PROPIO);
        return true;
    }
    // Taking off works on whatever suit is worn, of any kind. With none on, the order is still
    // accepted but nothing is said.
    if (orden->Verbo == V_QUITAR_TRAJE && m_pBicho && m_pCompor) {
        if (CBicho* puesto = m_pCompor->GetTrajePuesto()) {
            m_pCompor->SetTraje(nullptr);
            plat::Traza("Accion de %s: se quita %s", m_pBicho->GetNombre(), puesto->GetNombre());
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        }
        End(FIN_PROPIO);
        return true;
    }
    return false;
}

void AUPonerseTraje::End(int32_t /*modo*/) {
    m_fase = 0;
    m_traje.Set(nullptr);
}

void AUPonerseTraje::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    const CContenedorItems* inv = m_pBicho ? m_pBicho->GetInventario() : nullptr;
    if (!inv) return;
    // Set for any unit with an inventory, even one without suits; the flags below tell which suits
    // it carries.
    info->flagsEstado2 |= ESTADO2_TRAJES;
    for (const CEntradaItem* e : inv->GetLista()) {
        const CDatosTrajeMapa* d = e ? DatosTraje(e->objeto) : nullptr;
        if (!d) continue;
        // Flags add up over the inventory: a snow suit and a uniform of rank 2 give 0x200 in
        // flagsObjetos and 0x20000 in flagsUso. A uniform of a rank outside 1 to 3 adds nothing.
        switch (d->tipoTraje) {
        case CDatosTrajeMapa::NIEVE:
            info->flagsObjetos |= 0x200;
            break;
        case CDatosTrajeMapa::BUZO:
            info->flagsUso |= 0x20000000;
            break;
        case CDatosTrajeMapa::PRESO:
            info->flagsObjetos |= 0x800;
            break;
        case CDatosTrajeMapa::UNIFORME:
            info->flagsUso |= d->rango == 1   ? 0x8000u
                              : d->rango == 2 ? 0x20000u
                              : d->rango == 3 ? 0x40000u
                                              : 0u;
            break;
        case CDatosTrajeMapa::NIEVE_ALIADA:
            info->flagsObjetos |= 0x40000;
            break;
        default:
            break;
        }
    }
    // The worn suit is reported apart from the carried ones. With none on, these two fields are
    // not written.
    if (const CDatosTrajeMapa* d = m_pCompor ? DatosTraje(m_pCompor->GetTrajePuesto()) : nullptr) {
        info->bloque.tipoTrajePuesto = d->tipoTraje;
        info->bloque.varianteTrajePuesto = VarianteTraje(*d);
    }
}

int32_t AUPonerseTraje::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_fase = 0;
        m_traje.Set(nullptr);
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // Dressing ends within its order, and this class never sets a phase other than 0, so any other
    // value read marks a bad record.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_traje, flujo) != 0 || (!bEscribe && m_fase != 0)) {
        if (!bEscribe) plat::Traza("AUPonerseTraje: registro no valido en la partida");
        m_fase = 0;
        m_traje.Set(nullptr);
        return 1;
    }
    return 0;
}

// --- the gas mask -----------------------------------------------------------------------------------

void AUPonerseMascaraAntigas::Limpia() {
    m_fase = 0;
    m_mascara.Set(nullptr);
    m_bPuesta = 0;
}

void AUPonerseMascaraAntigas::Clear() {
    Limpia();
    CAccionUsuario::Clear();
}

int32_t AUPonerseMascaraAntigas::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

CBicho* AUPonerseMascaraAntigas::BuscaMascara() const {
    return PrimeroDeTipo(m_pBicho, TPB_MASCARA_ANTIGAS, [](CBicho* m) {
        // Only the second word decides whether a mask is free, so it has to be cleared when the
        // mask comes off or the mask could not be found again.
        const int32_t* uso = UsoMascara(m);
        return uso && uso[1] == 0;
    });
}

// One verb does both jobs: m_bPuesta decides whether the order puts the mask on or takes it off.
bool AUPonerseMascaraAntigas::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || orden->Verbo != V_PONTE_MASCARA_ANTIGAS) return false;
    if (!m_pBicho) return true;
    if (!m_bPuesta) {
        CBicho* mascara = BuscaMascara();
        if (int32_t* uso = UsoMascara(mascara)) {
            // Both words change together, here and on taking off. m_mascara then remembers which
            // mask is worn, so that the next order frees that same one and not another in the
            // inventory.
            uso[0] = uso[1] = 1;
            m_mascara.Set(mascara);
            m_bPuesta = 1;
            plat::Traza("Accion de %s: se pone la mascara %s", m_pBicho->GetNombre(), mascara->GetNombre());
            Finish(m_pBicho, VOZ_EMPEZAR);
        } else {
            plat::Traza("Accion de %s: no lleva mascara antigas libre", m_pBicho->GetNombre());
            Fail(m_pBicho, VOZ_NEGACION);
        }
    } else if (CBicho* mascara = m_mascara.Get()) {
        if (int32_t* uso = UsoMascara(mascara)) uso[0] = uso[1] = 0;
        m_bPuesta = 0;
        m_mascara.Set(nullptr);
        plat::Traza("Accion de %s: se quita la mascara %s", m_pBicho->GetNombre(), mascara->GetNombre());
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
    } else {
        // The mask left the world while worn: the unit wears nothing any more.
        m_bPuesta = 0;
    }
    End(FIN_PROPIO);
    return true;
}

void AUPonerseMascaraAntigas::End(int32_t /*modo*/) {
    // The mask and its worn flag must survive this call: it closes every mask order, and the mask
    // stays on afterwards. Only Limpia forgets them.
    m_fase = 0;
}

void AUPonerseMascaraAntigas::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    // Set for every unit that has this action, while the flag below also needs a mask in the
    // inventory, worn or not.
    info->flagsEstado2 |= ESTADO2_MASCARA;
    if (m_pBicho && m_pBicho->GetInventario() && m_pBicho->TieneItemDeTipo(TPB_MASCARA_ANTIGAS))
        info->flagsObjetos |= OBJETOS_MASCARA;
}

int32_t AUPonerseMascaraAntigas::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // Unlike the suit, the worn state is saved here, because this action is what keeps it. A worn
    // flag read without a mask that resolves makes the record invalid, since there would be
    // nothing to take off.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_mascara, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bPuesta, flujo) != 0 ||
        (!bEscribe && (m_fase != 0 || m_bPuesta > 1 || (m_bPuesta && !m_mascara.Get())))) {
        if (!bEscribe) plat::Traza("AUPonerseMascaraAntigas: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}
