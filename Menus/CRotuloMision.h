// The mission title card: a banner that grows in, a title and a subtitle, a short flash of the lit
// banner and a fade-out, drawn through the device over a screen; a failure card and the final card of
// five lines from the end texts.
#pragma once

#include <cstdint>

#include "Menus/ImagenesMenu.h"
#include "utils/Textos/CTablaTextos.h"

class CSuperficieDibujo;
class CFuente;

class CRotuloMision : public IRecargaDispositivo {
public:
    static constexpr int32_t kLargoTexto = 64;
    // What the card needs from the rest of the program: the kind's sound, and a mission's title and
    // subtitle from the mission catalogue (false when the catalogue has no such mission).
    using FuncionSonido = void (*)(const char* id, float volumen);
    using FuncionTitulos = bool (*)(int32_t mision, const char16_t** titulo, const char16_t** subtitulo);
    static void SetSonido(FuncionSonido f) { s_sonido = f; }
    static void SetTitulos(FuncionTitulos f) { s_titulos = f; }
    // The title and subtitle fonts (the application's large and small fonts).
    static void SetFuentes(const CFuente* titulo, const CFuente* subtitulo) {
        s_fuenteTitulo = titulo;
        s_fuenteSubtitulo = subtitulo;
    }

    CRotuloMision();
    ~CRotuloMision() override { Free(); }
    CRotuloMision(const CRotuloMision&) = delete;
    CRotuloMision& operator=(const CRotuloMision&) = delete;

    int InitMision(int32_t tipo, int32_t mision);
    // 1 (no card) without title or subtitle or when a picture is missing.
    int Init(int32_t tipo, const char16_t* titulo, const char16_t* subtitulo);
    void Free();
    void Recargar() override;
    void Update();
    void Draw(CSuperficieDibujo* superficie);

    bool IsCargado() const { return m_cargado != 0; }
    int32_t GetTipo() const { return m_tipo; }
    int32_t GetFotogramas() const { return m_fotogramas; }
    const char16_t* GetTitulo() const { return m_titulo; }
    const CImagenMenu& GetImagen(int i) const { return m_imagenes[i]; }

    // Read directly by the screens.
    uint8_t m_terminado;

private:
    bool LoadImagenes();
    void ReleaseImagenes();
    void DrawQuad(int i, float x, float y, float escala, int32_t alfa);
    void DrawTextos(CSuperficieDibujo* s, int32_t alfa, int32_t modo, bool destello, float yOriental0,
                    float yOriental1);
    void DrawNormal(CSuperficieDibujo* s);
    void DrawFracaso(CSuperficieDibujo* s);
    void DrawFinal(CSuperficieDibujo* s);

    uint8_t m_cargado;
    uint8_t m_sonidoPendiente;
    int32_t m_tipo;
    int32_t m_fotogramas;
    int32_t m_formato;
    char16_t m_titulo[kLargoTexto];
    char16_t m_subtitulo[kLargoTexto];
    CImagenMenu m_imagenes[3];
    CTablaTextos* m_textosFin;

    static FuncionSonido s_sonido;
    static FuncionTitulos s_titulos;
    static const CFuente* s_fuenteTitulo;
    static const CFuente* s_fuenteSubtitulo;
};

// The flash value v of the cards, folded: from 256 to 510 it comes back down; above 510 it is 0.
int32_t PliegaDestello(int32_t v);
