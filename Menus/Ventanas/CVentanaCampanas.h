// The campaign window: the tutorial and the campaigns in a list beside a turning carousel of their
// pictures; a first confirmation shows the play button, which fades the page out and then starts the
// tutorial or goes to the chosen campaign's briefing. A choice whose mission the install lacks is shown
// dimmed and starting it is refused with a message.
#pragma once

#include "Menus/Ventanas/CVentanaMenu.h"

class CBotonImagen;
class CBotonTexto;
class CVentanaLista;

class CVentanaCampanas : public CVentanaMenu {
public:
    static constexpr int32_t kPagina = 7;
    static constexpr int32_t kNumOpciones = 4;
    static constexpr int32_t kCuentaInicio = 16;
    static constexpr int32_t kPeticionFalta = 40;
    // The mission each choice starts, by its catalogue name: the tutorial, then the campaigns' first.
    static constexpr const char* kMisiones[kNumOpciones] = {"TUT1", "ST1", "TE", "CP"};

    ~CVentanaCampanas() override { CVentanaCampanas::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;

    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override {}

    CVentanaLista* GetLista() const { return m_lista; }
    CBotonImagen* GetBotonJugar() const { return m_jugar; }
    int32_t GetElegido() const { return m_elegido; }
    float GetAngulo() const { return m_angulo; }
    bool IsEmpezando() const { return m_bEmpezando; }
    // The carousel's x and scale of a choice's picture, as last laid out.
    int32_t GetXCarrusel(int32_t opcion) const;
    float GetEscalaCarrusel(int32_t opcion) const;

private:
    void Rellena();
    void Disposicion();
    void PasoCarrusel();
    void Elige(int32_t fila);
    int32_t GetFrente() const;
    // The play button's press: the page fades out, then the start.
    void Empieza();
    void Arranca();
    void MuestraJugar();
    void OcultaJugar();

    CBotonTexto* m_titulo = nullptr;
    CBotonImagen* m_jugar = nullptr;
    CVentanaLista* m_lista = nullptr;
    float m_angulo = 0.0f, m_objetivo = 0.0f;
    int32_t m_elegido = -1;
    bool m_bTeclado = true;
    int32_t m_ultimaY = 0;
    bool m_bEmpezando = false;
    int32_t m_cuenta = 0;
    struct CItemCarrusel {
        float desplazamiento = 0, profundidad = 0;
        int32_t x = 400, y = 445;
        float escala = 1.0f;
        float anguloBase = 0;
        int32_t elemento = 0, imagen = 0;
    };
    CItemCarrusel m_carrusel[kNumOpciones];
};
