// Stand-in of the mission's briefings: it reads the names of the preview and initial scripts and
// steps nothing, until the briefings take their own place.
#pragma once

#include "Juego/Contratos/BriefingsMision.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <string>

class CBriefingsMisionProvisional : public IBriefingsMision {
public:
    int Init() override { return 0; }
    // An absent node gives empty briefings.
    int Load(const CNodoEtiqueta* nodo) override {
        char nombre[260];
        if (!nodo) return 0;
        nodo->GetCadena("PREVIEW", nombre, sizeof(nombre), "");
        m_preview = nombre;
        nodo->GetCadena("INICIAL", nombre, sizeof(nombre), "");
        m_inicial = nombre;
        return 0;
    }
    void Update() override {}
    const char* GetPreview() const override { return m_preview.empty() ? nullptr : m_preview.c_str(); }
    const char* GetInicial() const override { return m_inicial.empty() ? nullptr : m_inicial.c_str(); }

private:
    std::string m_preview, m_inicial;
};
