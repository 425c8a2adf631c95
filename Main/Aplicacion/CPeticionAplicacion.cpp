// What each deferred request does when the application executes it.
#include "Main/Aplicacion/CPeticionAplicacion.h"

#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Main/Entrada/CGestorEventosEntrada.h"

// Passes the arguments stored in each request on to the application manager, which does the real
// work. A request that finds no manager is dropped silently. Some also look at the state at
// execution time, because it may have changed since the request was made: messages and mission
// ends need a running mission, and the single-player save and load depend on the input mode.
void CPeticionMision::Execute() {
    if (g_pGestorAplicacion) g_pGestorAplicacion->StartMision(m_mision, false, false, m_bPreview, m_bVideo);
}

// Uses the same StartMision as the single-player request, but with the second argument true and
// both preview and video off.
void CPeticionMisionRed::Execute() {
    if (g_pGestorAplicacion) g_pGestorAplicacion->StartMision(m_mision, true, false, false, false);
}

void CPeticionReiniciaMisionRed::Execute() {
    if (g_pGestorAplicacion) g_pGestorAplicacion->StartMisionReiniciadaRed();
}

void CPeticionMisionGrabando::Execute() {
    if (g_pGestorAplicacion) g_pGestorAplicacion->StartMisionGrabando(m_mision, m_fichero.c_str(), m_a, m_b);
}

void CPeticionReproduccion::Execute() {
    if (g_pGestorAplicacion)
        g_pGestorAplicacion->StartReproduccion(m_fichero.c_str(), m_carpeta.c_str(), m_b[0], m_b[1], m_b[2],
                                               m_b[3], m_b[4]);
}

void CPeticionSecuencia::Execute() {
    if (g_pGestorAplicacion) g_pGestorAplicacion->EnterSecuenciaMision(m_guion.c_str(), m_valor);
}

void CPeticionMensaje::Execute() {
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (!app || !app->IsMisionEnCurso()) return;
    // The constructor that was used decides the branch: two texts, or one object pointer.
    if (m_bTextos)
        app->EnterMensaje(m_valor, m_texto1.c_str(), m_texto2.c_str());
    else
        app->EnterMensajeObjeto(m_valor, m_pObjeto);
}

void CPeticionFinCompleta::Execute() {
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (app && app->IsMisionEnCurso())
        app->StartFinMisionCompleta(m_tipo, m_texto1.c_str(), m_texto2.c_str(), m_estadisticas);
}

// In direct mode the file is loaded here. In recording mode only a quick load is asked of the
// manager, and m_fichero is not used. In another mode the request does nothing.
void CPeticionCargaPartida::Execute() {
    CGestorAplicacion* app = g_pGestorAplicacion;
    CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    if (!app || !ge) return;
    if (ge->GetModo() == CGestorEventosEntrada::MODO_DIRECTO)
        app->LoadPartida(m_fichero.c_str());
    else if (ge->GetModo() == CGestorEventosEntrada::MODO_GRABACION)
        app->SetPeticionCargaRapida();
}

void CPeticionCargaPartidaRed::Execute() {
    if (g_pGestorAplicacion) g_pGestorAplicacion->LoadPartidaRed(m_fichero.c_str());
}

// Follows the same split by mode as the load: a direct save to m_fichero, or a quick save request
// without the name while recording.
void CPeticionGrabaPartida::Execute() {
    CGestorAplicacion* app = g_pGestorAplicacion;
    CGestorEventosEntrada* ge = g_pGestorEventosEntrada;
    if (!app || !ge) return;
    if (ge->GetModo() == CGestorEventosEntrada::MODO_DIRECTO)
        app->SavePartida(m_fichero.c_str());
    else if (ge->GetModo() == CGestorEventosEntrada::MODO_GRABACION)
        app->SetPeticionGrabacionRapida();
}

void CPeticionGrabaPartidaRed::Execute() {
    if (g_pGestorAplicacion) g_pGestorAplicacion->SavePartidaRed(m_fichero.c_str());
}

void CPeticionCambioPantalla::Execute() {
    if (g_pGestorAplicacion) g_pGestorAplicacion->CambiaPantalla(m_numero, m_pArgumento);
}

void CPeticionCambioPantallaConEvento::Execute() {
    CGestorAplicacion* app = g_pGestorAplicacion;
    if (!app) return;
    // The switch must come first, since GetPantalla is then asked for the screen that receives the
    // event; before it, the key would go to the old screen.
    app->CambiaPantalla(m_numero, nullptr);
    if (CPantalla* p = app->GetPantalla()) p->OnInput(m_evento);
}

void CPeticionPantalla13::Execute() {
    if (g_pGestorAplicacion) g_pGestorAplicacion->EnterPantalla13();
}

void CPeticionPruebaRendimiento::Execute() {
    if (g_pGestorAplicacion) g_pGestorAplicacion->StartPruebaRendimiento();
}
