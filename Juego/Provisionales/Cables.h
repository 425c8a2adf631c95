// Stand-in for the world's cables until they are built: a cable is known by its name, and the world
// finds it by that name.
#pragma once

#include <cstring>

class CCable {
public:
    explicit CCable(const char* nombre) { std::strncpy(m_nombre, nombre, sizeof(m_nombre) - 1); }
    const char* GetNombre() const { return m_nombre; }

private:
    char m_nombre[32] = {};
};

// The cables the world knows; a test or a mission adds them, FindCable answers null for other names.
void RegistraCable(CCable* cable);
void QuitaCable(CCable* cable);
CCable* FindCable(const char* nombre);
