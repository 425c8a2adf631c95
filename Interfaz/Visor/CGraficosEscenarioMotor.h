// A scenario's graphics as the world views draw them: the graphics engine's scenario, the one the units'
// models hang in. A picture scenario's is loaded from the description's picture name (its graphic file
// ".ESG", scenery-state file ".FDE" and the water overlay beside it; the streamed background is the file
// the description names, read by the descriptions manager's one reader under the scenario's number); a
// 3D scenario's is a scene of views (no picture) that the world views draw through their own transform,
// over its 3D background: the scene file, loaded while a view shows the scenario.
#pragma once

#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Fondo3D/CFondo3D.h"
#include "Juego/Geometria/CProfundidadDescripcion.h"
#include "Juego/Mundo/CGraficosEscenario.h"

class CGraficosEscenarioMotor : public CGraficosEscenario {
public:
    CGraficosEscenarioMotor() = default;
    ~CGraficosEscenarioMotor() override;

    // ruta: the description's folder + picture file; rutaFondo: folder + the streamed background file it
    // names, or null. 0 on success, else a line on the trace channel; a missing or cut background is
    // traced and leaves the tiles empty.
    int32_t Load2D(const char* ruta, const char* rutaFondo, int32_t escenario, const char* rutaAgua,
                   CGestorDescEscenarios* gestor) override;
    int32_t Init3D(int32_t escenario, int32_t valor) override;
    void SetColorFondo(uint32_t argb) override;
    void SetDescripcion(const CNodoEtiqueta* nodo, const char* carpeta) override;
    void RecreateRecursos() override {}
    // Once per world tick: the scenario's own step (its water, weather clock and views' weather).
    void Update() override {
        if (m_bCargado) m_escenario.Update();
    }
    void SetMeteo(CMeteo* meteo, int32_t tipo) override;
    void SetItemAgua(uint32_t vista, const char* nombre, const float* velocidad, uint8_t factorAlfa,
                     uint8_t sesgoAlfa, uint8_t refAlfa) override {
        if (m_bCargado) m_escenario.SetItemAgua(vista, nombre, velocidad, factorAlfa, sesgoAlfa, refAlfa);
    }
    bool HasDestrucciones() const override { return m_bCargado; }
    // A 3D scenario's scene file is its 3D background, whose named blocks the description switches; until
    // it is loaded the blocks it is asked to switch wait by name in the description.
    int32_t LoadEscena(const char* ruta) override;
    void UnloadEscena() override { m_fondo.Free(); }
    bool HasFondo3D() const override { return m_b3D; }
    bool IsBloquesCargados() const override { return m_b3D && m_fondo.IsCargado(); }
    int32_t FindBloque(const char* nombre) const override { return nombre ? m_fondo.FindBloque(nombre) : -1; }
    void SetBloquesVisibles(uint64_t mascara) override { m_fondo.SetBloquesVisibles(mascara); }
    void SetBloquesSinZBuffer(uint64_t mascara) override { m_fondo.SetBloquesSinZBuffer(mascara); }
    void SetTexturasMoviles(CTexturaMovil* texturas, int32_t num) override {
        if (m_b3D) m_fondo.SetTexturasMoviles(texturas, num);
    }
    // Only a loaded background takes the refraction: a load frees it and the description hands it again.
    void LoadRefraccion(const CRegistroRefraccion* registro) override;
    // A 3D scenario's background, drawn as loaded at the time (nothing while its scene is unloaded); null
    // for a picture scenario.
    CFondo3D* GetFondo3D() { return m_b3D ? &m_fondo : nullptr; }
    int32_t FindDestruccion(const char* nombre) const override;
    void SetDestruccion(int32_t indice, bool activa) override;
    void AplicaCambioYUV(int32_t id) override;
    void QuitaCambioYUV(int32_t id) override;
    // The description's depth planes; not loaded when it has none.
    const CProfundidadDescripcion& GetProfundidad() const { return m_profundidad; }

    // Null until a load succeeded.
    CEscenarioGrafico* GetEscenario() { return m_bCargado ? &m_escenario : nullptr; }

    // Installs this class as the maker of the descriptions' graphics and the source of the animators'
    // graphic scenarios (through the running world's descriptions); Desinstala puts the stand-ins back.
    static void Instala();
    static void Desinstala();

private:
    // The manager's shared reader, where this scenario's background is filed under its number; null
    // without a streamed background.
    CFuenteMosaico* m_lector = nullptr;
    int32_t m_clave = -1;
    CEscenarioGrafico m_escenario;
    CProfundidadDescripcion m_profundidad;
    CFondo3D m_fondo;
    bool m_bCargado = false;
    bool m_b3D = false;
};
