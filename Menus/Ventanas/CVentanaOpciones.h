// The option windows: the options menu (sound, video, game), the video options (the detail preset), the
// sound options (four volume bars and the music switch) and the game options (tooltips and the detail
// preset on sliders). Each screen that offers options makes its own set.
#pragma once

#include "Menus/CFondoImagenMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMenu.h"

// Declares the options menu and the video, sound and game windows, all built on CVentanaMenu and
// driven through the same overrides. A window is made by Init, filled in by OnAbrir each time it
// is shown and tidied up by OnCerrar. The pointers to its controls are null before Init and after
// Destroy, so the getters can return null. The windows share no members; what they have in common
// is kept in the game configuration.
class CBotonTexto;
class CDeslizadorHorizontal;

// Makes the five windows into ventanas[0..4] (options, video, sound, game, keys) for the owner.
void CreaVentanasOpciones(IPantallaMenu* dueno, int32_t tipoDueno, const CRectangulo& rect,
                          CVentanaMenu** ventanas);

class CVentanaOpciones : public CVentanaMenu {
public:
    // The values index m_botones, the table of graphics elements and the rows on screen, so a new
    // button goes before NUM_BOTONES and needs an entry in that table.
    enum Boton : int32_t { SONIDO = 0, VIDEO, JUEGO, TECLAS, NUM_BOTONES };
    static constexpr int32_t kPagina = 2;
    ~CVentanaOpciones() override { CVentanaOpciones::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Update() override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override { SetFoco(nullptr); }
    // Gives null for an index out of range as well as for a button not made yet.
    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }

private:
    void Disposicion();
    CBotonImagen* m_botones[NUM_BOTONES] = {};
};

// Has no copy of the preset: the configuration holds it and m_valor just shows its name.
class CVentanaOpcionesVideo : public CVentanaMenu {
public:
    enum Boton : int32_t { ALTO = 0, BAJO, NUM_BOTONES };
    static constexpr int32_t kPagina = 4;
    ~CVentanaOpcionesVideo() override { CVentanaOpcionesVideo::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Update() override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override { SetFoco(nullptr); }
    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }
    const std::u16string& GetValor() const;

private:
    void Disposicion();
    CBotonImagen* m_botones[NUM_BOTONES] = {};
    CBotonTexto* m_titulo = nullptr;
    CBotonTexto* m_valor = nullptr;
};

// Keeps its own working copy of the volumes and the music switch while open. Changes are written
// to the configuration as they are made and once more on closing.
class CVentanaOpcionesSonido : public CVentanaMenu {
public:
    // The four volumes must come first and in this order, because the same index is used for
    // m_etiquetas and m_volumenes. The switch has a label but no volume.
    enum Etiqueta : int32_t { GENERAL = 0, MUSICA, EFECTOS, VOCES, INTERRUPTOR, NUM_ETIQUETAS };
    static constexpr int32_t kNumVolumenes = 4;
    static constexpr int32_t kPagina = 3;
    ~CVentanaOpcionesSonido() override { CVentanaOpcionesSonido::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Draw(CSuperficieDibujo* superficie) override;
    void Update() override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override;
    CBotonImagen* GetEtiqueta(int32_t i) const {
        return i >= 0 && i < NUM_ETIQUETAS ? m_etiquetas[i] : nullptr;
    }
    // -1 marks an index out of range, since 0 is a real volume.
    int32_t GetVolumen(int32_t i) const { return i >= 0 && i < kNumVolumenes ? m_volumenes[i] : -1; }
    bool IsMusica() const { return m_bMusica; }
    bool IsArrastrando() const { return m_bArrastrando; }

private:
    void Disposicion();
    void TextoInterruptor();
    void CambiaMusica();
    void Aplica();
    void AcabaArrastre();

    CBotonImagen* m_etiquetas[NUM_ETIQUETAS] = {};
    CBotonTexto* m_titulo = nullptr;
    // Whole percentages from 0 to 100; the configuration holds fractions from 0 to 1.
    int32_t m_volumenes[kNumVolumenes] = {};
    bool m_bMusica = true;
    bool m_bArrastrando = false;
    // The volume being dragged, 0 to 3 while m_bArrastrando is set and -1 otherwise. The two
    // change together, because OnMouse uses this as an index without testing it.
    int32_t m_arrastrado = -1;
    // The pointer's x at the last mouse event, from which the next drag step is measured.
    int32_t m_ultimaX = 0;
};

// Unlike the other three, it places its controls once in Init and has no Update of its own. Which
// controls exist depends on the owner type given to Init.
class CVentanaOpcionesJuego : public CVentanaMenu {
public:
    static constexpr int32_t kPagina = 27;
    ~CVentanaOpcionesJuego() override { CVentanaOpcionesJuego::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override;
    CDeslizadorHorizontal* GetSelectorAyudas() const { return m_ayudas; }
    // The main menu's only: the 3D scenarios' loading and the performance test's button.
    CDeslizadorHorizontal* GetSelectorCarga() const { return m_carga; }
    CBotonImagen* GetBotonTest() const { return m_botonTest; }
    const CFondoImagenMenu& GetDibujoTest() const { return m_check; }
    CBotonTexto* GetEtiquetaAyudas() const { return m_etiquetaAyudas; }
    CBotonTexto* GetEtiquetaCarga() const { return m_etiquetaCarga; }

private:
    // Made for every owner type. Position 0 shows the tooltips, the reverse of the stored flag.
    CDeslizadorHorizontal* m_ayudas = nullptr;
    // Null unless the owner type is 0, so test it before use.
    CDeslizadorHorizontal* m_carga = nullptr;
    CBotonImagen* m_botonTest = nullptr;
    CBotonTexto* m_titulo = nullptr;
    // What each slider sets, above it.
    CBotonTexto* m_etiquetaAyudas = nullptr;
    CBotonTexto* m_etiquetaCarga = nullptr;
    // The test button's ticked box while the window shows, drawn through the device as the menus'
    // backgrounds are.
    CFondoImagenMenu m_check;
};
