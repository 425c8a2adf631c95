// The input player: replays a .ROL recording frame for frame (key and button states, delivered
// events), runs the timed items of its .CSA script, shows the overlay pictures of "Rolling.grl" and keeps
// the "DebugInfo.Ply" trace beside the replay.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Main/Entrada/CContextoGrabacion.h"
#include "Main/Entrada/EnlacesEntrada.h"

class CFichero;
class CFicheroDisco;
class CImagen;
class CLibreriaGrafica;
class CSuperficieDibujo;

class CReproductorEntrada : public IReproductorEntrada {
public:
    static constexpr const char* kTraza = "DebugInfo.Ply";
    static constexpr const char* kLibreria = "DATA\\BRIEFING\\Rolling.grl";
    static constexpr int kLargoLinea = 512;

    enum TipoGuion {
        GUION_OTRO = -1,
        GUION_BITMAP = 0,
        GUION_WAVE = 1,
        GUION_ACT_TECLAS = 2,
        GUION_DEACT_TECLAS = 3
    };
    struct CItemGuion {
        int32_t vueltaProg = 0;
        int32_t tipo = GUION_OTRO;
        std::string nombre;
        int32_t x = 0, y = 0;
        int32_t tiempo = 0;
    };

    // The running mission, until the mission object exists: true with its tick count while one runs.
    using FuncionTickMision = bool (*)(uint32_t* tick);
    static void SetFuncionTickMision(FuncionTickMision funcion);
    // Streamed sounds of scripts and "WAVS" lines, until the sound managers exist.
    using FuncionSonido = void (*)(const char* nombre, float volumen);
    static void SetFuncionSonido(FuncionSonido funcion);

    // The script that belongs to a recording opened under the given (resolved) name.
    static std::string GetNombreGuion(const char* nombreResuelto);

    CReproductorEntrada();
    ~CReproductorEntrada() override;
    CReproductorEntrada(const CReproductorEntrada&) = delete;
    CReproductorEntrada& operator=(const CReproductorEntrada&) = delete;

    void Init();
    int Start(const char* fichero, const char* prefijoCaptura, bool traza, bool absoluto) override;
    void Update() override;
    void Close() override;
    void SetCaptura(bool activa) override;
    void AddTexto(const char* texto) override;
    uint32_t GetEstadoTeclas() const override { return m_teclas; }
    uint32_t GetEstadoBotones() const override { return m_botones; }
    bool IsFin() const override { return m_bFin; }
    void SetFin() override { m_bFin = true; }
    int32_t GetFramesDesdeFin() const override { return m_framesDesdeFin; }
    int32_t GetMision() const override { return m_contexto.mision; }
    uint8_t GetOpcionA() const override { return m_contexto.opcionA; }
    uint8_t GetOpcionB() const override { return m_contexto.opcionB; }
    bool IsTraza() const override { return m_bTraza; }

    // The overlay picture, counted down once per call.
    void Draw(CSuperficieDibujo* superficie) override;

    bool IsAbierto() const { return m_bAbierto; }
    uint32_t GetFrame() const { return m_frame; }
    const std::vector<CItemGuion>& GetGuion() const { return m_guion; }
    bool IsOverlay() const { return m_overlay.activo; }

private:
    enum Fase { FASE_COLA, FASE_ESTADO };

    void Libera();
    void LoadGuion(const std::string& nombreResuelto);
    void PasoGuion();
    // The lines that end the current frame (its events), then the state of the next frame.
    void LeeCola();
    void LeeEstado();
    // Acts on one line; false when the phase stops at it (the line is then kept for the next read
    // when it belongs to the next frame).
    bool Ejecuta(const char* linea, Fase fase);
    bool LeeLinea(char* linea);
    void Danada(const char* linea);
    void ShowOverlay(const char* nombre, int32_t x, int32_t y, int32_t frames);
    void PlaySonido(const char* nombre);

    bool m_bAbierto = false;
    uint32_t m_frame = 0;
    bool m_bFin = true;
    int32_t m_framesDesdeFin = 0;
    int32_t m_restantes = 0;
    uint32_t m_teclas = 0;
    uint32_t m_botones = 0;
    CContextoGrabacion m_contexto;
    CContextoGrabacion m_restaurar;
    bool m_bContextoAplicado = false;
    CFichero* m_pFichero = nullptr;
    CFicheroDisco* m_pTraza = nullptr;
    std::string m_prefijo;
    bool m_bTraza = false;
    std::unique_ptr<CLibreriaGrafica> m_pLibreria;
    struct {
        bool activo = false;
        CImagen* imagen = nullptr;
        int32_t x = 0, y = 0, frames = 0;
    } m_overlay;
    std::vector<CItemGuion> m_guion;
    size_t m_siguienteItem = 0;
    char m_guardada[kLargoLinea] = {};
    bool m_bHayGuardada = false;
    uint32_t m_numLinea = 0;
};

extern CReproductorEntrada* g_pReproductorEntrada;
