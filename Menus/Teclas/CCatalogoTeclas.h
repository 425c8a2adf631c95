// The key catalogue: one letter key for each group of the command interface's buttons. It is built from
// the interface layout (the buttons' mapped actions, pictures and owners), the action groups file and
// the player's key-mapping file, and it writes that file back from the shipped one, so that the input
// mapper reads the player's letters on its next load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CLibreriaGrafica;
class CImagen;
class CNodoEtiqueta;

struct EntradaTecla {
    int32_t item = 0;                      // interface item of the button; 0 when none
    CLibreriaGrafica* libreria = nullptr;  // the button's picture library (shared, released on Free)
    const CImagen* imagen = nullptr;       // the button's picture
    std::string nombreImagen;              // its name in the library
    uint32_t tooltip = 0;                  // packed "HTIP" text code; 0 when none
    std::string accion;                    // the mapped action's name; empty when none
    bool tieneAccion = false;
    char letra = 0;                        // the key letter; 0 for none
    uint32_t duenos = 0;                   // unit kinds that have the action
    int32_t grupo = -1;
    bool escrita = false;
};

class CCatalogoTeclas {
public:
    static constexpr const char* kFicheroInterfaz = "DATA\\INTERFAZ\\INTERFAZ.MSB";
    static constexpr const char* kFicheroGrupos = "DATA\\INTERFAZ\\GRUPOSACCIONES.MSB";
    static constexpr const char* kFicheroUsuario = "OUTPUT\\MAPEADOINPUT.MSB";
    static constexpr const char* kFicheroDefecto = "DATA\\INTERFAZ\\MAPEADOINPUT.MSB";

    // Owner bits of an entry, from the names of its "TURVANOS" list.
    enum : uint32_t {
        DUENO_GRUPO = 0x1,
        DUENO_FRANCOTIRADOR = 0x4,
        DUENO_LANCHERO = 0x8,
        DUENO_CONDUCTOR = 0x10,
        DUENO_ESPIA = 0x20,
        DUENO_RATERO = 0x40,
        DUENO_ARTIFICIERO = 0x80,
        DUENO_TURVANO = 0x100,
        DUENO_ALIADOS = 0x200,
        DUENO_TODOS = 0x1FC,
    };

    CCatalogoTeclas() = default;
    ~CCatalogoTeclas() { Free(); }
    CCatalogoTeclas(const CCatalogoTeclas&) = delete;
    CCatalogoTeclas& operator=(const CCatalogoTeclas&) = delete;

    // Builds the catalogue; with `defectos` only the shipped mapping is read, else the player's when it
    // reads. A missing file or section leaves it empty (false).
    bool Load(bool defectos);
    void Free();

    // The mapping file's text, rebuilt from the shipped mapping and the catalogue's letters; empty when
    // the shipped mapping cannot be read.
    std::string TextoMapeado() const;
    // Writes the player's mapping file through the safe-write path. 0 on success.
    int SaveMapeado() const;

    const std::vector<EntradaTecla>& GetEntradas() const { return m_entradas; }
    int32_t GetNumEntradas() const { return int32_t(m_entradas.size()); }
    // One more than the highest group number; -1 with no entries.
    int32_t GetNumGrupos() const { return m_numGrupos; }

    bool IsVisible(int32_t entrada) const;
    // The item that shares its key with a hidden paired item; 0 for any other item.
    static int32_t GetItemPareja(int32_t item);
    int32_t GetLetraGrupo(int32_t grupo) const;
    void SetLetraGrupo(int32_t grupo, int32_t letra);
    int32_t CuentaGrupo(int32_t grupo) const;
    int32_t GetGrupoDeLetra(int32_t letra) const;
    // The action outside the catalogue that the shipped mapping binds to that letter alone (the file
    // keeps its key whatever the catalogue holds); empty when none.
    std::string GetAccionFija(int32_t letra) const;
    static uint32_t MascaraDuenos(const CNodoEtiqueta* lista);

    // The input mapper's judgement of a mapping file: one it refuses is not read for the letters either.
    using FuncionValidador = bool (*)(const char* fichero);
    static void SetValidador(FuncionValidador f) { s_validador = f; }

private:
    void NumeraGrupos();
    // The entry whose letter the writer puts on the action's lines; null when the lines are copied.
    const EntradaTecla* EntradaDeAccion(const std::string& accion) const;
    void LeeFijas(const CNodoEtiqueta* plantilla);
    // A player's file that binds a group's letter to a fixed action or to an earlier group too: the group
    // goes back to its shipped letter when that is free, else to none.
    void ReparaLetras(const CNodoEtiqueta* plantilla);
    static FuncionValidador s_validador;
    int32_t m_numGrupos = -1;
    std::vector<EntradaTecla> m_entradas;
    std::vector<std::pair<char, std::string>> m_fijas; // letter, action
};
