// The tutorial's orders over the running game.
#include "Main/Aplicacion/TutorialJuego.h"

#include <cstdio>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Main/Aplicacion/CEntornoSecuenciaJuego.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Plataforma/Traza.h"

namespace {

// Turns the tutorial player's orders into actions on the running game: CMundoTutorialJuego finds
// units and places, tests conditions and steers the view, while FabricaElementoTutorial builds the
// crosses, texts and sounds. Units and places travel as void pointers: FindBicho hands out a
// CBicho and FindSector a CLugar, and the other methods cast them back unchecked, so the two must
// never be swapped. World and view are looked up again at each use and are null until the mission
// is initialised. SetEntornoElementosTutorial has to come before the factory, which takes texts
// and sounds from g_entorno.
CMundo* Mundo() {
    return g_pMision && g_pMision->IsInicializada() ? GetMundo() : nullptr;
}

// Null also when the mission's visor is not a CVisorMundo or is not initialised yet, so each
// caller tests the result.
CVentanaMundo* Vista() {
    auto* v = g_pMision && g_pMision->IsInicializada() ? dynamic_cast<CVisorMundo*>(g_pMision->GetVisor())
                                                       : nullptr;
    return v && v->IsInicializado() ? v->GetVistaActiva() : nullptr;
}

// Borrowed, never deleted here. Each CSonidoTutorial keeps its own copy of the pointer, so the
// environment must outlive the sounds made with it.
CEntornoSecuenciaJuego* g_entorno = nullptr;

} // namespace

void* CMundoTutorialJuego::FindBicho(const char* nombre) {
    CMundo* m = Mundo();
    CBicho* b = m && nombre ? m->FindBicho(nombre) : nullptr;
    if (!b) plat::Traza("Tutorial: no hay unidad %s", nombre ? nombre : "");
    return b;
}

void* CMundoTutorialJuego::FindSector(float x, float y, float z, const char* escenario) {
    CMundo* m = Mundo();
    // A missing world or a null name takes the same -1 path as a scenario that is not found.
    const int32_t e = m && escenario ? m->GetNumEscenario(escenario) : -1;
    if (e < 0) {
        plat::Traza("Tutorial: no hay escenario %s", escenario ? escenario : "");
        return nullptr;
    }
    // Each call adds a place, even for a repeated point. Holding them by unique_ptr keeps the
    // returned address valid when the vector grows; it lasts as long as this object.
    m_lugares.push_back(std::make_unique<CLugar>(CLugar{e, {x, y, z}}));
    return m_lugares.back().get();
}

// The radius is passed squared: a unit off by 36 in x and 48 in y gives 1296 + 2304 = 3600,
// exactly the limit, and still counts as inside.
bool CMundoTutorialJuego::IsBichoEnSector(void* bicho, void* sector) {
    const auto* l = static_cast<CLugar*>(sector);
    // Without sectors, a unit is in the place's when it stands within a room's width of its point.
    return IsBichoCerca(bicho, sector, l->punto, 60.0f * 60.0f);
}

// The sector supplies only the scenario to match; the distance is measured from punto. The third
// coordinate is ignored, and distancia2 is already squared, which spares a square root.
bool CMundoTutorialJuego::IsBichoCerca(void* bicho, void* sector, const float punto[3], float distancia2) {
    const auto* b = static_cast<CBicho*>(bicho);
    const auto* l = static_cast<CLugar*>(sector);
    if (!b || !l || b->GetEscenario() != l->escenario) return false;
    const float* p = b->GetPosicion();
    const float dx = p[0] - punto[0], dy = p[1] - punto[1];
    return dx * dx + dy * dy <= distancia2;
}

bool CMundoTutorialJuego::IsBichoMuerto(void* bicho) {
    return static_cast<CBicho*>(bicho)->GetVida() <= 0;
}

void CMundoTutorialJuego::SendEvento(uint32_t codigo) {
    CMundo* m = Mundo();
    if (m && m->GetScript()) m->GetScript()->SendEvento(codigo);
}

void CMundoTutorialJuego::OrdenVisor(int32_t tipo, void* bicho, const float punto[3], void* sector,
                                     float valor) {
    CVentanaMundo* v = Vista();
    if (!v) return;
    auto* b = static_cast<CBicho*>(bicho);
    const auto* l = static_cast<CLugar*>(sector);
    float destino[3] = {punto[0], punto[1], punto[2]};
    // A unit's current position takes precedence over the order's point.
    if (b)
        for (int i = 0; i < 3; i++)
            destino[i] = b->GetPosicion()[i];
    // The unit's scenario comes first, then the place's; with neither, the view stays in the one
    // it shows.
    const int32_t escenario = b ? b->GetEscenario() : l ? l->escenario : v->GetEscenario();
    using R = CReproductorTutorial;
    switch (tipo) {
    // With no unit this makes the same call as DESENGANCHA_VISOR.
    case R::ENGANCHA_VISOR_EN_BICHO:
        v->FollowBicho(b);
        break;
    case R::DESENGANCHA_VISOR:
        v->FollowBicho(nullptr);
        break;
    case R::VISOR_PON_EN_POS:
        v->CenterPunto(escenario, destino, v->GetIndiceCamara(), -1.0f);
        break;
    case R::VISOR_VE_A_POS:
        // StartIrAPunto is given no scenario, so a target in another one goes through CenterPunto,
        // as in VISOR_PON_EN_POS.
        if (escenario == v->GetEscenario())
            v->StartIrAPunto(destino, 0.0f, 8.0f);
        else
            v->CenterPunto(escenario, destino, v->GetIndiceCamara(), -1.0f);
        break;
    case R::SET_ZOOM_VISOR:
        v->SetZoomLimitado(valor);
        break;
    default:
        plat::Traza("Tutorial: la orden de vista %d no tiene efecto en este visor", tipo);
        break;
    }
}

bool CMundoTutorialJuego::IsVisorMoviendose() {
    CVentanaMundo* v = Vista();
    return v && v->IsMoviendose();
}

void CMundoTutorialJuego::Notifica(const char* nombre) {
    if (m_notifica) m_notifica(nombre);
}

// The point is copied but the unit is only referenced, so it must outlive the mark.
CMarcaTutorial::CMarcaTutorial(const float punto[3], int32_t escenario, CBicho* bicho)
    : m_punto{punto[0], punto[1], punto[2]}, m_escenario(escenario), m_bicho(bicho) {}

void CMarcaTutorial::Draw(CSuperficieDibujo* s) {
    CVentanaMundo* v = Vista();
    if (!s || !v) return;
    // Read at each draw, so the cross follows a moving unit, even into another scenario.
    const float* p = m_bicho ? m_bicho->GetPosicion() : m_punto;
    const int32_t escenario = m_bicho ? m_bicho->GetEscenario() : m_escenario;
    float pantalla[2];
    if (escenario != v->GetEscenario() || !v->ProyectaMundo(p, pantalla)) return;
    const int32_t x = int32_t(pantalla[0]), y = int32_t(pantalla[1]);
    // Two diagonals crossing on the point: at (100, 80) they span 84 to 116 across and 64 to 96
    // down.
    s->DrawLinea(x - 16, y - 16, x + 16, y + 16, 0xffff0000, 1);
    s->DrawLinea(x + 16, y - 16, x - 16, y + 16, 0xffff0000, 1);
}

namespace {

// The keys of an action's first binding as the player reads them: "'KEY_C'" gives "C", "'KEY_SHIFT
// KEY_C'" gives "SHIFT+C"; empty for an action with no binding.
std::string NombreTecla(const std::string& nombres) {
    // Without a first quote b takes npos from a, so one test covers no quotes and an unclosed one;
    // b == a + 1 is an empty pair.
    const size_t a = nombres.find('\''), b = a == std::string::npos ? a : nombres.find('\'', a + 1);
    if (b == std::string::npos || b == a + 1) return "";
    std::string salida, palabra;
    // Closes the word being read. Empty words are dropped, so doubled spaces leave no stray plus
    // sign.
    auto suelta = [&] {
        if (palabra.empty()) return;
        // Both prefixes are four characters long, which the fixed erase length relies on.
        for (const char* prefijo : {"KEY_", "MOU_"})
            if (palabra.rfind(prefijo, 0) == 0) palabra.erase(0, 4);
        if (!salida.empty()) salida += '+';
        salida += palabra;
        palabra.clear();
    };
    for (size_t k = a + 1; k < b; ++k) {
        if (nombres[k] == ' ')
            suelta();
        else
            palabra += nombres[k];
    }
    // The last word has no space after it to close it.
    suelta();
    return salida;
}

} // namespace

std::u16string ConTeclasMapeadas(const std::u16string& texto) {
    const CMapeadorInput* mapeador = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
    std::u16string salida;
    size_t i = 0;
    // i marks the first character not yet copied. In "Pulsa {BOTON_AGACHARSE}!" abre is 6 and
    // cierra 22; with the action on C the output becomes "Pulsa C", i moves to 23 and the final
    // append adds "!".
    while (i < texto.size()) {
        const size_t abre = texto.find(u'{', i), cierra = abre == std::u16string::npos ? abre : texto.find(u'}', abre);
        // An unclosed brace ends the search; the rest is copied as written after the loop.
        if (cierra == std::u16string::npos) break;
        std::string nombre;
        for (size_t k = abre + 1; k < cierra; ++k)
            nombre += texto[k] < 128 ? char(texto[k]) : '?';
        const std::string teclas = mapeador ? NombreTecla(mapeador->GetNombresTeclas(FindAccion(nombre.c_str()))) : "";
        salida.append(texto, i, abre - i);
        if (teclas.empty())
            salida.append(texto, abre, cierra + 1 - abre);
        else
            salida.append(teclas.begin(), teclas.end());
        i = cierra + 1;
    }
    salida.append(texto, i, std::u16string::npos);
    return salida;
}

void CTextoTutorial::Draw(CSuperficieDibujo* s) {
    // The menu font stands in when the small one is not loaded; with neither, nothing is drawn.
    const CFuente* f = g_pFuentes[FUENTE_CHICA] ? g_pFuentes[FUENTE_CHICA] : g_pFuentes[FUENTE_MENU];
    // The text is drawn as it stands but for its key names: a percent sign in a mission's text is shown,
    // never read as a directive with nothing behind it. The keys are looked up at each draw, so a key
    // remapped from the in-game menu shows at once.
    if (s && f) s->DrawTexto(f, m_x, m_y, m_color, ConTeclasMapeadas(m_texto).c_str(), 1);
}

CSonidoTutorial::CSonidoTutorial(CEntornoSecuenciaJuego* entorno, const char* fichero, bool bucle)
    : m_entorno(entorno), m_bBucle(bucle) {
    if (m_entorno) m_handle = m_entorno->PlayVoz(fichero);
}

CSonidoTutorial::~CSonidoTutorial() {
    // Only a looped sound belongs to its element; a sound played once plays on.
    if (m_bBucle && m_entorno && m_handle && !IsTerminado()) m_entorno->StopVoz(m_handle);
}

// A sound played once counts as finished from the start, even while it is heard. A loop that never
// got a handle does too.
bool CSonidoTutorial::IsTerminado() const {
    return !m_bBucle || !m_entorno || !m_handle || !m_entorno->IsVozSonando(m_handle);
}

void SetEntornoElementosTutorial(CEntornoSecuenciaJuego* entorno) {
    g_entorno = entorno;
}

// Returns a new element for the caller to own, or null when the order shows nothing or its text is
// not found. A sound without an environment still gives an element, one already finished.
CElementoTutorial* FabricaElementoTutorial(const CReproductorTutorial::COrden& o) {
    using R = CReproductorTutorial;
    switch (o.tipo) {
    case R::PON_MARCA_GRAFICA: {
        const auto* l = static_cast<const CMundoTutorialJuego::CLugar*>(o.sector);
        // The -1 matters only without a unit, since the mark otherwise reads the unit's own
        // scenario.
        const int32_t escenario = l ? l->escenario : -1;
        plat::Traza("Tutorial: cruz %s", o.nombre);
        return new CMarcaTutorial(o.punto, escenario, static_cast<CBicho*>(o.bicho));
    }
    case R::PON_TEXTO: {
        std::u16string texto;
        if (!g_entorno || !g_entorno->GetTexto(uint32_t(o.valor), &texto)) return nullptr;
        // This resolved copy serves the trace alone; the element gets the raw text, so its keys
        // can be looked up again at each draw.
        std::string visto;
        for (char16_t c : ConTeclasMapeadas(texto))
            visto += c < 128 ? char(c) : '?';
        plat::Traza("Tutorial: texto %s: %s", o.nombre, visto.c_str());
        return new CTextoTutorial(texto, 0xffff0000, 40, 40);
    }
    case R::LANZAR_WAV:
    case R::LANZAR_WAV_LOOP:
        plat::Traza("Tutorial: sonido %s (%s)", o.nombre, o.fichero);
        return new CSonidoTutorial(g_entorno, o.fichero, o.tipo == R::LANZAR_WAV_LOOP);
    default:
        return nullptr;
    }
}
