// The key configuration window: layout, drawing, the mouse and keys, and choosing a group's key.
#include "Menus/Ventanas/CVentanaConfTeclado.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CDeslizador.h"
#include "Menus/Ventanas/CVentanaMsgBox.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {

// Shows the game's key bindings twice, as a scrolling list of groups on the left and as a grid of
// entries by section on the right, and lets the player give a group another letter. The catalogue
// holds the data; Metricas turns it into rows, cells and scroll ranges, which drawing and hit
// testing both use, so it must run after each catalogue load. A click on a row opens a message box
// whose answer returns through Notify to RespuestaTecla, with m_grupoElegido remembering the group
// meanwhile. Changes stay in the catalogue until OnCerrar saves them.
struct CSeccion {
    const char* nombre;
    uint32_t bit;
};
// The index here is also the index into m_cabeceras and m_celdas. The name serves both as the
// heading's picture name in the library and as its text when that picture is missing.
constexpr CSeccion kSecciones[CVentanaConfTeclado::kNumSecciones] = {
    {"GRUPOS", CCatalogoTeclas::DUENO_GRUPO},         {"TURVANO", CCatalogoTeclas::DUENO_TURVANO},
    {"FRANCOTIRADOR", CCatalogoTeclas::DUENO_FRANCOTIRADOR}, {"LANCHERO", CCatalogoTeclas::DUENO_LANCHERO},
    {"ARTIFICIERO", CCatalogoTeclas::DUENO_ARTIFICIERO}, {"CONDUCTOR", CCatalogoTeclas::DUENO_CONDUCTOR},
    {"ESPIA", CCatalogoTeclas::DUENO_ESPIA},          {"RATERO", CCatalogoTeclas::DUENO_RATERO},
    {"ALIADOS", CCatalogoTeclas::DUENO_ALIADOS},
};

constexpr float kEscalaLista = 0.725f, kEscalaRejilla = 0.8f;
// The two Y values are not alike: kListaY is the top of the list, while kRejillaY is the centre
// line of the grid's first cells, which reach half a cell above it.
constexpr int32_t kListaY = 100, kRejillaY = 106, kAltoRejilla = 215, kCabeceraX = 344;
constexpr uint32_t kGris = 0xffc0c0c0, kGrisOscuro = 0xff5c5c5c, kBlanco = 0xffffffff, kMagenta = 0xffff00ff;

std::u16string Letra(int32_t c) {
    return std::u16string(1, char16_t(c));
}

// Chooses between two ways of drawing: textures when a device exists, library pictures on the
// surface otherwise.
bool HayDispositivo() {
    return g_pDispositivoD3D && g_pDispositivoD3D->IsCreado();
}

// A device picture with its top-left corner at (x, y), scaled.
void DibujaTextura(const CImagenMenu& im, float x, float y, float escala) {
    // A negative slot marks a picture that was not loaded as a texture.
    if (im.slot < 0 || !HayDispositivo()) return;
    g_pDispositivoD3D->ApplyEstado(40);
    g_pDispositivoD3D->SetTextureFactor(0xff000000u);
    // Smoothing is on just for scaled pictures, since it would blur those drawn at their own size,
    // and is switched off again after the quad.
    g_pDispositivoD3D->SetFiltroTexturas(escala != 1.0f, escala != 1.0f);
    // Whole coordinates less half a pixel line texels up with pixels under the fixed-function
    // Direct3D rule that pixel centres lie on whole coordinates.
    DrawQuadImagenMenu(im, std::floor(x) - 0.5f, std::floor(y) - 0.5f, escala * float(im.ancho),
                       escala * float(im.alto), 1.0f);
    g_pDispositivoD3D->SetFiltroTexturas(false, false);
}

// Centres the picture on (cx, cy). The scaled hot spot is added back so that it does not shift the
// result: 40 pixels wide at 0.8 around cx = 100 starts at 84, and with m_hotX = 10 the x passed is
// 92.
void DibujaEscalada(CSuperficieDibujo* s, int32_t cx, int32_t cy, const CImagen* imagen, float escala) {
    if (!imagen || !s) return;
    const float x = float(cx) - float(imagen->m_ancho) * escala / 2.0f;
    const float y = float(cy) - float(imagen->m_alto) * escala / 2.0f;
    s->DrawImagenEscalada(x + float(imagen->m_hotX) * escala, y + float(imagen->m_hotY) * escala, escala, imagen, 0,
                          nullptr, 1, 0, 0, nullptr, 0, 1.0f);
}

// The menu font stands in for one that is not loaded; as that may be missing too, the drawing
// methods test the result for null.
const CFuente* Fuente(int32_t cual) {
    return g_pFuentes[cual] ? g_pFuentes[cual] : g_pFuentes[FUENTE_MENU];
}

} // namespace

int32_t CVentanaConfTeclado::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                  const CRectangulo& rect) {
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    m_reset = new CBotonTexto;
    // The demo's reset picture carries no lettering: the button reads the text of its code.
    m_reset->Init(Fuente(FUENTE_MENU), TextoGlobal(PackCodigo("DEFK")));
    m_reset->SetSonidos(PackCodigo("SMEB"), PackCodigo("SMCB"));
    m_reset->SetColor(kColorBoton);
    AddHijo(m_reset);
    AddNavegable(m_reset);
    // Both bars get the same size here; SetRect places them and RangoBarras gives them their
    // limits.
    for (CDeslizadorVertical** b : {&m_barraGrupos, &m_barraDuenos}) {
        *b = new CDeslizadorVertical;
        (*b)->Init(30, 290, 6, 30, 23);
        AddHijo(*b);
    }
    m_grupoElegido = -1;
    // 0xFF lies outside 'A' to 'Z' and so stands for no letter waiting.
    m_letraPendiente = 0xFF;
    return 0;
}

// Gives back the textures and the catalogue first, then the library, and clears m_fondo with it
// because it points into that library. The child pointers are cleared before the base tears the
// window down.
void CVentanaConfTeclado::Destroy() {
    FreeTexturas();
    m_catalogo.Free();
    for (auto& c : m_celdas)
        c.clear();
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
    m_fondo = nullptr;
    m_reset = nullptr;
    m_barraGrupos = m_barraDuenos = nullptr;
    CVentanaMenu::Destroy();
}

void CVentanaConfTeclado::OnAbrir() {
    SetRect({0, 0, 800, 600});
    SetFoco(nullptr);
    // Loaded just when not already held, so that each Load is matched by one Release in OnCerrar
    // or Destroy.
    if (!m_libreria && g_pFactoriaGRL) m_libreria = g_pFactoriaGRL->Load(kLibreria);
    m_fondo = m_libreria ? m_libreria->GetImagen("Fondo") : nullptr;
    for (int32_t i = 0; i < kNumSecciones; ++i)
        m_cabeceras[i] = m_libreria ? m_libreria->GetImagen(kSecciones[i].nombre) : nullptr;
    if (m_reset) {
        const CImagen* plancha = m_libreria ? m_libreria->GetImagen("RESET2") : nullptr;
        // Without the plate picture the button still gets a clickable size of 140 by 30.
        const int32_t ancho = plancha ? int32_t(plancha->m_ancho) : 140;
        const int32_t alto = plancha ? int32_t(plancha->m_alto) : 30;
        m_reset->SetRect4(466, 434, ancho, alto);
        // On the software path the button draws its picture itself; the device draws it as a texture.
        m_reset->m_imagen = HayDispositivo() ? nullptr : plancha;
    }
    // The bars' thumb as the reset plate: drawn by the bars on the software path, as a texture here else.
    const CImagen* movil = m_libreria && !HayDispositivo() ? m_libreria->GetImagen("Movil") : nullptr;
    for (CDeslizadorVertical* b : {m_barraGrupos, m_barraDuenos})
        if (b) b->SetImagenBoton(movil);
    // The catalogue comes first: both LoadTexturas and Metricas walk its entries.
    m_catalogo.Load(false);
    LoadTexturas();
    m_grupoElegido = -1;
    m_letraPendiente = 0xFF;
    m_ayuda = 0;
    Metricas();
    SetRect(m_rect);
    PlaySonidoMenu(PackCodigo("SMTM"));
    plat::Traza("Teclas: ventana abierta con %d grupos", int32_t(m_filas.size()));
}

void CVentanaConfTeclado::OnCerrar() {
    // Saving must come before the owner reloads its keys, and before Free empties the catalogue.
    m_catalogo.SaveMapeado();
    if (GetDueno()) GetDueno()->RecargaTeclas();
    FreeTexturas();
    m_catalogo.Free();
    for (auto& c : m_celdas)
        c.clear();
    m_filas.clear();
    m_ayuda = 0;
    if (GetSistema()) GetSistema()->SetTextoAyuda(nullptr, this);
    // The button and the bars hold pictures of the library, so these pointers are cleared before
    // it is released.
    if (m_reset) m_reset->m_imagen = nullptr;
    for (CDeslizadorVertical* b : {m_barraGrupos, m_barraDuenos})
        if (b) b->SetImagenBoton(nullptr);
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
    m_fondo = nullptr;
    for (const CImagen*& c : m_cabeceras)
        c = nullptr;
    SetFoco(nullptr);
}

// Derives the whole layout from the largest entry picture and the widest heading, then resets both
// scroll positions. It reads the picture of each visible entry without a test, so IsVisible must
// imply that there is one.
void CVentanaConfTeclado::Metricas() {
    const auto& entradas = m_catalogo.GetEntradas();
    int32_t ancho = 0, alto = 0, anchoCabecera = 0, altoCabecera = 0;
    for (int32_t i = 0; i < m_catalogo.GetNumEntradas(); ++i)
        if (m_catalogo.IsVisible(i)) {
            ancho = std::max(ancho, int32_t(entradas[size_t(i)].imagen->m_ancho));
            alto = std::max(alto, int32_t(entradas[size_t(i)].imagen->m_alto));
        }
    for (const CImagen* c : m_cabeceras)
        if (c) {
            anchoCabecera = std::max(anchoCabecera, int32_t(c->m_ancho));
            altoCabecera = std::max(altoCabecera, int32_t(c->m_alto));
        }
    // Headings without a picture read their name in the small font.
    if (!anchoCabecera && g_pFuentes[FUENTE_PEQUENA8]) {
        for (const CSeccion& s : kSecciones) {
            std::u16string n(s.nombre, s.nombre + std::char_traits<char>::length(s.nombre));
            anchoCabecera = std::max(anchoCabecera, g_pFuentes[FUENTE_PEQUENA8]->GetAnchoTexto(n.c_str()));
        }
        altoCabecera = g_pFuentes[FUENTE_PEQUENA8]->GetAltoLinea();
        // Divided by the grid scale because m_anchoCabecera multiplies by it below: text is drawn
        // unscaled, so 80 pixels become 100 here and 80 again there.
        anchoCabecera = int32_t(float(anchoCabecera) / kEscalaRejilla);
    }
    // Icons overlap by ten pixels. With a largest picture of 60 by 40 the step is 43 - 10 = 33 and
    // the row height 5 + 29 = 34; the minimum of 1 keeps the divisions below and in the hit tests
    // from dividing by zero.
    m_paso = std::max(1, int32_t(kEscalaLista * float(ancho)) - 10);
    m_altoFila = std::max(1, 5 + int32_t(kEscalaLista * float(alto)));
    m_margenY = m_altoFila / 3 + 2;
    m_margenX = m_paso / 2 + 2;
    // Going on with that picture: the margins are 34 / 3 + 2 = 13 and 33 / 2 + 2 = 18, which gives
    // 307 / 34 = 9 rows a page and 277 / 33 - 1 = 7 icons a row.
    m_filasPagina = std::max(1, (320 - m_margenY) / m_altoFila);
    m_iconosFila = std::max(1, (295 - m_margenX) / m_paso - 1);
    m_primera = 0;
    m_encima = -1;
    m_anchoCelda = std::max(1, int32_t(kEscalaRejilla * float(ancho)));
    m_altoCelda = 10 + int32_t(kEscalaRejilla * float(alto));
    m_anchoCabecera = int32_t(kEscalaRejilla * float(anchoCabecera));
    m_separacion = 10 + int32_t(kEscalaRejilla * float(altoCabecera));
    // The centre of the first column, to the right of the headings. With cells 48 wide and
    // headings 80 wide it is 80 + 24 + 364 = 468, which leaves 146 / 48 = 3 columns.
    m_x0 = m_anchoCabecera + m_anchoCelda / 2 + 364;
    m_columnas = std::max(1, (614 - m_x0) / m_anchoCelda);
    m_desplazamiento = 0;
    // The rows: every group with a shown entry, in number order.
    m_filas.clear();
    for (int32_t g = 0; g < m_catalogo.GetNumGrupos(); ++g)
        if (m_catalogo.CuentaGrupo(g) > 0) m_filas.push_back(g);
    // Each section's cells, the next section below the last line of the one before.
    int32_t y = 0, mayorY = 0;
    for (int32_t s = 0; s < kNumSecciones; ++s) {
        m_celdas[s].clear();
        int32_t n = 0;
        for (int32_t i = 0; i < m_catalogo.GetNumEntradas(); ++i) {
            // The owner field is a set of bits, so an entry with several owners gets a cell in
            // each of their sections.
            if (!m_catalogo.IsVisible(i) || !(entradas[size_t(i)].duenos & kSecciones[s].bit)) continue;
            // Cell positions are centres relative to the grid's origin, before scrolling. With
            // three columns the fourth entry (n = 3) goes back to x = 0, one cell height lower.
            m_celdas[s].push_back({(n % m_columnas) * m_anchoCelda, y + (n / m_columnas) * m_altoCelda, i});
            mayorY = std::max(mayorY, m_celdas[s].back().y);
            ++n;
        }
        // A section without cells takes no room. Four cells in three columns take 3 / 3 + 1 = 2
        // lines, and the separation follows them.
        if (n) y += ((n - 1) / m_columnas + 1) * m_altoCelda + m_separacion;
    }
    // The furthest scroll brings the centre of the lowest cells to the grid's bottom edge: with
    // mayorY = 300 it is 300 - 215 = 85.
    m_maxDesplazamiento = std::max(0, mayorY - kAltoRejilla);
    RangoBarras();
}

// The list bar counts rows and the grid bar pixels; when everything fits, the upper limit is 0.
void CVentanaConfTeclado::RangoBarras() {
    if (m_barraGrupos) m_barraGrupos->SetRango(0, std::max(0, int32_t(m_filas.size()) - m_filasPagina), m_primera);
    if (m_barraDuenos) m_barraDuenos->SetRango(0, m_maxDesplazamiento, m_desplazamiento);
}

void CVentanaConfTeclado::SetRect(const CRectangulo& rect) {
    if (m_barraGrupos) m_barraGrupos->SetPos(265, 100);
    if (m_barraDuenos) m_barraDuenos->SetPos(584, 101);
    CVentanaMenu::SetRect(rect);
}

// Moves by a relative number of rows and clamps: 20 rows with 9 on a page allow a first row from 0
// to 11. With barra false the bar is left alone, as when the bar itself reported the change.
void CVentanaConfTeclado::MueveLista(int32_t filas, bool barra) {
    const int32_t maximo = std::max(0, int32_t(m_filas.size()) - m_filasPagina);
    m_primera = std::clamp(m_primera + filas, 0, maximo);
    if (barra && m_barraGrupos) m_barraGrupos->SetValor(m_primera);
}

void CVentanaConfTeclado::MueveRejilla(int32_t pixeles) {
    m_desplazamiento = std::clamp(m_desplazamiento + pixeles, 0, m_maxDesplazamiento);
    if (m_barraDuenos) {
        m_barraDuenos->SetValor(m_desplazamiento);
        // The position is read back so that the grid agrees with whatever value the bar accepted.
        m_desplazamiento = m_barraDuenos->GetValor();
    }
}

void CVentanaConfTeclado::Vuelve() {
    if (GetDueno()) GetDueno()->AbrirVentanaJuego(IPantallaMenu::VJ_OPCIONES);
}

// Returns the row's place on the page, not the group; callers add m_primera and look it up in
// m_filas. An empty place below the last row gives -1.
int32_t CVentanaConfTeclado::FilaEn(int32_t x, int32_t y) const {
    if (x < m_margenX - m_paso / 2 + 21 || x > 306 - m_margenX - m_paso / 2) return -1;
    if (y < m_margenY + kListaY || y > 420 - m_margenY) return -1;
    // Rows are centred on their line, hence the added half height. With a height of 34 and a
    // margin of 13, y = 129 gives 33 / 34 = 0 and y = 130 gives 34 / 34 = 1.
    const int32_t fila = (m_altoFila / 2 + y - m_margenY - kListaY) / m_altoFila;
    return fila >= 0 && fila < m_filasPagina && m_primera + fila < int32_t(m_filas.size()) ? fila : -1;
}

// Hit test for the grid, with the cell centres turned into corners and the scroll taken off just
// as DrawRejilla does. The section is written on a hit alone, so on -1 the caller's value stays.
int32_t CVentanaConfTeclado::CeldaEn(int32_t x, int32_t y, int32_t* seccion) const {
    if (y < kRejillaY - m_altoCelda / 2 || y > kRejillaY + kAltoRejilla + m_altoCelda / 2) return -1;
    for (int32_t s = 0; s < kNumSecciones; ++s)
        for (const CCelda& c : m_celdas[s]) {
            const int32_t cx = m_x0 + c.x - m_anchoCelda / 2, cy = kRejillaY + c.y - m_desplazamiento - m_altoCelda / 2;
            if (x >= cx && x < cx + m_anchoCelda && y >= cy && y < cy + m_altoCelda) {
                if (seccion) *seccion = s;
                return c.entrada;
            }
        }
    return -1;
}

int32_t CVentanaConfTeclado::EntradaEn(int32_t x, int32_t y) const {
    if (x >= 21 && x <= 316 && y >= kListaY && y <= 420) {
        const int32_t fila = FilaEn(x, y);
        if (fila < 0) return -1;
        // The icons of the row, centred a step apart from the first.
        const int32_t n = (x - 21 - m_margenX + m_paso / 2) / m_paso;
        // The sign is tested before the division, because a small negative value would be cut to 0
        // and pass for the first icon.
        if (x - 21 - m_margenX + m_paso / 2 < 0 || n >= m_iconosFila) return -1;
        const int32_t grupo = m_filas[size_t(m_primera + fila)];
        int32_t i = 0;
        // Counts the group's visible entries in catalogue order, the order in which DrawLista sets
        // them out, until the one at position n.
        for (int32_t e = 0; e < m_catalogo.GetNumEntradas(); ++e)
            if (m_catalogo.GetEntradas()[size_t(e)].grupo == grupo && m_catalogo.IsVisible(e) && i++ == n) return e;
        return -1;
    }
    return CeldaEn(x, y, nullptr);
}

void CVentanaConfTeclado::Update() {
    CVentanaMenu::Update();
    // Given again every frame while the mouse rests on the entry.
    if (m_ayuda)
        if (CSistemaVentanas* s = GetSistema()) s->SetTextoAyuda(TextoGlobal(m_ayuda), this);
}

// Just opens the box that waits for a key. The work goes on in Notify, which receives PIDE_TECLA,
// so the chosen group has to stay in m_grupoElegido until then.
void CVentanaConfTeclado::EligeGrupo(int32_t grupo) {
    m_ayuda = 0;
    m_grupoElegido = grupo;
    ShowMsgBox(CVentanaMsgBox::SOLO_TEXTO, PackCodigo("PKEY"), PIDE_TECLA);
}

// Decides what becomes of the pressed key: refused when not a letter, ignored when already the
// group's own, refused when a fixed action holds it, put to the player when another group has it,
// and otherwise assigned. Each ending clears m_grupoElegido except the question, whose answer
// still needs it.
void CVentanaConfTeclado::RespuestaTecla(int32_t tecla) {
    if (m_grupoElegido < 0) return;
    if (tecla < 'A' || tecla > 'Z') {
        m_grupoElegido = -1;
        ShowMsgBox(CVentanaMsgBox::UN_BOTON, PackCodigo("IKEY"), TECLA_INVALIDA, 0, int32_t(PackCodigo("MBOK")));
        return;
    }
    const int32_t actual = m_catalogo.GetLetraGrupo(m_grupoElegido);
    if (tecla == actual) {
        m_grupoElegido = -1;
        return;
    }
    // A letter of an action the window does not list cannot be swapped: the file keeps that key, so
    // giving it to the group too would bind one key to two actions.
    if (const std::string fija = m_catalogo.GetAccionFija(tecla); !fija.empty()) {
        plat::Traza("Teclas: la tecla %c es de %s; el grupo %d la deja", char(tecla), fija.c_str(), m_grupoElegido);
        m_grupoElegido = -1;
        ShowMsgBox(CVentanaMsgBox::UN_BOTON, PackCodigo("FKEY"), TECLA_INVALIDA, 0, int32_t(PackCodigo("MBOK")));
        return;
    }
    if (m_catalogo.GetGrupoDeLetra(tecla) >= 0) {
        m_letraPendiente = tecla;
        ShowMsgBox(CVentanaMsgBox::SI_NO, PackCodigo("UKEY"), TECLA_USADA, 0, -1, int32_t(PackCodigo("MBNO")));
        return;
    }
    m_catalogo.SetLetraGrupo(m_grupoElegido, tecla);
    plat::Traza("Teclas: el grupo %d toma la tecla %c", m_grupoElegido, char(tecla));
    m_grupoElegido = -1;
}

void CVentanaConfTeclado::Notify(void* fuente, int32_t codigo, int32_t) {
    if (fuente == this) {
        const int32_t respuesta = m_resultadoMsgBox;
        if (codigo == PIDE_TECLA) {
            RespuestaTecla(respuesta);
        } else if (codigo == TECLA_USADA) {
            const int32_t otro = m_catalogo.GetGrupoDeLetra(m_letraPendiente);
            // Anything but the left button leaves both groups as they were; the state is cleared
            // below in either case.
            if (respuesta == CVentanaMsgBox::RES_IZQUIERDO && otro >= 0 && m_grupoElegido >= 0) {
                // The group's old letter is read before either is changed. If group 3 has B and
                // wants K from group 7, group 7 gets B and then group 3 gets K; if group 3 had
                // none, mia is 0 and group 7 is left without a letter.
                const int32_t mia = m_catalogo.GetLetraGrupo(m_grupoElegido);
                m_catalogo.SetLetraGrupo(otro, mia);
                m_catalogo.SetLetraGrupo(m_grupoElegido, m_letraPendiente);
                plat::Traza("Teclas: el grupo %d toma la tecla %c y el grupo %d %s%c", m_grupoElegido,
                            char(m_letraPendiente), otro, mia ? "la " : "ninguna", mia ? char(mia) : ' ');
            }
            m_grupoElegido = -1;
            m_letraPendiente = 0xFF;
        }
        return;
    }
    if (IsBloqueada()) return;
    if (codigo == CDeslizadorVertical::kCambio) {
        // The bar reports a position while MueveLista takes a difference: from first row 2, a bar
        // value of 5 moves by 3.
        if (fuente == m_barraGrupos && m_barraGrupos) MueveLista(m_barraGrupos->GetValor() - m_primera, false);
        if (fuente == m_barraDuenos && m_barraDuenos)
            m_desplazamiento = std::clamp(m_barraDuenos->GetValor(), 0, m_maxDesplazamiento);
        return;
    }
    if (codigo != NOTIFICA_CLIC || fuente != m_reset) return;
    // Textures are matched to entries by index, so they are dropped before the catalogue is
    // replaced and loaded anew after it. Metricas then rebuilds the rows and cells, which hold
    // entry and group numbers, and returns both views to the top.
    FreeTexturas();
    m_catalogo.Load(true);
    LoadTexturas();
    Metricas();
    plat::Traza("Teclas: vuelven las teclas de fabrica");
}

bool CVentanaConfTeclado::OnTecla(int32_t contexto, const CEventoEntrada& evento) {
    // While a message box shows, the keys belong to it, including the one that EligeGrupo asks
    // for.
    if (GetMsgBox() && GetMsgBox()->IsMostrada()) return CVentanaMenu::OnTecla(contexto, evento);
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    // The values are Windows virtual key codes: Enter, Escape, arrow up, arrow down, Page Up and
    // Page Down.
    switch (evento.teclaX) {
    case 13:
        return PulsaHijo();
    case 27:
        Vuelve();
        return true;
    case 38:
        MueveLista(-1, true);
        return true;
    case 40:
        MueveLista(1, true);
        return true;
    case 33:
        MueveLista(-m_filasPagina, false);
        return true;
    case 34:
        if (m_primera + m_filasPagina < int32_t(m_filas.size())) MueveLista(m_filasPagina, false);
        return true;
    default:
        return false;
    }
}

bool CVentanaConfTeclado::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (GetMsgBox() && GetMsgBox()->IsMostrada()) return CVentanaMenu::OnMouse(contexto, evento);
    if (IsBloqueada()) return false;
    const int32_t x = evento.teclaX, y = evento.repeticionY;
    switch (evento.codigo) {
    case EV_RATON_MOVER: {
        const int32_t fila = FilaEn(x, y);
        if (fila >= 0 || m_encima >= 0) m_encima = fila;
        const int32_t entrada = EntradaEn(x, y);
        const uint32_t ayuda = entrada >= 0 ? m_catalogo.GetEntradas()[size_t(entrada)].tooltip : 0;
        // Set here when the code under the pointer changes, including to none, which clears the
        // text; Update repeats it while it lasts.
        if (ayuda != m_ayuda) {
            if (GetSistema()) GetSistema()->SetTextoAyuda(ayuda ? TextoGlobal(ayuda) : nullptr, this);
            if (ayuda)
                plat::Traza("Teclas: ayuda %c%c%c%c de la entrada %d", char(ayuda >> 24), char(ayuda >> 16),
                            char(ayuda >> 8), char(ayuda), entrada);
        }
        m_ayuda = ayuda;
        break;
    }
    case EV_BOTON1_ABAJO:
    case EV_BOTON1_DOBLE: {
        // The arrows lie over the bars' ends and the group rows: a click on one moves a step and goes no
        // further, so neither the bar nor a row under it takes it as well.
        const bool izquierda = x >= 273 && x <= 290, derecha = x >= 592 && x <= 609;
        // The upper arrows cover y from 90 to 107 and the lower ones 381 to 398; anywhere else the
        // step is 0 and the click goes on to the tests below.
        const int32_t paso = y >= 90 && y <= 107 ? -1 : y >= 381 && y <= 398 ? 1 : 0;
        if (paso && (izquierda || derecha)) {
            if (izquierda)
                MueveLista(paso, true);
            else
                MueveRejilla(paso * m_altoCelda);
            return true;
        }
        // A bar over the rows' right end is the bar's.
        const V_Ventana* hijo = GetHijoEnPunto(x, y);
        // Leaving the switch passes the click to the base class at the end.
        if (hijo && (hijo == m_barraGrupos || hijo == m_barraDuenos)) break;
        int32_t seccion = -1;
        if (const int32_t fila = FilaEn(x, y); fila >= 0) {
            EligeGrupo(m_filas[size_t(m_primera + fila)]);
            return true;
        }
        // A click on a grid cell changes no key; it brings the cell's group into view in the list
        // and marks its row.
        if (const int32_t entrada = CeldaEn(x, y, &seccion); entrada >= 0) {
            const int32_t grupo = m_catalogo.GetEntradas()[size_t(entrada)].grupo;
            const auto it = std::find(m_filas.begin(), m_filas.end(), grupo);
            if (it != m_filas.end()) {
                const int32_t indice = int32_t(it - m_filas.begin());
                m_primera = 0;
                // Starting from 0, the relative move becomes an absolute one that puts the group
                // mid-page. With 20 rows and 9 a page, index 12 gives first row 8 and mark 4;
                // index 18 would give 14, is clamped to 11 and gets mark 7.
                MueveLista(indice - m_filasPagina / 2, false);
                m_encima = indice - m_primera;
            }
        }
        break;
    }
    case EV_BOTON2_ABAJO:
        Vuelve();
        return true;
    case EV_RUEDA: {
        const bool arriba = evento.rueda / 120 > 0;
        // Over the list the wheel moves one row; anywhere else it moves the grid by one cell
        // height.
        if (x >= 21 && x <= 316 && y >= 100 && y <= 420)
            MueveLista(arriba ? -1 : 1, true);
        else
            MueveRejilla(arriba ? -m_altoCelda : m_altoCelda);
        break;
    }
    default:
        break;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}

void CVentanaConfTeclado::LoadTexturas() {
    FreeTexturas();
    const int32_t formato = GetFormatoMenus();
    // A negative format means no textures: the slots stay unset and drawing falls back to the
    // library pictures.
    if (formato < 0) return;
    LoadImagenMenu(m_libreria, "Fondo", formato, m_texturaFondo);
    LoadImagenMenu(m_libreria, "RESET2", formato, m_texturaReset);
    LoadImagenMenu(m_libreria, "Movil", formato, m_texturaMovil);
    // Sized for all entries, hidden ones too, so that an entry's number is also its texture's
    // index.
    m_texturas.resize(size_t(m_catalogo.GetNumEntradas()));
    for (int32_t i = 0; i < m_catalogo.GetNumEntradas(); ++i)
        if (m_catalogo.IsVisible(i)) {
            const EntradaTecla& e = m_catalogo.GetEntradas()[size_t(i)];
            LoadImagenMenu(e.libreria, e.nombreImagen.c_str(), formato, m_texturas[size_t(i)]);
        }
}

void CVentanaConfTeclado::FreeTexturas() {
    ReleaseImagenMenu(m_texturaFondo);
    ReleaseImagenMenu(m_texturaReset);
    ReleaseImagenMenu(m_texturaMovil);
    for (CImagenMenu& t : m_texturas)
        ReleaseImagenMenu(t);
    m_texturas.clear();
}

// Uses the entry's texture if it was loaded and its library picture if not. The size test matters
// because m_texturas is empty when LoadTexturas stopped early.
void CVentanaConfTeclado::DrawImagen(CSuperficieDibujo* s, int32_t cx, int32_t cy, int32_t entrada, float escala) {
    const EntradaTecla& e = m_catalogo.GetEntradas()[size_t(entrada)];
    if (size_t(entrada) < m_texturas.size() && m_texturas[size_t(entrada)].slot >= 0) {
        const CImagenMenu& im = m_texturas[size_t(entrada)];
        DibujaTextura(im, float(cx) - escala * float(im.ancho) / 2.0f, float(cy) - escala * float(im.alto) / 2.0f,
                      escala);
        return;
    }
    DibujaEscalada(s, cx, cy, e.imagen, escala);
}

void CVentanaConfTeclado::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    if (m_texturaFondo.slot >= 0)
        DibujaTextura(m_texturaFondo, 0.0f, 0.0f, 1.0f);
    else if (m_fondo)
        DibujaImagenMenu(superficie, 0, 0, m_fondo);
    // The plate goes down before the children so that the button's text lies on top of it.
    if (m_reset && m_texturaReset.slot >= 0) {
        const CRectangulo& r = m_reset->GetRect();
        DibujaTextura(m_texturaReset, float(r.x), float(r.y), 1.0f);
    }
    DrawLista(superficie);
    DrawLetras(superficie);
    DrawRejilla(superficie);
    CVentanaMenu::Draw(superficie);
    // The thumbs come after the children, over their bars; a thumb's rectangle is relative to its
    // bar, so both positions are added.
    if (m_texturaMovil.slot >= 0)
        for (const CDeslizadorVertical* b : {m_barraGrupos, m_barraDuenos})
            if (b) {
                const CRectangulo& r = b->GetRect();
                const CRectangulo& m = b->GetRectBoton();
                DibujaTextura(m_texturaMovil, float(r.x + m.x), float(r.y + m.y), 1.0f);
            }
}

void CVentanaConfTeclado::DrawLista(CSuperficieDibujo* s) {
    const CFuente* fuente = Fuente(FUENTE_TERMINAL3);
    const auto& entradas = m_catalogo.GetEntradas();
    for (int32_t i = 0; i < m_filasPagina && m_primera + i < int32_t(m_filas.size()); ++i) {
        const int32_t grupo = m_filas[size_t(m_primera + i)];
        const int32_t y = i * m_altoFila + m_margenY + kListaY;
        int32_t n = 0, letra = 0;
        for (int32_t e = 0; e < m_catalogo.GetNumEntradas() && n < m_iconosFila; ++e) {
            if (entradas[size_t(e)].grupo != grupo || !m_catalogo.IsVisible(e)) continue;
            DrawImagen(s, 21 + m_margenX + n * m_paso, y, e, kEscalaLista);
            // The row shows the letter of the last drawn entry that has one; a group with none
            // gets '*'.
            if (entradas[size_t(e)].letra > 0) letra = entradas[size_t(e)].letra;
            ++n;
        }
        if (fuente) {
            const std::u16string texto = Letra(letra ? letra : '*');
            const int32_t alto = fuente->GetAltoTexto(texto.c_str());
            s->DrawTexto(fuente, fuente->IsUnicode() ? 257 : 252, y + alto / 4, kBlanco, texto.c_str(), 1);
        }
        if (i == m_encima)
            s->DrawMarco({m_margenX - m_paso / 2 + 23, y - m_altoFila / 2, 242, m_altoFila}, kGris, 1);
    }
}

void CVentanaConfTeclado::DrawLetras(CSuperficieDibujo* s) {
    const CFuente* fuente = Fuente(FUENTE_TERMINAL3);
    if (!fuente) return;
    int32_t x = 25;
    for (int32_t c = 'A'; c <= 'Z'; ++c) {
        const std::u16string texto = Letra(c);
        // White letters belong to a group and magenta ones to none.
        const bool usada = m_catalogo.GetGrupoDeLetra(c) >= 0;
        s->DrawTexto(fuente, x, 456, usada ? kBlanco : kMagenta, texto.c_str(), 7);
        x += fuente->GetAnchoTexto(texto.c_str()) + 3;
    }
}

void CVentanaConfTeclado::DrawRejilla(CSuperficieDibujo* s) {
    const CFuente* pequena = Fuente(FUENTE_PEQUENA6);
    const CFuente* cabecera = Fuente(FUENTE_PEQUENA8);
    const auto& entradas = m_catalogo.GetEntradas();
    for (int32_t sec = 0; sec < kNumSecciones; ++sec) {
        bool primera = true;
        for (const CCelda& c : m_celdas[sec]) {
            const int32_t cy = kRejillaY + c.y - m_desplazamiento;
            // A section's cells are stored from top to bottom, so the first one below the edge
            // ends that section, while those above the grid are skipped one by one.
            if (c.y - m_desplazamiento > kAltoRejilla) break;
            if (cy < kRejillaY - m_altoCelda / 2) continue;
            const EntradaTecla& e = entradas[size_t(c.entrada)];
            const CRectangulo marco{m_x0 + c.x - m_anchoCelda / 2, cy - m_altoCelda / 2, m_anchoCelda, m_altoCelda};
            if (e.letra > 0 && pequena) {
                const std::u16string texto = Letra(e.letra);
                s->DrawTexto(pequena, marco.x + marco.ancho - pequena->GetAnchoTexto(texto.c_str()) - 1,
                             marco.y + marco.alto - 2, kGris, texto.c_str(), 1);
            } else if (e.letra <= 0) {
                // An entry without a letter is marked by a dark cell, filled before the picture so
                // that the picture stays visible.
                s->FillRect(marco, kGrisOscuro, 1);
            }
            DrawImagen(s, m_x0 + c.x, cy, c.entrada, kEscalaRejilla);
            // The heading goes beside the first cell actually drawn, not the section's first, so
            // it stays in view while a long section scrolls.
            if (primera) {
                primera = false;
                if (m_cabeceras[sec]) {
                    DibujaImagenMenu(s, kCabeceraX, cy - int32_t(m_cabeceras[sec]->m_alto) / 2, m_cabeceras[sec]);
                } else if (cabecera) {
                    const char* n = kSecciones[sec].nombre;
                    const std::u16string texto(n, n + std::char_traits<char>::length(n));
                    s->DrawTexto(cabecera, kCabeceraX, cy + cabecera->GetAscenso() / 2, kGris, texto.c_str(), 1);
                }
            }
        }
    }
}
