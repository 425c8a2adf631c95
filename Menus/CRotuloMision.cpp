// The mission title card's timing and drawing.
#include "Menus/CRotuloMision.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"

// Times and draws a card that fades in, holds and fades out, with a brief flash soon after it
// appears. Init or InitMision loads the pictures and copies the texts; Update then advances a
// frame count, and Draw turns that count into opacity and scale without changing it. The timing
// therefore runs on with no device and no drawing. The sound and title callbacks and the two fonts
// are static, shared by all cards, and skipped when null.
CRotuloMision::FuncionSonido CRotuloMision::s_sonido = nullptr;
CRotuloMision::FuncionTitulos CRotuloMision::s_titulos = nullptr;
const CFuente* CRotuloMision::s_fuenteTitulo = nullptr;
const CFuente* CRotuloMision::s_fuenteSubtitulo = nullptr;

namespace {

constexpr const char* kLibreria = "DATA\\INTENDENCIA\\GeneralIntendenciaHard.GRL";
constexpr const char* kImagenes[3] = {"AI_Banda_Fondo", "AI_Banda_Fondo_Il", "AI_Fondo_Rojo"};
constexpr const char* kSonidos[7] = {"SIMI", "SMFA", "SPIN", "SIMI", "SIMI", "SIMI", "SJTE"};
constexpr uint32_t kOriental = 0x00c8c896; // (200, 200, 150)
constexpr uint32_t kBlanco = 0x00ffffff;

bool Oriental() {
    int32_t j = CFuente::GetJuegoFuentes();
    return j == 1 || j == 2;
}

// Clamps before shifting, because 256 << 24 would wrap to 0 in 32 bits and turn an overfull
// opacity transparent. The mask drops any alpha already in rgb: 0x00c8c896 with 255 gives
// 0xffc8c896.
uint32_t ConAlfa(uint32_t rgb, int32_t alfa) {
    return uint32_t(std::clamp(alfa, 0, 255)) << 24 | (rgb & 0xffffff);
}

// destino must hold kLargoTexto characters. Longer text is cut to kLargoTexto - 1 so the
// terminator always fits, and a null origen gives an empty string.
void CopiaTexto(char16_t* destino, const char16_t* origen) {
    int32_t i = 0;
    for (; origen && origen[i] && i < CRotuloMision::kLargoTexto - 1; i++)
        destino[i] = origen[i];
    destino[i] = 0;
}

int32_t AnchoSuperficie(const CSuperficieDibujo* s) {
    return s ? s->GetClip().ancho : 800;
}

// The frames each kind of card shows for: the failure card's fade to black, the end card's credits,
// the others' flash.
int32_t FotogramasRotulo(int32_t tipo) {
    // These counts are tied to the fades in the draw methods: the common card reaches opacity 0 at
    // frame 67 and the failure card at 116. The end card's text is gone by 227, leaving an empty
    // stretch up to 253. Change a fade and its count together.
    return tipo == 1 ? 116 : tipo == 6 ? 253 : 68;
}

} // namespace

// Folds a rising value into a rise and fall: 255 stays 255, 256 gives 255, 384 gives 127, 510
// gives 1, and anything above gives 0, which callers take as no flash to draw.
int32_t PliegaDestello(int32_t v) {
    if (v > 510) return 0;
    if (v >= 256) return 511 - v;
    return v;
}

CRotuloMision::CRotuloMision()
    : m_terminado(0), m_cargado(0), m_sonidoPendiente(0), m_tipo(-1), m_fotogramas(0),
      m_formato(-1), m_titulo{}, m_subtitulo{}, m_textosFin(nullptr) {}

// The placeholder texts remain when mision is -1, no title callback is set, or the callback
// returns false. If it succeeds but leaves a pointer null, that text becomes empty.
int CRotuloMision::InitMision(int32_t tipo, int32_t mision) {
    char16_t titulo[kLargoTexto], subtitulo[kLargoTexto];
    CopiaTexto(titulo, u"Titulo Mision");
    CopiaTexto(subtitulo, u"Subtitulo");
    const char16_t *t = nullptr, *s = nullptr;
    // The catalogue's texts are data: they are copied as they stand, never used as a format.
    if (mision != -1 && s_titulos && s_titulos(mision, &t, &s)) {
        CopiaTexto(titulo, t);
        CopiaTexto(subtitulo, s);
    }
    return Init(tipo, titulo, subtitulo);
}

int CRotuloMision::Init(int32_t tipo, const char16_t* titulo, const char16_t* subtitulo) {
    Free();
    m_tipo = -1;
    m_fotogramas = 0;
    m_terminado = 0;
    m_sonidoPendiente = 0;
    // LoadImagenes returns at once for any other value, so this must be reset before it is called.
    m_formato = -1;
    for (CImagenMenu& i : m_imagenes)
        i = CImagenMenu{};
    if (tipo == 6) {
        m_textosFin = new (std::nothrow) CTablaTextos;
        // A failed load of the end texts doesn't fail Init: the table stays null and DrawFinal
        // draws no lines, while the card still runs its full time.
        if (m_textosFin && m_textosFin->Load("DATA\\STR\\END.STR") != 0) {
            delete m_textosFin;
            m_textosFin = nullptr;
        }
    }
    // On failure m_tipo is still -1 and m_cargado still 0, so Update and Draw do nothing, and the
    // card has not been registered for reloads.
    if (!titulo || !subtitulo || !LoadImagenes()) {
        ReleaseImagenes();
        delete m_textosFin;
        m_textosFin = nullptr;
        return 1;
    }
    CopiaTexto(m_titulo, titulo);
    CopiaTexto(m_subtitulo, subtitulo);
    m_tipo = tipo;
    m_fotogramas = 0;
    // Kind 7 is finished from the start. Update ignores it, so it neither counts frames nor plays
    // a sound.
    m_terminado = tipo == 7 ? 1 : 0;
    m_sonidoPendiente = 1;
    m_cargado = 1;
    if (g_pFactoriaGRL) g_pFactoriaGRL->AddRecarga(this);
    return 0;
}

void CRotuloMision::Free() {
    // Only a successful Init sets m_cargado, so a second Free, or one after a failed Init, does
    // nothing.
    if (!m_cargado) return;
    ReleaseImagenes();
    delete m_textosFin;
    m_textosFin = nullptr;
    if (g_pFactoriaGRL) g_pFactoriaGRL->RemoveRecarga(this);
    m_cargado = 0;
}

// Only the pictures are replaced. The frame count, texts and pending sound are kept, so a card on
// screen carries on from the same frame.
void CRotuloMision::Recargar() {
    ReleaseImagenes();
    m_formato = -1;
    LoadImagenes();
}

void CRotuloMision::ReleaseImagenes() {
    for (CImagenMenu& i : m_imagenes)
        ReleaseImagenMenu(i);
}

bool CRotuloMision::LoadImagenes() {
    // Without a device there is nothing to load and nothing to draw.
    if (m_formato != -1 || !g_pDispositivoD3D || !g_pDispositivoD3D->IsCreado()) return true;
    m_formato = GetFormatoMenus();
    if (m_formato < 0 || !g_pFactoriaGRL) return false;
    CLibreriaGrafica* libreria = g_pFactoriaGRL->Load(kLibreria);
    if (!libreria) return false;
    bool todas = true;
    // The load call stands before && so that each picture is tried even after one has failed. A
    // partial set is then released as a whole.
    for (int i = 0; i < 3; i++)
        todas = LoadImagenMenu(libreria, kImagenes[i], m_formato, m_imagenes[i]) && todas;
    g_pFactoriaGRL->Release(libreria);
    if (!todas) ReleaseImagenes();
    return todas;
}

void CRotuloMision::Update() {
    // This range also guards the kSonidos index below, which has entries for kinds 0 to 6 only.
    if (m_tipo < 0 || m_tipo > 6) return;
    // The card ends on the frame after its last one, by its count alone: a game that draws no frames
    // gives the player control (and starts the mission's clock) on the same tick as a drawn one.
    if (m_fotogramas >= FotogramasRotulo(m_tipo)) {
        m_terminado = 1;
        return;
    }
    // The sound goes out on the first Update rather than in Init, and once only. The flag is
    // cleared even when no callback is set.
    if (m_sonidoPendiente) {
        m_sonidoPendiente = 0;
        if (s_sonido) s_sonido(kSonidos[m_tipo], 0.8f);
    }
    m_fotogramas++;
}

void CRotuloMision::DrawQuad(int i, float x, float y, float s, int32_t alfa) {
    const CImagenMenu& im = m_imagenes[i];
    if (im.slot < 0) return;
    g_pDispositivoD3D->SetTextureFactor(uint32_t(std::clamp(alfa, 0, 255)) << 24);
    const float w = s * float(im.ancho), h = s * float(im.alto);
    // The corner is floored to a whole pixel, then moved back half a pixel so texels line up with
    // pixel centres, as Direct3D 9 and earlier need for screen coordinates. A picture 101 wide
    // centred on 400 with hotX 0 goes from 349.5 to 349, then 348.5. The hot spot offset is not
    // scaled by s.
    const float izq = std::floor(x + float(im.hotX) - w / 2) - 0.5f;
    const float arr = std::floor(y + float(im.hotY) - h / 2) - 0.5f;
    DrawQuadImagenMenu(im, izq, arr, w, h, 1.0f);
}

// The two texts: mode 6 centred by width, or in the flash (destello) mode 7; the oriental sets draw
// light text at their own rows.
void CRotuloMision::DrawTextos(CSuperficieDibujo* s, int32_t alfa, int32_t modo, bool destello, float yo0,
                               float yo1) {
    // yo0 and yo1 place only the oriental texts; the other sets use the fixed rows 303 and 331.
    // Texts are centred on the surface's width, while the pictures are placed around a fixed x of
    // 400.
    if (!s) return;
    const CFuente* fuentes[2] = {s_fuenteTitulo, s_fuenteSubtitulo};
    const char16_t* textos[2] = {m_titulo, m_subtitulo};
    const int32_t w = AnchoSuperficie(s);
    for (int k = 0; k < 2; k++) {
        if (!fuentes[k]) continue;
        if (Oriental()) {
            const int32_t y = int32_t(k == 0 ? yo0 : yo1);
            if (destello)
                s->DrawTextoJustificado(fuentes[k], w / 2 - 90, y, 180, ConAlfa(kOriental, alfa), textos[k],
                                        modo);
            else
                s->DrawTextoCentrado(fuentes[k], w / 2, y, ConAlfa(kOriental, alfa), textos[k], modo);
        } else {
            const int32_t x = (w - fuentes[k]->GetAnchoTexto(textos[k])) / 2;
            s->DrawTexto(fuentes[k], x, k == 0 ? 303 : 331, ConAlfa(0, alfa), textos[k], modo);
        }
    }
}

void CRotuloMision::DrawNormal(CSuperficieDibujo* s) {
    const int32_t f = m_fotogramas;
    if (f < 3) return;
    const int32_t b = f - 3;
    int32_t alfa;
    float escala;
    if (b < 60) {
        // Full opacity comes at b = 7 (266, capped to 255) and full size at b = 10, so the band is
        // still growing for a few frames after it turns opaque.
        alfa = std::min(38 * b, 255);
        escala = std::min(0.1f * float(b) + 0.05f, 1.0f);
    } else {
        // Starts from 255 at frame 63, then 191, 127 and 63, reaching 0 at frame 67.
        alfa = 255 - std::min(64 * (f - 63), 255);
        escala = 1.0f;
    }
    g_pDispositivoD3D->ApplyEstado(41);
    DrawQuad(0, 400, 296, escala, alfa);
    DrawTextos(s, alfa, 6, false, 283, 322);
    if (b > 6) {
        // Gives 0, 96, 192, 223, 127, 31 and 0 for frames 10 to 16, so the flash shows on frames
        // 11 to 15.
        const int32_t v = PliegaDestello(96 * (f - 10));
        if (v) {
            g_pDispositivoD3D->ApplyEstado(40);
            DrawQuad(1, 400, 296, 1.0f, v);
            DrawTextos(s, v, 7, true, 295, 335);
        }
    }
}

void CRotuloMision::DrawFracaso(CSuperficieDibujo* s) {
    const int32_t f = m_fotogramas;
    int32_t alfa = std::min(50 * f, 255);
    float escala = 1.0f;
    if (f < 60)
        escala = std::min(0.3f * float(f) + 0.05f, 1.0f);
    else
        alfa = 255 - std::min(int32_t(4.61 * (f - 60)), 255);
    g_pDispositivoD3D->ApplyEstado(41);
    DrawQuad(2, 400, 300, 1.0f, alfa);
    DrawQuad(0, 400, 293.5f, escala, alfa);
    DrawTextos(s, alfa, 6, false, 295, 335);
    if (f > 2) {
        // A shorter flash than the common card's: 128, 255 and 127 on frames 4 to 6, and 0 from
        // frame 7.
        const int32_t v = PliegaDestello(128 * (f - 3));
        if (v) {
            g_pDispositivoD3D->ApplyEstado(40);
            DrawQuad(1, 400, 296, 1.0f, v);
            DrawTextos(s, v, 7, true, 295, 335);
        }
    }
    // The black cover grows at the same rate as the card fades, from 0 at frame 60 to 255 at frame
    // 116. It is drawn last so that it also covers the pictures and texts.
    if (f >= 60) {
        const int32_t negro = std::min(int32_t(4.61 * (f - 60)), 255);
        g_pDispositivoD3D->ApplyEstado(34);
        if (auto* v = static_cast<CVerticeColor*>(g_pDispositivoD3D->LockVertices(VERT_RHW_COLOR, 4))) {
            const uint32_t c = uint32_t(negro) << 24;
            v[0] = {0, 0, 1, 1, c};
            v[1] = {800, 0, 1, 1, c};
            v[2] = {0, 600, 1, 1, c};
            v[3] = {800, 600, 1, 1, c};
            g_pDispositivoD3D->UnlockVertices(VERT_RHW_COLOR);
            g_pDispositivoD3D->DrawPrimitiva(VERT_RHW_COLOR, d3d::D3DPT_TRIANGLESTRIP, 2);
        }
    }
}

void CRotuloMision::DrawFinal(CSuperficieDibujo* s) {
    const int32_t f = m_fotogramas;
    if (f < 3 || !s) return;
    const int32_t b = f - 3;
    // Holds until frame 222, then fades out by frame 227.
    const int32_t alfa = b < 220 ? std::min(38 * b, 255) : 255 - std::min(64 * (f - 223), 255);
    static const char* const kClaves[5] = {"0001", "0002", "0003", "0004", "0005"};
    static const int32_t kY[5] = {180, 250, 290, 330, 410};
    const int32_t w = AnchoSuperficie(s);
    // Draws one line centred by its own width, then shifted by dx and dy. A missing table, key or
    // font skips just that line.
    auto linea = [&](int k, int32_t dx, int32_t dy, uint32_t rgb, int32_t a, int32_t modo) {
        const CFuente* fuente = k == 0 ? s_fuenteTitulo : s_fuenteSubtitulo;
        const char16_t* texto = m_textosFin ? m_textosFin->GetTextoPorClave(kClaves[k], nullptr) : nullptr;
        if (!fuente || !texto) return;
        s->DrawTexto(fuente, (w - fuente->GetAnchoTexto(texto)) / 2 + dx, kY[k] + dy, ConAlfa(rgb, a), texto,
                     modo);
    };
    for (int k = 0; k < 5; k++) {
        // The copy one pixel down and right goes first, so that the main text is drawn over it.
        if (!Oriental()) linea(k, 1, 1, 0, alfa, 7);
        linea(k, 0, 0, Oriental() ? kOriental : 0, alfa, 6);
    }
    if (b > 6) {
        const int32_t v = PliegaDestello(96 * (f - 10));
        if (v)
            for (int k = 0; k < 5; k++)
                linea(k, 0, 0, Oriental() ? kOriental : kBlanco, v, 7);
    }
}

void CRotuloMision::Draw(CSuperficieDibujo* superficie) {
    if (!m_cargado) return;
    // Handled before the device check, so this kind ends with or without a device.
    if (m_tipo == 7) {
        m_terminado = 1;
        return;
    }
    // Without a device nothing shows; the card ends on time all the same (Update).
    if (!g_pDispositivoD3D || !g_pDispositivoD3D->IsCreado()) return;
    g_pDispositivoD3D->SetFiltroTexturas(false, false);
    if (m_tipo == 1)
        DrawFracaso(superficie);
    else if (m_tipo == 6)
        DrawFinal(superficie);
    else if (m_tipo >= 0 && m_tipo <= 5)
        DrawNormal(superficie);
}
