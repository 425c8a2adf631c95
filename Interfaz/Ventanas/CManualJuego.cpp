// The in-game manual: its topics, layout, drawing and input.
#include "Interfaz/Ventanas/CManualJuego.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Textos/CTablaTextos.h"

namespace {
constexpr uint32_t kColorTexto = 0xffe7e7ce;
constexpr uint32_t kColorEncima = 0xffff3232;

// A key's text packed as a four-character code, 0 when absent or empty.
uint32_t Codigo(const CNodoEtiqueta* e, const char* clave) {
    char texto[64] = "";
    e->GetCadena(clave, texto, sizeof(texto), "");
    // Packed as the text table packs its keys: the first character in the high byte.
    uint32_t c = 0;
    for (int i = 0; i < 4; i++)
        c = (c << 8) | uint8_t(texto[i]);
    return c;
}

bool Dentro(const CRectangulo& r, int32_t x, int32_t y) {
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
    Free();
    m_seleccionado = -1;
    m_primeraLinea = 0;
    m_numLineas = -1;
    m_primero = 0;
    const CFuente* f = g_pFuentes[FUENTE_AYUDA];
    m_altoLinea = f ? std::max(f->GetAltoLinea(), 1) : 12;
    const int32_t a = f && f->IsUnicode() ? m_altoLinea : 0;
    m_lineasVisibles = std::max((365 - a) / (m_altoLinea + 1), 1);
    m_titulo = Global("TTML");
    m_pie = Global("RCLM");
    m_bInicializado = true;
    return 0;
}

void CManualJuego::Free() {
    if (!m_bInicializado) return;
    m_temas.clear();
    m_textos.reset();
    m_bInicializado = false;
}

void CManualJuego::Open(int32_t ancho, int32_t alto) {
    m_cx = ancho / 2;
    m_cy = alto / 2;
    m_salir = {m_cx + 24, m_cy + 180, 116, 24};
    m_siguiente = {m_cx + 131, m_cy + 190, 116, 24};
    m_anterior = {m_cx - 83, m_cy + 190, 116, 24};
    m_encima = -1;
    m_seleccionado = 0;
    m_primero = m_primeraLinea = 0;
    m_numLineas = -1;
    m_bEncimaSalir = m_bEncimaSiguiente = m_bEncimaAnterior = false;
    Load();
    m_bloqueo = kBloqueoSalida;
    plat::Traza("Manual: abierto con %d temas", GetNumTemas());
}

void CManualJuego::Close() {
    m_temas.clear();
}

int CManualJuego::Load() {
    m_temas.clear();
    CFicheroEtiquetas* doc = g_pGestorParser ? g_pGestorParser->LoadFichero("DATA\\INTERFAZ\\manualz3.man", nullptr) : nullptr;
    const CNodoEtiqueta* raiz = doc ? doc->GetRaiz() : nullptr;
    for (int32_t i = 0; raiz && i < raiz->GetNumItems(); i++)
        if (const CNodoEtiqueta* e = raiz->GetItem(i))
            m_temas.push_back({Codigo(e, "ID"), Codigo(e, "TITULO"), Codigo(e, "TEXTO")});
    if (doc) g_pGestorParser->Release(doc);
    else
        plat::Traza("Manual: no se lee DATA\\INTERFAZ\\manualz3.man");
    auto textos = std::make_unique<CTablaTextos>();
    const int r = textos->Load("DATA\\INTERFAZ\\manualz3.str");
    m_textos = std::move(textos);
    return r;
}

void CManualJuego::Update() {
    if (m_bloqueo > 0) m_bloqueo--;
}

const char16_t* CManualJuego::Texto(uint32_t id) const {
    const char16_t* t = m_textos && id ? m_textos->GetTexto(id, nullptr) : nullptr;
    return t ? t : u"";
}

int32_t CManualJuego::TemaEnPunto(int32_t x, int32_t y) const {
    if (x <= m_cx - 245 || x >= m_cx - 100) return -1;
    const int32_t arriba = m_cy - 173;
    if (y <= arriba || y >= arriba + m_lineasVisibles * (m_altoLinea + 1)) return -1;
    const int32_t tema = m_primero + (y - arriba) / (m_altoLinea + 1);
    return tema < GetNumTemas() ? tema : -1;
}

void CManualJuego::Elige(int32_t tema) {
    m_seleccionado = tema;
    m_numLineas = -1;
    m_primeraLinea = 0;
}

void CManualJuego::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    // The reader's panel: a dark page with the two panes' edges.
    superficie->FillRect({m_cx - 260, m_cy - 215, 520, 440}, 0xff202820, 1);
    superficie->FillRect({m_cx - 250, m_cy - 178, 155, 370}, 0xff343e30, 1);
    superficie->FillRect({m_cx - 82, m_cy - 178, 300, 370}, 0xff343e30, 1);
    for (const auto& [r, encima] : {std::pair{m_anterior, m_bEncimaAnterior}, std::pair{m_salir, m_bEncimaSalir},
                                    std::pair{m_siguiente, m_bEncimaSiguiente}})
        superficie->FillRect(r, encima ? 0xff6e6858u : 0xff3e3a2eu, 1);
    const CFuente* f = g_pFuentes[FUENTE_AYUDA];
    if (!f) return;
    for (int32_t r = 0; r < m_lineasVisibles && m_primero + r < GetNumTemas(); r++) {
        const CTema& t = m_temas[size_t(m_primero + r)];
        const bool encima = m_primero + r == m_encima && t.texto != 0;
        const uint32_t color = encima || m_primero + r == m_seleccionado ? kColorEncima : kColorTexto;
        superficie->DrawTexto(f, m_cx - 245, m_cy - 173 + (r + 1) * (m_altoLinea + 1) - 2, color, Texto(t.titulo), 7);
    }
    if (const CTema* t = GetTema(m_seleccionado); t && t->texto) {
        const int32_t alto = 365;
        if (m_numLineas < 0)
            m_numLineas = superficie->DrawTextoCaja(f, m_cx - 77, m_cy - 173, 290, alto, 0, false, kColorTexto,
                                                    Texto(t->texto), true, 7, false, true);
        superficie->DrawTextoCaja(f, m_cx - 77, m_cy - 173, 290, alto, m_primeraLinea, false, kColorTexto,
                                  Texto(t->texto), false, 7, false, true);
    }
    if (const CFuente* ft = g_pFuentes[FUENTE_TERMINAL2]) superficie->DrawTextoCentrado(ft, 402, 97, kColorTexto, m_titulo, 7);
    if (const CFuente* fp = g_pFuentes[FUENTE_TERMINAL]) superficie->DrawTextoCentrado(fp, 482, 493, kColorTexto, m_pie, 7);
}

bool CManualJuego::OnInput(const CEventoEntrada& evento) {
    if (evento.IsTeclado()) {
        const bool sale = evento.codigo == EV_TECLA_ABAJO && (evento.teclaX == 27 || evento.teclaX == 112);
        return sale && m_bloqueo == 0;
    }
    const int32_t x = evento.teclaX, y = evento.repeticionY;
    switch (evento.codigo) {
    case EV_RATON_MOVER:
        m_encima = TemaEnPunto(x, y);
        m_bEncimaSalir = Dentro(m_salir, x, y);
        m_bEncimaSiguiente = !m_bEncimaSalir && Dentro(m_siguiente, x, y);
        m_bEncimaAnterior = !m_bEncimaSalir && !m_bEncimaSiguiente && Dentro(m_anterior, x, y);
        return false;
    case EV_BOTON1_ARRIBA: {
        if (m_encima >= 0) {
            if (m_temas[size_t(m_encima)].texto != 0) Elige(m_encima);
            return false;
        }
        if (Dentro(m_salir, x, y)) return true;
        if (Dentro(m_siguiente, x, y)) {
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
