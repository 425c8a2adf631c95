// The profile list: the saved profiles four at a time, the choice of the current one and the deletion of
// one after a yes/no question (never the configuration's active profile).
#pragma once

#include "Menus/Ventanas/CVentanaMenu.h"

// Declares a menu window whose m_primero picks the page shown and whose two flags track the delete
// question, from the asking, through the removal of two buttons on the next Update, to the answer.
class CBotonImagen;
class CBotonTexto;
class CVentanaLista;

class CVentanaPerfiles : public CVentanaMenu {
public:
    enum Boton : int32_t { ELEGIR = 0, BORRAR, SI, NO, ANTERIOR, SIGUIENTE, NUM_BOTONES };
    static constexpr int32_t kPagina = 6;
    static constexpr int32_t kPorPagina = 4;

    // The qualified call fixes which Destroy runs; it must be this one, since it returns the
    // detached buttons to the window before the base deletes its children.
    ~CVentanaPerfiles() override { CVentanaPerfiles::Destroy(); }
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
    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }
    CVentanaLista* GetLista() const { return m_lista; }
    int32_t GetPrimero() const { return m_primero; }
    bool IsConfirmando() const { return m_bConfirmando; }

private:
    void Disposicion();
    void Elige();
    void EmpiezaBorrado();
    void AcabaConfirmacion();
    void Pagina(int32_t paso);
    void Volver();

    // Indexed by Boton. ELEGIR and BORRAR stop being children of the window while the question is
    // open.
    CBotonImagen* m_botones[NUM_BOTONES] = {};
    CBotonTexto* m_etiquetaAnterior = nullptr;
    CBotonTexto* m_etiquetaSiguiente = nullptr;
    CVentanaLista* m_lista = nullptr;
    // Index of the first profile shown; it moves in steps of kPorPagina.
    int32_t m_primero = 0;
    // True from the question until the next Update.
    bool m_bEmpezandoBorrado = false;
    bool m_bConfirmando = false;
};
