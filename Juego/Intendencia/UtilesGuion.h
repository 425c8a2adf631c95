// Small helpers every part of the mission script shares: four-character event codes, the script's
// trace lines, name comparison, and a save-stream cursor that moves fixed records field by field.
#pragma once

#include "Plataforma/TrazaActiva.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstdint>
#include <string>

class CNodoEtiqueta;

// A text packed into a four-character code, first character in the most significant byte; a shorter
// text leaves the low bytes 0 and an empty or null text gives 0.
uint32_t CodigoEvento(const char* texto);
// The code back into a printable four-character text (zero bytes shown as '.').
std::string TextoCodigo(uint32_t codigo);

// Script loading problems and run-time notes go to the trace channel under one prefix; nothing is
// formatted while the channel is off (callers test IsTrazaGuion first when an argument costs).
void TrazaGuion(const char* formato, ...) __attribute__((format(printf, 1, 2)));
inline bool IsTrazaGuion() {
    return plat::TrazaActiva();
}

// Names of creatures, zones, groups and scenarios are compared ignoring case.
bool MismoNombre(const char* a, const char* b);
// Copies a text into a fixed buffer, cut to fit and always terminated.
void CopiaNombre(char* destino, int32_t tam, const char* origen);

// Largest count a saved array may announce: anything bigger is a corrupt save.
constexpr int32_t kMaxGuardados = 1 << 20;

// Moves one record after another through a save stream; after the first failure every further
// field does nothing, so a record is written as a straight list of its fields.
class CCursorGrabacion {
public:
    CCursorGrabacion(int32_t bEscribe, CFlujoGrabacion* flujo) : m_escribe(bEscribe != 0), m_flujo(flujo) {}
    bool Escribe() const { return m_escribe; }
    bool Fallo() const { return m_fallo; }
    int32_t Resultado() const { return m_fallo ? 1 : 0; }
    void Falla() { m_fallo = true; }
    // For the records that move themselves through the stream.
    CFlujoGrabacion* GetFlujo() const { return m_flujo; }

    void U8(uint8_t& v);
    void Bool(bool& v);
    void I32(int32_t& v);
    void U32(uint32_t& v);
    void F32(float& v);
    // n bytes written as 0 and skipped on reading.
    void Relleno(int32_t n);
    void Bytes(void* datos, int32_t n);
    // A fixed name buffer of n bytes; a read one is always terminated.
    void Nombre(char* nombre, int32_t n);
    // A text: presence word, then length counting the terminator and the bytes.
    void Texto(std::string& texto, bool* presente = nullptr);
    // A count that must lie in 0..max on reading.
    void Cuenta(int32_t& n, int32_t max = kMaxGuardados);
    // A presence word: written as `presente`, answered as read.
    bool Presencia(bool presente);

private:
    bool m_escribe;
    bool m_fallo = false;
    CFlujoGrabacion* m_flujo;
};
