// The front end's list rows, labels, the settling of the current profile and the mission look-ups.
#include "Menus/Ventanas/FilasMenu.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CEtiqueta.h"
#include "Menus/Ventanas/CVentanaMenu.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Ficheros/CFichero.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstring>
#include <string>

namespace {
// Draws the rows of the front end's lists, makes the labels, settles the current profile and looks
// missions up in the catalogue. A mission row holds only an id and resolves it against
// g_pCatalogoMisiones each time its text is asked for, while the centred and profile rows carry
// their own text. The current profile is kept both in g_pPartidaJugador and in
// g_pConfiguracionJuego, and SetPerfilActivo is where the two are brought into step. The profile
// and mission functions test the global managers for null, so they still give an answer when one
// has not been created.
constexpr uint32_t kColorFila = 0xff9e8f7a;
// A colour font keeps its own colours and takes only the alpha of the one it is given: a row that cannot
// be chosen is drawn half see-through as well as darker, so that it looks off in any font.
constexpr uint32_t kColorFilaInactiva = 0x804b463c;
} // namespace

// The row being edited draws nothing here. Disabled and missing rows share the dimmed colour, but
// only m_bDesactivado makes AceptaClick refuse the row; m_bFalta changes the look alone.
void CItemTextoCentrado::Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, bool, bool editado) {
    if (!superficie || !m_fuente || editado) return;
    superficie->DrawTextoCentrado(m_fuente, x, y + m_fuente->GetAltoLinea(),
                                  m_bDesactivado || m_bFalta ? kColorFilaInactiva : kColorFila,
                                  m_texto.c_str(), 7);
}

// The name is widened one character at a time into UTF-16 units, with no table lookup or decoding.
// An empty result means an unknown mission or no catalogue, and Draw relies on that to skip the
// row.
std::u16string CItemMision::GetTextoFila() const {
    const CMisionCatalogo* m = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(m_mision) : nullptr;
    if (!m) return {};
    std::u16string t(m->nombre.begin(), m->nombre.end());
    // A name of 4 characters gets 11 spaces, so the title starts at column 15. A name of 15 or
    // more is neither cut nor padded, and the size test also keeps the unsigned subtraction from
    // wrapping.
    if (t.size() < kColumnaNombre) t.append(kColumnaNombre - t.size(), u' ');
    // With a title code of 0 the row ends after the padded name.
    if (m->codigoTitulo != 0) t += m->titulo;
    return t;
}

// The text starts 260 to the left of the x on which the other two kinds of row centre theirs, and
// it is placed by the font's ascent instead of its line height. Only m_bFalta dims it;
// m_bDesactivado is not looked at.
void CItemMision::Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, bool, bool editado) {
    if (!superficie || !m_fuente || editado) return;
    const std::u16string t = GetTextoFila();
    if (t.empty()) return;
    superficie->DrawTexto(m_fuente, x - 260, y + m_fuente->GetAscenso(),
                          m_bFalta ? kColorFilaInactiva : kColorFila, t.c_str(), 1);
}

// Sits 2 lower than a centred text row of the same font and has no dimmed state.
void CItemPerfil::Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, bool, bool editado) {
    if (!superficie || !m_fuente || editado) return;
    superficie->DrawTextoCentrado(m_fuente, x, y + m_fuente->GetAltoLinea() + 2, kColorFila, m_nombre.c_str(),
                                  7);
}

// The same colour goes in for both colour arguments of Init, so the label has no second colour to
// change to. With a null padre the label joins no window, and the caller must keep the returned
// pointer.
CBotonTexto* CreaEtiqueta(V_Ventana* padre, const char* codigo, uint32_t color) {
    auto* e = new CEtiqueta;
    e->Init(g_pFuentes[FUENTE_MENU], color, color, codigo ? TextoGlobal(PackCodigo(codigo)) : u"");
    if (padre) padre->AddHijo(e);
    return e;
}

void SetTextoEtiqueta(CBotonTexto* etiqueta, const char16_t* texto) {
    if (etiqueta) etiqueta->SetNombre(texto);
}

// The -1 given without a configuration fails the activo >= 0 test in AsientaPerfilActivo, so it is
// handled like a profile that does not exist.
int32_t GetPerfilActivoConfig() {
    return g_pConfiguracionJuego ? g_pConfiguracionJuego->m_userIdActivo : -1;
}

// Does not check that the id exists; callers choose it. SetCambiado has to follow the assignment's
// path, as it marks the configuration as changed. Either global may be null, and then only the
// other one is updated.
void SetPerfilActivo(int32_t id) {
    if (g_pPartidaJugador) g_pPartidaJugador->perfil = id;
    if (CConfiguracionJuego* c = g_pConfiguracionJuego) {
        c->m_userIdActivo = id;
        c->SetCambiado();
    }
}

// If the configuration says 3 and profile 3 exists, only the player's game is updated and the
// configuration is not marked as changed. If 3 is gone and the first profile has id 1,
// SetPerfilActivo(1) writes both and 1 is returned.
int32_t AsientaPerfilActivo() {
    const CPerfiles* perfiles = g_pPerfiles;
    const int32_t activo = GetPerfilActivoConfig();
    if (perfiles && activo >= 0 && perfiles->GetPerfil(activo)) {
        if (g_pPartidaJugador) g_pPartidaJugador->perfil = activo;
        return activo;
    }
    // Null entries are passed over, so the first profile actually present wins, in index order.
    if (perfiles)
        for (int i = 0; i < perfiles->GetNumPerfiles(); ++i)
            if (const CPerfil* p = perfiles->GetPerfilPorIndice(i)) {
                SetPerfilActivo(p->id);
                return p->id;
            }
    // Reached with no profile manager or no profiles at all. The 0 is also written to the
    // configuration, replacing whatever id it held.
    SetPerfilActivo(0);
    return 0;
}

// The index found goes straight into GetMisionPorIndice, and a null entry from there becomes -1.
int32_t BuscaMisionPorNombre(const char* nombre) {
    const CCatalogoMisiones* c = g_pCatalogoMisiones;
    if (!c) return -1;
    const CMisionCatalogo* m = c->GetMisionPorIndice(c->GetIndiceMision(nombre));
    return m ? m->id : -1;
}

// Existence is tested by really opening the file through the file manager, so the answer follows
// the manager's own search. An unknown id or a null manager counts as not existing.
bool ExisteFicheroMision(int32_t idMision) {
    const CMisionCatalogo* m = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(idMision) : nullptr;
    CGestorFicheros* gf = g_pGestorFicheros;
    if (!m || !gf) return false;
    std::string ruta = "DATA\\MISIONES\\" + m->dir + "\\" + m->mis;
    // The extension is added only when it is not there already, in any case: "M1" becomes
    // "M1.MIS", while "M1.mis" stays as it is. The length test must come first, since size() - 4
    // would wrap for a shorter name and the comparison would read outside the string.
    if (m->mis.size() < 4 || strcasecmp(m->mis.c_str() + m->mis.size() - 4, ".MIS") != 0) ruta += ".MIS";
    CFichero* f = gf->Open(ruta.c_str(), 0);
    if (!f) return false;
    // Only the fact that it opened matters; without this each check would leave a file open.
    gf->Close(f);
    return true;
}
