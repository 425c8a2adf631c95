// The sprite animator: one sequence of an AN2 library played as a 2D sprite in a layer of one scenario,
// for units whose animator is 2D, the world's 2D animations and the objects that embed one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CContornoResalte;
class CDibujable;
class CFlujoGrabacion;
class CLibreriaAN2;
class CNodoEtiqueta;
class CSpriteEfecto;
struct CSecuenciaAN2;

class CAnimador2d {
public:
    static constexpr uint32_t FL_VISIBLE = 0x1, FL_POSICION_FIJA = 0x2, FL_CILINDRO = 0x4, FL_DIBUJADO = 0x8,
                              FL_SIN_BIT9 = 0x10, FL_ATRAS = 0x20, FL_POS_DIBUJO = 0x40;
    // The saved header: the fields from the open flag to the alternative draw position.
    static constexpr int32_t TAM_CABECERA = 88;
    static constexpr int32_t MAX_PUNTOS = 64;
    static constexpr int32_t TAM_NOMBRE = 64;
    // The drawable's graphic objects.
    static constexpr uint32_t ELEM_SPRITE = 0, ELEM_ASPECTO = 1, ELEM_TINTE = 2, NUM_ELEMENTOS = 3;

    CAnimador2d() = default;
    virtual ~CAnimador2d() { Close(); }
    CAnimador2d(const CAnimador2d&) = delete;
    CAnimador2d& operator=(const CAnimador2d&) = delete;

    void Reset();
    // Each Open closes what is open first; 0 on success, 1 with nothing held.
    int32_t Open(int32_t escenario, float radio, float altura, const char* an2);
    // The library from "ANI" and the outline from "VOL" ("Cilindro" or "Poligono").
    int32_t OpenConNodo(int32_t escenario, const CNodoEtiqueta* nodo);
    int32_t OpenConPoligono(int32_t escenario, int32_t n, const float* puntos, float altura, const char* an2);
    void Close();

    // 0 found; 1 for an unknown name, with nothing changed. A first frame not below the sequence's
    // count keeps the frame and the picture.
    int32_t SetSecuencia(const char* nombre, float primerFrame);
    int32_t SetSecuenciaIndice(int32_t indice, float primerFrame);
    void SetFrame(float frame);
    // Once per tick (speed 0: the library's). The frame advances whether or not the sprite was drawn:
    // what an owner reads of it must be the same on every machine, drawn or not.
    void Update(float velocidad = 0.0f);
    // 1 when a sequence that does not loop has run past its end, else 0.
    int32_t Avanza(float velocidad);
    // frame += speed without a picture or a wrap; 1 while 0 <= frame < limit.
    int32_t AvanzaSinImagen(float velocidad, float limite);
    int32_t GetNumFrames() const;
    int32_t GetNumSecuencias() const;
    bool IsLoop() const;
    const char* GetNombreSecuencia(int32_t indice) const;
    int32_t GetIndiceSecuencia(const char* nombre) const;
    void SetImagen(int32_t imagen);

    void SetPosicionAngulo(const float* pos, uint32_t angulo);
    // The scenario -1 (or the same one) keeps the drawable where it is.
    void SetPosicion(const float* pos, int32_t escenario);
    void SetEscenario(int32_t escenario);
    void SetAngulo(uint32_t angulo);
    void SetPosicionDibujo(const float* pos);
    void ClearPosicionDibujo() { m_flags &= ~FL_POS_DIBUJO; }
    void SetVisible(bool visible);
    void SetCapa(int32_t capa);
    void SetEscala(float escala);
    void SetAlfa(float alfa);
    void SetBlend(int32_t bits) { AsignaBlend(m_blend | bits); }
    void ClearBlend(int32_t bits) { AsignaBlend(m_blend & ~bits); }
    void AsignaBlend(int32_t palabra);
    void SetBit9(bool quitar);
    void SetIdPropietario(int32_t id);
    // 0 takes the costume overlay away; another aspect shows its row of the aspect table above the
    // sprite, at the library's sticker height, refreshed on every Update.
    void SetAspecto(int32_t aspecto);
    int32_t GetAspecto() const { return m_aspecto; }
    // The glow, only while the animation is drawn: a tint record bound to the context and the element
    // that draws the sprite's picture in it.
    void CreaTinte(void* contexto);
    void SetTinte(int32_t modo, uint8_t rojo, uint8_t verde, uint8_t azul, uint8_t nivel);
    void ApagaTinte() { SetTinte(-1, 0, 0, 0, 0); }
    // One step of the glow; true while it runs.
    bool UpdateTinte();
    bool IsTintado() const;
    // The glow outlines the animation's own shape instead of tinting its picture: a silhouette's
    // picture is empty, so its outline is all there is to see. Takes effect at the next CreaTinte.
    void SetGlowContorno(bool contorno) { m_bGlowContorno = contorno ? 1 : 0; }
    bool IsGlowContorno() const { return m_bGlowContorno != 0; }
    int32_t SetCilindro(float radio, float altura);
    int32_t SetPoligono(int32_t n, const float* puntos, float altura);

    bool IsAbierto() const { return m_abierto != 0; }
    uint32_t GetFlags() const { return m_flags; }
    int32_t GetEscenario() const { return m_escenario; }
    int32_t GetCapa() const { return m_capa; }
    int32_t GetBlend() const { return m_blend; }
    float GetEscala() const { return m_escala; }
    int32_t GetIndiceSecuenciaActual() const { return m_secuencia; }
    float GetFrame() const { return m_frame; }
    uint32_t GetAngulo() const { return m_angulo; }
    const float* GetPosicion() const { return m_pos; }
    int32_t GetImagenActual() const { return m_imagen; }
    const CLibreriaAN2* GetLibreria() const { return m_pLibreria; }
    CDibujable* GetDibujable() const { return m_pDibujable; }

    // The header, the outline points and the library's name; reading rebuilds the animation.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    int32_t m_tipoIndicador = 0;

private:
    int32_t Abre(int32_t escenario, const char* an2, float radio, float altura, const float* puntos, int32_t n);
    // Library, drawable and sprite from the stored fields; 0 on success.
    int32_t Construye();
    void Suelta();
    const CSecuenciaAN2* Secuencia() const;
    void MuestraImagen();
    void AplicaContorno();
    void FormaContorno(CContornoResalte* contorno) const;
    void ColocaDibujable();
    CSpriteEfecto* Sprite() const;
    CSpriteEfecto* Elemento(uint32_t i) const;
    void MuestraAspecto();
    void AplicaModoSprite();

    uint8_t m_abierto = 0;
    uint32_t m_flags = FL_VISIBLE;
    int32_t m_idPropietario = -1;
    int32_t m_escenario = -1;
    int32_t m_blend = 1;
    float m_alfa = 0.0f;
    float m_escala = 1.0f;
    int32_t m_reservado = 0;
    int32_t m_aspecto = 0;
    int32_t m_capa = 0;
    int32_t m_secuencia = 0;
    float m_frame = 0.0f;
    float m_altura = 0.0f;
    float m_radio = 0.0f;
    int32_t m_numPuntos = 0;
    uint32_t m_angulo = 0;
    float m_pos[3] = {};
    float m_posDibujo[3] = {};

    CLibreriaAN2* m_pLibreria = nullptr;
    CDibujable* m_pDibujable = nullptr;
    std::vector<float> m_puntos;
    std::string m_nombre;
    int32_t m_imagen = -1;
    int32_t m_selloVisto = 0;
    uint8_t m_bGlowContorno = 0;
};
