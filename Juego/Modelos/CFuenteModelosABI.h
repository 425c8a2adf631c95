// The model side behind the figures' seam: resources from the world's animation-file cache, instances
// that play them on two channels, and definitions read and shared by the definition manager.
#pragma once

#include <memory>

#include "EngineGrafico/Modelos/CModelo3D.h"
#include "Juego/Animaciones/CGestorDefinicionesAnimacion.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CInstanciaABI.h"

class CCacheAnimaciones;
class CRecursoABI;

class CInstanciaModeloABI : public IInstanciaModelo {
public:
    explicit CInstanciaModeloABI(CRecursoABI* recurso);
    IRecursoFigura* GetRecurso() const override;
    bool SetAnimacion(int32_t abi, float frame, bool atras) override;
    bool SetMezcla(int32_t abi, float frame, bool atras, int32_t ticks, bool sincronizada) override;
    void Avanza(float velocidad) override {
        m_instancia.Avanza(velocidad);
        Sincroniza();
    }
    int32_t GetAnimacion() const override { return m_instancia.GetCanal(0).animacion; }
    float GetFrame() const override { return m_instancia.GetCanal(0).frame; }
    void SetFrame(float frame) override {
        m_instancia.SetFrame(frame);
        Sincroniza();
    }
    bool IsAtras() const override { return (m_instancia.GetCanal(0).flags & CANAL_ATRAS) != 0; }
    void GetEstadoMezcla(CMezclaModelo* mezcla) const override { m_instancia.GetMezcla(mezcla); }
    bool PonEstadoMezcla(const CMezclaModelo& mezcla) override {
        const bool hecho = m_instancia.PonMezcla(mezcla);
        Sincroniza();
        return hecho;
    }
    void SetMascara(const uint32_t palabras[2]) override;
    void SetSombra(int32_t fuente, bool simplificada) override {
        m_sombra = fuente;
        m_bSimplificada = simplificada;
        RefrescaSombra();
    }
    void SetEstiloSombra(const uint8_t color[3], uint32_t direccion, float elongacion) override;
    void SetGeometria(int32_t geometria) override;
    void SetTraduccion(const int32_t* fila) override { m_instancia.GetEstado()->remapMateriales = fila; }
    // The pose scales by the mesh state's factor; the part keeps it for the animators' pace.
    void SetEscala(float escala) override {
        m_parte.escala = escala;
        m_instancia.GetEstado()->escala = escala;
    }
    bool GetPosNodo(int32_t nodo, float* pos) override;
    CMallaGrafica* GetMalla() override { return m_instancia.GetMalla(); }
    CEstadoParteModelo* GetParte() override { return &m_parte; }

    CInstanciaABI& GetInstanciaABI() { return m_instancia; }
    void StepTransicion() {
        m_instancia.StepTransicion();
        Sincroniza();
    }
    int32_t GetSombra() const { return m_sombra; }

private:
    // The part state's shadow from the source, the shown nodes and the drawn geometry: a simplified
    // shadow casts the flat node "SOMBRA" alone, a full one every shown node.
    void RefrescaSombra();
    // The model's image cache tells poses apart by animation and half frame; a blend is never cached.
    void Sincroniza();

    CInstanciaABI m_instancia;
    CEstadoParteModelo m_parte;
    int32_t m_sombra = -1;
    bool m_bSimplificada = false;
    int32_t m_nodoSombra = -1; // the model's flat shadow node, never drawn as the body
};

class CFuenteModelosABI : public IFuenteModelos {
public:
    // The cache stays the caller's (the world's).
    explicit CFuenteModelosABI(CCacheAnimaciones* cache) : m_cache(cache) {}
    IRecursoFigura* GetRecurso(const char* nombre, bool environment) override;
    IInstanciaModelo* CreaInstancia(IRecursoFigura* recurso) override;
    const CDatosDefinicion* CreaDefinicion(CDescripcionFigura* figura, CNodoEtiqueta* nodo, const char* macro,
                                           bool sinErrores) override;
    void ClearDefiniciones() override { m_definiciones.Clear(); }
    CGestorDefinicionesAnimacion& GetDefiniciones() { return m_definiciones; }

private:
    CCacheAnimaciones* m_cache;
    CGestorDefinicionesAnimacion m_definiciones;
};

// The game's model side: the animation-file cache over the install folder's animation folders and its
// source. The cache is ready from PreparaModelosJuego (a mission's start) to LiberaModelosJuego (its end).
CFuenteModelosABI& GetFuenteModelosJuego();
int32_t PreparaModelosJuego();
void LiberaModelosJuego();

// The cross-fade step of an instance of this model side (instances of other sources fade by themselves).
void StepTransicion(IInstanciaModelo* instancia);
