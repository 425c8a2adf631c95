// The load window: one list that joins the missions the current profile has reached (newest first; each
// restarts its mission) and the profile's saved games (each with its preview), paged four at a time; a
// chosen row loads, and a saved game can be deleted after a yes/no question. The main menu, the in-game
// menu and the end-of-mission screen each own one; `fin` picks the end-of-mission screen's page and
// elements.
#pragma once

#include <vector>

#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMenu.h"

class CBotonImagen;
class CBotonTexto;
class CVentanaLista;
class CItemPartidaGuardada;

class CVentanaCargarPartida : public CVentanaMenu {
public:
    enum Boton : int32_t { CARGAR = 0, BORRAR, SI, NO, ANTERIOR, SIGUIENTE, NUM_BOTONES };
    static constexpr int32_t kPorPagina = 4;
    static constexpr int32_t kPreviewX = 333, kPreviewY = 411;

    ~CVentanaCargarPartida() override { CVentanaCargarPartida::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect,
                 bool fin = false);
    void Destroy() override;
    void Draw(CSuperficieDibujo* superficie) override;
    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override;

    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }
    CVentanaLista* GetLista() const { return m_lista; }
    int32_t GetPrimero() const { return m_primero; }
    int32_t GetFila() const { return m_fila; }
    int32_t GetSlotPreview() const { return m_slotPreview; }
    bool HasPreview() const { return m_bPreview; }
    bool IsConfirmando() const { return m_botones[SI] && m_botones[SI]->m_bVisible; }
    // The number of reached missions of the profile (rows before the saved games).
    int32_t GetNumAlcanzadas() const;

private:
    int32_t Pagina() const { return m_bFin ? 15 : 9; }
    int32_t Elemento(int32_t principal) const { return m_bFin ? principal + 42 : principal; }
    void Disposicion();
    void Rellena();
    void ActualizaPaginas();
    void CambiaPagina(int32_t paso);
    void Elige(int32_t fila);
    void MueveEleccion(int32_t paso);
    void PreparaPreview();
    void Carga();
    void EmpiezaBorrado();
    void AcabaConfirmacion();
    void Volver();
    CItemPartidaGuardada* GetItem(int32_t fila) const;

    CBotonImagen* m_botones[NUM_BOTONES] = {};
    CBotonTexto* m_titulo = nullptr;
    CBotonTexto* m_etiquetaAnterior = nullptr;
    CBotonTexto* m_etiquetaSiguiente = nullptr;
    CVentanaLista* m_lista = nullptr;
    std::vector<uint16_t> m_preview;
    bool m_bPreview = false;
    bool m_bFin = false;
    int32_t m_primero = 0;
    int32_t m_fila = -1;
    int32_t m_slotPreview = -1;
    bool m_bOcultaPendiente = false;
};
