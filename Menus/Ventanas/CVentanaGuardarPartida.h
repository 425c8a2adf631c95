// The save window: the current profile's saved-game slots four at a time, a slot named in place, the
// preview of what the slot holds, and the save, with a yes/no question before a slot is written over.
#pragma once

#include <string>
#include <vector>

#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMenu.h"

// Holds the state of a save window: its buttons in an array indexed by the Boton enum, a list box
// for the slots, three text labels and the 16-bit values of the preview. Pointers start null and
// flags false, so the inline accessors can be called before Init. There is no flag for the open
// yes/no question; IsConfirmando reads it from the visibility of the SI button, so showing or
// hiding that button changes what the window reports.
class CBotonImagen;
class CBotonTexto;
class CVentanaLista;
class CItemRanuraGuardar;

class CVentanaGuardarPartida : public CVentanaMenu {
public:
    // The values index m_botones, and NUM_BOTONES both sizes that array and bounds GetBoton, so a
    // new button goes before it.
    enum Boton : int32_t { GUARDAR = 0, SI, NO, ANTERIOR, SIGUIENTE, NUM_BOTONES };
    static constexpr int32_t kPagina = 10;
    static constexpr int32_t kPorPagina = 4;
    static constexpr int32_t kPreviewX = 333, kPreviewY = 394;

    ~CVentanaGuardarPartida() override { CVentanaGuardarPartida::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Draw(CSuperficieDibujo* superficie) override;
    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override;

    // With five buttons, 4 gives SIGUIENTE's entry while -1 and 5 give null; an entry in range is
    // null too until a button is put there.
    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }
    CVentanaLista* GetLista() const { return m_lista; }
    int32_t GetPrimero() const { return m_primero; }
    bool IsEligiendo() const { return m_bEligiendo; }
    bool IsConfirmando() const { return m_botones[SI] && m_botones[SI]->m_bVisible; }
    // This is the member itself and not a copy, so a caller must not hold the reference past the
    // window's life.
    const std::vector<uint16_t>& GetPreview() const { return m_preview; }
    bool HasPreview() const { return m_bPreview; }

private:
    void Disposicion();
    void Rellena();
    void ActualizaPaginas();
    void Pagina(int32_t paso);
    void EligeFila();
    void AcabaEdicion(int32_t respuesta);
    void Guarda();
    void PideConfirmacion();
    void AcabaConfirmacion();
    void RestauraNombre();
    void Volver();
    void LeePreview(int32_t slot);
    CItemRanuraGuardar* GetItem() const;

    CBotonImagen* m_botones[NUM_BOTONES] = {};
    CBotonTexto* m_titulo = nullptr;
    CBotonTexto* m_etiquetaAnterior = nullptr;
    CBotonTexto* m_etiquetaSiguiente = nullptr;
    CVentanaLista* m_lista = nullptr;
    std::vector<uint16_t> m_preview;
    bool m_bPreview = false;
    std::u16string m_nombreAnterior;
    bool m_bNombreAnterior = false;
    int32_t m_primero = 0;
    int32_t m_fila = -1;
    int32_t m_slot = -1;
    bool m_bEligiendo = false;
    bool m_bSobrescribir = false;
    bool m_bRecargaPreview = false;
    bool m_bOcultaGuardarPendiente = false;
};
