// The frame drawn over a world view's picture: binoculars, a gun sight or the dramatic window's frame,
// each a picture library of its own, held once while the kind stays.
#pragma once

#include <cstdint>

class CLibreriaGrafica;
class CImagen;
class CSuperficieDibujo;
class CFlujoGrabacion;

class CMarcoVista {
public:
    enum Tipo : int32_t { NINGUNO = 0, PRISMATICOS = 1, MIRILLA = 2, DRAMATICA = 3 };

    CMarcoVista() = default;
    ~CMarcoVista() { SetTipo(NINGUNO); }
    CMarcoVista(const CMarcoVista&) = delete;
    CMarcoVista& operator=(const CMarcoVista&) = delete;

    void Init();
    // Releases the current library and loads "DATA\INTERFAZ\<name>.GRL" for kinds 1-3.
    void SetTipo(int32_t tipo);
    // Kinds 2 and 3 at the view's origin; the binoculars are the view's own drawing.
    void Draw(CSuperficieDibujo* superficie) const;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    int32_t GetTipo() const { return m_tipo; }
    bool IsActivo() const { return m_bActivo; }
    const CImagen* GetImagen() const { return m_imagen; }

    static const char* GetNombre(int32_t tipo);

private:
    bool m_bActivo = true;
    CLibreriaGrafica* m_libreria = nullptr;
    CImagen* m_imagen = nullptr;
    int32_t m_tipo = NINGUNO;
};
