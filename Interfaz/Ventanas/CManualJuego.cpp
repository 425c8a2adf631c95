// The in-game manual: its topics, layout, drawing and input.
#include "Interfaz/Ventanas/CManualJuego.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Textos/CTablaTextos.h"

namespace {
// Runs the manual as a list of topics beside the chosen topic's text, each scrolled by its own
// thumb. Init measures the Help font and fixes the row height and visible rows, so it comes before
// Open, which resets the state, places the click rectangles, takes the pictures and loads topics
// and texts. OnInput then changes the selection and scroll positions that Draw paints from, and
// returns true when the manual is to close. The text's line count is -1 until Draw measures it,
// and the text can't be dragged before that.
constexpr uint32_t kColorTexto = 0xffe7e7ce;
constexpr uint32_t kColorEncima = 0xffff3232;

// A key's text packed as a four-character code, 0 when absent or empty.
uint32_t Codigo(const CNodoEtiqueta* e, const char* clave) {
    char texto[64] = "";
    e->GetCadena(clave, texto, sizeof(texto), "");
    // Packed as the text table packs its keys: the first character in the high byte.
    uint32_t c = 0;
    // "TTML" gives 0x54544D4C; characters after the fourth are ignored. The cast to uint8_t keeps
    // a character above 0x7F from spreading its sign over the bytes already packed.
    for (int i = 0; i < 4; i++)
        c = (c << 8) | uint8_t(texto[i]);
    return c;
}

bool Dentro(const CRectangulo& r, int32_t x, int32_t y) {
    // The right and bottom edges are outside: a width of 116 from x = 24 takes 24 to 139.
    return x >= r.x && x < r.x + r.ancho && y >= r.y && y < r.y + r.alto;
}

const char16_t* Global(const char* clave) {
    const char16_t* t = g_pTablaTextos ? g_pTablaTextos->GetTextoPorClave(clave, nullptr) : nullptr;
    return t ? t : u"";
}
} // namespace

CManualJuego::CManualJuego() = default;

CManualJuego::~CManualJuego() {
    Free();
}

int CManualJuego::Init() {
    // Lets Init be repeated: whatever an earlier run holds is released first, and on a new object
    // Free returns at once.
    Free();
    m_seleccionado = -1;
    m_primeraLinea = 0;
    m_numLineas = -1;
    m_primero = 0;
    const CFuente* f = g_pFuentes[FUENTE_AYUDA];
    // A row is as high as the Help font's blank, and one pixel more; a font whose blank has no height
    // gives its line height instead.
    const int32_t blanco = f ? f->GetAltoCaracter(' ') : 0;
    m_altoLinea = blanco > 0 ? blanco : f ? std::max(f->GetAltoLinea(), 1) : 12;
    m_bUnicode = CFuente::GetJuegoFuentes() == 1 || CFuente::GetJuegoFuentes() == 2;
    // Needs m_altoLinea from above. Only whole rows count, and there is at least one however tall
    // the font.
    m_lineasVisibles = std::max(AltoTexto() / (m_altoLinea + 1), 1);
    m_titulo = Global("TTML");
    m_pie = Global("RCLM");
    m_bInicializado = true;
    return 0;
}

void CManualJuego::Free() {
    if (!m_bInicializado) return;
    m_libreria.Release();
    m_temas.clear();
    m_textos.reset();
    m_bInicializado = false;
}

void CManualJuego::Open(int32_t ancho, int32_t alto) {
    m_encima = -1;
    m_seleccionado = 0;
    m_primero = m_primeraLinea = 0;
    m_numLineas = -1;
    m_bEncimaSalir = m_bEncimaSiguiente = m_bEncimaAnterior = false;
    m_posLista = m_posTexto = 0;
    m_bArrastraLista = m_bArrastraTexto = false;
    // Comes after the scroll positions are zeroed, since the thumbs' rectangles are computed from
    // them.
    SetTamano(ancho, alto);
    if (!m_libreria.Take(kLibreria)) plat::Traza("Manual: sin %s; se dibuja sin sus imagenes", kLibreria);
    Load();
    // The closing keys are ignored until Update has counted this down to 0; the exit button does
    // not wait for it.
    m_bloqueo = kBloqueoSalida;
    plat::Traza("Manual: abierto con %d temas, %d filas de %d pixeles", GetNumTemas(), m_lineasVisibles,
                m_altoLinea + 1);
}

// Can be called again on a change of size: the thumbs are rebuilt from m_posLista and m_posTexto,
// so the scrolling survives. At 800 by 600 the centre is 400, 300 and the exit button starts at
// 424, 480.
void CManualJuego::SetTamano(int32_t ancho, int32_t alto) {
    m_cx = ancho / 2;
    m_cy = alto / 2;
    // What takes the clicks moves with the centre the manual is drawn around.
    m_salir = {m_cx + 24, m_cy + 180, 116, 24};
    m_siguiente = {m_cx + 131, m_cy + 190, 116, 24};
    m_anterior = {m_cx - 83, m_cy + 190, 116, 24};
    m_pulgarLista = {m_cx - 96, m_cy - 172 + m_posLista, 17, 34};
    m_pulgarTexto = {m_cx + 232, m_cy - 172 + m_posTexto, 17, 34};
}

// Drops the topics and pictures but keeps the text table, which lasts until the next Load or Free.
void CManualJuego::Close() {
    m_temas.clear();
    m_libreria.Release();
    m_bArrastraLista = m_bArrastraTexto = false;
}

int CManualJuego::Load() {
    m_temas.clear();
    CFicheroEtiquetas* doc = g_pGestorParser ? g_pGestorParser->LoadFichero("DATA\\INTERFAZ\\manualz3.man", nullptr) : nullptr;
    const CNodoEtiqueta* raiz = doc ? doc->GetRaiz() : nullptr;
    // An entry without TEXTO is kept with code 0: it shows in the list as a row that can't be
    // chosen.
    for (int32_t i = 0; raiz && i < raiz->GetNumItems(); i++)
        if (const CNodoEtiqueta* e = raiz->GetItem(i))
            m_temas.push_back({Codigo(e, "ID"), Codigo(e, "TITULO"), Codigo(e, "TEXTO")});
    // The document can go now, because the topics hold packed codes and no pointers into it.
    if (doc) g_pGestorParser->Release(doc);
    else
        plat::Traza("Manual: no se lee DATA\\INTERFAZ\\manualz3.man");
    auto textos = std::make_unique<CTablaTextos>();
    // The result returned is that of the texts alone; a missing topic file only leaves the list
    // empty and a trace.
    const int r = textos->Load("DATA\\INTERFAZ\\manualz3.str");
    m_textos = std::move(textos);
    return r;
}

void CManualJuego::Update() {
    if (m_bloqueo > 0) m_bloqueo--;
}

const char16_t* CManualJuego::Texto(uint32_t id) const {
    // Code 0 means no text, and a missing table or key also ends in an empty string, so callers
    // can draw the result without a test.
    const char16_t* t = m_textos && id ? m_textos->GetTexto(id, nullptr) : nullptr;
    return t ? t : u"";
}

int32_t CManualJuego::TemaEnPunto(int32_t x, int32_t y) const {
    // The Unicode sets' taller glyphs sit lower in a narrower list: the point is read against that.
    const int32_t izquierda = m_bUnicode ? m_cx - 246 : m_cx - 245, derecha = m_bUnicode ? m_cx - 118 : m_cx - 100;
    if (x <= izquierda || x >= derecha) return -1;
    const int32_t yy = m_bUnicode ? y + m_altoLinea : y;
    const int32_t arriba = m_bUnicode ? m_cy - 143 : m_cy - 173;
    if (yy <= arriba || yy >= arriba + m_lineasVisibles * (m_altoLinea + 1)) return -1;
    // With rows of 15 pixels, a point 33 below the top is in row 2, so with m_primero at 10 it
    // gives topic 12.
    const int32_t tema = m_primero + (yy - arriba) / (m_altoLinea + 1);
    // The empty rows below the last topic count as outside.
    return tema < GetNumTemas() ? tema : -1;
}

CRectangulo CManualJuego::GetFilaLista(int32_t fila) const {
    const int32_t paso = m_altoLinea + 1;
    // The Unicode list starts 30 pixels lower and is 17 narrower.
    if (m_bUnicode) return {m_cx - 246, m_cy - 173 + fila * paso + 30, 128, paso};
    return {m_cx - 245, m_cy - 173 + fila * paso, 145, paso};
}

CRectangulo CManualJuego::GetCajaTexto() const {
    return {m_cx - 77, m_bUnicode ? m_cy - 147 : m_cy - 173, 290, AltoTexto()};
}

void CManualJuego::Elige(int32_t tema) {
    if (tema != m_seleccionado) plat::Traza("Manual: tema %d", tema);
    m_seleccionado = tema;
    // Makes the next Draw count the new text's lines; the old count would scale the thumb wrongly.
    m_numLineas = -1;
    m_primeraLinea = 0;
    m_posTexto = 0;
    // The rectangle that takes the clicks has to follow m_posTexto back to the top.
    m_pulgarTexto.y = m_cy - 172;
}

void CManualJuego::Arrastra(int32_t y) {
    // A pointer at 200 gives position 55; heights up to 144 give 0, and those beyond 467 the full
    // travel.
    const int32_t pos = y <= 144 ? 0 : y > 467 ? kRecorrido : y - 145;
    // A list that fits whole doesn't scroll, which also keeps the difference below positive.
    if (m_bArrastraLista && GetNumTemas() > m_lineasVisibles) {
        m_posLista = pos;
        m_pulgarLista.y = m_cy + pos - 172;
        // The fraction of the travel picks the first row, rounded down: 30 topics over 20 rows at
        // 55% of the travel give 5.5, so row 5.
        m_primero = int32_t(float(pos) * (1.0f / float(kRecorrido)) * float(GetNumTemas() - m_lineasVisibles));
    } else if (m_bArrastraTexto && m_numLineas > m_lineasVisibles) {
        m_posTexto = pos;
        m_pulgarTexto.y = m_cy + pos - 172;
        m_primeraLinea = int32_t(float(pos) * (1.0f / float(kRecorrido)) * float(m_numLineas - m_lineasVisibles));
    }
}

void CManualJuego::DrawImagen(CSuperficieDibujo* s, const char* nombre, int32_t x, int32_t y,
                              const CRectangulo& sin, uint32_t color) {
    // The fallback is decided picture by picture, so one missing picture doesn't affect the
    // others.
    if (const CImagen* i = m_libreria.GetImagen(nombre))
        m_pintor.Draw(*s, x, y, i);
    else
        s->FillRect(sin, color, 1);
}

void CManualJuego::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    // The background in its three pictures, the middle one five times; without the library, a dark page.
    const CImagen* arriba = m_libreria.GetImagen("FondoArriba");
    const CImagen* medio = m_libreria.GetImagen("FondoMedio");
    const CImagen* abajo = m_libreria.GetImagen("FondoAbajo");
    // All three are needed, since their heights together set where the page starts.
    if (arriba && medio && abajo) {
        const int32_t x = m_cx - int32_t(arriba->m_ancho) / 2;
        // Centres the whole stack: heights of 100, 60 and 40 make 100 + 5 * 60 + 40 = 440, so it
        // starts 220 above the centre.
        int32_t y = m_cy - (5 * int32_t(medio->m_alto) + int32_t(abajo->m_alto) + int32_t(arriba->m_alto)) / 2;
        m_pintor.Draw(*superficie, x, y, arriba);
        y += int32_t(arriba->m_alto);
        for (int i = 0; i < 5; ++i, y += int32_t(medio->m_alto))
            m_pintor.Draw(*superficie, x, y, medio);
        // The loop has left y at the foot of the fifth middle picture, where the bottom one joins.
        m_pintor.Draw(*superficie, x, y, abajo);
    } else {
        superficie->FillRect({m_cx - 255, m_cy - 220, 510, 440}, 0xff202820, 1);
        superficie->FillRect({m_cx - 251, m_cy - 183, 150, 370}, 0xff343e30, 1);
        superficie->FillRect({m_cx - 82, m_cy - 183, 310, 358}, 0xff343e30, 1);
    }
    // The lit plate over the button under the pointer, and the thumbs, placed by their pictures' hot
    // spots; without the pictures, the rectangles that take the clicks.
    const struct {
        bool encima;
        int32_t x, y;
        const CRectangulo& r;
    } botones[] = {{m_bEncimaSiguiente, m_cx + 189, m_cy + 202, m_siguiente},
                   {m_bEncimaAnterior, m_cx - 25, m_cy + 202, m_anterior},
                   {m_bEncimaSalir, m_cx + 82, m_cy + 192, m_salir}};
    for (const auto& b : botones)
        if (b.encima) DrawImagen(superficie, "BotonIluminado", b.x, b.y, b.r, 0xff6e6858u);
    // The pictures' y of -155 is the rectangle's top of -172 plus 17, half the thumb's height of
    // 34.
    const struct {
        bool arrastrado;
        int32_t x, pos;
        const CRectangulo& r;
    } pulgares[] = {{m_bArrastraLista, m_cx - 89, m_posLista, m_pulgarLista},
                    {m_bArrastraTexto, m_cx + 241, m_posTexto, m_pulgarTexto}};
    for (const auto& p : pulgares)
        DrawImagen(superficie, p.arrastrado ? "SliderPulsado" : "Slider", p.x, m_cy + p.pos - 155, p.r,
                   p.arrastrado ? 0xffd6c8a4u : 0xff54604au);
    const CFuente* f = g_pFuentes[FUENTE_AYUDA];
    if (!f) return;
    for (int32_t r = 0; r < m_lineasVisibles && m_primero + r < GetNumTemas(); r++) {
        const CTema& t = m_temas[size_t(m_primero + r)];
        // A row without text never lights up, as a click on it does nothing.
        const uint32_t color = m_primero + r == m_encima && t.texto != 0 ? kColorEncima : kColorTexto;
        const CRectangulo fila = GetFilaLista(r);
        superficie->DrawTextoCaja(f, fila.x, fila.y, fila.ancho, fila.alto, 0, false, color, Texto(t.titulo),
                                  false, 7, false, true);
    }
    if (const CTema* t = GetTema(m_seleccionado); t && t->texto) {
        const CRectangulo caja = GetCajaTexto();
        if (m_numLineas < 0)
            m_numLineas = superficie->DrawTextoCaja(f, caja.x, caja.y, caja.ancho, caja.alto, 0, false, kColorTexto,
                                                    Texto(t->texto), true, 7, false, true);
        superficie->DrawTextoCaja(f, caja.x, caja.y, caja.ancho, caja.alto, m_primeraLinea, false, kColorTexto,
                                  Texto(t->texto), false, 7, false, true);
    }
    if (const CFuente* ft = g_pFuentes[FUENTE_TERMINAL2]) superficie->DrawTextoCentrado(ft, 402, 97, kColorTexto, m_titulo, 7);
    if (const CFuente* fp = g_pFuentes[FUENTE_TERMINAL]) superficie->DrawTextoCentrado(fp, 482, 493, kColorTexto, m_pie, 7);
}

bool CManualJuego::OnInput(const CEventoEntrada& evento) {
    if (evento.IsTeclado()) {
        const bool sale = evento.codigo == EV_TECLA_ABAJO && (evento.teclaX == 27 || evento.teclaX == 112);
        // Any other key, or a closing key during the lock, leaves the manual open.
        return sale && m_bloqueo == 0;
    }
    // In mouse events these two fields carry the pointer's position, despite their names.
    const int32_t x = evento.teclaX, y = evento.repeticionY;
    switch (evento.codigo) {
    case EV_RATON_MOVER:
        // While a thumb is held, movement only scrolls, and the topic and button highlights stay
        // as they were.
        if (m_bArrastraLista || m_bArrastraTexto) {
            Arrastra(y);
            return false;
        }
        m_encima = TemaEnPunto(x, y);
        m_bEncimaSalir = Dentro(m_salir, x, y);
        // The buttons' rectangles overlap at the corners, so the exit is tested first: 135 right
        // of the centre and 195 below it lies in both exit and next, and counts as exit.
        m_bEncimaSiguiente = !m_bEncimaSalir && Dentro(m_siguiente, x, y);
        m_bEncimaAnterior = !m_bEncimaSalir && !m_bEncimaSiguiente && Dentro(m_anterior, x, y);
        return false;
    case EV_BOTON1_ABAJO:
    // The second press of a double click arrives under its own code and must be able to grab a
    // thumb too.
    case EV_BOTON1_DOBLE:
        if (!m_bArrastraLista && !m_bArrastraTexto) {
            m_bArrastraLista = Dentro(m_pulgarLista, x, y);
            m_bArrastraTexto = !m_bArrastraLista && Dentro(m_pulgarTexto, x, y);
        }
        return false;
    case EV_BOTON1_ARRIBA: {
        if (m_bArrastraLista || m_bArrastraTexto)
            plat::Traza("Manual: lista desde el tema %d; texto desde la linea %d de %d", m_primero, m_primeraLinea,
                        m_numLineas);
        m_bArrastraLista = m_bArrastraTexto = false;
        if (m_encima >= 0) {
            // Uses the topic found by the last movement, not the release point. Open resets
            // m_encima, so an index from an earlier list can't be used here.
            if (m_temas[size_t(m_encima)].texto != 0) Elige(m_encima);
            return false;
        }
        // Tested in the same order as the highlight, so the button that is lit is the one that
        // acts.
        if (Dentro(m_salir, x, y)) return true;
        if (Dentro(m_siguiente, x, y)) {
            // Skips topics without text: from topic 3, with 4 empty, it goes to 5. With none left
            // the selection stays, and either way false keeps the manual open.
            for (int32_t i = m_seleccionado + 1; i < GetNumTemas(); i++)
                if (m_temas[size_t(i)].texto) return Elige(i), false;
        } else if (Dentro(m_anterior, x, y)) {
            for (int32_t i = m_seleccionado - 1; i >= 0; i--)
                if (m_temas[size_t(i)].texto) return Elige(i), false;
        }
        return false;
    }
    default:
        return false;
    }
}
