// The new-profile window: a name field and the create button under the single-player menu's choices
// shown inactive. A name that is empty, taken, too long or holds path or control characters is refused
// with its message and nothing is created.
#pragma once

#include <string>

#include "Menus/Ventanas/CVentanaMenu.h"

class CBotonImagen;
class CBotonTexto;
class CVentanaCampoTexto;

class CVentanaNuevoPerfil : public CVentanaMenu {
public:
    static constexpr int32_t kPagina = 5;
    static constexpr int32_t kElementoCrear = 28;
    // The field's cells: a name never holds more.
    static constexpr uint32_t kMaxNombre = 11;
    // The message box request of a refused name (its closing notice is ignored).
    static constexpr int32_t kPeticionAviso = 30;

    ~CVentanaNuevoPerfil() override { CVentanaNuevoPerfil::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;

    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;

    // The text code of the message that refuses the name, 0 when it may become a profile.
    static uint32_t CompruebaNombre(const std::u16string& nombre);
    // Creates the profile of the field's name and makes it current; false (with its message) when refused.
    bool Crea();

    CVentanaCampoTexto* GetCampo() const { return m_campo; }
    CBotonImagen* GetBotonCrear() const { return m_crear; }

private:
    void Disposicion();
    CBotonTexto* m_etiquetas[3] = {};
    CBotonImagen* m_crear = nullptr;
    CVentanaCampoTexto* m_campo = nullptr;
};
