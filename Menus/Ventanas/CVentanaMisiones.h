// The mission list: every mission of the catalogue, six a page, each row its name and title; the chosen
// one starts at once. A mission whose file the install lacks is dimmed and refused with a message.
#pragma once

#include "Menus/Ventanas/CVentanaMenu.h"

class CBotonImagen;
class CBotonTexto;
class CVentanaLista;

class CVentanaMisiones : public CVentanaMenu {
public:
    static constexpr int32_t kPagina = 13;
    static constexpr int32_t kPorPagina = 6;
    static constexpr int32_t kPeticionFalta = 60;

    ~CVentanaMisiones() override { CVentanaMisiones::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;

    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override {}

    void Rellena();
    // Starts the selected row's mission; false when nothing started.
    bool Empieza();
    CVentanaLista* GetLista() const { return m_lista; }
    CBotonImagen* GetFlecha(bool siguiente) const { return siguiente ? m_siguiente : m_anterior; }
    int32_t GetPrimero() const { return m_primero; }

private:
    void Pagina(int32_t paso);

    CBotonImagen* m_jugar = nullptr;
    CBotonTexto* m_titulo = nullptr;
    CBotonImagen* m_anterior = nullptr;
    CBotonImagen* m_siguiente = nullptr;
    CBotonTexto* m_etiquetaAnterior = nullptr;
    CBotonTexto* m_etiquetaSiguiente = nullptr;
    CVentanaLista* m_lista = nullptr;
    int32_t m_primero = 0;
};
