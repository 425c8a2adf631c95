// The senses object: set-up, reset and release, reaction control, distances, and the per-tick step
// that files the best perception of each sensing tick into the agenda.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/GestoresListasMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"

#include <cfloat>

namespace {

// A null sector gives a null scenario, which the distance methods treat as out of reach.
const CEscenario* EscenarioDe(const CSector* s) {
    return s ? s->escenario : nullptr;
}

// No square root is taken: points 3 and 4 apart on two axes give 25, not 5. Compare the result
// only with other squared distances.
float Dist2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

CSentidos::~CSentidos() {
    // The record is a field of this object, so the manager must forget it before the object goes,
    // whether or not Init ever ran.
    CGestorVistaCompartida::OlvidaMiembro(&m_miembroVista);
    if (m_bInicializado) {
        Free();
        m_pisadas.enUso = 0;
        m_bInicializado = 0;
    }
}

// Unbinds the creature and restores switches, colours and tie rule. The body, pending and
// temporary-ignore lists are not touched here; Init and Free empty them.
void CSentidos::Reset() {
    m_bActivo = 1;
    m_pBicho = nullptr;
    m_actual.Clear();
    m_segunda.Clear();
    for (CReaccion& r : m_reacciones)
        r.activa = 1;
    m_timersActivos = 0;
    // IsReaccionDisponible compares with this threshold, so from here on a type is refused for its
    // priority only when it ranks below type 0.
    m_prioridadInterrupcion = GetPrioridad(0);
    m_bAlertado = 0;
    m_bVista = m_bOido = m_bMensajes = 1;
    m_byteSinNombre = m_bSordo = 0;
    m_valores[0] = -1;
    m_valores[1] = 0;
    m_bTeatro = 0;
    m_byteTrasTeatro = 0;
    m_ignorado.Clear();
    m_agenda.Vacia();
    m_agenda.m_bNoAnadir = 0;
    m_bCabezaCambiada = m_bCabezaCambiadaTick = m_bRetomarCabeza = 0;
    // Starts raised so that the first Update goes through its clearing branch.
    m_bSensoUltimoTick = 1;
    m_handles.clear();
    m_bSuscriptor = 1;
    m_objetivoRecordado.Clear();
    m_contadorAzul = 0;
    m_bAzul = 0;
    m_colorGuardado[0] = m_colorGuardado[1] = m_colorGuardado[2] = 0;
    m_estadoCompor = 0;
    m_reglaEmpate = EMPATE_CERCANO;
    m_modoVista = 0;
}

void CSentidos::Init() {
    Reset();
    // Assigning fresh lists also puts their capacity and step back to 4 and 2, which clearing the
    // vectors would not do.
    m_ventanas = m_pistas = m_escondites = CListaVistos();
    m_cadaveres.clear();
    m_ignoradosTemporales.clear();
    m_pendientes.clear();
    m_agenda.Vacia();
    m_handles.clear();
    m_pisadas = CSeguidorPisadas();
    m_pisadas.enUso = 1;
    m_bInicializado = 1;
}

// Empties the containers only: the bound creature, the switches and the initialised mark stay, and
// the destructor lowers that mark itself.
void CSentidos::Free() {
    m_ventanas = m_pistas = m_escondites = CListaVistos();
    m_cadaveres.clear();
    m_pendientes.clear();
    m_ignoradosTemporales.clear();
    m_agenda.Vacia();
}

// Timers keep running: a reaction whose timer is not yet zero stays unavailable after this call.
void CSentidos::EnableReacciones() {
    m_prioridadInterrupcion = GetPrioridad(0);
    for (CReaccion& r : m_reacciones)
        r.activa = 1;
}

// The list ends at the first 0, so {3, 22, 0} turns off types 3 and 22, and type 0 cannot be
// turned off here. A null list does nothing; types out of range are skipped.
void CSentidos::DisableReacciones(const int32_t* tipos) {
    for (; tipos && *tipos; ++tipos)
        if (*tipos > 0 && *tipos < NUM_TIPOS_PERCEPCION) m_reacciones[*tipos].activa = 0;
}

bool CSentidos::IsReaccionDisponible(int32_t tipo) const {
    if (tipo < 0 || tipo >= NUM_TIPOS_PERCEPCION) return false;
    const CReaccion& r = m_reacciones[tipo];
    // A priority equal to the threshold passes; a running timer blocks the type whatever its
    // priority.
    return r.activa && GetPrioridad(tipo) >= m_prioridadInterrupcion && r.timer == 0;
}

void CSentidos::SetTimerReaccion(int32_t tipo, int32_t ticks) {
    // Zero or negative ticks are ignored, so a running timer cannot be cancelled through here.
    if (tipo < 0 || tipo >= NUM_TIPOS_PERCEPCION || ticks <= 0) return;
    // The count is what the step still has to take off: the ticks of every running timer.
    m_timersActivos += uint32_t(ticks - m_reacciones[tipo].timer);
    // The new count replaces the old one, even when shorter. With 10 ticks left, setting 30 adds
    // 20 to the total; setting 4 takes 6 off, through unsigned wrap-around.
    m_reacciones[tipo].timer = ticks;
}

void CSentidos::AddIgnoradoTemporal(CBicho* bicho, int32_t ticks) {
    if (!bicho) return;
    CIgnoradoTemporal par;
    par.bicho.Set(bicho);
    par.ticks = ticks;
    // A creature added twice has two entries, and IsIgnorado holds until the longer one runs out.
    m_ignoradosTemporales.push_back(par);
}

// Keeps one entry per body: an entry already listed is marked in place, and a new one is added
// only when none matches.
void CSentidos::MarcaExaminado(CBicho* bicho) {
    for (CCadaver& c : m_cadaveres)
        if (c.bicho.Get() == bicho) {
            c.examinado = 1;
            return;
        }
    CCadaver c;
    c.bicho.Set(bicho);
    c.examinado = 1;
    m_cadaveres.push_back(c);
}

// False alone is ambiguous; `encontrado`, which may be null, tells a body never listed from one
// listed but not yet examined.
bool CSentidos::GetEstadoVisto(CBicho* bicho, bool* encontrado) const {
    for (const CCadaver& c : m_cadaveres)
        if (c.bicho.Get() == bicho) {
            if (encontrado) *encontrado = true;
            return c.examinado != 0;
        }
    if (encontrado) *encontrado = false;
    return false;
}

void CSentidos::SetModoVista(int32_t modo) {
    Vista* v = m_pBicho ? m_pBicho->GetVista() : nullptr;
    // The flag is taken off only on leaving mode 2, so a change between other modes does not
    // disturb it. The mode is recorded even when there is no sight to change.
    if (v && m_modoVista == 2 && modo != 2) v->SetFlags(v->GetFlags() & ~Vista::FL_VE_OCULTOS);
    if (v && modo == 2) v->SetFlags(v->GetFlags() | Vista::FL_VE_OCULTOS);
    m_modoVista = modo;
}

void CSentidos::StartVistaAzul() {
    // A second start would save the blue as the colour to restore, so it stops here.
    if (m_bAzul) return;
    if (Vista* v = m_pBicho ? m_pBicho->GetVista() : nullptr) {
        v->GetColor(&m_colorGuardado[0], &m_colorGuardado[1], &m_colorGuardado[2]);
        v->SetColor(0, 0, 129);
        v->SetExtensionPermitida(false);
    }
    m_bAzul = 1;
}

void CSentidos::StopVistaAzul() {
    if (!m_bAzul) return;
    if (Vista* v = m_pBicho ? m_pBicho->GetVista() : nullptr) {
        v->SetColor(m_colorGuardado[0], m_colorGuardado[1], m_colorGuardado[2]);
        v->SetExtensionPermitida(true);
    }
    m_bAzul = 0;
}

void CSentidos::DescartaAvisosRuido() {
    CMundo* mundo = GetMundo();
    CRepartoRuidos* reparto = mundo ? mundo->GetGruposPercepcion() : nullptr;
    for (const CHandle& h : m_handles)
        if (reparto) reparto->RemoveMiembro(h.grupo, h.hueco);
    // The handles are dropped even when there is no world or manager to withdraw them from.
    m_handles.clear();
}

// Distances.

float CSentidos::GetDistPunto(const float* pos, const CSector* sector) const {
    // The null test comes first because two null scenarios would otherwise compare equal and give
    // a real distance.
    if (!m_pBicho || !EscenarioDe(sector) || EscenarioDe(sector) != EscenarioDe(m_pBicho->GetSector()))
        return FLT_MAX;
    return Dist2(m_pBicho->GetPosicion(), pos);
}

float CSentidos::GetDistBicho(const CBicho* bicho) const {
    return bicho ? GetDistPunto(bicho->GetPosicion(), bicho->GetSector()) : FLT_MAX;
}

float CSentidos::GetDistPercepcion(const CPercepcion& p) const {
    switch (GetTipoPercepcion(p.tipo).fuente) {
    case 1: {
        // The scenario is the stimulus's: the creature's, else the object's own.
        const CRegistroEstimulo& e = p.estimulo;
        const CSector* s = !e.bicho.IsNula() ? e.sectorBicho : e.sectorObjeto;
        if (!m_pBicho || !EscenarioDe(s) || EscenarioDe(s) != EscenarioDe(m_pBicho->GetSector()))
            return FLT_MAX;
        return Dist2(m_pBicho->GetPosicion(), e.posBicho);
    }
    case 2:
        return GetDistPunto(p.estimulo.posObjeto, p.estimulo.sectorObjeto);
    case 3:
        return GetDistPunto(p.pos, p.sector);
    case 5:
        // With an object set, type 22 is measured to where that creature is now, not to the
        // recorded place; if the reference no longer resolves, the result is FLT_MAX.
        if (p.tipo == 22 && !p.objeto.IsNula()) return GetDistBicho(p.objeto.Get());
        return GetDistPunto(p.bloqueC.pos, p.bloqueC.sector);
    case 6:
        return GetDistPunto(p.bloqueB.pos, p.bloqueB.sector);
    case 7:
        // Zero is the least distance there is, so under the nearer rule a held perception of this
        // source cannot lose a tie.
        return 0.0f;
    default:
        return FLT_MAX;
    }
}

// The sensing steps share one record, so the blocks that the winner's source does not use are
// cleared; otherwise data of a beaten candidate could stay beside it. Sources not listed change
// only their subtype.
void CSentidos::NormalizaPercepcion(CPercepcion& p) const {
    const int32_t fuente = GetTipoPercepcion(p.tipo).fuente;
    p.subtipo = fuente;
    switch (fuente) {
    case 1:
        p.ClearBloqueC();
        p.ClearBloqueB();
        // These three types keep their object. For 34, Acepta needs it to know whom to tell when
        // the perception is beaten.
        if (p.tipo != 34 && p.tipo != 38 && p.tipo != 48) p.objeto.Clear();
        break;
    case 2:
        p.ClearBloqueC();
        p.ClearBloqueB();
        p.objeto.Clear();
        break;
    case 5:
        p.ClearBloqueB();
        break;
    case 6:
        p.estimulo.Clear();
        p.ClearBloqueC();
        p.objeto.Clear();
        break;
    default:
        break;
    }
}

// Helpers of the candidates.

bool CSentidos::IsIgnorado(const CBicho* c) const {
    if (c == m_ignorado.Get()) return true;
    for (const CIgnoradoTemporal& t : m_ignoradosTemporales)
        if (t.bicho.Get() == c) return true;
    return false;
}

// False for a null creature or an unbound soldier, as in EsEnemigo, so a false from one does not
// imply a true from the other.
bool CSentidos::EsAmigo(const CBicho* c) const {
    return c && m_pBicho && GetServiciosMundo()->IsBandoAmigo(m_pBicho->GetBando(), c->GetBandoActual());
}

bool CSentidos::EsEnemigo(const CBicho* c) const {
    return c && m_pBicho && GetServiciosMundo()->IsBandoEnemigo(m_pBicho->GetBando(), c->GetBandoActual());
}

void CSentidos::Envia(CBicho* destino, int32_t codigo, void* datos) const {
    if (destino) destino->RecibeMensaje(codigo, datos);
}

bool CSentidos::Acepta(int32_t tipo, CPercepcion& b, Empate empate, float dNuevo, uint32_t actividad,
                       bool disponibilidad) {
    if (disponibilidad && !IsReaccionDisponible(tipo)) return false;
    // Raised before priorities are compared: a candidate that then loses still alerts, and Update
    // skips EsperaVistaAzul. One refused as unavailable does not.
    if (GetTipoPercepcion(tipo).alerta) m_bAlertado = 1;
    const int32_t pb = GetPrioridad(b.tipo), pk = GetPrioridad(tipo);
    // A higher priority wins under every tie mode: 7 replaces 5 whatever the distances. On equal
    // priorities ESTRICTO keeps the one held.
    bool gana = pb < pk;
    if (pb == pk && empate != Empate::ESTRICTO) {
        // The more active wins, 40 over a held 25; equal activity falls through to distance.
        if (empate == Empate::ACTIVIDAD && actividad != b.valor)
            gana = actividad > b.valor;
        else {
            // `dNuevo` must be squared like this one. A new 9 against a held 16 wins under the
            // nearer rule and loses under the farther; equal distances keep the one held.
            const float dMejor = GetDistPercepcion(b);
            gana = m_reglaEmpate == EMPATE_CERCANO ? dNuevo < dMejor
                                                   : m_reglaEmpate == EMPATE_LEJANO && dNuevo > dMejor;
        }
    }
    if (!gana) return false;
    // Sent while `b` still holds the beaten perception, since the caller may overwrite it once
    // this returns true.
    if (b.tipo == 34) Envia(b.objeto.Get(), MensajeSentidos::DESCARTADO, nullptr);
    return true;
}

void CSentidos::Traza(const CPercepcion& p) const {
    const char* guardia = m_pBicho ? m_pBicho->GetNombre() : "";
    const CBicho* quien = p.estimulo.bicho.Get();
    if (!quien) quien = p.bloqueC.fuente.Get();
    if (quien)
        plat::Traza("Sentidos %s: percepcion %d de %s", guardia, p.tipo, quien->GetNombre());
    else {
        const float* pos = GetTipoPercepcion(p.tipo).fuente == 5 ? p.bloqueC.pos : p.pos;
        plat::Traza("Sentidos %s: percepcion %d en (%.0f %.0f %.0f)", guardia, p.tipo, double(pos[0]),
                    double(pos[1]), double(pos[2]));
    }
}

// The per-tick step.

void CSentidos::PurgaCabeza() {
    // A transient head goes once the current perception is of another type, unless
    // m_bCabezaCambiada still marks it as new. Update lowers only the tick flag, so this
    // protection outlasts the tick.
    const CPercepcion* h = m_agenda.GetCabeza();
    if (h && h->tipo != 0 && GetTipoPercepcion(h->tipo).transitoria && h->tipo != m_actual.tipo &&
        !m_bCabezaCambiada)
        m_agenda.RemovePrimera();
}

void CSentidos::ActualizaAgenda() {
    // Must come before the head is read, so that the comparison below is made with the entry that
    // remains.
    PurgaCabeza();
    CPercepcion h;
    m_agenda.GetPrimera(&h);
    const CPercepcion& p = m_actual;
    if (!IsMismaPercepcion(p, h) && !IsMismoEvento(p, h)) {
        Traza(p);
        if (m_agenda.IsVacia()) {
            m_agenda.Append(p);
            m_bCabezaCambiada = m_bCabezaCambiadaTick = 1;
            return;
        }
        for (auto it = m_agenda.Begin(); it != m_agenda.End(); ++it) {
            // The new perception goes before the first entry it outranks: if it yields to two and
            // outranks the third, it becomes third. If it outranks none, it is appended below.
            if (OrdenPercepciones(p, *it) != 1) continue;
            const bool cabeza = it == m_agenda.Begin();
            const bool mismo = IsMismoEvento(p, *it);
            auto nuevo = m_agenda.InsertaAntes(it, p);
            if (cabeza) m_bCabezaCambiada = m_bCabezaCambiadaTick = 1;
            // The entry just passed was about the same event, so it is replaced rather than kept
            // twice; after the insertion it is the one right behind the new one.
            if (mismo) m_agenda.Remove(std::next(nuevo));
            return;
        }
        m_agenda.Append(p);
        return;
    }
    // Same perception or event as the head: it takes the head's place only if it outranks it, and
    // is otherwise dropped, so a sight repeated each tick does not fill the agenda.
    if (OrdenPercepciones(p, h) == 1) {
        if (!IsMismaPercepcion(p, h)) Traza(p);
        m_agenda.RemovePrimera();
        m_agenda.InsertaPrimera(p);
        m_bCabezaCambiada = m_bCabezaCambiadaTick = 1;
    }
}

void CSentidos::Update() {
    // Clears the results of the last sensing tick. The message flag is carried over the clearing.
    if (m_bSensoUltimoTick) {
        m_bSensoUltimoTick = 0;
        m_bCabezaCambiadaTick = 0;
        m_bAlertado = 0;
        const uint8_t flag = m_actual.flagMensaje;
        m_actual.Clear();
        m_actual.flagMensaje = flag;
        m_ventanas.bichos.clear();
        m_pistas.bichos.clear();
        m_escondites.bichos.clear();
    }
    // Holds the sum of the ticks left, so timers of 3 and 5 give 8, and 6 after one step; at zero
    // the loop is skipped.
    if (m_timersActivos)
        for (CReaccion& r : m_reacciones)
            if (r.timer) {
                r.timer--;
                if (m_timersActivos) m_timersActivos--;
            }
    // The index stays put after an erase because the next entry moves into its place. An entry
    // with 1 tick left goes in this step. Like the timers, this runs even while the senses are
    // off.
    for (size_t i = 0; i < m_ignoradosTemporales.size();) {
        if (--m_ignoradosTemporales[i].ticks <= 0)
            m_ignoradosTemporales.erase(m_ignoradosTemporales.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    // A dead soldier shares nothing more: what he alone saw dies with him.
    if (m_miembroVista.enGrupo && m_pBicho && (m_pBicho->GetFlags(11) & EST_INACTIVO)) DejaVistaCompartida();
    if (!m_bActivo || !m_pBicho) return;
    // Relevance gate: without the world's maps there is always something worth a look.
    CMundo* mundo = GetMundo();
    const CMascarasEscenario* mascaras = mundo ? mundo->GetMascarasEscenario() : nullptr;
    const CRuidoEscenarios* ruidos = mundo ? mundo->GetRuidoEscenarios() : nullptr;
    // Any one of these reasons is enough; the tick is skipped only when all of them fail.
    const bool relevante = !mascaras || !ruidos || mascaras->HayInteres(m_pBicho) ||
                           ruidos->HayRuido(m_pBicho) || !m_pendientes.empty() || m_pisadas.nueva ||
                           !m_handles.empty() || (m_miembroVista.flags & CMiembroVistaCompartida::SIGUIENDO) ||
                           Huele();
    if (!relevante) return;
    // Set as soon as the gate is passed, even if the soldier is in no state to sense, so the next
    // Update clears the record.
    m_bSensoUltimoTick = 1;
    const uint32_t estado = m_pBicho->GetFlags(11);
    if (!(estado & (EST_INACTIVO | EST_INACTIVO2)) && !m_pBicho->IsModoMovimientoEspecial()) {
        // Each step gets the best record so far and may replace it, so the order matters: on a
        // strict tie the earlier finding stays.
        VerPisada(m_actual);
        RecogeAvisosRuido(m_actual);
        if (m_bVista) See(m_actual);
        if (m_bVista) VerObjetosVista(m_actual);
        if (m_bVista) VerVistaCompartida(m_actual);
        if (m_bVista) VerObjetosVistaCompartida(m_actual);
        if (m_bOido) Hear(m_actual);
        Smell(m_actual);
        if (m_bMensajes) ProcesaPendientes(m_actual);
        // Runs after the last sensing step, when the type is settled and its unused blocks are
        // known.
        NormalizaPercepcion(m_actual);
        if (!m_bAlertado) EsperaVistaAzul(m_actual);
    }
    if (m_actual.tipo == 0) return;
    // A false ends the tick here: the perception is neither shared nor filed.
    if (!AvisaEscuadra(m_actual)) return;
    // A type meant for sharing goes to CompartirRuido instead of the agenda; one already marked as
    // shared is filed, which keeps it from being sent round again.
    if (GetTipoPercepcion(m_actual.tipo).comparte && !m_actual.compartida) {
        CompartirRuido(m_actual);
        return;
    }
    ActualizaAgenda();
}
