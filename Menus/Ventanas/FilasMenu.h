// The rows the front end's lists show: a centred text (campaign choices, tutorials, missions), a
// profile, and the labels (text buttons that only show a text) the menu windows place beside them.
#pragma once

#include <cstdint>
#include <string>

#include "Menus/Ventanas/CVentanaLista.h"

class CBotonTexto;
class CFuente;
class V_Ventana;

// A row with a text centred on the row; a disabled row is drawn dimmed and cannot be chosen.
class CItemTextoCentrado : public CItemLista {
public:
    CItemTextoCentrado(const CFuente* fuente, std::u16string texto, int32_t valor = -1)
        : m_fuente(fuente), m_texto(std::move(texto)), m_valor(valor) {
        Init();
    }
    void Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, bool seleccionado, bool editado) override;
    const char16_t* GetTexto() const override { return m_texto.c_str(); }
    const CFuente* GetFuente() const override { return m_fuente; }
    bool AceptaClick(int32_t) const override { return !m_bDesactivado; }
    int32_t GetValor() const { return m_valor; }

    // A row whose mission the install lacks: drawn dimmed, still chosen so that starting it says why not.
    bool m_bFalta = false;

private:
    const CFuente* m_fuente;
    std::u16string m_texto;
    int32_t m_valor;
};

// A mission of the mission list: the mission's name in a column of 15 characters, then its title, read
// from the catalogue as the row is drawn (a mission gone from the catalogue draws nothing).
class CItemMision : public CItemLista {
public:
    static constexpr size_t kColumnaNombre = 15;
    CItemMision(const CFuente* fuente, int32_t mision) : m_fuente(fuente), m_mision(mision) { Init(); }
    void Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, bool seleccionado, bool editado) override;
    const CFuente* GetFuente() const override { return m_fuente; }
    int32_t GetValor() const { return m_mision; }
    // The row's text; empty when the catalogue has no such mission.
    std::u16string GetTextoFila() const;

    // A mission whose file the install lacks: drawn dimmed, still chosen so that starting it says why not.
    bool m_bFalta = false;

private:
    const CFuente* m_fuente;
    int32_t m_mision;
};

// A profile of the profile list: its id and a copy of its name.
class CItemPerfil : public CItemLista {
public:
    CItemPerfil(const CFuente* fuente, int32_t id, std::u16string nombre)
        : m_fuente(fuente), m_id(id), m_nombre(std::move(nombre)) {
        Init();
    }
    void Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, bool seleccionado, bool editado) override;
    const char16_t* GetTexto() const override { return m_nombre.c_str(); }
    int32_t GetMaxCaracteres() const override { return 256; }
    int32_t GetAnchoMax() const override { return 245; }
    void SetTexto(const char16_t* texto) override { m_nombre = texto ? texto : u""; }
    const CFuente* GetFuente() const override { return m_fuente; }
    int32_t GetId() const { return m_id; }

private:
    const CFuente* m_fuente;
    int32_t m_id;
    std::u16string m_nombre;
};

// A label: a text button in the menu font with its colour, a child of the window, not in its
// navigation list; `codigo` names a text of the global table (null: an empty label).
CBotonTexto* CreaEtiqueta(V_Ventana* padre, const char* codigo, uint32_t color);
// The label's text replaced (its window name is what it draws).
void SetTextoEtiqueta(CBotonTexto* etiqueta, const char16_t* texto);

// The current profile as the single-player menus settle it: the configuration's active profile when it
// exists, else the first profile (written back into the configuration), else 0. Returns the id.
int32_t AsientaPerfilActivo();
// Makes the profile current and the configuration's active one (written at exit).
void SetPerfilActivo(int32_t id);
// The configuration's active profile id; -1 without a configuration.
int32_t GetPerfilActivoConfig();

// A mission of the catalogue by its name (its "NOMBRE", else its folder), any case; -1 when none.
int32_t BuscaMisionPorNombre(const char* nombre);
// The mission file of a catalogue entry exists in the install (a pack or the loose folder).
bool ExisteFicheroMision(int32_t idMision);
