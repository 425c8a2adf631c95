// The mission's alarms ("ALARMAS"): named sets of lamps with a looping siren whose loudness falls to
// a steady level after five seconds; a timed alarm fades out over two seconds when its time runs out.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <string>
#include <vector>

class CBicho;
class CCursorGrabacion;
class CNodoEtiqueta;

class CAlarma {
public:
    enum Estado : int32_t { APAGADA = 0, SONANDO = 1, APAGANDOSE = 2 };

    // One item of "LISTA_ALARMAS"; loaded (a name was given) or not.
    void Load(const CNodoEtiqueta* nodo);
    void Free();
    void ResolveLuces();
    void Start();
    void BeginApagado();
    void SetAudible(bool audible);
    void Stop();
    void Update();
    // The saved record; a ringing alarm read back starts its siren again.
    void Serialize(CCursorGrabacion& c);

    uint8_t cargado = 0;
    uint8_t temporizada = 0;
    int32_t cuenta = 0;
    int32_t tiempo = 500;
    int32_t estado = APAGADA;
    int32_t sonido = 0;
    std::string nombre;
    struct CLuz {
        CRefBicho bicho;
        std::string nombre;
    };
    std::vector<CLuz> luces;
    uint8_t audible = 1;
    float volumen = 0.0f;
    uint32_t codigoSonido = 0;
    uint8_t sonidoIniciado = 0;
    int32_t contador = 0;
    uint8_t envolventeHecha = 0;
    uint8_t bajando = 0;
    float volumenBajo = 0.0f;
    float pasoVolumen = 0.0f;

private:
    void Luces(int32_t mensaje);
    void StopSonido();
    void ApplyVolumen(float v);
};

class CGestorAlarmas {
public:
    ~CGestorAlarmas() { Free(); }
    // One alarm per item of "LISTA_ALARMAS". Always 0.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    void ResolveLuces();
    void Update();
    // The first loaded alarm of that name, case-insensitively; -1 when none.
    int32_t FindAlarma(const char* nombre) const;
    bool IsValida(int32_t i) const { return i >= 0 && size_t(i) < m_alarmas.size(); }
    CAlarma* GetAlarma(int32_t i) { return IsValida(i) ? &m_alarmas[size_t(i)] : nullptr; }
    int32_t GetNumAlarmas() const { return int32_t(m_alarmas.size()); }

    // The script's operation: rings for the time given (0 or less: until stopped), or stops at once.
    void Start(int32_t i, int32_t tiempo);
    void Stop(int32_t i);
    // A noise reaction: rings for the alarm's own time.
    void Dispara(int32_t i);
    // Keeps ringing without being heard.
    void Silencia(int32_t i);
    // Ringing and heard; ringing or fading out.
    bool IsSonando(int32_t i) const {
        return IsValida(i) && m_alarmas[size_t(i)].estado == CAlarma::SONANDO && m_alarmas[size_t(i)].audible;
    }
    bool IsActiva(int32_t i) const { return IsValida(i) && m_alarmas[size_t(i)].estado != CAlarma::APAGADA; }
    int32_t GetRestante(int32_t i) const { return IsValida(i) ? m_alarmas[size_t(i)].cuenta : 0; }
    // The saved form inside the mission script's; 0 on success, and a failed read leaves no alarm.
    int32_t Serialize(CCursorGrabacion& c);

private:
    uint8_t m_cargado = 0;
    std::vector<CAlarma> m_alarmas;
};
