// The network lobby's first window: the profile the player plays under, the host's address typed in
// ("address[:port]"), and the connection to it; the session list follows.
#pragma once

#include "Menus/Ventanas/CVentanaVestibulo.h"

class CVentanaConexion : public CVentanaVestibulo {
public:
    static constexpr int32_t kPagina = 17;
    static constexpr int32_t kMaxDireccion = 64;

    ~CVentanaConexion() override { CVentanaConexion::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    void OnAbrir() override;
    void OnCerrar() override { SetFoco(nullptr); }

    // Connects to the typed address; the session list follows, or a message box says why not.
    void Conectar();
    const char16_t* GetDireccion() const { return m_direccion.GetTexto(); }
    CBotonImagen* GetConectar() const { return m_conectar; }
    CBotonImagen* GetCancelar() const { return m_cancelar; }

protected:
    void Sale() override;
    void OnBoton(void* fuente) override;

private:
    CCampoTexto m_direccion;
    CBotonImagen* m_conectar = nullptr;
    CBotonImagen* m_cancelar = nullptr;
    CBotonTexto* m_titulo = nullptr;
    CBotonTexto* m_perfil = nullptr;
};
