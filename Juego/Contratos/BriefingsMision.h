// What the running mission and the application ask of the mission's briefings.
#pragma once

class CNodoEtiqueta;

class IBriefingsMision {
public:
    virtual ~IBriefingsMision() = default;
    virtual int Init() = 0;
    // Reads the briefing section; an absent node gives empty briefings. 0 on success.
    virtual int Load(const CNodoEtiqueta* nodo) = 0;
    virtual void Update() = 0;
    // The preview and initial scripts' names; null when there is none.
    virtual const char* GetPreview() const = 0;
    virtual const char* GetInicial() const = 0;
};
