// The mission script: loading its sections in their fixed order, the per-tick step, event delivery,
// subscriptions and the game's notifications.
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Plataforma/TrazaActiva.h"
#include "Juego/Mision/CEstadisticasMision.h"
#include "Juego/Intendencia/CreditoMuerte.h"

#include "Juego/Contratos/BriefingsMision.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/PruebasSegmento.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ListasMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

CSeccionesScript::CSeccionesScript() {
    m_fin.SetGuion(this);
    m_reglas.SetGuion(this);
    m_reacciones.SetGuion(this);
    m_objetivos.SetZonas(&m_zonas, &m_zonasVisibles);
}

CSeccionesScript::~CSeccionesScript() {
    Free();
}

ISeccionesScript* CreaSeccionesScript() {
    return new (std::nothrow) CSeccionesScript;
}

CMundo* CSeccionesScript::GetMundo() const {
    return ::GetMundo();
}

CBicho* CSeccionesScript::BuscaBicho(const char* nombre) const {
    CMundo* mundo = GetMundo();
    return mundo && nombre && nombre[0] ? mundo->FindBicho(nombre) : nullptr;
}

bool CSeccionesScript::CompruebaBicho(const char* nombre, const char* clave) const {
    if (!nombre || !nombre[0]) {
        TrazaGuion("ERR: falta %s", clave);
        return false;
    }
    if (GetMundo() && !BuscaBicho(nombre)) {
        TrazaGuion("ERR: %s \"%s\" no existe en el mundo", clave, nombre);
        return false;
    }
    return true;
}

void CSeccionesScript::SetFichero(const char* fichero) {
    m_fichero = fichero ? fichero : "";
}

void CSeccionesScript::SetLugarCarga(const char* regla, bool esRegla) {
    m_lugarCarga = esRegla ? "regla \"" + std::string(regla ? regla : "") + "\"" : (regla ? regla : "");
}

void CSeccionesScript::AvisaCarga(const char* nombre, const char* efecto) {
    CAvisoCarga aviso{m_lugarCarga, nombre ? nombre : "", efecto ? efecto : ""};
    for (const CAvisoCarga& a : m_informe)
        if (a.lugar == aviso.lugar && a.nombre == aviso.nombre && a.efecto == aviso.efecto) return;
    TrazaGuion("WAR: %s: %s: \"%s\" %s", m_fichero.empty() ? "(sin fichero)" : m_fichero.c_str(),
               aviso.lugar.c_str(), aviso.nombre.c_str(), aviso.efecto.c_str());
    m_informe.push_back(std::move(aviso));
}

void CSeccionesScript::AvisaBicho(const char* nombre, const char* clave, const char* efecto) {
    std::string que = clave;
    if (!nombre || !nombre[0])
        que += " falta; ";
    else if (GetMundo() && !BuscaBicho(nombre))
        que += " no existe en el mundo; ";
    else
        return;
    AvisaCarga(nombre, (que + efecto).c_str());
}

void CSeccionesScript::Free() {
    m_suscriptores.Free();
    m_modoDemo.Reset();
    m_rutas.Free();
    m_reglas.Free();
    m_fin.Free();
    m_flags.Free();
    m_variables.Free();
    m_logica.reset();
    if (g_pGestorZonasMapa == &m_zonas) g_pGestorZonasMapa = nullptr;
    m_zonas.Free();
    m_objetivos.Free();
    m_zonasVisibles.Clear();
    m_alarmas.Free();
    m_desbloqueos.Free();
    m_reacciones.Free();
    m_listas.Free();
    m_grupos.Free();
    m_cargado = m_primerTick = m_darAlarmaAliado = m_hayCheat = false;
    m_entrega = 0;
    CambianEscuchasEventos();
    m_eventoCheat = 0x2D2D2D2D;
    m_codigoLogica = -1;
    m_informe.clear();
    m_lugarCarga.clear();
}

namespace {

// An entry's place: a list of x, y, z and a scenario name, as the catalogue writes start positions, or a
// section [ .ESC .XYZ ]. False when the list is too short to name a scenario.
bool LeeLugarCambio(const CNodoEtiqueta* lugar, float pos[3], std::string& escenario) {
    if (!lugar) return false;
    if (!lugar->GetHijo("ESC") && !lugar->GetHijo("XYZ")) {
        if (lugar->GetNumItems() < 4) return false;
        for (int k = 0; k < 3; ++k)
            pos[k] = lugar->GetItem(k)->ToFloat();
        escenario = TextoEtiqueta(lugar->GetItem(3), "CAMBIOS_INICIALES_SECTORES");
        return true;
    }
    lugar->GetVector3("XYZ", pos, 0, 0, 0);
    escenario = lugar->GetCadenaPtr("ESC", "");
    return true;
}

} // namespace

int32_t CSeccionesScript::LoadCambiosSectores(const CNodoEtiqueta* nodo) {
    CMundo* mundo = GetMundo();
    // The script loads before the world's registries would be made: the changes are recorded from the
    // start.
    if (mundo && nodo && nodo->GetNumItems() > 0) mundo->CreaRegistrosListas();
    CGestorCambiosSector* cambios = mundo ? mundo->GetListasMundo().gestorCambiosSector.get() : nullptr;
    for (int i = 0; nodo && i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* cambio = nodo->GetItem(i);
        if (!cambio || cambio->GetNumItems() < 3) continue;
        float pos[3] = {0, 0, 0};
        std::string esc;
        const bool leido = LeeLugarCambio(cambio->GetItem(0), pos, esc);
        const int32_t e = leido && mundo ? mundo->GetNumEscenario(esc.c_str()) : -1;
        if (e < 0) {
            TrazaGuion("ERR: CAMBIOS_INICIALES_SECTORES: el escenario \"%s\" no existe", esc.c_str());
            return 1;
        }
        bool error = false;
        const char* nombre = TextoEtiqueta(cambio->GetItem(2), "CAMBIOS_INICIALES_SECTORES");
        const int32_t bit = GetBitFlagSector(nombre, &error);
        CSector* sector = mundo->GetSectorBajo(e, pos);
        if (error || bit < 0 || bit > 63) {
            TrazaGuion("WAR: CAMBIOS_INICIALES_SECTORES: flag de sector \"%s\" desconocido", nombre);
            continue;
        }
        if (!sector) continue;
        const uint64_t mascara = uint64_t(1) << bit;
        const char* que = TextoEtiqueta(cambio->GetItem(1), "CAMBIOS_INICIALES_SECTORES");
        // Through the sector-change manager: the path search hears of it and a saved game keeps it.
        if (std::strcmp(que, "ACTIVAR") == 0) {
            if (cambios)
                cambios->SetFlags(sector, mascara);
            else
                sector->SetFlags(mascara);
        } else if (std::strcmp(que, "DESACTIVAR") == 0) {
            if (cambios)
                cambios->ClearFlags(sector, mascara);
            else
                sector->ClearFlags(mascara);
        }
    }
    return 0;
}

int32_t CSeccionesScript::LoadLogica(const CNodoEtiqueta* nodo) {
    char mision[32] = {};
    if (nodo) nodo->GetCadena("MISION", mision, sizeof(mision), "");
    m_codigoLogica = GetNumMisionLocal(mision);
    m_logica.reset(new (std::nothrow) CLogicaMision);
    if (!m_logica) return 1;
    if (m_codigoLogica != 0) m_logica->Init();
    return m_logica->Load(nodo);
}

int32_t CSeccionesScript::LoadSecciones(const CNodoEtiqueta* n) {
    auto H = [n](const char* clave) { return n ? n->GetHijo(clave) : nullptr; };
    auto Falla = [](const char* seccion, int32_t r) {
        if (r != 0) TrazaGuion("ERR: INTENDENCIA: la seccion %s no se lee", seccion);
        return r;
    };
    int32_t r;
    if ((r = Falla("FLAGS", m_flags.Load(H("FLAGS")))) != 0) return r;
    if ((r = Falla("VARIABLES", m_variables.Load(H("VARIABLES")))) != 0) return r;
    if ((r = Falla("CAMBIOS_INICIALES_SECTORES", LoadCambiosSectores(H("CAMBIOS_INICIALES_SECTORES")))) != 0)
        return r;
    CMundo* mundo = GetMundo();
    m_zonas.SetEscenarios(mundo ? mundo->GetEscenarios() : nullptr);
    if ((r = Falla("ZONAS", m_zonas.LoadZonas(H("ZONAS")))) != 0) return r;
    // The floors below the script (movement tests, suits) reach the mission's zones through this.
    g_pGestorZonasMapa = &m_zonas;
    if ((r = Falla("MODODEMO", m_modoDemo.Load(H("MODODEMO")))) != 0) return r;
    SetLugarCarga("FINMISION", false);
    if ((r = Falla("FINMISION", m_fin.Load(H("FINMISION")))) != 0) return r;
    m_lugarCarga.clear();
    if ((r = Falla("ALARMAS", m_alarmas.Load(H("ALARMAS")))) != 0) return r;
    if ((r = Falla("REACTS", m_reacciones.Load(H("REACTS")))) != 0) return r;
    if ((r = Falla("INFOJUG", m_objetivos.Load(H("INFOJUG")))) != 0) return r;
    if ((r = Falla("LISTAS_BICHOS", m_listas.Init(H("LISTAS_BICHOS")))) != 0) return r;
    if ((r = Falla("REGLAS", m_reglas.Load(H("REGLAS")))) != 0) return r;
    if ((r = Falla("LOCAL", LoadLogica(H("LOCAL")))) != 0) return r;
    if ((r = Falla("BANCORUTAS", m_rutas.Load(H("BANCORUTAS")))) != 0) return r;
    m_suscriptores.Init();
    m_zonasVisibles.Clear();
    m_desbloqueos.Init();
    if (n) {
        char cheat[32];
        n->GetCadena("EVENTO_CHEAT_FINAL", cheat, sizeof(cheat), "");
        if (std::strlen(cheat) == 4) {
            m_hayCheat = true;
            m_eventoCheat = CodigoEvento(cheat);
        }
        m_darAlarmaAliado = n->GetBool("DAR_ALARMA_AL_VER_ALIADO", false);
    }
    return 0;
}

int32_t CSeccionesScript::Load(const CNodoEtiqueta* nodo) {
    Free();
    if (g_pMision && g_pMision->GetFicheroMision()[0]) SetFichero(g_pMision->GetFicheroMision());
    const int32_t r = LoadSecciones(nodo);
    m_lugarCarga.clear();
    m_cargado = r == 0;
    ArmaEntrega();
    if (r == 0 && !m_informe.empty())
        TrazaGuion("informe de carga de %s: %zu avisos",
                   m_fichero.empty() ? "(sin fichero)" : m_fichero.c_str(), m_informe.size());
    if (r != 0) {
        Free();
        return r;
    }
    return 0;
}

int32_t CSeccionesScript::LoadGrupos(const CNodoEtiqueta* mision, bool restaurando) {
    m_grupos.SetInforme(
        [](void* dato, const char* lugar, const char* que) {
            auto* guion = static_cast<CSeccionesScript*>(dato);
            guion->SetLugarCarga((std::string("GRUPOS_SCRIPT ") + (lugar ? lugar : "")).c_str(), false);
            guion->AvisaCarga("", que);
            guion->m_lugarCarga.clear();
        },
        this);
    if (!m_cargado) return 0;
    CNodoEtiqueta* nodo = nullptr;
    CFicheroEtiquetas* documento = nullptr;
    if (mision) {
        std::string carpeta;
        if (g_pMision && g_pMision->GetFicheroMision()[0]) {
            carpeta = g_pMision->GetFicheroMision();
            const size_t barra = carpeta.find_last_of("\\/");
            carpeta = barra == std::string::npos ? "" : carpeta.substr(0, barra + 1);
        }
        GetHijoOFichero(mision, "GRUPOS_SCRIPT", "FILE_GRUPOS_SCRIPT", carpeta.c_str(), &nodo, &documento);
    }
    const int32_t r = restaurando ? m_grupos.Load(nodo, true) : m_grupos.Init(nodo);
    if (documento && g_pGestorParser) g_pGestorParser->Release(documento);
    if (r != 0) TrazaGuion("ERR: GRUPOS_SCRIPT no se lee");
    ArmaEntrega();
    return r;
}

void CSeccionesScript::UpdateGrupos() {
    if (m_cargado) m_grupos.Update();
}

void CSeccionesScript::Update() {
    if (!m_cargado) return;
    if (!m_primerTick) {
        m_listas.Start();
        m_reglas.Start();
        SetLugarCarga("FINMISION", false);
        m_fin.ResolveNombres();
        m_lugarCarga.clear();
        m_logica->Start();
        m_alarmas.ResolveLuces();
        m_primerTick = true;
        // Until the interface shows them, the items visible at start go to the trace channel.
        m_objetivos.TrazaVisibles();
        // The statistics are made by the application once the mission has loaded: they learn its
        // scenarios and its clock here, before anything they count can happen.
        EnlazaEstadisticas(true);
    }
    // The statistics' step: a network game may be decided here.
    if (g_pEstadisticasMision && g_pMision)
        g_pEstadisticasMision->UpdateRed(g_pEstadisticasMision->GetTicksTranscurridos());
    m_fin.Update();
    m_reglas.Update();
    // A rule that stopped may have taken the last listener with it.
    ArmaEtapas();
    m_alarmas.Update();
    m_logica->Update();
    // A world, mission or application set up by hand, without a word to the listeners' version, is
    // seen here at the latest.
    if (!IsMismoEntornoEscuchas()) CambianEscuchasEventos();
}

namespace {

// Every event of a mission has its line: made by hand, not through the formatter, on the delivery's
// unlikely side (the channel is off far more often).
inline void TrazaEvento(uint32_t codigo) {
    char linea[] = "Guion: evento ....";
    char* const letras = linea + sizeof(linea) - 5;
    // The code's four letters, first letter in the high byte; all printable is the usual case, copied
    // whole (a byte below 32 or from 127 up sets its high bit in the mark).
    const uint32_t v = __builtin_bswap32(codigo);
    const uint32_t fuera = ((v - 0x20202020u) | (v + 0x01010101u) | v) & 0x80808080u;
    if (fuera == 0) {
        std::memcpy(letras, &v, 4);
    } else {
        for (int i = 0; i < 4; ++i) {
            const uint32_t c = (codigo >> (24 - 8 * i)) & 0xFF;
            letras[i] = c - 32u < 95u ? char(c) : '.';
        }
    }
    plat::TrazaTexto(linea);
}

} // namespace

bool CSeccionesScript::DescartaEvento(uint32_t codigo) {
    TrazaGuion("WAR: evento %s descartado: %d envios anidados", TextoCodigo(codigo).c_str(), m_anidamiento);
    return false;
}

void CSeccionesScript::ArmaEntrega() {
    // The subscribers', groups' and objectives' codes may have changed with the rest.
    CambianEscuchasEventos();
    ArmaEtapas();
}

void CSeccionesScript::ArmaEtapas() {
    m_entrega = 0;
    if (!m_cargado) return;
    if (m_entregaGeneral || m_grupos.HayVarEventos()) m_entrega |= ETAPA_GRUPOS;
    if (m_entregaGeneral || m_reglas.HayOyentes()) m_entrega |= ETAPA_REGLAS;
    if (m_entregaGeneral || m_objetivos.HayEsperas()) m_entrega |= ETAPA_OBJETIVOS;
}

// The running world, read straight at every event rather than through its accessor's call.
extern CMundo* g_pMundo;

inline bool CSeccionesScript::IsEscuchasAlDia() const {
    return m_versionEscuchas == VersionEscuchasEventos();
}

bool CSeccionesScript::IsMismoEntornoEscuchas() const {
    return m_mundoEscuchas == uintptr_t(g_pMundo) && m_misionEscuchas == uintptr_t(g_pMision) &&
           m_secuenciasEscuchas == uintptr_t(SecuenciasAplicacionInstaladas());
}

void CSeccionesScript::ArmaEscuchas() {
    m_versionEscuchas = VersionEscuchasEventos();
    m_mundoEscuchas = uintptr_t(g_pMundo);
    m_misionEscuchas = uintptr_t(g_pMision);
    ISecuenciasAplicacion* secuencias = SecuenciasAplicacionInstaladas();
    m_secuenciasEscuchas = uintptr_t(secuencias);
    m_escuchas.Vacia();
    m_suscriptores.AddEscuchas(m_escuchas);
    m_grupos.AddEscuchas(m_escuchas);
    m_objetivos.AddEscuchas(m_escuchas);
    if (secuencias) secuencias->AddEscuchasPantalla(m_escuchas);
    if (CMundo* mundo = g_pMundo)
        if (CDestrozosMundo* destrozos = mundo->GetDestrozos(); destrozos && destrozos->bombardeos)
            destrozos->bombardeos->AddEscuchas(m_escuchas);
    ISupraInterfaz* interfaz = g_pMision ? g_pMision->GetInterfaz() : nullptr;
    if (interfaz) interfaz->AddEscuchas(m_escuchas);
    if (IBriefingsMision* briefings = g_pMision ? g_pMision->GetBriefings() : nullptr)
        briefings->AddEscuchas(m_escuchas);
    m_avisaPasados = interfaz ? 1 : 0;
    m_llana = m_cargado && !m_entregaGeneral && !m_escuchas.IsTodos();
    ArmaVersionLlana();
    m_reglas.SetCodigosOtros(m_escuchas.GetCodigos());
}

void CSeccionesScript::ArmaVersionLlana() {
    // Half the counter's range away is a value the version does not reach before the next take.
    const bool llana = m_llana && m_anidamiento < MAX_ANIDAMIENTO_EVENTOS;
    m_versionLlana = llana ? m_versionEscuchas : m_versionEscuchas ^ 0x80000000u;
}

bool CSeccionesScript::EnviaNoLlana(uint32_t codigo) {
    if (!IsEscuchasAlDia()) ArmaEscuchas();
    return EnviaGeneral(codigo);
}

void CSeccionesScript::EntregaAntesDeReglas(uint32_t codigo) {
    m_suscriptores.Entrega(codigo);
    if (m_entrega & ETAPA_GRUPOS) m_grupos.OnEvento(codigo);
    // The current screen hears it before the rules act on it: a cut-scene's or the tutorial's wait.
    if (ISecuenciasAplicacion* secuencias = SecuenciasAplicacionInstaladas())
        secuencias->ForwardEventoPantalla(codigo);
}

void CSeccionesScript::EntregaTrasReglas(uint32_t codigo) {
    if (m_entrega & ETAPA_OBJETIVOS) m_objetivos.OnEvento(codigo);
    m_logica->OnEvento(codigo);
    // Every mission event may be the start of a bombardment.
    if (CMundo* mundo = g_pMundo)
        if (CDestrozosMundo* destrozos = mundo->GetDestrozos(); destrozos && destrozos->bombardeos)
            destrozos->bombardeos->Activa(codigo, *mundo);
    if (g_pMision) {
        if (ISupraInterfaz* interfaz = g_pMision->GetInterfaz()) interfaz->OnEventoMision(codigo);
        if (IBriefingsMision* briefings = g_pMision->GetBriefings()) briefings->OnEvento(codigo);
    }
}

// The commonest delivery: nobody but the rules' plain event conditions to hear the event. It calls
// nothing, so it cannot nest and leaves the depth count alone.
inline bool CSeccionesScript::EntregaLlana(uint32_t codigo) {
    // Plain: loaded (so with its logic) and no stage that hears every code.
    if (!m_llana || !m_reglas.OnEventoLlano(codigo)) return false;
    m_logica->OnEvento(codigo);
    EventosMisionPasados() += m_avisaPasados;
    return true;
}

bool CSeccionesScript::Envia(uint32_t codigo) {
    // The plain delivery first, with the trace channel off: what the rest tests in order comes to the
    // same when no stage but the rules may hear the code.
    if (!IsTrazaGuion()) {
        // One test for all: the codes are up to date and the plain delivery may be taken (so the
        // script is loaded, with its logic, and the deliveries under way are not nested too deep).
        if (m_versionLlana != VersionEscuchasEventos()) return EnviaNoLlana(codigo);
        if (m_logica->FiltraEvento(codigo) && EntregaLlana(codigo)) return true;
    }
    return EnviaGeneral(codigo);
}

bool CSeccionesScript::EnviaGeneral(uint32_t codigo) {
    // A loaded script always has its logic (a load or a saved game that cannot make it frees the script).
    if (!m_cargado || !m_logica->FiltraEvento(codigo)) return false;
    if (m_anidamiento >= MAX_ANIDAMIENTO_EVENTOS) return DescartaEvento(codigo);
    if (IsTrazaGuion()) TrazaEvento(codigo);
    if (!IsEscuchasAlDia()) ArmaEscuchas();
    return EntregaLlana(codigo) || EntregaGeneral(codigo);
}

bool CSeccionesScript::EntregaGeneral(uint32_t codigo) {
    if (++m_anidamiento == MAX_ANIDAMIENTO_EVENTOS) ArmaVersionLlana();
    // Every stage, in order. The stages around the rules are called only when one of them may hear it.
    if (m_suscriptores.HaySuscriptores() || (m_entrega & ETAPA_GRUPOS) || SecuenciasAplicacionInstaladas())
        EntregaAntesDeReglas(codigo);
    // The world's event tables belong to a subsystem that is not built yet; they keep their place here.
    if (m_entrega & ETAPA_REGLAS) m_reglas.OnEventoIndexado(codigo);
    if ((m_entrega & ETAPA_OBJETIVOS) || g_pMundo || g_pMision)
        EntregaTrasReglas(codigo);
    else
        m_logica->OnEvento(codigo);
    if (m_anidamiento-- == MAX_ANIDAMIENTO_EVENTOS) ArmaVersionLlana();
    return true;
}

void CSeccionesScript::EnlazaEstadisticas(bool conVisitas) {
    if (!g_pEstadisticasMision) return;
    const ISupraInterfaz* interfaz = g_pMision ? g_pMision->GetInterfaz() : nullptr;
    g_pEstadisticasMision->SetTemporizador(interfaz && interfaz->HasCuentaAtras());
    if (const CMundo* mundo = GetMundo(); conVisitas && mundo)
        g_pEstadisticasMision->CreaVisitas(mundo->GetNumEscenarios());
}

void CSeccionesScript::Restore() {
    if (!m_cargado) return;
    // The timer link is not in the saved game: it is made again. The visits are the saved game's (one
    // saved before its first tick gets them on that tick), and a game that failed to read leaves the
    // running statistics as they were.
    EnlazaEstadisticas(false);
    m_listas.Restore();
    m_grupos.Resolve(true);
    m_suscriptores.Restore();
    m_logica->Restore();
    m_fin.RelinkNombres();
    m_reglas.Restore();
    ArmaEntrega();
}

void CSeccionesScript::OnMuerte(CBicho* bicho, CBicho* asesino) {
    if (!m_cargado) return;
    CBicho* acreditado = AsesinoAcreditado(bicho, asesino);
    const int32_t jugador = JugadorAcreditado(acreditado);
    m_reglas.OnMuerte(bicho);
    m_fin.OnBichoEliminado(bicho);
    if (jugador >= 0 && g_pEstadisticasMision) g_pEstadisticasMision->AddBaja(jugador, bicho, acreditado);
    m_logica->OnMuerte(bicho);
    m_listas.OnMuerte(bicho);
}

void CSeccionesScript::OnMeteObjeto(CBicho* objeto, CBicho* contenedor) {
    if (!m_cargado) return;
    m_reglas.OnMeteObjeto(objeto, contenedor);
    m_logica->OnMeteObjeto(objeto, contenedor);
}

bool CSeccionesScript::TestLogicaMision(CBicho* bicho, const float* pos) {
    return m_cargado && m_logica->TestLogicaMision(bicho, pos);
}

void CSeccionesScript::OnSacaObjeto(CBicho* objeto, CBicho* contenedor) {
    if (m_cargado) m_reglas.OnSacaObjeto(objeto, contenedor);
}

void CSeccionesScript::OnRuido(const CRuido& ruido) {
    if (!m_cargado) return;
    if (ruido.tipo == 1 || ruido.tipo == 2 || ruido.tipo == 3 || ruido.tipo == 5 || ruido.tipo == 8)
        m_reacciones.OnRuido(ruido);
}

int32_t CSeccionesScript::AddSuscriptorEvento(uint32_t codigo, CBicho* bicho) {
    return m_cargado ? m_suscriptores.Add(codigo, CSuscriptoresEvento::TIPO_BICHO, bicho) : 1;
}

int32_t CSeccionesScript::AddSuscriptorGrupo(uint32_t codigo, CReceptorMensajes* grupo) {
    return m_cargado ? m_suscriptores.Add(codigo, CSuscriptoresEvento::TIPO_GRUPO, grupo) : 1;
}

bool CSeccionesScript::IsGrupoSuscrito(uint32_t codigo, const CReceptorMensajes* grupo) const {
    return m_cargado && m_suscriptores.IsSuscrito(codigo, CSuscriptoresEvento::TIPO_GRUPO, grupo);
}

int32_t CSeccionesScript::RemoveSuscriptorGrupo(uint32_t codigo, const CReceptorMensajes* grupo) {
    return m_cargado ? m_suscriptores.Remove(codigo, CSuscriptoresEvento::TIPO_GRUPO, grupo) : 1;
}

int32_t CSeccionesScript::FindDesbloqueo(const char* nombre) {
    return m_cargado ? m_desbloqueos.Register(nombre) : -1;
}

uint8_t CSeccionesScript::GetDesbloqueo(int32_t indice) const {
    return m_cargado ? m_desbloqueos.GetValor(indice) : 0;
}

int32_t CSeccionesScript::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    CCursorGrabacion c(bEscribe, flujo);
    c.Bool(m_cargado);
    c.Bool(m_primerTick);
    c.Bool(m_darAlarmaAliado);
    c.Bool(m_hayCheat);
    c.U32(m_eventoCheat);
    m_modoDemo.Serialize(c);
    if (!c.Fallo() && m_rutas.Serialize(c.Escribe(), c.GetFlujo()) != 0) c.Falla();
    // Each part behind its presence word. The map zones are kept by a subsystem that saves them itself
    // (they come again from the mission file).
    auto Parte = [&c](bool presente, auto&& mueve) {
        if (c.Presencia(presente) && mueve() != 0) c.Falla();
    };
    Parte(true, [&] { return m_suscriptores.Serialize(c); });
    Parte(false, [] { return 1; });
    // The running mission's statistics travel with the script, so a loaded game's score keeps its
    // counts. Without a running mission's statistics a saved block is read and dropped; one that does
    // not read leaves the statistics as they were.
    Parte(g_pEstadisticasMision != nullptr, [&] {
        CEstadisticasMision descartadas;
        CEstadisticasMision* e = g_pEstadisticasMision ? g_pEstadisticasMision : &descartadas;
        return e->Serialize(bEscribe, flujo);
    });
    Parte(true, [&] { return m_listas.Serialize(c); });
    Parte(true, [&] { return m_reglas.Serialize(c); });
    Parte(true, [&] { return m_flags.Serialize(c); });
    Parte(true, [&] { return m_variables.Serialize(c); });
    Parte(true, [&] { return m_fin.Serialize(c); });
    Parte(true, [&] { return m_objetivos.Serialize(c); });
    Parte(true, [&] { return m_zonasVisibles.Serialize(c); });
    Parte(true, [&] { return m_alarmas.Serialize(c); });
    Parte(true, [&] { return m_desbloqueos.Serialize(c); });
    Parte(true, [&] { return m_reacciones.Serialize(c); });
    int32_t init = m_logica && m_logica->IsInicializada() ? 1 : 0;
    c.I32(init);
    if (!c.Escribe() && !c.Fallo()) {
        m_logica.reset(new (std::nothrow) CLogicaMision);
        if (!m_logica) {
            // Never a loaded script without its logic: every step and delivery reaches it.
            Free();
            return 1;
        }
        if (init) m_logica->Init();
    }
    if (m_logica && !c.Fallo()) m_logica->Serialize(c);
    Parte(true, [&] { return m_grupos.Serialize(c); });
    if (!c.Escribe() && !c.Fallo()) m_alarmas.ResolveLuces();
    if (!c.Escribe() && c.Fallo()) {
        // A save that does not read whole leaves no half-restored script running.
        TrazaGuion("ERR: la partida guardada del guion no se lee");
        Free();
    }
    ArmaEntrega();
    return c.Resultado();
}
