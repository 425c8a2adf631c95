// What a scenario description needs of its graphic scenario, whose loaders belong to the graphics
// engine. Until they are connected the description owns this stand-in, which loads nothing and
// answers as an empty scenario; the graphics side replaces CreateGraficosEscenario's product.
#pragma once

#include <cstdint>

class CGestorDescEscenarios;
class CMeteo;
class CNodoEtiqueta;
struct CRegistroRefraccion;
struct CTexturaMovil;

class CGraficosEscenario {
public:
    virtual ~CGraficosEscenario() = default;
    // A 2D scenario's background picture (folder + file); its streamed background, the file the
    // description names (folder + file, null for none), goes to the manager's one reader under the
    // scenario's number (the manager may be null: no streamed background). 0 on success.
    virtual int32_t Load2D(const char* /*ruta*/, const char* /*rutaFondo*/, int32_t /*escenario*/,
                           const char* /*rutaAgua*/, CGestorDescEscenarios* /*gestor*/) {
        return 0;
    }
    // A 3D scenario's set-up; its scene loads on demand. 0 on success.
    virtual int32_t Init3D(int32_t /*escenario*/, int32_t /*valor*/) { return 0; }
    // A 3D scenario's scene, loaded from its file (folder + picture file; 0 on success) and released.
    virtual int32_t LoadEscena(const char* /*ruta*/) { return 1; }
    virtual void UnloadEscena() {}
    // The scene's 3D background: whether the scenario has one, whether its block set is loaded, a
    // block's index by name (case ignored; -1 when unknown or not loaded), and the two masks it draws
    // by (bit i for block i: the blocks shown, the blocks drawn without depth buffer).
    virtual bool HasFondo3D() const { return false; }
    virtual bool IsBloquesCargados() const { return false; }
    virtual int32_t FindBloque(const char* /*nombre*/) const { return -1; }
    virtual void SetBloquesVisibles(uint64_t /*mascara*/) {}
    virtual void SetBloquesSinZBuffer(uint64_t /*mascara*/) {}
    // The description's moving-texture entries (not owned; null for none) and its water-refraction
    // record (not owned; null switches the refraction off), taken by a loaded 3D background.
    virtual void SetTexturasMoviles(CTexturaMovil* /*texturas*/, int32_t /*num*/) {}
    virtual void LoadRefraccion(const CRegistroRefraccion* /*registro*/) {}
    virtual void SetColorFondo(uint32_t /*argb*/) {}
    // The description's own entry and folder (with its separator), read for what the drawing takes from
    // it (the depth planes of its units).
    virtual void SetDescripcion(const CNodoEtiqueta* /*nodo*/, const char* /*carpeta*/) {}
    virtual void Update() {}
    // The description's weather clock (not owned; null for none) and its kind, stepped with the graphics.
    virtual void SetMeteo(CMeteo* /*meteo*/, int32_t /*tipo*/) {}
    virtual void RecreateRecursos() {}
    virtual bool HasAgua() const { return false; }
    // The scenery's destruction states by name (-1 for none) and switching one on or off.
    virtual bool HasDestrucciones() const { return false; }
    virtual int32_t FindDestruccion(const char* /*nombre*/) const { return -1; }
    virtual void SetDestruccion(int32_t /*indice*/, bool /*activa*/) {}
    virtual void UpdateAgua() {}
    // The settings of the water overlay's mesh of a view named so (8 characters, any case): its texture
    // offset's speed per frame, texture factor alpha, vertex alpha bias and alpha reference.
    virtual void SetItemAgua(uint32_t /*vista*/, const char* /*nombre*/, const float* /*velocidad*/,
                             uint8_t /*factorAlfa*/, uint8_t /*sesgoAlfa*/, uint8_t /*refAlfa*/) {}
    // The streamed background replaces the tiles of a change id (a building's ruin painted over it);
    // the views read them again. Nothing without a streamed background.
    virtual void AplicaCambioYUV(int32_t /*id*/) {}
    // The tiles a change replaced put back (a game loaded from before the change).
    virtual void QuitaCambioYUV(int32_t /*id*/) {}
};

// The maker the descriptions use; tests and the graphics side may install their own.
using FabricaGraficosEscenario = CGraficosEscenario* (*)();
CGraficosEscenario* CreateGraficosEscenario();
void SetFabricaGraficosEscenario(FabricaGraficosEscenario fabrica);
