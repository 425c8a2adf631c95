// The tutorial list: the catalogue's tutorial missions two at a time; choosing one shows its title and
// the play button, which starts the first or the second tutorial.
#pragma once

#include "Menus/Ventanas/CVentanaMenu.h"

// Declares the tutorial window, whose children are held as plain pointers that stay null until
// Init and again after Destroy. The getters expose the list, play button, arrows and page start to
// callers, while choosing, undoing and starting stay private and are reached through input and
// Notify.
class CBotonImagen;
class CBotonTexto;
class CVentanaLista;

class CVentanaTutoriales : public CVentanaMenu {
public:
    static constexpr int32_t kPagina = 8;
    // Serves as page size, paging step and length of the table of startable missions, so a change
    // needs that table extended too.
    static constexpr int32_t kPorPagina = 2;
    static constexpr int32_t kPeticionFalta = 50;

    // The qualified call states that this class's Destroy runs, as virtual calls in a destructor
    // go no further down.
    ~CVentanaTutoriales() override { CVentanaTutoriales::Destroy(); }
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
    CVentanaLista* GetLista() const { return m_lista; }
    CBotonImagen* GetBotonJugar() const { return m_jugar; }
    CBotonImagen* GetFlecha(bool siguiente) const { return siguiente ? m_siguiente : m_anterior; }
    int32_t GetPrimero() const { return m_primero; }

private:
    void Disposicion();
    void Elige();
    void Deshace();
    void Empieza();
    void Pagina(int32_t paso);

    CBotonImagen* m_anterior = nullptr;
    CBotonImagen* m_siguiente = nullptr;
    CBotonTexto* m_titulo = nullptr;
    CBotonTexto* m_etiquetaAnterior = nullptr;
    CBotonTexto* m_etiquetaSiguiente = nullptr;
    CBotonTexto* m_elegido = nullptr;
    CBotonImagen* m_jugar = nullptr;
    CVentanaLista* m_lista = nullptr;
    // Position of the page's first row among the tutorials: 0, 2, 4 and so on.
    int32_t m_primero = 0;
};
