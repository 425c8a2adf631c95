// Debugger trace and local time texts.
#include "utils/Sistema.h"

#include "Plataforma/Traza.h"

#include <cstdio>
#include <ctime>

namespace {
bool HoraLocal(std::tm* hora) {
    const std::time_t ahora = std::time(nullptr);
    return localtime_r(&ahora, hora) != nullptr;
}
} // namespace

int TraceDebugger(const char* texto) {
    if (texto) plat::Traza("%s", texto);
    return 0;
}

char* GetHoraTexto(char* buffer) {
    if (!buffer) return buffer;
    std::tm t{};
    HoraLocal(&t);
    std::snprintf(buffer, 9, "%02u:%02u:%02u", unsigned(t.tm_hour) % 100u, unsigned(t.tm_min) % 100u,
                  unsigned(t.tm_sec) % 100u);
    return buffer;
}

char* GetFechaTexto(char* buffer) {
    if (!buffer) return buffer;
    std::tm t{};
    HoraLocal(&t);
    std::snprintf(buffer, 9, "%02u/%02u/%02u", unsigned(t.tm_mon + 1) % 100u, unsigned(t.tm_mday) % 100u,
                  unsigned(t.tm_year) % 100u);
    return buffer;
}
