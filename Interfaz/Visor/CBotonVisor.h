// The small picture button a world view shows in its corner: the camera button of a following view, and
// the close and go buttons of the dramatic window. A click (pressed and released over its picture) tells
// the view the button's kind. Its pictures are found by name among the mission's interface pictures; a
// missing name gives none, and a button without pictures is an empty window that takes no click.
#pragma once

#include "EngineGrafico/Libreria/CPaleta.h"
#include "Interfaz/Ventanas/V_Ventana.h"

#include <cstdint>

class CVentanaMundo;
class CImagen;

class CBotonVisor : public V_Ventana {
public:
    enum Tipo : int32_t { CAMARA = 0, CERRAR = 1, IR = 2 };
    // The pictures of the three kinds.
    static const char* GetNombreImagen(int32_t tipo);

    // Creates the window with the id, keeps the owner view and the kind, finds the three pictures (each
    // may be null) and sizes the window to the largest of them. False when created.
    bool Init(CVentanaMundo* vista, int32_t tipo, int32_t idVentana, const char* imagen1, const char* imagen2,
              const char* imagen3);

    void Draw(CSuperficieDibujo* superficie) override;
    void OnMouseEnter() override { m_bEncima = true; }
    void OnMouseLeave() override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnCapturaPerdida() override { m_bPulsado = false; }
    // True over the first picture's own area (mirrored when the button is), never without a picture.
    bool HitTest(int32_t x, int32_t y) const override;

    // The owner's placing: the position keeps the size; mirrored for a camera button at the right.
    void SetPosicion(int32_t x, int32_t y);
    void SetEspejo(bool espejo) { m_bEspejo = espejo; }
    void SetActivo(bool activo) { m_bActivo = activo; }
    // A hidden button stays in its view's tree but draws nothing and takes no point.
    void SetVisible(bool visible);
    bool IsVisible() const { return m_bVisible; }

    int32_t GetTipo() const { return m_tipo; }
    bool IsPulsado() const { return m_bPulsado; }
    bool IsEncima() const { return m_bEncima; }
    bool IsEspejo() const { return m_bEspejo; }
    // 1 pressed or on, 2 hovered, 0 otherwise.
    int32_t GetEstadoColor() const;
    const CImagen* GetImagen() const { return m_imagenes[0]; }

private:
    void AjustarTamano();
    // The first picture's colours in three rows: plain, x 1.4 and x 1.2.
    void CreaEstados();

    CVentanaMundo* m_vista = nullptr;
    int32_t m_tipo = CAMARA;
    const CImagen* m_imagenes[3] = {};
    CPaleta m_estados;
    bool m_bEstados = false;
    bool m_bActivo = false, m_bPulsado = false, m_bEncima = false, m_bEspejo = false, m_bVisible = true;
};
