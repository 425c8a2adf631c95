// The stand-in alarms of the mission script; every start and stop leaves a trace line.
#include "Juego/Contratos/AlarmasGuion.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <strings.h>

// Alarms are read from a tag node into a list, and their index there is the handle the other calls
// use. FindAlarma turns a script name into that index, Start arms the alarm with a tick count, and
// Update, run once a tick, counts it down and ends it.
int32_t CGestorAlarmasGuion::Load(const CNodoEtiqueta* nodo) {
    Free();
    for (int i = 0; nodo && i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = nodo->GetItem(i);
        CAlarma a;
        if (item) {
            a.nombre = item->GetCadenaPtr("NOMBRE", "");
            a.duracion = item->GetInt("TIEMPO", 0);
        }
        // An item that is missing still adds a default alarm, so each index stays equal to the
        // item's place in the node.
        m_alarmas.push_back(a);
    }
    return 0;
}

// Case is ignored and the first of two equal names wins; a null or unknown name gives -1.
int32_t CGestorAlarmasGuion::FindAlarma(const char* nombre) const {
    for (size_t i = 0; nombre && i < m_alarmas.size(); ++i)
        if (strcasecmp(m_alarmas[i].nombre.c_str(), nombre) == 0) return int32_t(i);
    return -1;
}

void CGestorAlarmasGuion::Start(int32_t i, int32_t tiempo) {
    if (!IsValida(i)) return;
    CAlarma& a = m_alarmas[size_t(i)];
    a.restante = tiempo;
    a.activa = a.sonando = true;
    plat::Traza("Provisional: alarma \"%s\" suena (%d ticks)", a.nombre.c_str(), int(tiempo));
}

void CGestorAlarmasGuion::Stop(int32_t i) {
    if (!IsValida(i)) return;
    m_alarmas[size_t(i)].activa = m_alarmas[size_t(i)].sonando = false;
    plat::Traza("Provisional: alarma \"%s\" se para", m_alarmas[size_t(i)].nombre.c_str());
}

void CGestorAlarmasGuion::Silencia(int32_t i) {
    if (!IsValida(i)) return;
    m_alarmas[size_t(i)].sonando = false;
    plat::Traza("Provisional: alarma \"%s\" sigue sin sonido", m_alarmas[size_t(i)].nombre.c_str());
}

// Started with 2, an alarm ends on the second Update. One started with 0 or less is not counted
// and lasts until Stop. Silencia leaves activa set, so a muted alarm keeps counting.
void CGestorAlarmasGuion::Update() {
    for (CAlarma& a : m_alarmas)
        if (a.activa && a.restante > 0 && --a.restante == 0) a.activa = a.sonando = false;
}
