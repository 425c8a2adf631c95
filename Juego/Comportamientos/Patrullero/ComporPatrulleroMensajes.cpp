// The unit messages a patrol soldier handles himself; every other code goes to his patrol, or to nobody
// while he is out of action, each with a trace line.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t CAUSA_PISTOLA = 1, CAUSA_CUCHILLO = 2, CAUSA_EXPLOSION = 11;
// Value given to m_graciaImpacto after each accepted hit. While it is above zero further pistol
// hits are dropped, but other causes still count.
constexpr int32_t GRACIA_IMPACTO = 10;
constexpr uint32_t COND_ATONTADO = 1u << 20, COND_ATADO = 1u << 27, COND_30 = 1u << 30;
// These bits add up to 0x18016, the same mask that Serialize gives back to a tied soldier on
// loading, so the two must be changed together.
constexpr uint32_t MASCARA_ATADO_EXTRA = 0x10 | 2 | 4 | 0x8000 | 0x10000;
constexpr int32_t COLOR_INUTIL = 3;
// Limit on the creatures told by Pregunta232 since the place was last recorded; rescuers added by
// Liberar do not count towards it.
constexpr int32_t MAX_INFORMADOS = 3;

} // namespace

// The type behind datos depends on the code: a creature, a hit, a point, a question or a tick
// count. Each case casts without checking, so the sender must pass what that code expects. Without
// a creature every message is dropped, and p may be null for a soldier with no patrol.
void ComporPatrullero::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    CBicho* yo = m_pBicho;
    CPatrullaSoldados* p = GetPatrulla();
    switch (codigo) {
    case 2:
        LeaveEstado();
        if (!Incapacitado() && p) p->OnMiembroBaja(yo, false);
        Traza("sale del juego (2): deja la patrulla");
        break;
    case MSG_IMPACTO:
        RecibeImpacto(static_cast<const CDatosImpacto*>(datos));
        break;
    case MensajeSentidos::SENALA_ENEMIGO:
        RecibeRozado(static_cast<CBicho*>(datos));
        // The creature holding the knife to him is not reported to the patrol; anyone else is.
        if (datos != m_portadorCuchillo.Get()) PasaAPatrulla(codigo, datos);
        break;
    case MensajeSentidos::QUE_HACES:
        Responde81(datos);
        break;
    case 97:
        m_portadorCuchillo.Set(static_cast<CBicho*>(datos));
        Traza("le sujetan con un cuchillo");
        break;
    case 98:
        m_portadorCuchillo.Set(nullptr);
        Traza("le sueltan del cuchillo");
        break;
    case 144:
    case 249:
        // A tied man cannot be knocked down: Derribado would take him out of the tied state, which
        // ends through Liberar.
        if (m_estado == E_ATADO) {
            Traza("mensaje %d descartado: esta atado", codigo);
            break;
        }
        Derribado(0);
        break;
    case 151:
        if (m_estado == E_ATADO) {
            Traza("mensaje 151 descartado: esta atado");
            break;
        }
        Derribado(1);
        break;
    case 145:
        Atar(static_cast<CBicho*>(datos));
        break;
    case 146:
        Liberar(static_cast<CBicho*>(datos));
        break;
    case 147:
        QuitarTraje();
        break;
    case 148: {
        CBicho* objeto = static_cast<CBicho*>(datos);
        if (!objeto) break;
        // The object's type decides: a uniform takes the same path as message 147, a weapon marks
        // him disarmed and is passed on to m_disparo, and anything else is only traced.
        if (objeto->GetTipoObjeto() == TPB_TRAJEGENERICO) {
            QuitarTraje();
        } else if (IsArma(objeto->GetTipoObjeto())) {
            m_bDesarmado = 1;
            m_disparo.RecibeMensaje(codigo, objeto);
            Traza("le quitan el arma %s", objeto->GetNombre());
        } else {
            Traza("mensaje 148 descartado: %s no es traje ni arma", objeto->GetNombre());
        }
        break;
    }
    case 158:
        Apartarse(static_cast<const float*>(datos));
        break;
    case 179:
        Retirar();
        break;
    case 185:
        m_bEmpujado = 0;
        // The old state is left and his step stopped while m_estado still names the old state;
        // E_CAYENDO is set last.
        LeaveEstado();
        SetPaso(0);
        StartCaida();
        m_estado = E_CAYENDO;
        break;
    case 196:
    case 200:
        // Carrying a body belongs to m_muerte once he is out of action; before that he is simply
        // coupled to the carrier.
        if (!EnAccion()) {
            m_muerte.RecibeMensaje(codigo, datos);
        } else {
            yo->SetBichoAcoplado(static_cast<CBicho*>(datos));
            Traza("le cargan");
        }
        break;
    case 197:
    case 201:
        Dejar(static_cast<CBicho*>(datos));
        // Dejar returns at once for a man out of action, which is just when m_muerte gets the
        // message, so the two share the cases between them.
        if (!EnAccion()) m_muerte.RecibeMensaje(codigo, datos);
        break;
    case 205:
        if (CBicho* objeto = static_cast<CBicho*>(datos)) {
            // The object leaves the world's list before it is dropped at his own position, sector
            // and stage.
            if (CMundo* m = GetMundo()) m->RemoveBichoListas(objeto, 8);
            yo->DropItemEn(objeto, yo->GetPosicion(), yo->GetSector(), yo->GetEscenario());
            Traza("suelta %s", objeto->GetNombre());
        }
        break;
    case 214:
        RecibeDosis();
        break;
    case 232:
        Pregunta232(static_cast<CPreguntaTraje*>(datos));
        break;
    case 245: {
        // Tripped by a rope: a walking soldier falls, once (the rope trips him every tick he stands in
        // it); one whose engine holds him (a seat, a climb) leaves it to the patrol.
        const auto* peaton = dynamic_cast<const MotorPeaton*>(yo->GetMotor());
        // The cast gives null both for no engine and for an engine of another kind, so those cases
        // go to the patrol along with a walker that cannot be tripped now.
        if (!peaton || !peaton->IsDerribable()) {
            PasaAPatrulla(codigo, datos);
        } else if (m_estado != E_CAYENDO && m_estado != E_ATONTADO && m_estado != E_ATADO) {
            Traza("tropieza con una cuerda");
            m_bEmpujado = 0;
            LeaveEstado();
            SetPaso(0);
            StartCaida();
            m_estado = E_CAYENDO;
        }
        break;
    }
    case 262: {
        // Null data means a fade of 0 ticks. Total and remaining start equal, so with n = 50 both
        // hold 50.
        const int32_t n = datos ? *static_cast<const int32_t*>(datos) : 0;
        yo->Flags(1) = 0;
        yo->Flags(2) = 0;
        if (CMundo* m = GetMundo()) m->RemoveBichoListas(yo, 959);
        m_fundidoTotal = m_fundidoRestante = n;
        Traza("se desvanece en %d ticks", n);
        break;
    }
    default:
        PasaAPatrulla(codigo, datos);
        break;
    }
}

// Filters hits before OnImpacto applies them. For example, a pistol hit sets the grace value to
// 10; a second pistol hit while it is above zero is dropped, whereas a knife hit goes through and
// sets it to 10 again.
void ComporPatrullero::RecibeImpacto(const CDatosImpacto* impacto) {
    if (!impacto) return;
    const int32_t causa = impacto->causa.codigo;
    // Out of action, only an explosion that catches him in the MURIENDO phase still reaches
    // m_muerte.
    if (!EnAccion()) {
        if (causa == CAUSA_EXPLOSION && m_muerte.GetEstadoMuerte() == CComponenteMuerte::MURIENDO)
            m_muerte.Impacto(*impacto);
        else
            Traza("impacto (causa %d) descartado: ya no vive", causa);
        return;
    }
    if (m_graciaImpacto > 0 && causa == CAUSA_PISTOLA) {
        Traza("impacto de pistola descartado: acaba de recibir otro");
        return;
    }
    if (!Incapacitado()) LeaveEstado();
    OnImpacto(*impacto);
    m_graciaImpacto = GRACIA_IMPACTO;
}

// Applies an accepted hit: m_muerte handles it first, then the weapon is settled, the source is
// noted and the patrol is told. RecibeImpacto has already left the current state if he was not
// incapacitated.
void ComporPatrullero::OnImpacto(const CDatosImpacto& impacto) {
    CBicho* yo = m_pBicho;
    // The automatic engine is switched off only on the first hit while the flag is clear. The same
    // flag makes Responde81 answer with the source of the hit.
    if (!(m_flags & FL_IMPACTO)) {
        m_flags |= FL_IMPACTO;
        MotorAutomatico(false);
    }
    m_muerte.Impacto(impacto);
    // Life is read after m_muerte has handled the hit: a survivor's weapon goes to rest, while a
    // man with no life left has it stopped.
    if (yo->GetVida() > 0)
        m_disparo.SetReposo();
    else
        m_disparo.Stop();
    if (impacto.fuente) m_fuenteImpacto.SetBicho(impacto.fuente);
    // The object's position and sector are copied as they are now, because it may move or vanish
    // before someone asks about it.
    if (impacto.causa.fuente) {
        m_fuenteImpacto.objeto.Set(impacto.causa.fuente);
        std::memcpy(m_fuenteImpacto.posObjeto, impacto.causa.fuente->GetPosicion(), sizeof m_fuenteImpacto.posObjeto);
        m_fuenteImpacto.sectorObjeto = impacto.causa.fuente->GetSector();
    }
    Traza("impacto (causa %d, vida %d) de %s", impacto.causa.codigo, yo->GetVida(),
          impacto.fuente ? impacto.fuente->GetNombre() : "-");
    m_objetivo.Set(nullptr);
    // Asked again after the hit, since the hit itself may have put him out of action; such a man
    // tells his patrol nothing from here.
    if (Incapacitado()) return;
    CPatrullaSoldados* p = GetPatrulla();
    // The knife takes the column's last man without his patrol hearing of it.
    if (impacto.causa.codigo == CAUSA_CUCHILLO && p && p->IsRetaguardia(yo)) return;
    if (p) p->PercibirEstimulo(m_fuenteImpacto);
}

// Follows a creature pointed out to him only if his order has a target and the creature is an
// enemy. It must also be the one named in the order, or he must be looking towards the order's
// stimulus.
void ComporPatrullero::RecibeRozado(CBicho* bicho) {
    if (!bicho || !IsOrdenConObjetivo(m_orden.Tipo)) return;
    if (!IsBandoEnemigo(m_pBicho->GetBandoActual(), bicho->GetBandoActual())) return;
    if (bicho == m_orden.Estimulo.bicho.Get() || m_vista.IsMirandoA(&m_orden.Estimulo)) {
        m_visto.Set(bicho);
        UpdateSeguimiento();
    }
}

// Answers what he is busy with by filling the caller's record. A hit comes before his order: 5 for
// a creature as its source, 6 for an object, 0 if neither can be found any more. If there was no
// hit and the order has no usable stimulus, the record is left untouched.
void ComporPatrullero::Responde81(void* datos) const {
    if (!datos) return;
    CRespuestaBicho& r = *static_cast<CRespuestaBicho*>(datos);
    const CRegistroEstimulo& e = m_orden.Estimulo;
    // Picks the code by state: with a creature as target, E_A_LA_VISTA gives 1, E_APUNTAR or
    // E_DISPARAR gives 3, and any other state 0. For an object the values are 2, 4 and 0.
    const auto tipoPor = [this](int32_t enVista, int32_t enFuego) {
        return m_estado == E_A_LA_VISTA ? enVista : (m_estado == E_APUNTAR || m_estado == E_DISPARAR) ? enFuego : 0;
    };
    if (m_flags & FL_IMPACTO) {
        if (CBicho* b = m_fuenteImpacto.bicho.Get()) {
            r.codigo = 5;
            r.estimulo.bicho.Set(b);
            std::memcpy(r.estimulo.posBicho, m_fuenteImpacto.posBicho, sizeof r.estimulo.posBicho);
            r.estimulo.sectorBicho = m_fuenteImpacto.sectorBicho;
        } else if (CBicho* o = m_fuenteImpacto.objeto.Get()) {
            r.codigo = 6;
            r.estimulo.objeto.Set(o);
            std::memcpy(r.estimulo.posObjeto, m_fuenteImpacto.posObjeto, sizeof r.estimulo.posObjeto);
            r.estimulo.sectorObjeto = m_fuenteImpacto.sectorObjeto;
        } else {
            r.codigo = 0;
        }
        return;
    }
    if (e.bicho.Get() && e.sectorBicho) {
        r.codigo = tipoPor(1, 3);
        r.estimulo.bicho.Set(e.bicho.Get());
        std::memcpy(r.estimulo.posBicho, e.posBicho, sizeof r.estimulo.posBicho);
        r.estimulo.sectorBicho = e.sectorBicho;
    } else if (e.objeto.Get() && e.sectorDuenio) {
        r.codigo = tipoPor(2, 4);
        r.estimulo.objeto.Set(e.objeto.Get());
        std::memcpy(r.estimulo.posObjeto, e.posObjeto, sizeof r.estimulo.posObjeto);
        r.estimulo.sectorObjeto = e.sectorObjeto;
        std::memcpy(r.estimulo.posDuenio, e.posDuenio, sizeof r.estimulo.posDuenio);
        r.estimulo.sectorDuenio = e.sectorDuenio;
    }
}

// Only a stunned man can be tied. The stun is ended and the old state left before the tied phase
// begins, and E_ATADO is set last.
void ComporPatrullero::Atar(CBicho* atador) {
    if (m_estado != E_ATONTADO) {
        Traza("mensaje 145 descartado: solo se ata a un caido");
        return;
    }
    CBicho* yo = m_pBicho;
    DespertarAturdido();
    (void)atador;
    LeaveEstado();
    SetPaso(0);
    yo->m_colorLibreta = COLOR_INUTIL;
    yo->Flags(1) &= ~COND_ATONTADO;
    // The bits are added to the mask, so whatever other interactions it already held stay.
    GetMascarasBicho(yo).mascaras[0] |= MASCARA_ATADO_EXTRA;
    SetFaseAtado(1);
    m_estado = E_ATADO;
}

// The rescuer joins the informed list whatever state the soldier is in. If the uniform is gone and
// he asks later, Pregunta232 finds him there and gives him 2 without the place, unless the list
// has been cleared in between.
void ComporPatrullero::Liberar(CBicho* rescatador) {
    if (rescatador) AddInformado(rescatador);
    if (m_estado == E_ATADO) {
        EndAtado();
        m_flagsAtado |= 1u;
        Traza("le liberan");
    } else if (m_estado == E_ATONTADO) {
        DespertarAturdido();
        Traza("le despiertan");
    } else {
        Traza("mensaje 146 descartado: ni atado ni caido");
    }
}

void ComporPatrullero::QuitarTraje() {
    CBicho* yo = m_pBicho;
    yo->SetAnimaciones(m_muerte.IsMuerto() ? "sacodesnudo.ani" : (m_voz == 1 ? "XP.ani" : ""), nullptr);
    yo->SetAspecto(25);
    m_bDesnudo = 1;
    yo->Flags(2) |= 1u;
    // Keeps the place where the uniform was taken, which Pregunta232 hands out, and forgets who
    // was told, since what they heard no longer holds.
    std::memcpy(m_posDesnudo, yo->GetPosicion(), sizeof m_posDesnudo);
    m_sectorDesnudo = yo->GetSector();
    m_informados.clear();
    m_numInformados = 0;
    Traza("le quitan el uniforme");
}

// Steps aside to a point, unless he is in special movement, out of action, stunned, tied or
// already stepping aside. FL_APARTANDOSE is what keeps a second request from restarting the move.
void ComporPatrullero::Apartarse(const float* punto) {
    CBicho* yo = m_pBicho;
    if (!punto || yo->IsModoMovimientoEspecial() || !EnAccion() ||
        (yo->GetFlags(1) & (COND_ATONTADO | COND_30 | COND_ATADO)) || (m_flags & FL_APARTANDOSE)) {
        Traza("no se aparta");
        return;
    }
    const int32_t d = m_disparo.GetEstado();
    if (d == 1 || d == 3 || d == 5) m_disparo.Stop();
    m_reproductor.Stop();
    m_flags |= FL_APARTANDOSE;
    CSector* desde = yo->GetSector();
    // Finds the sector of the point by going there from his own sector. Without a starting sector
    // or a result, the move below uses the sector he stands in.
    CSector* sector = desde && desde->escenario
                          ? desde->escenario->GetSectorRecorrido({yo->GetPosicion()[0], yo->GetPosicion()[1]},
                                                                 {punto[0], punto[1]}, desde)
                          : nullptr;
    Parar();
    if (m_pGestor) m_pGestor->RunIrAPosicion(punto, sector ? sector : desde, 6.5f, 1, 0, 0, 6, 75);
    Traza("se aparta a (%.0f %.0f)", double(punto[0]), double(punto[1]));
}

// Takes him out of the game for good. The patrol must hear of the loss before SetPatrulla(nullptr)
// cuts the link, because GetPatrulla is how it is found.
void ComporPatrullero::Retirar() {
    CBicho* yo = m_pBicho;
    LeaveEstado();
    SetPaso(0);
    yo->m_colorLibreta = 0;
    Parar();
    if (VistaTriangular* v = yo->GetVista()) v->SetMascaraInteres(0);
    if (!Incapacitado())
        if (CPatrullaSoldados* p = GetPatrulla()) p->OnMiembroBaja(yo, false);
    yo->Flags(11) |= EST_FUERA_DE_JUEGO;
    SetPatrulla(nullptr);
    m_estado = E_MUERTO;
    // The mask 1023 covers the ten lowest bits. The fade in message 262 uses 959, which is 1023 -
    // 64, and so leaves one of those lists alone.
    if (CMundo* m = GetMundo()) m->RemoveBichoListas(yo, 1023);
    yo->SetPintable(0);
    Traza("retirado del juego");
}

// Puts down a man still in action. If he has lost his uniform, the recorded place moves to where
// he now lies and the informed list starts afresh, so creatures told before can be told again.
void ComporPatrullero::Dejar(CBicho* portador) {
    CBicho* yo = m_pBicho;
    if (!EnAccion()) return;
    yo->SetBichoAcoplado(portador);
    PlayAnimacion("ESTAR_ATADO");
    if (m_bDesnudo) {
        std::memcpy(m_posDesnudo, yo->GetPosicion(), sizeof m_posDesnudo);
        m_sectorDesnudo = yo->GetSector();
        m_informados.clear();
        m_numInformados = 0;
    }
    Traza("le dejan en el suelo");
}

// Compares by pointer. A null creature would match a reference whose Get() gives null, so
// Pregunta232 tests quien before calling.
bool ComporPatrullero::IsInformado(const CBicho* bicho) const {
    return std::any_of(m_informados.begin(), m_informados.end(),
                       [bicho](const CRefBicho& r) { return r.Get() == bicho; });
}

// Neither looks for duplicates nor touches m_numInformados; both are left to the caller.
void ComporPatrullero::AddInformado(CBicho* bicho) {
    if (!bicho) return;
    CRefBicho r;
    r.Set(bicho);
    m_informados.push_back(r);
}

// Answers with two bits: 2 means his uniform is gone, and 1 is added when the place is given. The
// first to ask gets 3 with cuenta 1; asking again gives 2, as does a new creature once three have
// been told. While he still wears the uniform the question is left untouched.
void ComporPatrullero::Pregunta232(CPreguntaTraje* pregunta) {
    if (!pregunta || !m_bDesnudo) return;
    pregunta->resultado = 2;
    if (m_numInformados < MAX_INFORMADOS && pregunta->quien && !IsInformado(pregunta->quien)) {
        ++m_numInformados;
        AddInformado(pregunta->quien);
        pregunta->resultado |= 1;
        std::memcpy(pregunta->pos, m_posDesnudo, sizeof pregunta->pos);
        pregunta->sector = m_sectorDesnudo;
        pregunta->cuenta = m_numInformados;
        Traza("dice a %s donde perdio el uniforme", pregunta->quien->GetNombre());
    }
}
