// A small model side behind IFuenteModelos for the figure tests: ABI files read whole from "DATA\ANIMS\"
// (once per spelling, MORADO.ABI when one is missing), an instance that plays one animation with a
// cross-fade, and a reader of the animation-definition keys the animators use. It keeps the figure tests
// independent of the animation-file cache.
#pragma once

#include "EngineGrafico/Mallas/CModeloABI.h"
#include "EngineGrafico/Modelos/CModelo3D.h"
#include "Juego/Figuras/FuenteModelos.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The source owns its loaded resources and parsed definitions, while an instance holds only a
// plain pointer to its resource. Playback state (frame, direction, blend ticks, shadow) lives in
// the instance, so several instances can play one resource independently. The model data and the
// cyclic and follow-on tables live in the resource, so a change there reaches every instance that
// uses it. A resource must therefore outlive the instances made from it.
class CRecursoPrueba : public IRecursoFigura {
public:
    int32_t FindNodo(const char* nombre) const override;
    int32_t FindGeometria(const char* nombre) const override;
    int32_t FindMaterial(const char* nombre) const override;
    int32_t GetNumMateriales() const override;
    int32_t GetNumNodos() const override;
    int32_t FindAnimacion(const char* nombre) const override { return abi.FindAnimacion(nombre); }
    int32_t GetNumAnimaciones() const override { return int32_t(abi.animaciones.size()); }
    const char* GetNombreAnimacion(int32_t i) const override;
    int32_t GetNumFramesAnimacion(int32_t i) const override;
    void SetCiclica(int32_t i) override;
    void SetEncadenada(int32_t i, int32_t siguiente) override;
    // The index is checked against this table's own size, not the number of animations, so a
    // negative or unreached index reads as not cyclic. With two entries, 1 is looked up and 2
    // gives false.
    bool IsCiclica(int32_t i) const { return i >= 0 && size_t(i) < ciclicas.size() && ciclicas[size_t(i)]; }
    int32_t GetEncadenada(int32_t i) const {
        return i >= 0 && size_t(i) < encadenadas.size() ? encadenadas[size_t(i)] : -1;
    }

    CModeloABI abi;
    std::vector<uint8_t> ciclicas;
    std::vector<int32_t> encadenadas;
};

class CInstanciaPrueba : public IInstanciaModelo {
public:
    explicit CInstanciaPrueba(CRecursoPrueba* recurso);
    IRecursoFigura* GetRecurso() const override { return m_pRecurso; }
    bool SetAnimacion(int32_t abi, float frame, bool atras) override;
    bool SetMezcla(int32_t abi, float frame, bool atras, int32_t ticks, bool sincronizada) override;
    void Avanza(float velocidad) override;
    int32_t GetAnimacion() const override { return m_animacion; }
    float GetFrame() const override { return m_frame; }
    // The frame is stored as given, with no wrap or clamp here; Sincroniza must follow the
    // assignment so that it works from the new value.
    void SetFrame(float frame) override {
        m_frame = frame;
        Sincroniza();
    }
    bool IsAtras() const override { return m_bAtras; }
    void SetMascara(const uint32_t palabras[2]) override;
    // Source 0 counts as a shadow; only a negative one turns it off. The main mesh index is copied
    // at the time of the call.
    void SetSombra(int32_t fuente, bool) override {
        m_sombra = fuente;
        m_parte.mallaSombra = fuente >= 0 ? m_parte.mallaPrincipal : -1;
    }
    void SetGeometria(int32_t geometria) override;
    // Keeps the pointer, not the row's values, so the caller's array must stay alive while it is
    // set.
    void SetTraduccion(const int32_t* fila) override { m_estado.remapMateriales = fila; }
    void SetEscala(float escala) override { m_estado.escala = escala; }
    CMallaGrafica* GetMalla() override { return &m_pRecurso->abi.malla; }
    CEstadoParteModelo* GetParte() override { return &m_parte; }
    float GetPeso() const { return m_estado.peso; }

private:
    void Sincroniza();
    // One channel's step by the overflow and underflow rules; changes the animation on a follow-on.
    void Paso(int32_t& animacion, float& frame, bool& atras, float s) const;

    CRecursoPrueba* m_pRecurso;
    CEstadoMalla m_estado;
    CEstadoParteModelo m_parte;
    // Two parallel channels, the second with suffix 2; -1 means no animation yet.
    int32_t m_animacion = -1, m_animacion2 = -1;
    float m_frame = 0.0f, m_frame2 = 0.0f;
    bool m_bAtras = false, m_bAtras2 = false, m_bSincronizada = false;
    int32_t m_ticksMezcla = 0, m_ticksRestantes = 0;
    int32_t m_sombra = -1;
};

class CFuenteModelosPrueba : public IFuenteModelos {
public:
    IRecursoFigura* GetRecurso(const char* nombre, bool environment) override;
    IInstanciaModelo* CreaInstancia(IRecursoFigura* recurso) override;
    const CDatosDefinicion* CreaDefinicion(CDescripcionFigura* figura, CNodoEtiqueta* nodo, const char* macro,
                                           bool sinErrores) override;
    void ClearDefiniciones() override { m_definiciones.clear(); }
    // Destroys the resources too, so drop the instances that point at them first.
    void Clear() {
        m_recursos.clear();
        m_definiciones.clear();
    }
    size_t GetNumRecursos() const { return m_recursos.size(); }

private:
    CRecursoPrueba* Carga(const std::string& nombre);

    std::map<std::string, std::unique_ptr<CRecursoPrueba>> m_recursos;
    // Growth moves the unique_ptrs, not the definitions, so their addresses hold until a clear.
    std::vector<std::unique_ptr<CDatosDefinicion>> m_definiciones;
};

// The one stand-in source the registry installs.
CFuenteModelosPrueba& GetFuenteModelosPrueba();
