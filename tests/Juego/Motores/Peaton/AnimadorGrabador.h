// A recording animator for headless tests of the engines: it answers frame counts, named marks and
// ground offsets per animation from tables the test fills, and logs every request it receives through
// the real animator interface.
#pragma once

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/FuenteModelos.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AnimadorGrabador : public Animador {
public:
    struct Peticion {
        std::string op; // "Play", "Stop", "Giro", "ParamGiro", "Avance", "Quieto"
        int32_t valor = 0;
        uint32_t p1 = 0, p2 = 0;
        bool operator==(const Peticion& o) const {
            return op == o.op && valor == o.valor && p1 == o.p1 && p2 == o.p2;
        }
    };

    // An animation the figure has, by catalogue name: its frame count and optional ground offset.
    CDatosDefinicion& Define(const char* nombre, int32_t frames, float desplSuelo = 0.0f) {
        const int32_t id = IndexOfAnimacion(nombre);
        auto& d = m_definiciones[id];
        if (!d) d = std::make_unique<CDatosDefinicion>();
        d->numFrames = frames;
        d->posRelGen[2] = desplSuelo;
        return *d;
    }
    // A named mark at a frame of an animation defined before.
    void DefineMarca(const char* nombre, const char* marca, int32_t frame) {
        CDatosDefinicion::Marca m{};
        std::snprintf(m.nombre, sizeof(m.nombre), "%s", marca);
        m.frame = frame;
        Define(nombre, Frames(nombre)).marcas.push_back(m);
    }
    int32_t Frames(const char* nombre) const {
        auto it = m_definiciones.find(IndexOfAnimacion(nombre));
        return it == m_definiciones.end() ? 1 : it->second->numFrames;
    }
    float DesplSuelo(const char* nombre) const {
        auto it = m_definiciones.find(IndexOfAnimacion(nombre));
        return it == m_definiciones.end() ? 0.0f : it->second->posRelGen[2];
    }

    const std::vector<Peticion>& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }

    void Play(int32_t animacion, float, float) override { m_log.push_back({"Play", animacion}); }
    void Stop() override { m_log.push_back({"Stop", 0}); }
    void SetGiro(int32_t tipo, uint32_t angulo, uint32_t parametro) override {
        m_log.push_back({"Giro", tipo, angulo, parametro});
    }
    void SetParamGiro(uint32_t valor) override { m_log.push_back({"ParamGiro", 0, valor}); }
    void SetAvance(int32_t tipo) override { m_log.push_back({"Avance", tipo}); }
    void SetQuieto(int32_t tipo) override { m_log.push_back({"Quieto", tipo}); }

protected:
    const CDatosDefinicion* Definicion(int32_t animacion) const override {
        auto it = m_definiciones.find(animacion);
        return it == m_definiciones.end() ? nullptr : it->second.get();
    }

private:
    std::map<int32_t, std::unique_ptr<CDatosDefinicion>> m_definiciones;
    std::vector<Peticion> m_log;
};
