// The rows of the saved-game windows (a save slot being named, a saved game or reached mission to load)
// and the rule a slot's name must keep.
#pragma once

#include <cstdint>
#include <string>

#include "Menus/Ventanas/CVentanaLista.h"

class CFuente;

// The most characters a saved game's name may have.
constexpr int32_t kMaxNombrePartida = 256;

// A name the save window takes: not only blanks, at most 256 characters, no control characters and
// none of the characters that name folders or devices in a path.
bool IsNombrePartidaValido(const std::u16string& nombre);

// A slot of the save window: its name (or the free-slot text), editable in place.
class CItemRanuraGuardar : public CItemLista {
public:
    CItemRanuraGuardar(const CFuente* fuente, std::u16string texto, bool conNombre, int32_t slot)
        : m_fuente(fuente), m_texto(std::move(texto)), m_bConNombre(conNombre), m_slot(slot) {
        Init();
    }
    void Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, bool seleccionado, bool editado) override;
    const char16_t* GetTexto() const override { return m_bConNombre ? m_texto.c_str() : u""; }
    int32_t GetMaxCaracteres() const override { return kMaxNombrePartida; }
    int32_t GetAnchoMax() const override { return 245; }
    void SetTexto(const char16_t* texto) override {
        m_texto = texto ? texto : u"";
        m_bConNombre = true;
    }
    const CFuente* GetFuente() const override { return m_fuente; }
    bool IsConNombre() const { return m_bConNombre; }
    int32_t GetSlot() const { return m_slot; }
    const std::u16string& GetTextoMostrado() const { return m_texto; }
    void SetTextoMostrado(std::u16string texto, bool conNombre) {
        m_texto = std::move(texto);
        m_bConNombre = conNombre;
    }

private:
    const CFuente* m_fuente;
    std::u16string m_texto;
    bool m_bConNombre;
    int32_t m_slot;
};

// A row of the load window: a saved game (mission -1) or a reached mission, with its place in the list
// that joins both; a free slot's row cannot be chosen.
class CItemPartidaGuardada : public CItemLista {
public:
    CItemPartidaGuardada(const CFuente* fuente, std::u16string texto, bool valida, int32_t mision,
                         int32_t posicion)
        : m_fuente(fuente), m_texto(std::move(texto)), m_bValida(valida), m_mision(mision),
          m_posicion(posicion) {
        Init();
    }
    void Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, bool seleccionado, bool editado) override;
    const char16_t* GetTexto() const override { return m_texto.c_str(); }
    const CFuente* GetFuente() const override { return m_fuente; }
    bool AceptaClick(int32_t) const override { return !m_bDesactivado; }
    bool IsValida() const { return m_bValida; }
    int32_t GetMision() const { return m_mision; }
    int32_t GetPosicion() const { return m_posicion; }

private:
    const CFuente* m_fuente;
    std::u16string m_texto;
    bool m_bValida;
    int32_t m_mision;
    int32_t m_posicion;
};
