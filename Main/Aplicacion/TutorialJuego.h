// The tutorial's orders over the running game: the world they look at and the elements they show (a red
// cross on a point or a unit, a line of text, a sound).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Menus/Secuencias/CReproductorTutorial.h"

class CBicho;
class CEntornoSecuenciaJuego;

class CMundoTutorialJuego : public IMundoTutorial {
public:
    void* FindBicho(const char* nombre) override;
    void* FindSector(float x, float y, float z, const char* escenario) override;
    bool IsBichoEnSector(void* bicho, void* sector) override;
    bool IsBichoCerca(void* bicho, void* sector, const float punto[3], float distancia2) override;
    bool IsBichoMuerto(void* bicho) override;
    void SendEvento(uint32_t codigo) override;
    void OrdenVisor(int32_t tipo, void* bicho, const float punto[3], void* sector, float valor) override;
    bool IsVisorMoviendose() override;
    void Notifica(const char* nombre) override;

    // Where NOTIFICA_BRIEFING sends its names.
    void (*m_notifica)(const char* nombre) = nullptr;

    // The world keeps no sectors the orders could name: a place is its scenario and the point it was
    // read with.
    struct CLugar {
        int32_t escenario;
        float punto[3];
    };

private:
    std::vector<std::unique_ptr<CLugar>> m_lugares;
};

class CMarcaTutorial : public CElementoTutorial {
public:
    CMarcaTutorial(const float punto[3], int32_t escenario, CBicho* bicho);
    void Draw(CSuperficieDibujo* superficie) override;
    int32_t GetTipo() const override { return 0; }

private:
    float m_punto[3];
    int32_t m_escenario;
    CBicho* m_bicho;
};

class CTextoTutorial : public CElementoTutorial {
public:
    CTextoTutorial(std::u16string texto, uint32_t color, int32_t x, int32_t y)
        : m_texto(std::move(texto)), m_color(color), m_x(x), m_y(y) {}
    void Draw(CSuperficieDibujo* superficie) override;
    int32_t GetTipo() const override { return 1; }
    const std::u16string& GetTexto() const { return m_texto; }

private:
    std::u16string m_texto;
    uint32_t m_color;
    int32_t m_x, m_y;
};

class CSonidoTutorial : public CElementoTutorial {
public:
    CSonidoTutorial(CEntornoSecuenciaJuego* entorno, const char* fichero, bool bucle);
    ~CSonidoTutorial() override;
    int32_t GetTipo() const override { return 2; }
    bool IsTerminado() const override;

private:
    CEntornoSecuenciaJuego* m_entorno;
    uint32_t m_handle = 0;
    bool m_bBucle;
};

// A tutorial text as the player reads it: each "{ACTION}" that names a mapped action becomes the keys
// that action is bound to now ("{BOTON_AGACHARSE}" gives "C", or the key it was moved to); any other
// brace stays as written.
std::u16string ConTeclasMapeadas(const std::u16string& texto);

// Makes the element an order adds, drawing texts from the mission's text table and playing sounds
// through the environment given.
void SetEntornoElementosTutorial(CEntornoSecuenciaJuego* entorno);
CElementoTutorial* FabricaElementoTutorial(const CReproductorTutorial::COrden& orden);
