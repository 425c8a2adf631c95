// The script order interpreter: each order the runner stops at is carried out at once (and the runner
// stepped on to the next) or starts an order of mode 3, whose step later hands on to the next.
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Animaciones/VariacionesAndar.h"
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Comportamientos/Soldado/Rutinas/CRutinaSoldado.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Contratos/ScriptMiembro.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Contratos/VistasScript.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CEstadoAnimacionUnidad.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Vallas/ComporAlambrada.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

namespace {

// Orders a single call carries out at once at most: a script that loops over them without ever
// waiting waits a tick instead of running away.
constexpr int32_t MAX_ORDENES_SEGUIDAS = 1000;

// An optional animation: "*" or an empty name stands for none; -1 also for a name the catalogue lacks.
int32_t AnimacionOpcional(const char* nombre) {
    // The name is tested before the catalogue is asked, and the callers treat a negative result as
    // no animation.
    if (!nombre || !nombre[0] || std::strcmp(nombre, "*") == 0) return -1;
    return IndexOfAnimacion(nombre);
}

// The viewer's kinds of a view at a creature: from behind the soldier, or turned and raised as asked.
constexpr int32_t VISTA_ENTIDAD = 6, VISTA_ENTIDAD_RUMBO = 7;

// Null and bit 0 of flag word 11 count alike as gone, so the orders below need one test for their
// targets.
bool Ausente(const CBicho* b) {
    return !b || (b->GetFlags(11) & 1u) != 0;
}

} // namespace

COrdenesSoldado::COrdenesSoldado(ComporAlemanScript* soldado) : m_s(*soldado) {}

// Steps only a script that is still running, but interprets in every case: Interpreta also deals
// with a missing or finished script. The order's name is traced before Step, since afterwards the
// runner stands at another one.
void COrdenesSoldado::Siguiente() {
    if (IEjecutorMiembro* e = m_s.m_pScript.get(); e && e->HasScript() && !e->IsTerminado()) {
        plat::Traza("Soldado %s: script %s: acaba la orden %s", m_s.m_pBicho->GetNombre(), e->GetNombreScript(),
                    e->GetNombreOrdenActual());
        e->Step();
    }
    Interpreta();
}

// Each pass takes the order the runner stands at. A case that leaves seguir false has started
// something that lasts, and the call ends with the runner still at that order; a case that sets it
// true has finished, and the loop steps the runner and takes the next.
void COrdenesSoldado::Interpreta() {
    for (int32_t n = 0; n < MAX_ORDENES_SEGUIDAS; ++n) {
        m_s.m_bScriptInterrumpido = 0;
        IEjecutorMiembro* e = m_s.m_pScript.get();
        if (!e || !e->HasScript() || e->IsTerminado()) {
            // A script that has run out is closed by AcabaScript, while a soldier with no runner
            // or no script goes back to his post.
            if (e && e->HasScript())
                m_s.AcabaScript();
            else
                m_s.ReturnPuesto();
            return;
        }
        m_s.ApplyReactividadScript();
        // The soldier's copy of the runner's state is refreshed here, before the order is carried
        // out.
        if (m_s.m_pScript) m_s.m_pScript->GetEstado(&m_s.m_estadoScript);
        // False on every pass, so a case that starts a lasting order needs no more than its break.
        bool seguir = false;
        const int32_t id = e->GetOrdenActual();
        CBicho* yo = m_s.m_pBicho;
        CGestorMovimiento* g = m_s.m_pGestor;
        plat::Traza("Soldado %s: script %s: toma la orden %s", yo->GetNombre(), e->GetNombreScript(),
                    e->GetNombreOrdenActual());
        switch (id) {
        case '$':
            StartEspera(e->GetArgEntero(0), AnimacionOpcional(e->GetArgTexto(1)));
            break;
        case '%':
            StartEspera(-1, -1);
            break;
        case '&':
        // Both codes walk to the runner's destination, and a destination without a sector fails.
        // The second code also looks for a strategic position by name and occupies it; if there is
        // none of that name, he walks to the destination like the first.
        case '\'': {
            float pos[3];
            CSector* sector = nullptr;
            int32_t modo = -1;
            bool corre = false, lento = false;
            if (!e->GetDestino(pos, &sector, &modo, &corre, &lento) || !sector) {
                Falla("un destino que no esta en el mundo");
                seguir = true;
                break;
            }
            // Running wins over slow when both are set: 5.5 for running, 1.5 for slow, 3.0 for
            // neither.
            const float vel = corre ? 5.5f : lento ? 1.5f : 3.0f;
            // The -1 set above stands for a mode the runner did not give, and it becomes 0.
            if (modo < 0) modo = 0;
            CPosicionEstrategica* p = id == '\'' ? BuscaPosicionEstrategica(e->GetArgTexto(0)) : nullptr;
            if (p)
                StartOcupar(p, true, vel, modo, true);
            else
                StartIr(pos, sector, vel, modo);
            break;
        }
        // Unlike the walk above, this order has no place to fall back on, so an unknown position
        // makes it fail. The speed is fixed at 5.5.
        case '(': {
            COrdenScript o;
            // The name is looked up only if GetOrden succeeded in filling the order.
            CPosicionEstrategica* p = e->GetOrden(&o) ? BuscaPosicionEstrategica(o.entidad) : nullptr;
            if (!p) {
                Falla("una posicion que no esta en el mundo");
                seguir = true;
                break;
            }
            StartOcupar(p, false, 5.5f, 0, true);
            break;
        }
        case ')': {
            float pos[3];
            CSector* sector = nullptr;
            int32_t modo = -1;
            bool corre = false, lento = false;
            // Firing at a place passes no creature. StartDispararA answers true when the shot
            // cannot be carried out, and that answer lets the script go on. Without a valid place
            // the order becomes a wait of one tick.
            if (e->GetDestino(pos, &sector, &modo, &corre, &lento) && sector)
                seguir = StartDispararA(pos, sector, nullptr);
            else
                StartEspera(1, -1);
            break;
        }
        case '*':
            StartGirar(e->GetAngulo());
            break;
        case '+':
        case ',':
        // The three posture orders share this path. The first asks for posture 5, the other two
        // take theirs from the argument, and the last changes it without a transition.
        case '-': {
            const int32_t postura = id == '+' ? 5 : e->GetArgEntero(0);
            // These values are passed over before the manager is stopped, so a movement under way
            // is not disturbed by them.
            if (postura == 3 || postura == 7 || postura < 0) {
                seguir = true;
                break;
            }
            // This comes before the comparison, so the order halts him even when he already has
            // the posture.
            if (g) g->Stop();
            // The comparison is between engine postures, so a script posture that maps to the one
            // he is in counts as reached and no transition starts.
            if (CEstadoAnimacionUnidad::GetPosturaMotor(postura) == yo->GetPostura()) {
                seguir = true;
                break;
            }
            // The instant form changes it at once and goes on; the others through its transition.
            if (id == '-') {
                if (g) g->RunCambiarPosturaASaco(postura, nullptr);
                seguir = true;
                break;
            }
            StartPostura(postura);
            break;
        }
        case '.':
            // True means the patrol could not start, and the script then goes on in this same
            // call.
            seguir = StartPatrulla(e->GetArgTexto(0));
            break;
        case '1':
            StartSacarArma();
            break;
        case '2':
            StartGuardarArma();
            break;
        case '3': {
            CBicho* objeto = e->GetArgBicho(0);
            if (Ausente(objeto)) {
                Falla("un objeto que no esta en el mundo");
                seguir = true;
                break;
            }
            StartUsarObjeto(objeto);
            break;
        }
        case '4': {
            COrdenScript o;
            e->GetOrden(&o);
            // The name in the order's own record comes first, and the first argument serves when
            // that is empty. If no animation results, the order is passed over.
            const int32_t anim = AnimacionOpcional(o.nombre[0] ? o.nombre : e->GetArgTexto(0));
            if (anim < 0) {
                seguir = true;
                break;
            }
            // The order says whether to repeat, while StartAnimacion asks whether to stop at the
            // end, hence the negation.
            StartAnimacion(anim, !o.repite);
            break;
        }
        case 'U': {
            char nombre[40];
            // The counter drawn by order 'T' is appended to the base name: a base "X" with the
            // counter at 3 gives "X3". Names are cut at 39 characters to fit the buffer.
            std::snprintf(nombre, sizeof nombre, "%s%d", e->GetArgTexto(0), m_contador);
            const int32_t anim = AnimacionOpcional(nombre);
            if (anim < 0) {
                seguir = true;
                break;
            }
            StartAnimacion(anim, !e->GetArgBool(1));
            break;
        }
        case '5': {
            CBicho* objetivo = e->GetArgBicho(0);
            if (Ausente(objetivo)) {
                Falla("un blanco que no esta en el mundo");
                seguir = true;
                break;
            }
            // The place is taken from the target as it stands now, and the target itself goes
            // along with it.
            seguir = StartDispararA(objetivo->GetPosicion(), objetivo->GetSector(), objetivo);
            break;
        }
        case '6':
            // The node must be set before the route starts. If it cannot be set, the script goes
            // on; otherwise the route takes over and the call returns without stepping the runner.
            if (m_s.m_pRutina->SetNodoRuta(e->GetArgTexto(0)))
                m_s.StartRuta(CRutinaSoldado::RUTA_SIGUIENTE);
            else
                seguir = true;
            if (!seguir) return;
            break;
        case '7':
            StartGuardia(e->GetArgEntero(0));
            break;
        case '8': {
            COrdenScript o;
            CMundo* mundo = GetMundo();
            // Without a sector or a world he stays where he is, and the script goes on all the
            // same.
            if (e->GetOrden(&o) && o.sector && mundo) {
                // Stopped first, so that no movement begun at the old place is still running at
                // the new one. He keeps his facing.
                if (g) g->Stop();
                yo->Teletransporta(o.punto, yo->GetAngulo(), mundo->GetEscenarioSector(o.sector), o.sector, 0);
            }
            seguir = true;
            break;
        }
        case '9':
            // The two forms are not mirror images: true clears bits 0 and 10 of flag word 1, false
            // sets bit 0 alone.
            if (e->GetArgBool(0))
                yo->Flags(1) &= ~((1u << 0) | (1u << 10));
            else
                yo->Flags(1) |= 1u;
            seguir = true;
            break;
        case ':':
            // The sweep mark, the sight and FL_NO_ESCANEAR change together here, and the next
            // order reverses all three; keep the pair in step.
            m_s.m_bBarridoScript = 1;
            m_s.m_vista.StartBarrido();
            m_s.m_flags &= ~ComporAlemanScript::FL_NO_ESCANEAR;
            seguir = true;
            break;
        case ';':
            m_s.m_bBarridoScript = 0;
            m_s.m_vista.ResetVista();
            m_s.m_flags |= ComporAlemanScript::FL_NO_ESCANEAR;
            seguir = true;
            break;
        case '=': {
            const char* modo = e->GetArgTexto(0);
            // Mode names are compared without regard to case. The sniper mode changes his role and
            // his cone and then waits for the time in argument 1.
            if (strcasecmp(modo, "MODO_FRANCOTIRADOR") == 0) {
                m_s.m_rol = ComporAlemanScript::ROL_FRANCOTIRADOR;
                m_s.SetConoEspecial();
                StartEspera(e->GetArgEntero(1), -1);
            } else if (strcasecmp(modo, "MODO_TORTURADOR") == 0) {
                StartTortura();
            } else if (strcasecmp(modo, "MODO_VIGIA") == 0) {
                m_s.m_pActs->StartPrismaticos(e->GetArgEntero(1));
            } else {
                // The other roles' own activities are started by their roles; the runner waits here.
                plat::Traza("Soldado %s: el modo de script %s no cambia nada", yo->GetNombre(), modo);
                return;
            }
            break;
        }
        case '>':
            m_s.m_pActs->Enerva();
            seguir = true;
            break;
        case '?': {
            CBicho* valla = e->GetArgBicho(0);
            const CDatosAlambrada* d = GetDatosAlambrada(valla);
            if (!d) {
                Falla("una alambrada que no esta en el mundo");
                seguir = true;
                break;
            }
            // A fence that is already cut is no failure: the order's purpose is met, so the script
            // moves on without a message.
            if (d->cortada) {
                seguir = true;
                break;
            }
            StartCortarValla(valla);
            break;
        }
        case '@':
            m_s.SetMiradaFija();
            seguir = true;
            break;
        case 'D': {
            CBicho* asiento = e->GetArgBicho(0);
            if (Ausente(asiento)) {
                Falla("un asiento que no esta en el mundo");
                seguir = true;
                break;
            }
            StartSentarse(asiento, e->GetArgEntero(1));
            break;
        }
        case 'F': {
            CBicho* vehiculo = e->GetArgBicho(0);
            // When the argument gives no creature, the world is searched for the entity named in
            // the order's record.
            if (!vehiculo) {
                COrdenScript o;
                if (e->GetOrden(&o) && GetMundo()) vehiculo = GetMundo()->FindBicho(o.entidad);
            }
            if (Ausente(vehiculo)) {
                Falla("un vehiculo que no esta en el mundo");
                seguir = true;
                break;
            }
            StartSubirVehiculo(vehiculo);
            break;
        }
        case 'G':
            // The seat's mode changes only if he is inside one, while bit 25 is cleared in either
            // case.
            if (COcupacionAsiento* o = yo->GetOcupacionAsiento(); o && o->IsDentro()) o->SetModo(1, true, 1);
            m_s.m_flags &= ~(1u << 25);
            seguir = true;
            break;
        case 'H':
            // Bit 17, if set, is exchanged for bit 26; if it was not set, bit 26 keeps its value.
            // Bit 18 is simply dropped.
            if (m_s.m_flags & (1u << 17)) {
                m_s.m_flags &= ~(1u << 17);
                m_s.m_flags |= 1u << 26;
            }
            if (m_s.m_flags & (1u << 18)) m_s.m_flags &= ~(1u << 18);
            seguir = true;
            break;
        case 'I': {
            CSecuencia s;
            // The arguments come in the order time, main animation with its least and greatest
            // repeats, second animation with its own, opening and closing. Only the main one is
            // required; the others may stay at -1.
            s.ticks = e->GetArgEntero(0);
            s.principal = AnimacionOpcional(e->GetArgTexto(1));
            s.minPrincipal = e->GetArgEntero(2);
            s.maxPrincipal = e->GetArgEntero(3);
            s.segunda = AnimacionOpcional(e->GetArgTexto(4));
            s.minSegunda = e->GetArgEntero(5);
            s.maxSegunda = e->GetArgEntero(6);
            s.apertura = AnimacionOpcional(e->GetArgTexto(7));
            s.cierre = AnimacionOpcional(e->GetArgTexto(8));
            if (s.principal < 0) {
                Falla("una animacion que el catalogo no tiene");
                seguir = true;
                break;
            }
            StartSecuencia(s);
            break;
        }
        case 'K':
        case 'S': {
            // The walk variation by its name, or by its base name and the script's counter.
            char nombre[40];
            if (id == 'S')
                std::snprintf(nombre, sizeof nombre, "%s%d", e->GetArgTexto(0), m_contador);
            else
                std::snprintf(nombre, sizeof nombre, "%s", e->GetArgTexto(0));
            // A soldier without a motor skips the change but still waits the one tick, after which
            // the script goes on.
            if (CMotor* motor = yo->GetMotor()) motor->SetModoMovimiento(FindVariacionAndar(nombre));
            StartEspera(1, -1);
            break;
        }
        case 'O':
            if (m_s.m_pSentidos) m_s.m_pSentidos->m_bActivo = 0;
            return;
        case 'P':
            if (m_s.m_pSentidos) m_s.m_pSentidos->m_bActivo = 1;
            return;
        case 'Q':
            if (g) g->Stop();
            // This removes him from the one list at bit 2, and his other lists stay as they are.
            if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(yo, 1u << 2);
            seguir = true;
            break;
        case 'R':
            // With tobacco of his own he smokes it for the order's time, his script going on after; the
            // call reaches him through his senses, and the executor waits where it is meanwhile.
            if (CBicho* tabaco = yo->GetItemDeTipo(TPB_TABACO)) {
                CDatosLlamada d;
                d.bicho = tabaco;
                d.valor = e->GetArgEntero(0);
                d.flag = 1;
                plat::Traza("Soldado %s: orden de fumar %s (%d ticks)", yo->GetNombre(), tabaco->GetNombre(), d.valor);
                // The call data is a local, so it is valid only while this message is being
                // handled.
                yo->RecibeMensaje(MensajeSentidos::LLAMADA_VALOR, &d);
                return;
            }
            // Without tobacco he waits out the same time.
            StartEspera(e->GetArgEntero(0), -1);
            break;
        case 'T': {
            // The greater bound comes first in the arguments.
            const int32_t maximo = e->GetArgEntero(0), minimo = e->GetArgEntero(1);
            const int32_t rango = maximo - minimo + 1;
            // Both bounds can come up: with 5 and 2 the range is 4, and a draw of 10 gives 2 + 2 =
            // 4. Bounds in reverse order give the second argument, which also avoids a remainder
            // by zero.
            m_contador = rango > 0 ? minimo + int32_t(m_s.m_aleatorio.Next() % uint32_t(rango)) : minimo;
            seguir = true;
            break;
        }
        case 'V':
            SetMovilidad(e->GetArgTexto(0));
            seguir = true;
            break;
        case 'W':
            ClearMovilidad();
            seguir = true;
            break;
        case 'X': {
            COrdenScript o;
            e->GetOrden(&o);
            // A value outside 0 to 3 becomes 3, the normal state, because SetEstadoEspecial would
            // otherwise take him off all the world lists.
            SetEstadoEspecial(o.modoGrafico >= 0 && o.modoGrafico <= 3 ? o.modoGrafico : 3);
            seguir = true;
            break;
        }
        case ']':
        case '^':
            // The two codes differ only in the message they send, 140 or 141, with the soldier as
            // its sender. With no creature nothing is sent.
            if (CBicho* b = e->GetArgBicho(0)) b->RecibeMensaje(id == ']' ? 140 : 141, yo);
            seguir = true;
            break;
        case '[':
            // The time is argument 1, ahead of the rest in the script though last in the call. The
            // word SEGUIR must match exactly, case included.
            SetVistaDramatica(e->GetArgBicho(0), std::strcmp(e->GetArgTexto(2), "SEGUIR") == 0, e->GetArgEntero(3),
                              e->GetArgEntero(4), e->GetArgEntero(1));
            seguir = true;
            break;
        case '\\': {
            COrdenScript o;
            // The view needs a sector, and its time is the order's first number, or 0 when it has
            // none.
            if (e->GetOrden(&o) && o.sector)
                SetVistaDramaticaCamara(o.punto, o.sector, o.angulo, o.angulo2, o.numNumeros > 0 ? o.numeros[0] : 0);
            seguir = true;
            break;
        }
        default:
            // A code not handled above costs one tick of waiting.
            StartEspera(1, -1);
            break;
        }
        if (!seguir) return;
        if (m_s.m_pScript) {
            plat::Traza("Soldado %s: script %s: acaba la orden %s", yo->GetNombre(), e->GetNombreScript(),
                        e->GetNombreOrdenActual());
            // If this step ends the script, the test at the top of the next pass closes it.
            m_s.m_pScript->Step();
        }
    }
    StartEspera(1, -1);
}

namespace {

// What each special state keeps of the world's lists: the ghost and the drawn-only soldier are stepped
// and flashed but neither selected, seen nor collided with.
constexpr uint32_t LISTAS_SIN_CUERPO = CMundo::CAT_EJEC | CMundo::CAT_FLAE;
// The same two lists plus the three for being selected, seen and collided with. States 2 and 3
// share this set and differ in the senses.
constexpr uint32_t LISTAS_CON_CUERPO =
    CMundo::CAT_SELE | CMundo::CAT_VISI | CMundo::CAT_CHOC | CMundo::CAT_EJEC | CMundo::CAT_FLAE;
// The path requests' capability of planning through jump sectors.
constexpr int32_t PETICION_SECTORES_SALTO = 1 << 16;

} // namespace

// The states compare as follows: 0 and 1 have the reduced lists and no sight, 2 and 3 the full
// lists and sight. Painting is off in 0 alone, and the senses are on in 3 alone.
void COrdenesSoldado::SetEstadoEspecial(int32_t estado) {
    CBicho* yo = m_s.m_pBicho;
    if (!yo) return;
    // Out of the lists he was in, then into the state's own: whatever lists he had before.
    const uint32_t listas = estado < 0 || estado > 3 ? 0 : estado <= 1 ? LISTAS_SIN_CUERPO : LISTAS_CON_CUERPO;
    if (CMundo* mundo = GetMundo()) {
        // Only the difference is touched: the lists he is in but should not be are left, and then
        // those he lacks are joined. Setting the same state again therefore changes no list.
        if (const uint32_t fuera = yo->m_categoriasMundo & ~listas) mundo->RemoveBichoListas(yo, fuera);
        if (const uint32_t dentro = listas & ~uint32_t(yo->m_categoriasMundo)) mundo->AddBichoListas(yo, dentro);
    }
    // For a value outside 0 to 3 the wanted set was empty, so he has left all his lists by now,
    // and nothing else about him changes.
    if (estado < 0 || estado > 3) return;
    if (m_s.m_pSentidos) m_s.m_pSentidos->m_bActivo = estado == 3 ? 1 : 0;
    yo->SetPintable(estado == 0 ? 0 : 1);
    if (Vista* v = yo->GetVista()) v->Activa(estado >= 2);
    yo->m_bFantasma = estado == 0 ? 1 : 0;
    if (estado == 0)
        m_s.m_flags |= ComporAlemanScript::FL_SIN_PERCEPCION;
    else
        m_s.m_flags &= ~ComporAlemanScript::FL_SIN_PERCEPCION;
    if (m_s.m_estadoEspecial != estado)
        plat::Traza("Soldado %s: estado especial %d", yo->GetNombre(), estado);
    m_s.m_estadoEspecial = estado;
}

// The old mobility is cleared first, so a null or unknown name leaves him with none.
void COrdenesSoldado::SetMovilidad(const char* nombre) {
    ClearMovilidad();
    if (!nombre || strcasecmp(nombre, "MOVILIDAD_SECTORES_SALTO") != 0) return;
    m_movilidad = 1;
    // The soldier's manager takes no other standing request, so the jump sectors are its whole word.
    if (m_s.m_pGestor) m_s.m_pGestor->SetPeticionPermanente(PETICION_SECTORES_SALTO);
}

void COrdenesSoldado::ClearMovilidad() {
    // The standing request is withdrawn only if it was set from here, so a call without a mobility
    // in force leaves the manager alone.
    if (m_movilidad == 1 && m_s.m_pGestor) m_s.m_pGestor->SetPeticionPermanente(0);
    m_movilidad = 0;
}

// The earlier view is closed first, so he holds at most one. The time is noted before the tests,
// so it runs down even when no view is opened.
void COrdenesSoldado::SetVistaDramatica(CBicho* bicho, bool seguir, int32_t a, int32_t b, int32_t ticks) {
    ClearVistaDramatica();
    m_cuentaVista = ticks;
    const IVistasScript* visor = GetVistasScript();
    if (!bicho || (visor && visor->IsBichoVisible(bicho))) {
        plat::Traza("Soldado %s: %s ya se ve: no abre la vista dramatica", m_s.m_pBicho->GetNombre(),
                    bicho ? bicho->GetNombre() : "nadie");
        return;
    }
    IVistasDramaticas* vistas = GetVistasDramaticas();
    m_idVista = vistas ? vistas->AddVista(m_s.m_pBicho, seguir ? VISTA_ENTIDAD_RUMBO : VISTA_ENTIDAD,
                                          bicho, a, b)
                       : -1;
    plat::Traza("Soldado %s: vista dramatica de %s (%d ticks, vista %d)", m_s.m_pBicho->GetNombre(), bicho->GetNombre(),
                ticks, m_idVista);
}

void COrdenesSoldado::SetVistaDramaticaCamara(const float* punto, CSector* sector, uint32_t giro,
                                             uint32_t inclinacion, int32_t ticks) {
    // Unlike the view at a creature, this one does not ask whether the place is already on screen.
    // The point must hold three valid floats, because the trace reads them even when no view could
    // be opened.
    ClearVistaDramatica();
    m_cuentaVista = ticks;
    CMundo* mundo = GetMundo();
    IVistasScript* visor = GetVistasScript();
    m_idVista = visor && mundo ? visor->AddVistaDesde(m_s.m_pBicho, punto, sector, mundo->GetEscenarioSector(sector),
                                                      giro, inclinacion, 1.0f)
                               : -1;
    plat::Traza("Soldado %s: vista dramatica desde (%.0f %.0f %.0f) (%d ticks, vista %d)", m_s.m_pBicho->GetNombre(),
                double(punto[0]), double(punto[1]), double(punto[2]), ticks, m_idVista);
}

void COrdenesSoldado::AbreVistaPropia(int32_t tipo, int32_t ticks) {
    ClearVistaDramatica();
    m_cuentaVista = ticks;
    const IVistasScript* visor = GetVistasScript();
    // The test is on the soldier himself, and if he is already shown, m_idVista stays at the -1
    // that the clearing left.
    if (visor && visor->IsBichoVisible(m_s.m_pBicho)) {
        plat::Traza("Soldado %s: ya se ve: no abre la vista dramatica", m_s.m_pBicho->GetNombre());
        return;
    }
    IVistasDramaticas* vistas = GetVistasDramaticas();
    m_idVista = vistas ? vistas->AddVista(m_s.m_pBicho, tipo, nullptr, -1, 0) : -1;
    plat::Traza("Soldado %s: vista dramatica sobre si mismo (%d ticks, vista %d)", m_s.m_pBicho->GetNombre(), ticks,
                m_idVista);
}

// Can be called with no view open. The number is forgotten even if there is no viewer to tell, and
// m_cuentaVista is not touched.
void COrdenesSoldado::ClearVistaDramatica() {
    if (m_idVista >= 0)
        if (IVistasDramaticas* vistas = GetVistasDramaticas()) vistas->RemoveVista(m_idVista);
    m_idVista = -1;
}

void COrdenesSoldado::UpdateVistaDramatica() {
    // A time of zero or less is not counted, so such a view stays until another one opens or
    // ClearVistaDramatica is called.
    if (m_cuentaVista <= 0) return;
    // A view given 25 ticks closes on the 25th call. If none was opened, the count just runs down
    // to zero.
    if (--m_cuentaVista == 0 && m_idVista >= 0) {
        plat::Traza("Soldado %s: cierra la vista dramatica %d", m_s.m_pBicho->GetNombre(), m_idVista);
        ClearVistaDramatica();
    }
}

// This only reports the failure. The caller must set seguir itself so that the loop steps the
// runner past the order.
void COrdenesSoldado::Falla(const char* que) {
    IEjecutorMiembro* e = m_s.m_pScript.get();
    plat::Traza("Soldado %s: la orden %s falla: %s; el script sigue", m_s.m_pBicho->GetNombre(),
                e ? e->GetNombreOrdenActual() : "", que);
}
