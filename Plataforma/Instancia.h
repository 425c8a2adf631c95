// The single-instance lock: a named lock held by the running program for its whole life.
#pragma once

#include <string>

namespace plat {

// What the system answers when the named lock already has a holder.
constexpr int ERROR_ALREADY_EXISTS = 183;

// The lock file for a name: $ZELMAR_CERROJO when set, else <name>.lock in $XDG_RUNTIME_DIR, else
// /tmp/<name>-<uid>.lock. Only letters, digits and '_' of the name are used.
std::string GetRutaCerrojo(const char* nombre);

class CCerrojoInstancia {
public:
    CCerrojoInstancia() = default;
    ~CCerrojoInstancia() { Release(); }
    CCerrojoInstancia(const CCerrojoInstancia&) = delete;
    CCerrojoInstancia& operator=(const CCerrojoInstancia&) = delete;

    // Takes the lock. 0 when this object now holds it; ERROR_ALREADY_EXISTS when another holder
    // (this process or another) has it; 1 when the lock file cannot be opened, which leaves the
    // program free to run as if alone.
    int Create(const char* nombre);
    void Release();
    bool IsPropio() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace plat
