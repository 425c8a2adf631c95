// What the walking engine asks of the world's cables: a cable known by its name, found again by that
// name. The cable subsystem builds them; until then the registry's body is a stand-in.
#pragma once

#include <cstring>

class CBicho;

class CCable {
public:
    explicit CCable(const char* nombre) { std::strncpy(m_nombre, nombre, sizeof(m_nombre) - 1); }
    const char* GetNombre() const { return m_nombre; }
    // Its two end windows ("VENTANAINICIO", "VENTANAFINAL"), none until the cable names them.
    CBicho* ventanaInicio = nullptr;
    CBicho* ventanaFinal = nullptr;

private:
    char m_nombre[32] = {};
};

// The cables the world knows; a test or a mission adds them, FindCable answers null for other names.
void RegistraCable(CCable* cable);
void QuitaCable(CCable* cable);
CCable* FindCable(const char* nombre);
