// The install-path record: the current folder and the installer's settings.
#include "utils/Configuracion/CDatosInstalacion.h"

#include "Plataforma/Registro.h"
#include "Plataforma/Traza.h"

#include <filesystem>
#include <string>
#include <strings.h>
#include <system_error>

// Starts the disc and install folders at the current directory, then lets stored registry values
// replace them one by one. Both folders go through ConBarra, so a file name can be appended to
// them directly.
CDatosInstalacion* g_pDatosInstalacion = nullptr;

namespace {

// A null text gives an empty string, and an empty one stays empty instead of becoming a lone
// backslash. "C:\GAME" becomes "C:\GAME\", while "C:/GAME/" is kept as it is.
std::string ConBarra(const char* texto) {
    std::string s = texto ? texto : "";
    if (!s.empty() && s.back() != '\\' && s.back() != '/') s += '\\';
    return s;
}

} // namespace

int CDatosInstalacion::Init() {
    if (m_bInicializado) Free();
    std::error_code error;
    std::string actual = std::filesystem::current_path(error).string();
    if (error || actual.size() >= 260) actual.clear();
    m_carpetaCD = ConBarra(actual.c_str());
    m_carpetaInstalacion = m_carpetaCD;
    // Must come after the defaults above, which would otherwise overwrite the stored folders.
    ReadRegistro();
    m_bInicializado = true;
    return 0;
}

void CDatosInstalacion::Free() {
    m_misionExtra.clear();
    m_bMisionExtra = false;
    m_carpetaCD.clear();
    m_carpetaInstalacion.clear();
    m_bInicializado = false;
}

void CDatosInstalacion::ReadRegistro() {
    plat::CClaveRegistro clave;
    if (clave.Open(kClaveRegistro) != 0) return;
    // The store holds texts only and every value carries one: an empty text stores an empty folder.
    for (uint32_t i = 0; i < clave.GetNumValores(); ++i) {
        const plat::ValorRegistro* v = clave.GetValor(i);
        if (v && !v->nombre.empty()) SetValor(v->nombre.c_str(), v->datos.c_str());
    }
    clave.Close();
}

void CDatosInstalacion::SetValor(const char* nombre, const char* texto) {
    if (!nombre || !texto) return;
    if (strcasecmp(nombre, "ExtraMision") == 0) {
        m_misionExtra = texto;
        // This flag, not the text, decides whether GetMisionExtra returns null, so a stored empty
        // text still gives a non-null pointer.
        m_bMisionExtra = true;
    } else if (strcasecmp(nombre, "DirCd") == 0) {
        m_carpetaCD = ConBarra(texto);
    } else if (strcasecmp(nombre, "DirIns") == 0) {
        m_carpetaInstalacion = ConBarra(texto);
    }
}
