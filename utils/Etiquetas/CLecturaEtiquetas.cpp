// Readings of tag-tree files and the notes of keys read with the wrong kind.
#include "utils/Etiquetas/CLecturaEtiquetas.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {
thread_local CLecturaEtiquetas* t_pLectura = nullptr;
}

CLecturaEtiquetas::CLecturaEtiquetas(const char* fichero)
    : m_fichero(fichero ? fichero : ""), m_pAnterior(t_pLectura) {
    t_pLectura = this;
}

CLecturaEtiquetas::~CLecturaEtiquetas() {
    // Readings end in the reverse order they opened; one that ends out of turn leaves the chain intact.
    if (t_pLectura == this) t_pLectura = m_pAnterior;
}

int32_t CLecturaEtiquetas::Resultado(const char* quien) const {
    if (m_clave.empty()) return 0;
    plat::Traza("%s: %s no se carga: la clave %s tiene una seccion o una lista donde va un valor",
                quien ? quien : "Etiquetas", m_fichero.c_str(), m_clave.c_str());
    return 1;
}

void CLecturaEtiquetas::NotaTipoErroneo(const char* clave) {
    if (!clave) clave = "";
    if (!t_pLectura) {
        plat::Traza("Etiquetas: la clave %s tiene una seccion o una lista donde va un valor", clave);
        return;
    }
    // An empty name still marks the reading as failed.
    if (t_pLectura->m_clave.empty()) t_pLectura->m_clave = *clave ? clave : "(sin nombre)";
}

const char* TextoEtiqueta(const CNodoEtiqueta* nodo, const char* clave) {
    if (!nodo) return "";
    if (!nodo->IsValor()) {
        CLecturaEtiquetas::NotaTipoErroneo(clave);
        return "";
    }
    const char* texto = nodo->ToCadenaPtr();
    return texto ? texto : "";
}
