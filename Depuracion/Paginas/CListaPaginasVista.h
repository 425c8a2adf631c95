// The debug pages a world view has switched on, oldest first, and their drawing over the view.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CSuperficieDibujo;
class CVentanaMundo;

// What a page was switched on with; every path that switches one on gives none.
class CParametroPagina {
public:
    virtual ~CParametroPagina() = default;
};

class CListaPaginasVista {
public:
    // Appends a record (even when the page is on already) and pushes kind 0 on the page-kind stack.
    void AddPagina(int32_t pagina, std::unique_ptr<CParametroPagina> parametro = nullptr);
    // Removes every record of the page; each takes the kind-0 stack item at its place.
    void RemovePagina(int32_t pagina);
    bool HasPagina(int32_t pagina) const;
    void TogglePagina(int32_t pagina);
    // Flips option bit (bit mod 32) of the page switched on last here, when the last page switched on
    // anywhere was a view page.
    void ToggleOpcionPagina(int32_t bit);
    // Every page in order over the view's clipped surface, then the last one's help text.
    void DrawPaginas(CSuperficieDibujo* superficie, CVentanaMundo* vista) const;
    std::vector<int32_t> GetPaginas() const;
    bool IsVacia() const { return m_registros.empty(); }
    // Frees the records without touching the page-kind stack (the view goes).
    void Free() { m_registros.clear(); }

private:
    struct CRegistro {
        int32_t pagina;
        std::unique_ptr<CParametroPagina> parametro;
    };
    std::vector<CRegistro> m_registros;
};

// The screen height the help texts are placed by (the configuration's, 600 without one).
int32_t GetAltoPantallaPaginas();
