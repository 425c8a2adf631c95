// The network lobby's first window: the profile the player plays under, the connection choices (one
// per local address, and one that takes the host's address, typed in as "address[:port]"), and the
// connection; the session list follows.
#pragma once

#include "Menus/Ventanas/CVentanaVestibulo.h"
#include "Red/ConexionesRed.h"

#include <vector>

class CVentanaConexion : public CVentanaVestibulo {
public:
    static constexpr int32_t kPagina = 17;
    static constexpr int32_t kMaxDireccion = 64;
    static constexpr int32_t kMaxFilas = 6;

    ~CVentanaConexion() override { CVentanaConexion::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    void DrawTextos(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    void OnAbrir() override;
    void OnCerrar() override { SetFoco(nullptr); }

    // Connects to the typed address; the session list follows, or a message box says why not.
    void Conectar();
    const char16_t* GetDireccion() const { return m_direccion.GetTexto(); }
    CBotonImagen* GetConectar() const { return m_conectar; }
    CBotonImagen* GetCancelar() const { return m_cancelar; }
    int32_t GetNumConexiones() const { return int32_t(m_conexiones.size()); }
    const ConexionesRed::CConexion* GetConexion(int32_t i) const {
        return i >= 0 && i < GetNumConexiones() ? &m_conexiones[size_t(i)] : nullptr;
    }
    int32_t GetElegida() const { return m_elegida; }
    CBotonImagen* GetFila(int32_t i) const { return i >= 0 && i < kMaxFilas ? m_filas[i] : nullptr; }

protected:
    void Sale() override;
    void OnBoton(void* fuente) override;

private:
    CCampoTexto m_direccion;
    CBotonImagen* m_conectar = nullptr;
    CBotonImagen* m_cancelar = nullptr;
    CBotonTexto* m_perfil = nullptr;
    CBotonImagen* m_filas[kMaxFilas] = {};
    std::vector<ConexionesRed::CConexion> m_conexiones;
    int32_t m_elegida = -1;
};
