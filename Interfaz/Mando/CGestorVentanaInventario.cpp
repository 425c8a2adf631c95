// The exchange window's holder: pictures, opening for the recorded pair, frame steps and saved form.
#include "Interfaz/Mando/CGestorVentanaInventario.h"

#include "EngineGrafico/Cache/CCacheGraficos.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/ContextoOverlayMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <string>

const char* const CGestorVentanaInventario::kImagenes[] = {
    "FondoInventario1", "FondoInventario2", "FondoInventario43_1", "FondoInventario43_2", "IcoTraje",
    "IcoTrajeI",        "CellCuadGrid",     "BotonInvBlanco",      "BotonInvIluminado",   "BotonInvRojo"};

CGestorVentanaInventario::CGestorVentanaInventario() : m_ventana(std::make_unique<CVentanaInventario>()) {}

CGestorVentanaInventario::~CGestorVentanaInventario() = default;

// Runs its loading once. Without a mission or its cache nothing is marked, so a later call tries
// again; once marked, missing libraries are only counted and traced, not retried.
void CGestorVentanaInventario::CargaImagenes() {
    CCacheGraficos* cache = g_pMision ? g_pMision->GetCacheTerminal() : nullptr;
    if (m_bImagenes || !cache) return;
    m_bImagenes = true;
    int32_t faltan = 0;
    for (const char* nombre : kImagenes) {
        const std::string ruta = std::string("DATA\\INTERFAZ\\") + nombre + ".GRL";
        if (!cache->GetLibreria(ruta.c_str(), 1)) ++faltan;
    }
    if (faltan) plat::Traza("Inventario: faltan %d librerias de la ventana", int(faltan));
}

// A window already open is closed directly, without the notice to the interface that PuedeCerrar
// sends. A failure at any step closes the window again.
int32_t CGestorVentanaInventario::Abre(CBicho* izquierda, CBicho* derecha) {
    if (!izquierda) return 1;
    CargaImagenes();
    CVentanaInventario& v = *m_ventana;
    if (v.IsAbierta()) v.Close();
    if (v.Open() != 0 || v.SetBichoIzquierda(izquierda) != 0) {
        v.Close();
        return 1;
    }
    // The same unit on both sides counts as no right unit: the window opens with the left one
    // alone.
    if (derecha && derecha != izquierda && v.SetBichoDerecha(derecha) != 0) {
        v.Close();
        return 1;
    }
    v.Update();
    return 0;
}

// Does the closing itself, not just the question. If the window refuses, it stays open and the
// interface is not told.
bool CGestorVentanaInventario::PuedeCerrar() {
    if (!m_ventana->Close()) return false;
    if (CSupraInterfaz* i = CSupraInterfaz::GetActual()) i->OnIntercambioCerrado();
    return true;
}

void CGestorVentanaInventario::Update() {
    m_ventana->Update();
}

void CGestorVentanaInventario::Draw() {
    m_ventana->Draw(GetContextoOverlayMision().superficie);
}

int32_t CGestorVentanaInventario::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // A loaded game can restore the window without passing through Abre, so the pictures are
    // requested here too.
    if (!bEscribe) CargaImagenes();
    return m_ventana->Serialize(bEscribe, flujo);
}
