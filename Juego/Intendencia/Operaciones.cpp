// The operations of the rules.
#include "Juego/Intendencia/Operaciones.h"

#include "Juego/Contratos/BriefingsMision.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Intendencia/ServiciosGuion.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"

#include <cstring>

namespace {

// The program-wide word of numbered flags that "FLN" sets; cleared at start-up, read by nobody else.
uint32_t g_flagsNumerados = 0;

// Bits 0 to 9 set, one for each of the ten world lists; bit k stands for entry k of kListas in
// OperOperaSobreListas, so a list added there has to widen this mask too.
constexpr uint32_t kTodasLasListas = 0x3FF;

// A null name is printed as an empty string, since handing a null pointer to %s is undefined.
void Traza(const char* clase, const char* que, const char* nombre) {
    TrazaGuion("%s: %s \"%s\"", clase, que, nombre ? nombre : "");
}

} // namespace

// Only the presence of the key is checked, so a key with an empty value passes. On false `destino`
// is left unwritten: callers with a local buffer must return at once instead of reading it.
bool COperacionScript::Requerida(const CNodoEtiqueta* nodo, const char* clave, char* destino,
                                 int32_t tam) const {
    // A null node counts as a missing key. That is why callers use `nodo` without testing it once
    // one call has returned true.
    if (!nodo || !nodo->GetHijo(clave)) {
        TrazaGuion("ERR: falta %s", clave);
        return false;
    }
    nodo->GetCadena(clave, destino, tam, "");
    return true;
}

CBicho* COperacionScript::BuscaBicho(const char* nombre) const {
    return m_pGuion ? m_pGuion->BuscaBicho(nombre) : nullptr;
}

// Unlike AvisaBicho, this gives a verdict that lets the caller refuse the load. With a script
// manager its check decides; without one, any name that is not empty passes.
bool COperacionScript::CompruebaBicho(const char* nombre, const char* clave) const {
    if (m_pGuion) return m_pGuion->CompruebaBicho(nombre, clave);
    if (!nombre || !nombre[0]) TrazaGuion("ERR: falta %s", clave);
    return nombre && nombre[0];
}

// Warns and nothing more: the load goes on.
void COperacionScript::AvisaBicho(const char* nombre, const char* clave) const {
    if (m_pGuion) m_pGuion->AvisaBicho(nombre, clave, "la operacion no hace nada");
}

void COperacionScript::Avisa(const char* nombre, const char* efecto) const {
    if (m_pGuion) m_pGuion->AvisaCarga(nombre, efecto);
}

// The flag is given either by number (FLN) or by name (NOMBREFLAG), and the number wins. -1
// doubles as "no FLN", so a written FLN of -1 also falls through to the name.
int32_t OperCambiaFlagIntendencia::LoadParametros(const CNodoEtiqueta* nodo) {
    m_fln = nodo ? nodo->GetInt("FLN", -1) : -1;
    m_valor = nodo && nodo->GetHijo("SETALVALOR") ? nodo->GetInt("SETALVALOR", 1) : 1;
    if (m_fln != -1) {
        // Execute shifts a 32-bit word by this number, and a shift of 32 or more, or a negative
        // one, is undefined. FLN 31 loads; FLN 32 fails the load.
        if (m_fln < 0 || m_fln > 31) {
            TrazaGuion("ERR: FLN %d fuera de 0..31", m_fln);
            return 1;
        }
        return 0;
    }
    const char* nombre = nodo ? nodo->GetCadenaPtr("NOMBREFLAG", nullptr) : nullptr;
    // The name becomes an index here and is not kept. An unknown name leaves -1, which loads with
    // a warning and makes Execute return early.
    m_flag = nombre && m_pGuion ? m_pGuion->GetFlags().FindFlag(nombre) : -1;
    if (m_flag < 0) Avisa(nombre, "NOMBREFLAG no es un flag; la operacion no hace nada");
    return 0;
}

void OperCambiaFlagIntendencia::Execute() {
    if (m_fln != -1) {
        // Bits are only ever switched on by this path, whatever m_valor holds: FLN 5 ORs in 0x20.
        // The unsigned 1 keeps the shift defined for bit 31.
        g_flagsNumerados |= 1u << m_fln;
        return;
    }
    if (m_flag < 0) return;
    CListaFlags& flags = m_pGuion->GetFlags();
    // The flag is stored as 0 or 1, so a SETALVALOR of 7 or of -1 ends up as 1.
    flags.SetValor(m_flag, m_valor != 0 ? 1 : 0);
    TrazaGuion("flag %s = %d", flags.GetNombre(m_flag), m_valor != 0 ? 1 : 0);
}

uint32_t OperCambiaFlagIntendencia::GetFlagsNumerados() {
    return g_flagsNumerados;
}

// The flag is recorded as its index, not its name, so the value only makes sense against a flag
// list in the same order. Changing the order or width of these fields changes the record's layout.
void OperCambiaFlagIntendencia::SerializeClase(CCursorGrabacion& c) {
    c.I32(m_flag);
    c.I32(m_valor);
    c.I32(m_fln);
}

int32_t OperMataBicho::LoadParametros(const CNodoEtiqueta* nodo) {
    if (nodo) nodo->GetCadena("BICHO", m_nombre, sizeof(m_nombre), "");
    AvisaBicho(m_nombre, "BICHO");
    return 0;
}

void OperMataBicho::Execute() {
    // The lookup waits for the first execution and is made once. A failed search is remembered as
    // well: if the name is unknown on the first run, later runs do not search again.
    if (!m_buscado) {
        m_bicho.Set(BuscaBicho(m_nombre));
        m_buscado = true;
    }
    if (CBicho* b = m_bicho.Get()) servicios_guion::MataBicho(b);
}

int32_t OperLanzaEvento::LoadParametros(const CNodoEtiqueta* nodo) {
    char evento[32];
    if (!Requerida(nodo, "EVENTO", evento, sizeof(evento))) return 1;
    // Only the code is kept; the name is gone once the load ends, and Execute sends the code as it
    // is.
    m_codigo = CodigoEvento(evento);
    return 0;
}

void OperLanzaEvento::Execute() {
    m_pGuion->Envia(m_codigo);
}

int32_t OperActivaAlarma::LoadParametros(const CNodoEtiqueta* nodo) {
    char alarma[64];
    // A missing ALARMA fails the load, whereas a name that matches no alarm only warns below and
    // leaves m_alarma at -1.
    if (!Requerida(nodo, "ALARMA", alarma, sizeof(alarma))) return 1;
    m_activar = nodo->GetBool("ACTIVAR", true);
    m_tiempo = nodo->GetInt("TIEMPO", 0);
    m_alarma = m_pGuion ? m_pGuion->GetAlarmas().FindAlarma(alarma) : -1;
    if (m_alarma < 0) Avisa(alarma, "ALARMA no existe; la operacion no hace nada");
    return 0;
}

void OperActivaAlarma::Execute() {
    if (m_activar)
        m_pGuion->GetAlarmas().Start(m_alarma, m_tiempo);
    else
        m_pGuion->GetAlarmas().Stop(m_alarma);
}

void OperActivaAlarma::SerializeClase(CCursorGrabacion& c) {
    c.I32(m_activar);
    c.I32(m_tiempo);
    c.I32(m_alarma);
}

int32_t OperInfoJug::LoadParametros(const CNodoEtiqueta* nodo) {
    const char* info = nodo ? nodo->GetCadenaPtr("INFOJUG", nullptr) : nullptr;
    // Both words are resolved while loading, the objective to an index and the action to its code,
    // so Execute compares no text. Without a script manager the index is -1, the same as for an
    // unknown name.
    m_info = m_pGuion ? m_pGuion->GetObjetivos().FindInfo(info) : -1;
    m_accion = CObjetivosMision::FindAccion(nodo ? nodo->GetCadenaPtr("ACCION", nullptr) : nullptr);
    if (m_info < 0) Avisa(info, "INFOJUG no es un objetivo ni una info; la operacion no hace nada");
    return 0;
}

void OperInfoJug::Execute() {
    m_pGuion->GetObjetivos().ApplyAccion(m_accion, m_info);
}

void OperInfoJug::SerializeClase(CCursorGrabacion& c) {
    c.I32(m_accion);
    c.I32(m_info);
}

int32_t OperScriptDestrucciones::LoadParametros(const CNodoEtiqueta* nodo) {
    char fli[32];
    if (!Requerida(nodo, "FLI", fli, sizeof(fli))) return 1;
    // The FLI name goes through the same conversion as event names, and Execute hands the world
    // this code, never the text.
    m_codigo = CodigoEvento(fli);
    return 0;
}

void OperScriptDestrucciones::Execute() {
    if (CMundo* mundo = m_pGuion->GetMundo()) mundo->ActivaScriptDestruccion(m_codigo);
}

int32_t OperNotificaBriefing::LoadParametros(const CNodoEtiqueta* nodo) {
    char msg[256];
    if (!Requerida(nodo, "MSG", msg, sizeof(msg))) return 1;
    m_texto = msg;
    return 0;
}

void OperNotificaBriefing::Execute() {
    TrazaGuion("OperNotificaBriefing: aviso a la pantalla actual: %s", m_texto.c_str());
    GetSecuenciasAplicacion().ForwardPantallaActual(m_texto.c_str());
}

int32_t OperInsEnInventario::LoadParametros(const CNodoEtiqueta* nodo) {
    m_objeto = nodo ? nodo->GetCadenaPtr("BICHO", "") : "";
    m_contenedor = nodo ? nodo->GetCadenaPtr("BICHO_CONTENEDOR", "") : "";
    AvisaBicho(m_objeto.c_str(), "BICHO");
    AvisaBicho(m_contenedor.c_str(), "BICHO_CONTENEDOR");
    return 0;
}

// Execute reads only the two references set here, so this must run before it. SerializeClase
// records just the names, so the references have to be found again from them.
void OperInsEnInventario::Start() {
    m_pObjeto.Set(BuscaBicho(m_objeto.c_str()));
    m_pContenedor.Set(BuscaBicho(m_contenedor.c_str()));
}

void OperInsEnInventario::Execute() {
    CBicho* objeto = m_pObjeto.Get();
    CBicho* contenedor = m_pContenedor.Get();
    if (!objeto || !contenedor) return;
    // When the container does not take the object, the object is not lost: it is put down at the
    // container's own position, angle, scenario and sector.
    if (servicios_guion::MeteEnInventario(objeto, contenedor)) return;
    objeto->Teletransporta(contenedor->GetPosicion(), contenedor->GetAngulo(), contenedor->GetEscenario(),
                           contenedor->GetSector(), 1);
}

void OperInsEnInventario::SerializeClase(CCursorGrabacion& c) {
    c.Texto(m_contenedor);
    c.Texto(m_objeto);
}

int32_t OperSustituyeBicho::LoadParametros(const CNodoEtiqueta* nodo) {
    // The test stops at the first missing key, so when both are absent only DESAPARECE is
    // reported.
    if (!Requerida(nodo, "DESAPARECE", m_desaparece, 32) || !Requerida(nodo, "APARECE", m_aparece, 32))
        return 1;
    AvisaBicho(m_desaparece, "DESAPARECE");
    AvisaBicho(m_aparece, "APARECE");
    return 0;
}

// Swaps two creatures: the incoming one takes over the lists and the place of the outgoing one,
// which moves to the other's old place and is then hidden and put out of play.
void OperSustituyeBicho::Execute() {
    CMundo* mundo = m_pGuion->GetMundo();
    CBicho* sale = BuscaBicho(m_desaparece);
    CBicho* entra = BuscaBicho(m_aparece);
    // Equal names must stop here: the closing steps would otherwise take the sole creature off its
    // lists, hide it and put it out of play.
    if (!mundo || !sale || !entra || sale == entra) return;
    const uint32_t listas = sale->m_categoriasMundo;
    // Emptying first makes the incoming creature's lists an exact copy and not a union. With the
    // outgoing one in 0x005 and the incoming one in 0x00A, the result is 0x005, not 0x00F.
    mundo->RemoveBichoListas(entra, kTodasLasListas);
    mundo->AddBichoListas(entra, listas);
    entra->Flags(11) &= ~(EST_INACTIVO | EST_INACTIVO2 | EST_FUERA_DE_JUEGO);
    entra->m_bPintable = 1;
    // Both placements and both sectors are read before either creature moves. Read after the first
    // move, the incoming creature's place would already be the outgoing one's, and the two would
    // end up together.
    CColocacion a, b;
    sale->GetColocacion(&a);
    entra->GetColocacion(&b);
    CSector* sectorA = sale->GetSector();
    CSector* sectorB = entra->GetSector();
    entra->Teletransporta(a.pos, a.angulo, a.escenario, sectorA, 0);
    sale->Teletransporta(b.pos, b.angulo, b.escenario, sectorB, 0);
    sale->m_bPintable = 0;
    // This comes after `listas` was read from the outgoing creature; doing it earlier would leave
    // nothing to pass on.
    mundo->RemoveBichoListas(sale, kTodasLasListas);
    sale->Flags(11) |= EST_FUERA_DE_JUEGO;
    TrazaGuion("%s sustituye a %s", m_aparece, m_desaparece);
}

// The names are enough, because Execute looks both creatures up again on each run and keeps no
// reference.
void OperSustituyeBicho::SerializeClase(CCursorGrabacion& c) {
    c.Nombre(m_desaparece, 32);
    c.Nombre(m_aparece, 32);
}

int32_t OperLanzaSonido::LoadParametros(const CNodoEtiqueta* nodo) {
    if (!Requerida(nodo, "FICHERO", m_fichero, sizeof(m_fichero))) return 1;
    nodo->GetCadena("VOLUMEN", m_volumen, sizeof(m_volumen), "");
    return 0;
}

void OperLanzaSonido::Execute() {
    // Without a game configuration the sound plays at 1.0; otherwise VOLUMEN, which may be empty,
    // is the text the configuration turns into a volume.
    const float volumen = g_pConfiguracionJuego ? g_pConfiguracionJuego->GetVolumenCanal(m_volumen) : 1.0f;
    PlayStreamSonido(m_fichero, volumen);
}

void OperLanzaSonido::SerializeClase(CCursorGrabacion& c) {
    c.Nombre(m_fichero, 32);
    c.Nombre(m_volumen, 4);
}

int32_t OperHazNoPintablesBichosEnZona::LoadParametros(const CNodoEtiqueta* nodo) {
    if (!Requerida(nodo, "ESC", m_escenario, 32) || !Requerida(nodo, "ZONA", m_zona, 32)) return 1;
    return 0;
}

// Acts once on the creatures that are in the zone at this moment; those that enter later keep
// their state.
void OperHazNoPintablesBichosEnZona::Execute() {
    CMundo* mundo = m_pGuion->GetMundo();
    // Each lookup yields -1 or null when the one before it failed, so the single test on `zona`
    // covers a missing world, scenario or zone. Past that test `mundo` is known not to be null.
    const int32_t e = mundo ? mundo->GetNumEscenario(m_escenario) : -1;
    CEscenario* escenario = e >= 0 ? mundo->GetEscenario(e) : nullptr;
    const int32_t zona = escenario ? escenario->FindZona(m_zona) : -1;
    // The zone number is used below as a shift on the sector's zone mask, hence the limit of 0 to
    // 63.
    if (zona < 0 || zona >= 64) return Traza("OperHazNoPintablesBichosEnZona", "zona desconocida", m_zona);
    const CLista<CBicho*>& bichos = mundo->GetBichos().GetElementos();
    // The list is circular and its head holds no creature: the walk starts after the head and ends
    // on reaching it again.
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        const CSector* s = b ? b->GetSector() : nullptr;
        // The scenario has to match too, since the zone number was looked up in that one scenario
        // and the same bit elsewhere is another zone. For zone 3, a mask of 0x08 shifted gives 1
        // and hides the creature; 0x04 gives 0.
        if (s && b->GetEscenario() == e && ((s->zonas >> zona) & 1u)) b->m_bPintable = 0;
    }
}

void OperHazNoPintablesBichosEnZona::SerializeClase(CCursorGrabacion& c) {
    c.Nombre(m_escenario, 32);
    c.Nombre(m_zona, 32);
}

// Accepts exactly three or four items; a null node counts as zero items and fails. On failure
// `pos` may be partly filled, so callers drop the operation.
int32_t CPosicionGuion::Load(const CNodoEtiqueta* nodo) {
    const int n = nodo ? nodo->GetNumItems() : 0;
    if (n != 3 && n != 4) {
        TrazaGuion("ERR: POS necesita x y z y, si acaso, un escenario");
        return 1;
    }
    for (int i = 0; i < 3; ++i) {
        if (!nodo->GetItem(i)->IsNumero()) {
            TrazaGuion("ERR: POS con un valor que no es un numero");
            return 1;
        }
        pos[i] = nodo->GetItem(i)->ToFloat();
    }
    // The scenario's name is written only when a fourth item exists, so `conEscenario` has to be
    // checked before reading it.
    conEscenario = n == 4;
    if (conEscenario) nodo->GetItem(3)->ToCadena(escenario, sizeof(escenario));
    return 0;
}

namespace {

// The sector under a point of a scenario (the creature's own scenario when none is named).
bool Destino(CMundo* mundo, const CPosicionGuion& p, const CBicho* b, int32_t* escenario, CSector** sector) {
    *escenario = p.conEscenario ? mundo->GetNumEscenario(p.escenario) : b->GetEscenario();
    // On false `*sector` stays unset; callers may read it only after true.
    if (*escenario < 0) return false;
    *sector = mundo->GetSectorBajo(*escenario, p.pos);
    return true;
}

} // namespace

int32_t OperTeletransporta::LoadParametros(const CNodoEtiqueta* nodo) {
    if (!Requerida(nodo, "BICHO", m_nombre, 32)) return 1;
    AvisaBicho(m_nombre, "BICHO");
    if (m_pos.Load(nodo->GetHijo("POS")) != 0) return 1;
    // The presence of ANGULO decides, not its value: ANGULO 0 turns the creature to zero, while
    // leaving it out keeps the angle it has when the operation runs.
    m_conAngulo = nodo->GetHijo("ANGULO") != nullptr;
    if (m_conAngulo) m_angulo = GradosAAngulo(double(nodo->GetFloat("ANGULO", 0.0f)));
    m_invisible = nodo->GetBool("HACER_INVISIBLE", false);
    return 0;
}

void OperTeletransporta::Execute() {
    CMundo* mundo = m_pGuion->GetMundo();
    CBicho* b = BuscaBicho(m_nombre);
    int32_t escenario;
    CSector* sector;
    // The creature is tested first because Destino asks it for its scenario when POS names none.
    if (!b || !Destino(mundo, m_pos, b, &escenario, &sector)) return;
    b->Teletransporta(m_pos.pos, m_conAngulo ? m_angulo : b->GetAngulo(), escenario, sector, 1);
    // Written in both cases, so a teleport without HACER_INVISIBLE also makes a hidden creature
    // visible again.
    b->m_bPintable = m_invisible ? 0 : 1;
    TrazaGuion("%s teletransportado a (%g %g %g)", m_nombre, double(m_pos.pos[0]), double(m_pos.pos[1]),
               double(m_pos.pos[2]));
}

void OperTeletransporta::SerializeClase(CCursorGrabacion& c) {
    c.Nombre(m_nombre, 32);
    c.F32(m_pos.pos[0]), c.F32(m_pos.pos[1]), c.F32(m_pos.pos[2]);
    c.Nombre(m_pos.escenario, 32);
    c.I32(m_pos.conEscenario);
    c.U32(m_angulo);
    c.U8(m_conAngulo);
    c.U8(m_invisible);
}

int32_t OperResucitaBicho::LoadParametros(const CNodoEtiqueta* nodo) {
    if (!Requerida(nodo, "BICHO", m_nombre, 32)) return 1;
    AvisaBicho(m_nombre, "BICHO");
    if (m_pos.Load(nodo->GetHijo("POS")) != 0) return 1;
    nodo->GetCadena("GRUPO", m_grupo, 32, "");
    nodo->GetCadena("SCRIPT", m_script, 32, "");
    return 0;
}

void OperResucitaBicho::Execute() {
    CMundo* mundo = m_pGuion->GetMundo();
    CBicho* b = BuscaBicho(m_nombre);
    int32_t escenario;
    CSector* sector;
    // A revival finds its unit and its place and changes nothing else of it: what more it should do
    // is not settled.
    if (b && Destino(mundo, m_pos, b, &escenario, &sector))
        TrazaGuion("OperResucitaBicho halla a %s en el escenario %d y no lo cambia", b->GetNombre(),
                    int(escenario));
}

void OperResucitaBicho::SerializeClase(CCursorGrabacion& c) {
    c.Nombre(m_nombre, 32);
    c.F32(m_pos.pos[0]), c.F32(m_pos.pos[1]), c.F32(m_pos.pos[2]);
    c.Nombre(m_pos.escenario, 32);
    c.Nombre(m_grupo, 32);
    c.Nombre(m_script, 32);
    c.I32(m_pos.conEscenario);
}

// Names are taken without any check or warning; Execute resolves them on each run and reports a
// group or script it cannot find.
int32_t OperLanzaScript::LoadParametros(const CNodoEtiqueta* nodo) {
    if (!nodo) return 1;
    nodo->GetCadena("BICHO", m_miembro, 32, "");
    nodo->GetCadena("GRUPO", m_grupo, 32, "");
    nodo->GetCadena("SCRIPT", m_script, 32, "");
    return 0;
}

void OperLanzaScript::Execute() {
    GrupoScript* g = m_pGuion ? m_pGuion->GetGrupos().FindGrupo(m_grupo, nullptr) : nullptr;
    const int32_t script = g ? g->FindScript(m_script) : -1;
    if (script < 0) {
        TrazaGuion("WAR: OperLanzaScript: el grupo \"%s\" no tiene el script \"%s\"", m_grupo, m_script);
        return;
    }
    // The script is not run here: a launch is queued on its group. The member's name must be set
    // before Resolve, which works from it.
    GrupoScript::CLanzamiento l;
    l.script = script;
    l.miembro.SetNombreTexto(m_miembro);
    l.miembro.Resolve();
    g->AddLanzamiento(l);
}

void OperLanzaScript::SerializeClase(CCursorGrabacion& c) {
    c.Nombre(m_miembro, 32);
    c.Nombre(m_grupo, 32);
    c.Nombre(m_script, 32);
}

int32_t OperActivaChuminada::LoadParametros(const CNodoEtiqueta* nodo) {
    m_id = nodo ? nodo->GetInt("ID", 0) : 0;
    m_destruible = nodo && nodo->GetBool("DESTRUIBLE", false);
    return 0;
}

void OperActivaChuminada::Execute() {
    CMundo* mundo = m_pGuion->GetMundo();
    // A missing world and a nonzero result from the activation end in the same message; the order
    // of the test keeps a null world from being dereferenced.
    if (!mundo || ActivaObjetoEspecial(*mundo->GetEfectos(), m_id, m_destruible != 0) != 0)
        TrazaGuion("no hay objeto especial numero %d que activar", int(m_id));
}

void OperActivaChuminada::SerializeClase(CCursorGrabacion& c) {
    c.I32(m_id);
    c.U8(m_destruible);
}

// The position of a name in kListas is its bit in the mask, so the order is fixed. SELE and CHOC
// give 1 | 8 = 9. Case matters, repeats change nothing, and unknown names are skipped as long as
// one is known.
int32_t OperOperaSobreListas::LoadParametros(const CNodoEtiqueta* nodo) {
    static const char* const kListas[] = {"SELE", "SELP", "VISI", "CHOC", "OCLU",
                                          "ESQU", "EJEC", "FLAS", "FLAE", "FLAC"};
    if (nodo) nodo->GetCadena("BICHO", m_nombre, 31, "");
    m_sacar = nodo && nodo->GetBool("SACAR", false);
    const CNodoEtiqueta* listas = nodo ? nodo->GetHijo("LISTAS") : nullptr;
    m_mascara = 0;
    for (int i = 0; listas && i < listas->GetNumItems(); ++i)
        for (uint32_t k = 0; k < 10; ++k)
            if (std::strcmp(TextoEtiqueta(listas->GetItem(i), "LISTAS"), kListas[k]) == 0)
                m_mascara |= 1u << k;
    if (m_mascara == 0) {
        TrazaGuion("ERR: LISTAS sin ninguna lista conocida");
        return 1;
    }
    AvisaBicho(m_nombre, "BICHO");
    return 0;
}

void OperOperaSobreListas::Execute() {
    CMundo* mundo = m_pGuion->GetMundo();
    CBicho* b = BuscaBicho(m_nombre);
    if (!mundo || !b) return;
    if (m_sacar)
        mundo->RemoveBichoListas(b, m_mascara);
    else
        mundo->AddBichoListas(b, m_mascara);
}

void OperOperaSobreListas::SerializeClase(CCursorGrabacion& c) {
    // The name is recorded with 31, as it was loaded, not with the 32 of the other operations; the
    // filler after it is part of the layout.
    c.U8(m_sacar);
    c.U32(m_mascara);
    c.Nombre(m_nombre, 31);
    c.Relleno(3);
}

// There are two modes: to another creature when BICHO_OBJETIVO is given, or to a scenario and
// position when it is absent or BICHO_NINGUNO. A creature that fails its check refuses the load
// here instead of just warning.
int32_t OperTeleportBicho::LoadParametros(const CNodoEtiqueta* nodo) {
    if (nodo) nodo->GetCadena("BICHO", m_nombre, 31, "");
    if (nodo) nodo->GetCadena("BICHO_OBJETIVO", m_objetivo, 31, "BICHO_NINGUNO");
    if (!CompruebaBicho(m_nombre, "BICHO")) return 1;
    m_bicho.Set(BuscaBicho(m_nombre));
    if (std::strcmp(m_objetivo, "BICHO_NINGUNO") != 0) {
        if (!CompruebaBicho(m_objetivo, "BICHO_OBJETIVO")) return 1;
        m_pObjetivo.Set(BuscaBicho(m_objetivo));
        return 0;
    }
    CMundo* mundo = m_pGuion ? m_pGuion->GetMundo() : nullptr;
    const char* esc = nodo ? nodo->GetCadenaPtr("ESCENARIO_DESTINO", "") : "";
    m_escenario = mundo ? mundo->GetNumEscenario(esc) : -1;
    if (nodo) nodo->GetVector3("POS_DESTINO", m_pos, 0, 0, 0);
    // Refused only when the scenario is unknown and the position is all zeros. A known scenario
    // with 0 0 0 is a valid destination; an unknown one with 10 0 0 loads, but Execute then leaves
    // the creature where it is.
    if (m_escenario < 0 && m_pos[0] == 0 && m_pos[1] == 0 && m_pos[2] == 0) {
        TrazaGuion("ERR: OperTeleportBicho sin destino");
        return 1;
    }
    return 0;
}

// Finds the references again from the recorded names, which are all SerializeClase keeps of them.
// The word BICHO_NINGUNO must give null, as it is what selects the move by position.
void OperTeleportBicho::Restore() {
    m_bicho.Set(BuscaBicho(m_nombre));
    m_pObjetivo.Set(std::strcmp(m_objetivo, "BICHO_NINGUNO") != 0 ? BuscaBicho(m_objetivo) : nullptr);
}

void OperTeleportBicho::Execute() {
    CMundo* mundo = m_pGuion->GetMundo();
    CBicho* b = m_bicho.Get();
    if (!mundo || !b) return;
    if (CBicho* objetivo = m_pObjetivo.Get()) {
        float pos[3];
        // The search must come first, as it fills `pos` for the move. If no free place is found,
        // or the move there fails, the creature goes to the target's exact position instead.
        if (servicios_guion::BuscaPosicionLibre(b, objetivo, pos) &&
            b->Teletransporta(pos, b->GetAngulo(), objetivo->GetEscenario(),
                              mundo->GetSectorBajo(objetivo->GetEscenario(), pos), 0))
            return;
        b->Teletransporta(objetivo->GetPosicion(), b->GetAngulo(), objetivo->GetEscenario(),
                          objetivo->GetSector(), 1);
        return;
    }
    if (m_escenario < 0) return;
    b->Teletransporta(m_pos, b->GetAngulo(), m_escenario, mundo->GetSectorBajo(m_escenario, m_pos), 0);
}

void OperTeleportBicho::SerializeClase(CCursorGrabacion& c) {
    c.Nombre(m_nombre, 32);
    c.Nombre(m_objetivo, 32);
    c.I32(m_escenario);
    c.F32(m_pos[0]), c.F32(m_pos[1]), c.F32(m_pos[2]);
}
